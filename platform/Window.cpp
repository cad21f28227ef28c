/*
 * Wraps a framework main window (FrameWidget) around a drawing canvas (CanvasWidget) and turns the
 * framework's paint, input, focus, move and close events into calls on the application's
 * CanvasEvents. Both widgets report to one WindowCore, shared by the Window and the frame, so the
 * state outlives a window destroyed inside its own handler; `dispatching` counts deliveries in
 * progress so the destructor can defer deletion then. WindowCore also keeps the pointer state
 * between a taken press and its release, repeats drags while the pointer rests, gathers wheel
 * angles into notches and maps keys to the application's codes. Cursors are stock shapes, a drawn
 * zoom glass, or pictures registered by pictureCursor, and the simulate functions send synthetic
 * framework events down the same path.
 */
#include "platform/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "platform/Host.h"
#include "platform/MenuBar.h"
#include "platform/PixelRows.h"
#include "platform/QtBridge.h"

namespace qib {
namespace {

constexpr int kDragRepeatMs = 50;
// The framework reports wheel angles in eighths of a degree; 120 of them, 15 degrees, make one
// notch.
constexpr int kAnglePerNotch = 120;

QString qstr(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The framework's Control flag becomes command, Alt option and Meta control; qtModifiers below is
// the exact inverse, so synthetic events read back the modifiers they were given.
Modifiers modifiersOf(Qt::KeyboardModifiers m) {
    return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier),
            m.testFlag(Qt::AltModifier), m.testFlag(Qt::MetaModifier)};
}

Qt::KeyboardModifiers qtModifiers(Modifiers m) {
    Qt::KeyboardModifiers out;
    out.setFlag(Qt::ShiftModifier, m.shift);
    out.setFlag(Qt::ControlModifier, m.command);
    out.setFlag(Qt::AltModifier, m.option);
    out.setFlag(Qt::MetaModifier, m.control);
    return out;
}

// ---- Keys ----

struct CodedKey {
    int qtKey;
    int code;
};

// Keys that type no character of their own, plus the space bar; Backtab, which the framework
// reports for shift-Tab, gives the same code as Tab.
constexpr std::array<CodedKey, 17> kCodedKeys = {{
    {Qt::Key_Home, keys::kHome},
    {Qt::Key_End, keys::kEnd},
    {Qt::Key_Help, keys::kHelp},
    {Qt::Key_Backspace, keys::kBackspace},
    {Qt::Key_Tab, keys::kTab},
    {Qt::Key_Backtab, keys::kTab},
    {Qt::Key_PageUp, keys::kPageUp},
    {Qt::Key_PageDown, keys::kPageDown},
    {Qt::Key_Return, keys::kReturn},
    {Qt::Key_Enter, keys::kEnter},
    {Qt::Key_Escape, keys::kEscape},
    {Qt::Key_Left, keys::kLeft},
    {Qt::Key_Right, keys::kRight},
    {Qt::Key_Up, keys::kUp},
    {Qt::Key_Down, keys::kDown},
    {Qt::Key_Delete, keys::kDelete},
    {Qt::Key_Space, keys::kSpace},
}};

// Presses of these keys never reach the canvas's handler and are never recorded as held.
bool isModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
            return true;
        default:
            return false;
    }
}

// Text counts as typed when its first character is printable (not below 32 and not DEL) and
// neither command nor control is down.
bool typesText(const QString& text, Modifiers m) {
    return !text.isEmpty() && text.front().unicode() >= 32 && text.front().unicode() != 127 &&
           !m.command && !m.control;
}

// The code of a key that types no character of its own; 0 for the others.
int codedKey(int qtKey) {
    for (const auto& k : kCodedKeys)
        if (k.qtKey == qtKey) return k.code;
    // F1 to F35 become function keys 1 to 35, so F5 gives keys::functionKey(5).
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35)
        return keys::functionKey(qtKey - Qt::Key_F1 + 1);
    return 0;
}

KeyEvent keyEventOf(const QKeyEvent& e) {
    KeyEvent k;
    k.modifiers = modifiersOf(e.modifiers());
    k.autoRepeat = e.isAutoRepeat();
    if (int coded = codedKey(e.key())) {
        // Of these only the space bar types, whatever text the system attached (a form
        // feed for Page Down, a carriage return for Enter).
        k.code = coded;
        k.typesText = coded == keys::kSpace && !k.modifiers.command && !k.modifiers.control;
        if (k.typesText) k.text.push_back(' ');
        return k;
    }
    if (typesText(e.text(), k.modifiers)) {
        // The code is the first code point of the text, so 'é' gives 0xE9, while the text keeps
        // every character in UTF-8.
        k.code = static_cast<int>(e.text().toUcs4().front());
        k.text = e.text().toStdString();
        k.typesText = true;
        return k;
    }
    // Typed with command or control, or typing nothing: the key's own character.
    if (e.key() > 0 && e.key() <= 0x10FFFF) {
        auto c = static_cast<char32_t>(e.key());
        k.code = static_cast<int>(k.modifiers.shift ? c : QChar::toLower(c));
    }
    return k;
}

// Held keys by the framework's key, with the code they were pressed as.
std::map<int, int>& heldKeys() {
    // Shared by all windows: a key press adds an entry, a release that is not an auto-repeat
    // removes it, and any canvas losing focus clears them all.
    static std::map<int, int> held;
    return held;
}

// ---- Pictures ----

// A picture as the framework's bitmap, its mask as the alpha channel; without a mask
// the bitmap reads the picture's own pixels.
QImage imageOf(const Picture& picture) {
    // Without a mask the image reads the picture's ARGB words as opaque RGB32, each row width × 4
    // bytes.
    if (!picture.hasMask())
        return QImage(reinterpret_cast<const uchar*>(picture.argb().data()), picture.width(),
                      picture.height(), picture.width() * 4, QImage::Format_RGB32);
    QImage image(picture.width(), picture.height(), QImage::Format_ARGB32);
    pixels::toArgbRows(picture, reinterpret_cast<std::uint32_t*>(image.bits()),
                       static_cast<std::size_t>(image.bytesPerLine()) / 4);
    return image;
}

Picture pictureOf(const QImage& shown) {
    // Converted first so the rows are 32-bit ARGB whatever format the source had.
    QImage image = shown.convertToFormat(QImage::Format_ARGB32);
    return pixels::fromArgbRows(reinterpret_cast<const std::uint32_t*>(image.constBits()),
                                image.width(), image.height(),
                                static_cast<std::size_t>(image.bytesPerLine()) / 4, true);
}

// ---- Cursors ----

// A magnifying glass with a plus or a minus, the framework having none.
QCursor zoomCursor(bool in) {
    // Each stroke is drawn wide in white and then narrower in black, so the glass keeps a white
    // rim on any background; the hot spot is the lens centre, (12, 12), of the 32 × 32 pixmap.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(19, 19, 28, 28);
    p.drawEllipse(QPointF(12, 12), 9, 9);
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(19, 19, 28, 28);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 12), 9, 9);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(8, 12, 16, 12);
    if (in) p.drawLine(12, 8, 12, 16);
    p.end();
    return QCursor(pixmap, 12, 12);
}

// Cursors drawn from pictures, by their number past the stock shapes; far past them,
// so that stock shapes can be added.
constexpr int kFirstDrawnCursor = 0x1000;

// One registered picture cursor; equality over all fields lets pictureCursor reuse an entry for an
// identical request.
struct DrawnCursor {
    Picture picture;
    std::optional<Picture> twice;
    int hotX = 0;
    int hotY = 0;
    bool operator==(const DrawnCursor&) const = default;
};

std::vector<DrawnCursor>& drawnCursors() {
    static std::vector<DrawnCursor> all;
    return all;
}

// The hot spot stays in the picture's own pixels: the framework reads it in pixels
// on screen whatever the bitmap's device-pixel ratio.
QCursor drawnCursor(Cursor c, double ratio) {
    // Values from 0x1000 up index drawnCursors(), so 0x1002 is entry 2; an index outside the list
    // gives the arrow.
    const int index = static_cast<int>(c) - kFirstDrawnCursor;
    const auto& all = drawnCursors();
    if (index < 0 || static_cast<std::size_t>(index) >= all.size()) return Qt::ArrowCursor;
    const DrawnCursor& drawn = all[static_cast<std::size_t>(index)];
    // The double picture is used only at a ratio of 2 or more and when it is not null; its ratio
    // is its width over the plain picture's, 64 / 32 = 2, so it shows at the plain size.
    const bool dense = ratio >= 2 && drawn.twice && !drawn.twice->isNull();
    QPixmap pixmap = QPixmap::fromImage(imageOf(dense ? *drawn.twice : drawn.picture));
    if (dense) pixmap.setDevicePixelRatio(double(drawn.twice->width()) / drawn.picture.width());
    return QCursor(pixmap, drawn.hotX, drawn.hotY);
}

QCursor qtCursor(Cursor c, double ratio) {
    switch (c) {
        case Cursor::Arrow:
            return Qt::ArrowCursor;
        case Cursor::PointingHand:
            return Qt::PointingHandCursor;
        case Cursor::Wait:
            return Qt::WaitCursor;
        case Cursor::IBeam:
            return Qt::IBeamCursor;
        case Cursor::Crosshair:
            return Qt::CrossCursor;
        case Cursor::OpenHand:
            return Qt::OpenHandCursor;
        case Cursor::ClosedHand:
            return Qt::ClosedHandCursor;
        case Cursor::ResizeLeftRight:
            return Qt::SizeHorCursor;
        case Cursor::ResizeUpDown:
            return Qt::SizeVerCursor;
        case Cursor::ResizeDiagonalDown:
            return Qt::SizeFDiagCursor;
        case Cursor::ResizeDiagonalUp:
            return Qt::SizeBDiagCursor;
        case Cursor::Move:
            return Qt::SizeAllCursor;
        case Cursor::ZoomIn:
            return zoomCursor(true);
        case Cursor::ZoomOut:
            return zoomCursor(false);
        case Cursor::NotAllowed:
            return Qt::ForbiddenCursor;
    }
    // Values past the stock cases leave the switch and are looked up as drawn cursors.
    return drawnCursor(c, ratio);
}

// ---- Painting ----

class QtPaintTarget : public PaintTarget {
  public:
    // Gives onPaint the canvas's size and ratio, and draws pictures through the painter of the
    // paint event in progress.
    QtPaintTarget(QPainter& painter, QWidget& widget) : painter_(painter), widget_(widget) {}
    int width() const override { return widget_.width(); }
    int height() const override { return widget_.height(); }
    double devicePixelRatio() const override { return widget_.devicePixelRatioF(); }

    void drawPicture(const Picture& picture, int x, int y, double ratio) override {
        if (picture.isNull()) return;
        QImage image = imageOf(picture);
        // At ratio 2 a 200-pixel-wide picture covers 100 logical pixels; a ratio of 0 or below is
        // taken as 1.
        image.setDevicePixelRatio(ratio > 0 ? ratio : 1.0);
        painter_.drawImage(QPointF(x, y), image);
    }

  private:
    QPainter& painter_;
    QWidget& widget_;
};

class CanvasWidget;
class FrameWidget;

// The window's state, seen by its widgets.
struct WindowCore {
    CanvasEvents* events = nullptr;
    QPointer<FrameWidget> frame;
    CanvasWidget* canvas = nullptr;  // none once the frame is going
    QMenuBar* bar = nullptr;
    std::string title;
    Cursor cursor = Cursor::Arrow;
    bool cursorHidden = false;
    bool closing = false;
    // Depth of deliveries in progress; above zero, the framework is inside one of this window's
    // events.
    int dispatching = 0;
    // Set by showModal while its loop runs; closing the window quits the loop.
    QEventLoop* modalLoop = nullptr;

    // Pointer state between a taken mouse-down and its mouse-up.
    bool pressed = false;
    bool contextual = false;
    // Whether a real move came since the last repeat tick; that tick is then skipped rather than
    // sending a second drag at the same spot.
    bool movedThisFrame = false;
    MouseEvent last;
    QTimer dragRepeat;
    // Wheel angle not yet worth a whole notch, carried over to the next wheel event.
    QPoint wheelRemainder;

    WindowCore() {
        dragRepeat.setInterval(kDragRepeatMs);
        // The timer is a member, destroyed with this core, so the captured pointer is valid
        // whenever it fires.
        QObject::connect(&dragRepeat, &QTimer::timeout, [this] { repeatDrag(); });
    }
    void syncMenuBar();
    void closed();

    // Calls the events, guarded: an escaping error goes to the application's handling.
    // A window destroyed by its own handler is deleted once the framework is done with
    // it, and this state lives as long as its widgets.
    template <typename F>
    void deliver(F&& call) {
        // With no events object, cleared by ~Window or replaced by setEvents(nullptr), nothing is
        // delivered.
        if (!events) return;
        ++dispatching;
        host::runGuarded([&] { call(*events); });
        --dispatching;
    }
    template <typename F>
    bool ask(F&& call, bool otherwise) {
        // The answer stays `otherwise` when there are no events; closeEvent asks with true, so a
        // window without events may close.
        bool answer = otherwise;
        deliver([&](CanvasEvents& e) { answer = call(e); });
        return answer;
    }

    void mouseDown(const MouseEvent& e) {
        // A new press first ends any press still in force, such as a right press coming during a
        // left drag.
        endPress();
        // A press is tracked only when onMouseDown returns true; a declined press gets no drags
        // and no mouse-up.
        pressed = ask([&](CanvasEvents& ev) { return ev.onMouseDown(e); }, false);
        if (!pressed) return;
        contextual = e.contextual;
        last = e;
        movedThisFrame = false;
        dragRepeat.start();
    }
    void mouseMove(const MouseEvent& e) {
        // Any pointer move ends hideCursorUntilMoved.
        if (cursorHidden) restoreCursor();
        if (!pressed) {
            deliver([&](CanvasEvents& ev) { ev.onMouseMove(e); });
            return;
        }
        MouseEvent drag = e;
        // A drag keeps the button kind of its press, whatever the move event carries.
        drag.contextual = contextual;
        last = drag;
        movedThisFrame = true;
        deliver([&](CanvasEvents& ev) { ev.onMouseDrag(drag); });
    }
    void mouseUp(const MouseEvent& e) {
        // A release with no taken press is dropped.
        if (!pressed) return;
        MouseEvent up = e;
        up.contextual = contextual;
        // The press and its repeat timer end before onMouseUp runs, so nothing repeats whatever
        // the handler does.
        endPress();
        deliver([&](CanvasEvents& ev) { ev.onMouseUp(up); });
    }
    void endPress() {
        pressed = false;
        dragRepeat.stop();
    }
    // A pointer held still keeps dragging, so that auto-scroll and repeats go on.
    void repeatDrag() {
        if (!pressed) return;
        // A tick right after a real move is skipped, so repeated drags come only after the pointer
        // has rested one whole period.
        if (movedThisFrame) {
            movedThisFrame = false;
            return;
        }
        MouseEvent drag = last;
        deliver([&](CanvasEvents& ev) { ev.onMouseDrag(drag); });
    }
    void wheel(QPoint at, QPoint angle, Modifiers m) {
        // Notches towards the user scroll down: the opposite sign of the angle.
        wheelRemainder -= angle;
        WheelEvent w{at.x(), at.y(), wheelRemainder.x() / kAnglePerNotch,
                     wheelRemainder.y() / kAnglePerNotch, m};
        wheelRemainder -= QPoint(w.dx, w.dy) * kAnglePerNotch;
        // Motion smaller than a notch is only stored.
        if (w.dx == 0 && w.dy == 0) return;
        deliver([&](CanvasEvents& ev) { ev.onMouseWheel(w); });
    }
    void key(const QKeyEvent& e) {
        if (isModifierKey(e.key())) return;
        KeyEvent k = keyEventOf(e);
        // Keys that give no code, neither coded, typing, nor a character, are dropped.
        if (k.code == 0) return;
        // Stored by the framework's key, so its release, which carries the same key, removes the
        // entry even when modifiers changed the code.
        heldKeys()[e.key()] = k.code;
        deliver([&](CanvasEvents& ev) { ev.onKeyDown(k); });
    }
    void textInput(const QString& text) {
        if (text.isEmpty()) return;
        KeyEvent k;
        // Committed input-method text arrives as one key press that types all of it, coded by its
        // first code point.
        k.code = static_cast<int>(text.toUcs4().front());
        k.text = text.toStdString();
        k.typesText = true;
        deliver([&](CanvasEvents& ev) { ev.onKeyDown(k); });
    }
    void focus(bool got) {
        if (!got) {
            // Losing focus forgets held keys and any press, since their releases will go to
            // another widget.
            heldKeys().clear();
            endPress();
        }
        deliver([&](CanvasEvents& ev) { got ? ev.onFocusGot() : ev.onFocusLost(); });
    }
    void applyCursor();
    void restoreCursor() {
        cursorHidden = false;
        applyCursor();
    }
};

MouseEvent mouseEventOf(const QSinglePointEvent& e) {
    // Positions are floored, so -0.5 gives -1 rather than 0; only the right button counts as
    // contextual.
    QPointF p = e.position();
    return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())),
            modifiersOf(e.modifiers()), e.button() == Qt::RightButton};
}

class CanvasWidget : public QWidget {
  public:
    explicit CanvasWidget(WindowCore& impl) : impl_(impl) {
        // StrongFocus takes keys by click and Tab, the input-method attribute lets composed text
        // arrive, and the opaque attribute means the framework does not erase the background
        // first, so each paint must cover the whole canvas.
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
        setAttribute(Qt::WA_InputMethodEnabled);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (!impl_.events) {
            // With no events the canvas is filled white, since nothing else would cover it.
            painter.fillRect(rect(), Qt::white);
            return;
        }
        QtPaintTarget target(painter, *this);
        impl_.deliver([&](CanvasEvents& e) { e.onPaint(target); });
    }
    void mousePressEvent(QMouseEvent* e) override { press(*e); }
    // The canvas counts its own multiple clicks: a double click is one more press.
    void mouseDoubleClickEvent(QMouseEvent* e) override { press(*e); }
    void mouseMoveEvent(QMouseEvent* e) override { impl_.mouseMove(mouseEventOf(*e)); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Middle and other buttons are ignored on release, as on press.
        if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton)
            impl_.mouseUp(mouseEventOf(*e));
    }
    // Entering and leaving are delivered directly, outside the press tracking.
    void enterEvent(QEnterEvent* e) override {
        MouseEvent m = mouseEventOf(*e);
        impl_.deliver([&](CanvasEvents& ev) { ev.onMouseEnter(m); });
    }
    void leaveEvent(QEvent*) override {
        impl_.deliver([](CanvasEvents& ev) { ev.onMouseExit(); });
    }
    void wheelEvent(QWheelEvent* e) override {
        QPointF p = e->position();
        impl_.wheel(
            QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))),
            e->angleDelta(), modifiersOf(e->modifiers()));
        // Accepted so the wheel event does not travel on to the frame.
        e->accept();
    }
    void keyPressEvent(QKeyEvent* e) override { impl_.key(*e); }
    void keyReleaseEvent(QKeyEvent* e) override {
        // Auto-repeat releases come between repeated presses; ignoring them keeps the key held.
        if (!e->isAutoRepeat()) heldKeys().erase(e->key());
    }
    void inputMethodEvent(QInputMethodEvent* e) override {
        impl_.textInput(e->commitString());
        e->accept();
    }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        // Input methods are reported as enabled so composed text arrives through inputMethodEvent.
        if (query == Qt::ImEnabled) return true;
        return QWidget::inputMethodQuery(query);
    }
    // Tab is a key like any other for the canvas.
    bool focusNextPrevChild(bool) override { return false; }
    void focusInEvent(QFocusEvent*) override { impl_.focus(true); }
    void focusOutEvent(QFocusEvent*) override { impl_.focus(false); }
    // Sizes are the canvas's own, without the frame or menu bar.
    void resizeEvent(QResizeEvent*) override {
        impl_.deliver([&](CanvasEvents& ev) { ev.onResize(width(), height()); });
    }

  private:
    void press(const QMouseEvent& e) {
        if (e.button() == Qt::LeftButton || e.button() == Qt::RightButton)
            impl_.mouseDown(mouseEventOf(e));
    }

    WindowCore& impl_;
};

class FrameWidget : public QMainWindow {
  public:
    // The frame holds the core as well, so the state lives as long as this widget even after its
    // Window is gone.
    explicit FrameWidget(std::shared_ptr<WindowCore> core) : core_(std::move(core)), impl_(*core_) {
        impl_.canvas = new CanvasWidget(impl_);
        setCentralWidget(impl_.canvas);
        // Each frame has a bar of its own, filled from the installed one by syncMenuBar.
        impl_.bar = new QMenuBar(this);
        setMenuBar(impl_.bar);
        impl_.syncMenuBar();
    }
    // The canvas goes first, while the state it reports to is still there.
    ~FrameWidget() override {
        delete impl_.canvas;
        impl_.canvas = nullptr;
    }

  protected:
    void closeEvent(QCloseEvent* e) override {
        // A close from close() sets `closing` and skips the question; otherwise onCloseRequest
        // decides.
        bool allowed =
            impl_.closing || impl_.ask([](CanvasEvents& ev) { return ev.onCloseRequest(); }, true);
        if (!allowed) {
            e->ignore();
            return;
        }
        e->accept();
        // Hidden before closed() runs, so close() and requestClose, which test visibility, treat
        // the window as already closed.
        hide();
        impl_.closed();
    }
    void moveEvent(QMoveEvent*) override {
        // geometry() is the window's interior without the system frame, the same rectangle that
        // x(), y() and setPosition use.
        QPoint p = geometry().topLeft();
        impl_.deliver([&](CanvasEvents& ev) { ev.onMoved(p.x(), p.y()); });
    }
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::ActivationChange) {
            if (isActiveWindow()) {
                // The bar is synced on each activation so it shows menus installed while the
                // window was in the background.
                impl_.syncMenuBar();
                impl_.deliver([](CanvasEvents& ev) { ev.onActivate(); });
            } else {
                impl_.deliver([](CanvasEvents& ev) { ev.onDeactivate(); });
            }
        }
        // The base class still handles every change, activation included.
        QMainWindow::changeEvent(e);
    }

  private:
    std::shared_ptr<WindowCore> core_;
    WindowCore& impl_;
};

// Every window shows the installed bar's menus in a bar of its own, so that no window
// changes size when another one takes the menus, and shortcuts work in each.
void WindowCore::syncMenuBar() {
    MenuBar* installed = MenuBar::installed();
    QMenuBar* source = installed ? qtMenuBarOf(*installed) : nullptr;
    // With no installed bar the window keeps whatever its bar holds.
    if (!source) return;
    const auto wanted = source->actions();
    // Unchanged lists are left alone; when they differ the same action objects are added, not
    // copies, so a shortcut in any window triggers the installed bar's action.
    if (bar->actions() == wanted) return;
    bar->clear();
    bar->addActions(wanted);
}

void WindowCore::closed() {
    endPress();
    // Ends a running showModal loop; its exec returns once the current event is done, after
    // onClosed.
    if (modalLoop) modalLoop->quit();
    deliver([](CanvasEvents& ev) { ev.onClosed(); });
}

void WindowCore::applyCursor() {
    // No canvas means the frame is being destroyed, so there is nothing to set.
    if (!canvas) return;
    canvas->setCursor(cursorHidden ? QCursor(Qt::BlankCursor)
                                   : qtCursor(cursor, canvas->devicePixelRatioF()));
}

}  // namespace

struct Window::Impl {
    // Shared with the frame, which keeps it after this Window goes.
    std::shared_ptr<WindowCore> core = std::make_shared<WindowCore>();
};

Window::Window(CanvasEvents* events) : impl_(std::make_unique<Impl>()) {
    impl_->core->events = events;
    // The framework owns the widgets until the window is destroyed.
    impl_->core->frame = new FrameWidget(impl_->core);
    // Setting the empty title installs the "[*]" place for the modified mark from the start, so
    // setModified shows it.
    setTitle("");
}

Window::~Window() {
    WindowCore& core = *impl_->core;
    // Events are cleared first, so nothing reaches the application while the widgets go away.
    core.events = nullptr;
    core.dragRepeat.stop();
    // A null guarded pointer means the framework already deleted the frame.
    if (!core.frame) return;
    core.frame->hide();
    // Destroyed by its own handler: the framework is still inside the window's event.
    if (core.dispatching > 0)
        core.frame->deleteLater();
    else
        delete core.frame.data();
}

void Window::setEvents(CanvasEvents* events) {
    impl_->core->events = events;
}

void Window::setTitle(std::string_view title) {
    impl_->core->title = std::string(title);
    // "[*]" is where the framework puts the modified mark; a literal one is doubled.
    QString text = qstr(title).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    impl_->core->frame->setWindowTitle(text + QStringLiteral("[*]"));
}

std::string Window::title() const {
    return impl_->core->title;
}

void Window::setModified(bool modified) {
    impl_->core->frame->setWindowModified(modified);
}

bool Window::isModified() const {
    return impl_->core->frame->isWindowModified();
}

void Window::setPosition(int x, int y) {
    // Only the position changes; the interior keeps its size.
    QRect g = impl_->core->frame->geometry();
    impl_->core->frame->setGeometry(x, y, g.width(), g.height());
}

void Window::setSize(int width, int height) {
    impl_->core->frame->resize(width, height);
}

void Window::setMinimumSize(int width, int height) {
    impl_->core->frame->setMinimumSize(width, height);
}

void Window::hideMenuBar() {
    impl_->core->bar->hide();
}

int Window::x() const {
    return impl_->core->frame->geometry().x();
}
int Window::y() const {
    return impl_->core->frame->geometry().y();
}
int Window::width() const {
    return impl_->core->frame->width();
}
int Window::height() const {
    return impl_->core->frame->height();
}
int Window::canvasWidth() const {
    return impl_->core->canvas->width();
}
int Window::canvasHeight() const {
    return impl_->core->canvas->height();
}

double Window::devicePixelRatio() const {
    return impl_->core->canvas->devicePixelRatioF();
}

void Window::show() {
    // Cleared so a shown window again asks onCloseRequest before closing.
    impl_->core->closing = false;
    impl_->core->frame->show();
    // Focus goes to the canvas so key presses reach it.
    impl_->core->canvas->setFocus();
}

void Window::showModal() {
    // The window may be destroyed before the loop ends; its state may not.
    auto core = impl_->core;
    // Application-modal: other windows take no input while this one shows.
    core->frame->setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    core->modalLoop = &loop;
    // Blocks until closed() quits the loop.
    loop.exec();
    core->modalLoop = nullptr;
}

bool Window::isVisible() const {
    return impl_->core->frame->isVisible();
}

void Window::bringToFront() {
    impl_->core->frame->show();
    impl_->core->frame->raise();
    impl_->core->frame->activateWindow();
    impl_->core->canvas->setFocus();
}

bool Window::requestClose() {
    // A hidden window counts as closed; otherwise the result is whether the close event was
    // accepted.
    if (!impl_->core->frame->isVisible()) return true;
    return impl_->core->frame->close();
}

void Window::close() {
    if (!impl_->core->frame->isVisible()) return;
    // `closing` makes closeEvent skip onCloseRequest.
    impl_->core->closing = true;
    impl_->core->frame->close();
}

void Window::requestRepaint() {
    // update() schedules a paint; repaintNow paints before it returns.
    impl_->core->canvas->update();
}

void Window::repaintNow() {
    impl_->core->canvas->repaint();
}

void Window::setCursor(Cursor cursor) {
    impl_->core->cursor = cursor;
    impl_->core->applyCursor();
}

Cursor Window::cursor() const {
    return impl_->core->cursor;
}

void Window::hideCursorUntilMoved() {
    impl_->core->cursorHidden = true;
    impl_->core->applyCursor();
}

// ---- Synthetic input ----

namespace {

// sendEvent delivers synchronously, so the canvas's handlers have run when this returns.
void sendMouse(QWidget* canvas, QEvent::Type type, int x, int y, Qt::MouseButton button,
               Qt::MouseButtons buttons, Modifiers m) {
    QPointF local(x, y);
    QMouseEvent e(type, local, canvas->mapToGlobal(local), button, buttons, qtModifiers(m));
    QCoreApplication::sendEvent(canvas, &e);
}

int qtKeyNamed(std::string_view name) {
    QKeySequence seq = QKeySequence::fromString(qstr(name), QKeySequence::PortableText);
    // Names are read as the framework's portable key text, such as "F5" or "Left"; a name it
    // cannot parse gives key 0.
    return seq.isEmpty() ? 0 : seq[0].key();
}

}  // namespace

void Window::simulateMouseDown(int x, int y, Modifiers modifiers, bool contextual) {
    Qt::MouseButton b = contextual ? Qt::RightButton : Qt::LeftButton;
    sendMouse(impl_->core->canvas, QEvent::MouseButtonPress, x, y, b, b, modifiers);
}

void Window::simulateMouseMove(int x, int y, Modifiers modifiers) {
    // The held button mirrors the tracked press, so the framework sees the move as a drag.
    Qt::MouseButtons held = impl_->core->pressed
                                ? (impl_->core->contextual ? Qt::RightButton : Qt::LeftButton)
                                : Qt::NoButton;
    sendMouse(impl_->core->canvas, QEvent::MouseMove, x, y, Qt::NoButton, held, modifiers);
}

void Window::simulateMouseUp(int x, int y, Modifiers modifiers, bool contextual) {
    Qt::MouseButton b = contextual ? Qt::RightButton : Qt::LeftButton;
    // No buttons stay held after the release.
    sendMouse(impl_->core->canvas, QEvent::MouseButtonRelease, x, y, b, Qt::NoButton, modifiers);
}

void Window::simulateMouseEnter(int x, int y) {
    QPointF local(x, y);
    QEnterEvent e(local, local, impl_->core->canvas->mapToGlobal(local));
    QCoreApplication::sendEvent(impl_->core->canvas, &e);
}

void Window::simulateMouseExit() {
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(impl_->core->canvas, &e);
}

void Window::simulateWheel(int x, int y, int angleX, int angleY, Modifiers modifiers) {
    QPointF local(x, y);
    QWheelEvent e(local, impl_->core->canvas->mapToGlobal(local), QPoint(), QPoint(angleX, angleY),
                  Qt::NoButton, qtModifiers(modifiers), Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(impl_->core->canvas, &e);
}

void Window::simulateKeyDown(std::string_view key, std::string_view text, Modifiers modifiers,
                             bool autoRepeat) {
    // The text given is the text the key event carries, so keyEventOf decides from it whether the
    // key types.
    QKeyEvent e(QEvent::KeyPress, qtKeyNamed(key), qtModifiers(modifiers), qstr(text), autoRepeat);
    QCoreApplication::sendEvent(impl_->core->canvas, &e);
}

void Window::simulateKeyUp(std::string_view key, Modifiers modifiers) {
    QKeyEvent e(QEvent::KeyRelease, qtKeyNamed(key), qtModifiers(modifiers));
    QCoreApplication::sendEvent(impl_->core->canvas, &e);
}

void Window::simulateTextInput(std::string_view text) {
    QInputMethodEvent e;
    e.setCommitString(qstr(text));
    QCoreApplication::sendEvent(impl_->core->canvas, &e);
}

void Window::simulateFocus(bool got) {
    QFocusEvent e(got ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(impl_->core->canvas, &e);
}

Picture Window::renderCanvas() const {
    // grab() renders the canvas through its own paintEvent; RGB32 drops alpha, so the picture is
    // opaque.
    QImage image = impl_->core->canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return pixels::fromArgbRows(reinterpret_cast<const std::uint32_t*>(image.constBits()),
                                image.width(), image.height(),
                                static_cast<std::size_t>(image.bytesPerLine()) / 4, false);
}

int Window::shownCursorShape() const {
    // The framework's shape number of the cursor set on the canvas.
    return impl_->core->canvas->cursor().shape();
}

std::optional<ShownCursorPicture> Window::shownCursorPicture() const {
    const QCursor shown = impl_->core->canvas->cursor();
    // Only bitmap cursors, the zoom glass and picture cursors, carry a pixmap.
    if (shown.shape() != Qt::BitmapCursor) return std::nullopt;
    const QPixmap pixmap = shown.pixmap();
    return ShownCursorPicture{pictureOf(pixmap.toImage()), pixmap.devicePixelRatio(),
                              shown.hotSpot().x(), shown.hotSpot().y()};
}

Cursor pictureCursor(const Picture& picture, int hotX, int hotY, const Picture* twice) {
    // Identical requests give the same Cursor value, and the list only grows, so every value
    // handed out keeps its picture; the first picture registered gives 0x1000.
    DrawnCursor wanted{picture, twice ? std::optional<Picture>(*twice) : std::nullopt, hotX, hotY};
    auto& all = drawnCursors();
    auto found = std::find(all.begin(), all.end(), wanted);
    if (found == all.end()) found = all.insert(all.end(), std::move(wanted));
    return static_cast<Cursor>(kFirstDrawnCursor + static_cast<int>(found - all.begin()));
}

// ---- Keyboard state ----

bool isKeyHeld(int code) {
    // Letters compare without case, since the held code depends on shift: 'A' held matches a query
    // for 'a'.
    auto fold = [](int c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    for (const auto& [qtKey, held] : heldKeys())
        if (fold(held) == fold(code)) return true;
    return false;
}

Modifiers currentModifiers() {
    // Asks the keyboard's present state rather than relying on the last event received.
    return modifiersOf(QGuiApplication::queryKeyboardModifiers());
}

}  // namespace qib

/*
 * Builds the start-up progress window from framework widgets behind the header's interface. Impl
 * holds the widget through a guarded pointer, so each setter first checks that the framework has
 * not deleted it, then changes a label or the bar and repaints through refresh. Target and value
 * live in Impl rather than in the bar, so advance can clamp against them even without a widget.
 * Closing is gated by a flag that only close() sets and the widget's closeEvent reads.
 */
#include "platform/ProgressWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

#include "platform/Host.h"
#include "platform/PixelRows.h"

namespace qib {
namespace {

class ProgressWidget : public QWidget {
  public:
    // Only the title hint is set on a customized window, so its frame offers no close button.
    ProgressWidget()
        : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
        auto* text = new QVBoxLayout;
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        // Adding the labels and bar to layouts installed on this widget makes the widget their
        // parent and owner.
        for (QWidget* w : {static_cast<QWidget*>(title), static_cast<QWidget*>(message),
                           static_cast<QWidget*>(bar), static_cast<QWidget*>(version)})
            text->addWidget(w);
        auto* layout = new QHBoxLayout(this);
        layout->addWidget(picture, 0, Qt::AlignTop);
        layout->addLayout(text, 1);
        picture->hide();
        bar->setTextVisible(false);
        setMinimumWidth(372);
    }

    QLabel* picture = new QLabel;
    QLabel* title = new QLabel;
    QLabel* message = new QLabel;
    QLabel* version = new QLabel;
    QProgressBar* bar = new QProgressBar;
    bool closing = false;

  protected:
    void closeEvent(QCloseEvent* e) override {
        // A close from the user or the system is refused unless close() set closing or the
        // application is quitting.
        if (closing || host::isQuitting())
            e->accept();
        else
            e->ignore();
    }
};

// Centred across, a third of the free height down.
void place(QWidget& w) {
    // Example: 1000 free pixels high and a 150-high window put its top 850 / 3 = 283 pixels below
    // the area's top; a window taller than the area sits at its top.
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect area = screen->availableGeometry();
    QSize size = w.sizeHint().expandedTo(w.minimumSize());
    w.move(area.x() + (area.width() - size.width()) / 2,
           area.y() + std::max(0, area.height() - size.height()) / 3);
}

}  // namespace

struct ProgressWindow::Impl {
    // The framework may delete the window first (windows left when the run ends).
    QPointer<ProgressWidget> widget = new ProgressWidget;
    int target = -1;
    int value = 0;

    // Paints now; user input waits, so nothing can change documents meanwhile.
    void refresh() const {
        if (widget && widget->isVisible())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void updateBar() {
        if (!widget) return;
        // A negative target gives the range 0..0, which the framework's progress bar shows as
        // busy.
        widget->bar->setRange(0, std::max(target, 0));
        widget->bar->setValue(value);
        refresh();
    }
};

ProgressWindow::ProgressWindow() : impl_(std::make_unique<Impl>()) {}

ProgressWindow::~ProgressWindow() {
    // When the framework already deleted the widget, data() is null and the delete does nothing.
    delete impl_->widget.data();
}

void ProgressWindow::setTitle(std::string_view title) {
    if (!impl_->widget) return;
    impl_->widget->setWindowTitle(QString::fromUtf8(title));
    impl_->widget->title->setText(QString::fromUtf8(title));
    impl_->refresh();
}

void ProgressWindow::setPicture(const Picture& picture) {
    if (!impl_->widget) return;
    QImage image(picture.width(), picture.height(), QImage::Format_ARGB32);
    pixels::toArgbRows(picture, reinterpret_cast<std::uint32_t*>(image.bits()),
                       static_cast<std::size_t>(image.bytesPerLine()) / 4);
    impl_->widget->picture->setPixmap(QPixmap::fromImage(image));
    // A null picture leaves a 0 × 0 image and hides the label.
    impl_->widget->picture->setVisible(!picture.isNull());
    impl_->refresh();
}

void ProgressWindow::setVersion(std::string_view version) {
    if (!impl_->widget) return;
    impl_->widget->version->setText(QString::fromUtf8(version));
    impl_->refresh();
}

void ProgressWindow::setMessage(std::string_view message) {
    if (!impl_->widget) return;
    impl_->widget->message->setText(QString::fromUtf8(message));
    impl_->refresh();
}

void ProgressWindow::setTarget(int target) {
    impl_->target = target;
    // A new target restarts the count, even when the widget is gone.
    impl_->value = 0;
    impl_->updateBar();
}

void ProgressWindow::advance(int steps) {
    // Example: target 10, value 9 and advance(5) give 10; with a negative target the value stays
    // 0.
    impl_->value = std::clamp(impl_->value + steps, 0, std::max(impl_->target, 0));
    impl_->updateBar();
}

int ProgressWindow::target() const {
    return impl_->target;
}

int ProgressWindow::value() const {
    return impl_->value;
}

std::string ProgressWindow::message() const {
    return impl_->widget ? impl_->widget->message->text().toStdString() : std::string();
}

void ProgressWindow::show() {
    if (!impl_->widget) return;
    // Cleared so that a window shown again refuses user closes again.
    impl_->widget->closing = false;
    place(*impl_->widget);
    impl_->widget->show();
    impl_->widget->raise();
    impl_->refresh();
}

void ProgressWindow::close() {
    if (!impl_->widget) return;
    impl_->widget->closing = true;
    impl_->widget->close();
}

bool ProgressWindow::isVisible() const {
    return impl_->widget && impl_->widget->isVisible();
}

}  // namespace qib

/*
 * Creates document windows, places them on the available screen, tracks which one is in front, and
 * routes a long task's progress into a progress window. Each vakDocWindow passes canvas events on
 * to its canvas. On creation or activation it moves to the head of a weak-pointer list, which
 * frontDocWindow and documentWindows read. Closing removes it from that list and unregisters its
 * document. install hands newDocWindow to the document layer as its window maker.
 * progressTaskBegins connects one ProgressWindow to a static display record, which progressStart,
 * progressRun and progressStop update until progressTaskEnds.
 */
#include "app/winFactory.h"

#include <algorithm>
#include <cmath>

#include "app/GeneralUtils.h"
#include "app/InitCentral.h"
#include "app/actionCentral.h"
#include "app/docManagement.h"
#include "app/menuManagement.h"
#include "toolkit/uiBitmapLibrary.h"

namespace qib {

namespace {

// How much of a window's width must lie on the screen for it to be reached.
constexpr double kGrip = 40;

// The open document windows, the frontmost first.
std::vector<std::weak_ptr<vakDocWindow>>& windowOrder() {
    // Weak pointers, so the order never keeps a closed window alive. Readers skip expired entries
    // and forget sweeps them out.
    static std::vector<std::weak_ptr<vakDocWindow>> order;
    return order;
}

void forget(const vakDocWindow& window) {
    auto& order = windowOrder();
    // Removes this window and every expired entry at once, so the list does not fill with dead
    // windows.
    std::erase_if(order, [&](const auto& each) {
        const auto open = each.lock();
        return !open || open.get() == &window;
    });
}

void toFront(const std::shared_ptr<vakDocWindow>& window) {
    // Forgetting first keeps each window in the list only once.
    forget(*window);
    windowOrder().insert(windowOrder().begin(), window);
}

int whole(double value) {
    // lround rounds halves away from zero: 10.5 gives 11 and -10.5 gives -11.
    return static_cast<int>(std::lround(value));
}

// A window saved on a screen that is gone (or beyond the edges of this one) comes back
// where its frame can be grabbed.
void pullBackOntoScreen(winFactory::Placement& placed, const host::ScreenArea& screen) {
    const auto& decoration = winFactory::decorationDimension;
    const double left = screen.x + decoration.x / 2;
    const double right = screen.x + screen.width;
    const double top = screen.y + decoration.y;
    const double bottom = screen.y + screen.height;
    auto& position = placed.position;
    const auto& size = placed.size;
    // Example on a 1920×1080 screen at (0, 0), where top is 22. A window 600 wide at x = -500
    // still shows 100 ≥ 40 pixels and stays where it is. At x = 1900 it fails 1900 ≤ 1880 and is
    // moved.
    const bool reachable = position.x + size.x >= screen.x + kGrip && position.x <= right - kGrip &&
                           position.y >= top && position.y <= bottom - kGrip;
    if (reachable) return;
    // The max keeps the clamp range valid when the window is wider than the screen, which then
    // puts it at the left edge. Example: x = 1900 with width 600 clamps into [0, 1320] and lands
    // at 1320.
    position.x = std::clamp(position.x, left, std::max(left, right - size.x));
    position.y = std::clamp(position.y, top, std::max(top, bottom - size.y));
}

}  // namespace

vakDocWindow::vakDocWindow(vakDocument& document)
    : window_(std::make_unique<Window>()),
      canvas_(uiCanvas::create(window_.get())),
      document_(document.weak_from_this()) {
    canvas_->owner = std::static_pointer_cast<uiWindowOwner>(document.shared_from_this());
    window_->setTitle(generalUtils::MU("docScreen"));
    // The canvas made itself the window's events; the window hears them first.
    window_->setEvents(this);
}

vakDocWindow::~vakDocWindow() = default;

void vakDocWindow::bringToFront() {
    window_->bringToFront();
    toFront(shared_from_this());
}

bool vakDocWindow::requestClose() {
    return window_->requestClose();
}

void vakDocWindow::showModifiedMark(bool modified) {
    window_->setModified(modified);
}

void vakDocWindow::showName(const std::string& name) {
    winFactory::updateTitle(*this, name);
    // The window menu is updated to show the new name.
    if (const auto document = theDocument()) menuManagement::windowRename(*document);
}

bPoint vakDocWindow::position() const {
    return {static_cast<double>(window_->x()), static_cast<double>(window_->y())};
}

bPoint vakDocWindow::dimension() const {
    return {static_cast<double>(window_->width()), static_cast<double>(window_->height())};
}

void vakDocWindow::onPaint(PaintTarget& target) {
    canvas_->onPaint(target);
}
bool vakDocWindow::onMouseDown(const MouseEvent& e) {
    return canvas_->onMouseDown(e);
}
void vakDocWindow::onMouseDrag(const MouseEvent& e) {
    canvas_->onMouseDrag(e);
}
void vakDocWindow::onMouseUp(const MouseEvent& e) {
    canvas_->onMouseUp(e);
    actionCentral::enableAllMenuItems(actionCentral::SystemClipboard::known);
}
void vakDocWindow::onMouseMove(const MouseEvent& e) {
    canvas_->onMouseMove(e);
}
void vakDocWindow::onMouseEnter(const MouseEvent& e) {
    canvas_->onMouseEnter(e);
}
void vakDocWindow::onMouseExit() {
    canvas_->onMouseExit();
}
bool vakDocWindow::onMouseWheel(const WheelEvent& e) {
    return canvas_->onMouseWheel(e);
}
bool vakDocWindow::onKeyDown(const KeyEvent& e) {
    const bool taken = canvas_->onKeyDown(e);
    actionCentral::enableAllMenuItems(actionCentral::SystemClipboard::known);
    return taken;
}
void vakDocWindow::onFocusGot() {
    canvas_->onFocusGot();
}
void vakDocWindow::onFocusLost() {
    canvas_->onFocusLost();
}
void vakDocWindow::onResize(int width, int height) {
    canvas_->onResize(width, height);
}
void vakDocWindow::onMoved(int x, int y) {
    canvas_->onMoved(x, y);
}
void vakDocWindow::onActivate() {
    toFront(shared_from_this());
    canvas_->onActivate();
    actionCentral::enableAllMenuItems();
}
void vakDocWindow::onDeactivate() {
    canvas_->onDeactivate();
}
bool vakDocWindow::onCloseRequest() {
    return canvas_->onCloseRequest();
}

void vakDocWindow::onClosed() {
    // The document drops its hold on this window while it closes.
    const auto self = shared_from_this();
    const auto document = theDocument();
    canvas_->onClosed();
    forget(*this);
    if (document) docManagement::documentUnregister(document);
}

namespace winFactory {

void install() {
    setWindowMaker(
        {[] { return static_cast<std::int32_t>(docManagement::documentList.size()) - 1; },
         [](vakDocument& document, const std::string& name, const bPoint& position,
            const bPoint& size) -> std::shared_ptr<vakDocWindowLink> {
             return newDocWindow(document, name, position, size);
         }});
    setDocumentShell({docManagement::otherHolderOf, docManagement::documentSaved});
}

std::shared_ptr<vakDocWindow> newDocWindow(vakDocument& document, const std::string& title,
                                           const bPoint& position, const bPoint& size) {
    auto window = std::make_shared<vakDocWindow>(document);
    updateTitle(*window, title);
    // Size and place are fitted to the current available screen area before the window is first
    // shown.
    const auto placed = adjustWindowLocDim(position, size, host::availableScreenArea());
    updatePosition(window->window(), placed.position);
    updateDimension(window->window(), placed.size);
    window->window().show();
    // The new window counts as frontmost at once, before any activation event arrives.
    toFront(window);
    return window;
}

std::shared_ptr<vakDocWindow> frontDocWindow() {
    // Expired entries are skipped, so the first live window is the front one.
    for (const auto& each : windowOrder())
        if (auto window = each.lock()) return window;
    return nullptr;
}

std::vector<std::shared_ptr<vakDocWindow>> documentWindows() {
    std::vector<std::shared_ptr<vakDocWindow>> open;
    for (const auto& each : windowOrder())
        if (auto window = each.lock()) open.push_back(std::move(window));
    return open;
}

void updateTitle(vakDocWindow& window, const std::string& title) {
    window.window().setTitle(title);
}

void updatePosition(Window& window, const bPoint& position) {
    window.setPosition(whole(position.x), whole(position.y));
}

void updateDimension(Window& window, const bPoint& size) {
    window.setSize(whole(size.x), whole(size.y));
}

Placement adjustWindowLocDim(const bPoint& position, const bPoint& size,
                             const host::ScreenArea& screen) {
    Placement placed{position, size};
    const auto& decoration = decorationDimension;
    // With the frame {0, 22}, the whole screen width is usable. A window wider than the screen
    // shrinks to it and moves to the left edge.
    const double usableWidth = screen.width - decoration.x;
    if (placed.size.x > usableWidth) {
        placed.size.x = usableWidth;
        placed.position.x = screen.x + decoration.x / 2;
    }
    // Example: on a 1080-high screen, usableHeight = 1080 − 22 = 1058. A window 1200 high becomes
    // 1058 high and is placed 22 below the screen's top.
    const double usableHeight = screen.height - (decoration.y + decoration.x / 2);
    if (placed.size.y > usableHeight) {
        placed.size.y = usableHeight;
        placed.position.y = screen.y + decoration.y;
    }
    // The reachability check runs on the already shrunk size.
    pullBackOntoScreen(placed, screen);
    return placed;
}

}  // namespace winFactory

namespace progress {

namespace {

// The connected window is not owned here; the caller of progressTaskBegins holds it. target is -1
// when unknown, and dots counts steps in that mode.
struct Display {
    ProgressWindow* window = nullptr;
    std::string message;
    int target = -1;
    int dots = 0;
};

Display& display() {
    static Display shown;
    return shown;
}

constexpr int kPercentPerDot = 5;

}  // namespace

void progressStart(const std::string& message, int target) {
    auto& shown = display();
    shown.message = message;
    shown.target = target;
    shown.dots = 0;
    // With no window connected, only the record changes.
    if (!shown.window) return;
    // A target of zero or less is passed on as -1, meaning unknown.
    shown.window->setTarget(target > 0 ? target : -1);
    shown.window->setMessage(message);
}

void progressRun(int step) {
    auto& shown = display();
    if (!shown.window) return;
    // Example without a target: the third step shows "message ...".
    if (shown.target <= 0) {
        ++shown.dots;
        shown.window->setMessage(shown.message + " " + std::string(shown.dots, '.'));
        return;
    }
    // Example: target 200 and step 50 give 25 percent and 25/5 + 1 = 6 dots. A step of 250 is
    // clamped to 100 percent with 21 dots.
    const int percent =
        std::clamp(static_cast<int>(std::lround(100.0 * step / shown.target)), 0, 100);
    shown.window->setMessage(shown.message + " " + std::to_string(percent) + "% " +
                             std::string(percent / kPercentPerDot + 1, '.'));
    // The bar only moves forward. A step below the shown value leaves it as it is, and steps past
    // the target stop at it.
    const int ahead = std::clamp(step, 0, shown.target) - shown.window->value();
    if (ahead > 0) shown.window->advance(ahead);
}

void progressStop() {
    auto& shown = display();
    if (shown.window) shown.window->setMessage("");
    // Resets to no window, no message, unknown target and no dots.
    shown = Display{};
}

}  // namespace progress

namespace winFactory {

std::unique_ptr<ProgressWindow> progressTaskBegins(const std::string& title,
                                                   const std::string& message) {
    auto window = std::make_unique<ProgressWindow>();
    // The picture is optional; without it the window shows none.
    if (auto picture = uiBitmapLibrary::getAppBmpPicture(initCentral::progressPictureName))
        window->setPicture(*picture);
    // Clears any earlier record, and the message of a window still connected, before the new
    // window takes over.
    progress::progressStop();
    // This raw pointer stays valid while the returned unique_ptr lives, because progressTaskEnds
    // disconnects it before closing.
    progress::display().window = window.get();
    window->show();
    window->setTitle(title);
    // Starts in dot mode until the task calls progressStart with a target.
    progress::progressStart(message, -1);
    return window;
}

void progressTaskEnds(std::unique_ptr<ProgressWindow> window) {
    if (!window) return;
    // Disconnected before closing, so later reports cannot reach the closed window.
    progress::progressStop();
    window->setTitle("");
    window->close();
}

}  // namespace winFactory
}  // namespace qib

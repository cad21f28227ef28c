/*
 * Builds the application's modal dialog window and runs it. A single process-wide modal driver,
 * when one is set, is started by a zero-delay timer once the modal loop is running, and the dialog
 * is closed after the driver returns. Both close and windowClosed clear open_, so a close from the
 * driver, from code or from the platform takes effect once.
 */
#include "app/vakDialogWindow.h"

#include "platform/Timer.h"

namespace qib {

namespace {

// A function-local static, so every dialog shares one driver and it exists before the first dialog
// runs.
vakDialogWindow::ModalDriver& modalDriver() {
    static vakDialogWindow::ModalDriver driver;
    return driver;
}

}  // namespace

vakDialogWindow::vakDialogWindow() : window_(std::make_unique<Window>()) {}

vakDialogWindow::~vakDialogWindow() {
    if (canvas_) canvas_->cleanUpAfterClose();
}

std::shared_ptr<vakDialogWindow> vakDialogWindow::create(const std::string& title, int x, int y,
                                                         int width, int height) {
    std::shared_ptr<vakDialogWindow> dialog(new vakDialogWindow());
    Window& w = *dialog->window_;
    w.setTitle(title);
    w.hideMenuBar();
    w.setMinimumSize(width, height);
    w.setSize(width, height);
    w.setPosition(x, y);
    dialog->canvas_ = uiCanvas::create(&w);
    dialog->canvas_->owner = dialog;
    dialog->canvas_->checkWindowResize(width, height, w.devicePixelRatio());
    return dialog;
}

void vakDialogWindow::setModalDriver(ModalDriver driver) {
    modalDriver() = std::move(driver);
}

void vakDialogWindow::runModal() {
    open_ = true;
    canvas_->pleaseRedraw(0);
    std::unique_ptr<RepeatingTimer> driving;
    if (auto driver = modalDriver()) {
        // The timer fires only inside showModal's loop. It stops itself first so the driver runs
        // once. Capturing driving by reference is valid because runModal does not return until the
        // window has closed.
        driving = std::make_unique<RepeatingTimer>(0, [this, driver, &driving] {
            driving->stop();
            driver(*this);
            // If the driver already closed the dialog, the open_ guard in close makes this do
            // nothing.
            close();
        });
        driving->start();
    }
    window_->showModal();
}

void vakDialogWindow::close() {
    // Repeated closes, or a close after the platform has closed the window, reach the window only
    // once.
    if (!open_) return;
    open_ = false;
    window_->close();
}

// The field being edited ends its editing, so that it shows at rest when the dialog
// opens again.
void vakDialogWindow::windowClosed() {
    open_ = false;
    canvas_->snapEventDraw();
    canvas_->activateEditor(canvas_->eventDraw, nullptr, false);
}

bool vakDialogWindow::windowCloseRequest() {
    // With no handler set, the close box always closes the window.
    return !onCloseBox || onCloseBox();
}

}  // namespace qib

#pragma once
// The modal window of the application's own dialogs: a platform window without menu
// bar whose one canvas fills it. While it is shown the other windows wait; showing it
// returns once it has closed.
//
// Tests (and anything else that must run a dialog without a user) install a modal
// driver: it is called once the window is shown, inside its modal loop, and may send
// events to the window as the user would. A dialog the driver leaves open is closed
// when it returns, so that a run never waits for a user who is not there.
#include <functional>
#include <memory>
#include <string>

#include "platform/Window.h"
#include "toolkit/uiCanvas.h"

namespace qib {

class vakDialogWindow : public uiWindowOwner, public std::enable_shared_from_this<vakDialogWindow> {
  public:
    using ModalDriver = std::function<void(vakDialogWindow&)>;

    // Hidden until runModal; the size is also the smallest size.
    static std::shared_ptr<vakDialogWindow> create(const std::string& title, int x, int y,
                                                   int width, int height);
    ~vakDialogWindow() override;
    vakDialogWindow(const vakDialogWindow&) = delete;
    vakDialogWindow& operator=(const vakDialogWindow&) = delete;

    // The window's close box asks this; false keeps the window open.
    std::function<bool()> onCloseBox;

    static void setModalDriver(ModalDriver driver);

    Window& window() { return *window_; }
    const std::shared_ptr<uiCanvas>& canvas() const { return canvas_; }
    bool isOpen() const { return open_; }
    // Shows the window modally and returns once it has closed.
    void runModal();
    void close();

    bool windowCloseRequest() override;
    void windowClosed() override;

  private:
    vakDialogWindow();

    std::unique_ptr<Window> window_;
    std::shared_ptr<uiCanvas> canvas_;
    bool open_ = false;
};

}  // namespace qib

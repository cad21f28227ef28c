#pragma once
// The box window of the splash and credits screens: a small window whose one canvas
// shows a picture of the library with the application's name, its version and a line of
// progress, drawn by the toolkit. The user cannot close it (except while the
// application quits); the credits screen swaps to the credits picture at the first
// click and closes at the second, and any key but Escape closes it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Picture.h"
#include "platform/Window.h"
#include "toolkit/uiCanvas.h"

namespace qib {

class vakBoxWindow : public uiWindowOwner, public std::enable_shared_from_this<vakBoxWindow> {
  public:
    static constexpr std::int32_t kSplashWidth = 404;
    static constexpr std::int32_t kSplashHeight = 294;
    static constexpr std::int32_t kTextX = 29;
    static constexpr std::int32_t kTextY = 52;

    // The splash picture (and the credits picture as the second one), its texts at
    // (29, 52), 404 × 294, in credits mode when asked.
    static std::shared_ptr<vakBoxWindow> getSplashWindow(bool credits);
    ~vakBoxWindow() override;

    std::int32_t generique = 0;  // clicks received
    std::string cmpl;            // the progress line
    bool isCreditsScreen = false;
    std::shared_ptr<Picture> splPic;
    std::shared_ptr<Picture> genPic;
    std::string title;
    bPoint textAt;

    void Init(std::string boxTitle, std::shared_ptr<Picture> picture, std::int32_t x,
              std::int32_t y, bool credits);
    // Shows the window (until it closes when modal) and paints it at once.
    void showAndWake(bool modal);
    // Closes only once the display is marked done.
    void hideAndSleep(bool close);
    void markDone() { done_ = true; }
    void toggleGenerique();
    void setProgressText(std::string text);
    // A click or a key on the box (what its canvas hears).
    void click();
    void key(int code);
    bool isOpen() const { return open_; }
    // The picture shown now.
    const std::shared_ptr<Picture>& shownPicture() const;
    uiCanvas& canvas() const { return *canvas_; }

    bool windowCloseRequest() override;
    void windowClosed() override { open_ = false; }

  private:
    vakBoxWindow();
    void close();

    std::unique_ptr<Window> window_;
    std::shared_ptr<uiCanvas> canvas_;
    bool done_ = false;
    bool open_ = false;
};

}  // namespace qib

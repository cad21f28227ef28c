/*
 * Shows the splash box and the credits screen. vakBoxWindow owns its Window and canvas, and a
 * boxViewer layer draws the picture and texts and passes clicks and keys back through a weak
 * pointer. getSplashWindow builds the canvas and layer, loads both pictures, then calls Init for
 * size, place and texts. On the credits screen, the first click shows the credits picture alone; a
 * second click, or any key but Escape, closes it.
 */
#include "app/vakBoxWindow.h"

#include "app/GeneralUtils.h"
#include "app/InitCentral.h"
#include "platform/Host.h"
#include "toolkit/uiBitmapLibrary.h"

namespace qib {

namespace {

constexpr Color kTitleColour = Color::fromRGB(0x2A5DB0);
constexpr Color kTextColour = Color::fromRGB(0x333344);
constexpr double kTitleSize = 22;
constexpr double kTextSize = 12;
constexpr double kLineGap = 20;

// What the box's canvas shows: the picture and the texts; it hears clicks and keys.
class boxViewer : public uiLayer {
  public:
    explicit boxViewer(std::weak_ptr<vakBoxWindow> box) : box_(std::move(box)) {}

    // Does nothing once the box is gone or without a view.
    void drawBackground(uiEvent&, bGraphics* view, bGraphics* finder, bool) override {
        auto box = box_.lock();
        if (!box || !view) return;
        if (finder) {
            finder->setFindColor(shared_from_this());
            finder->fillRect(0, 0, finder->width(), finder->height());
        }
        if (const auto& picture = box->shownPicture())
            view->drawPicture(picture.get(), 0, 0, view->width(), view->height());
        // Once the credits picture is shown, no text is drawn over it.
        if (box->isCreditsScreen && box->generique > 0) return;
        view->setForeColor(kTitleColour);
        view->textSettings(generalUtils::theFontWriting, kTitleSize, true, false, false);
        // The title is at textAt.y. On the credits screen the version is one gap below it, and the
        // complement one gap below the last line: y+20 on the splash, y+40 on credits.
        double y = box->textAt.y;
        view->drawString(box->title, box->textAt.x, y);
        view->setForeColor(kTextColour);
        view->textSettings(generalUtils::theFontSystem, kTextSize, false, false, false);
        if (box->isCreditsScreen) {
            y += kLineGap;
            view->drawString(generalUtils::theApplicationVersion, box->textAt.x, y);
        }
        if (!box->cmpl.empty()) view->drawString(box->cmpl, box->textAt.x, y + kLineGap);
    }
    // Both handlers report the event as handled, even when the box is gone.
    bool mouseDown(uiEvent&) override {
        if (auto box = box_.lock()) box->click();
        return true;
    }
    bool keyDown(uiEvent&, const KeyEvent& key) override {
        if (auto box = box_.lock()) box->key(key.code);
        return true;
    }

  private:
    std::weak_ptr<vakBoxWindow> box_;
};

}  // namespace

vakBoxWindow::vakBoxWindow() : window_(std::make_unique<Window>()) {}

vakBoxWindow::~vakBoxWindow() {
    if (canvas_) canvas_->cleanUpAfterClose();
}

std::shared_ptr<vakBoxWindow> vakBoxWindow::getSplashWindow(bool credits) {
    std::shared_ptr<vakBoxWindow> box(new vakBoxWindow());
    // The layer holds the box weakly, so it does not keep the box alive.
    box->canvas_ = uiCanvas::create(box->window_.get());
    box->canvas_->owner = box;
    box->canvas_->showWorld(std::make_shared<boxViewer>(box));
    // Loaded before Init, which leaves genPic alone.
    box->genPic = uiBitmapLibrary::getAppBmpPicture(initCentral::creditsPictureName);
    box->Init(generalUtils::theApplicationName,
              uiBitmapLibrary::getAppBmpPicture(initCentral::splashPictureName), kTextX, kTextY,
              credits);
    return box;
}

void vakBoxWindow::Init(std::string boxTitle, std::shared_ptr<Picture> picture, std::int32_t x,
                        std::int32_t y, bool credits) {
    title = std::move(boxTitle);
    splPic = std::move(picture);
    textAt.becomes(x, y);
    isCreditsScreen = credits;
    generique = 0;
    window_->setTitle(title);
    window_->hideMenuBar();
    window_->setMinimumSize(kSplashWidth, kSplashHeight);
    window_->setSize(kSplashWidth, kSplashHeight);
    // Centred, a third of the free height down.
    const auto screen = host::availableScreenArea();
    // For example, in a 1000 by 800 area at 0,0, a 400 by 300 box sits at x 300 and about y 166.
    window_->setPosition(screen.x + (screen.width - kSplashWidth) / 2,
                         screen.y + (screen.height - kSplashHeight) / 3);
    canvas_->checkWindowResize(kSplashWidth, kSplashHeight, 1.0);
}

const std::shared_ptr<Picture>& vakBoxWindow::shownPicture() const {
    // The credits picture shows only on the credits screen, after the first click, and when it
    // loaded; otherwise the splash picture shows.
    return isCreditsScreen && generique > 0 && genPic ? genPic : splPic;
}

void vakBoxWindow::showAndWake(bool modal) {
    open_ = true;
    canvas_->pleaseRedraw(0);
    if (modal) {
        window_->showModal();
        return;
    }
    window_->show();
    canvas_->drawRemote();
}

void vakBoxWindow::hideAndSleep(bool closeIt) {
    // Closes only when closeIt and done_ are both true.
    if (closeIt && done_) close();
}

void vakBoxWindow::close() {
    // Repeated closes do nothing, and clearing open_ stops setProgressText from drawing.
    if (!open_) return;
    open_ = false;
    window_->close();
}

void vakBoxWindow::toggleGenerique() {
    // Any count above zero counts the same when drawing.
    ++generique;
    canvas_->pleaseRedraw(0);
}

void vakBoxWindow::setProgressText(std::string text) {
    cmpl = std::move(text);
    // The text is always kept, but drawn only while the window is open.
    if (open_) canvas_->drawRemote();
}

void vakBoxWindow::click() {
    // Clicks on the splash box are ignored.
    if (!isCreditsScreen) return;
    if (generique == 0)
        toggleGenerique();
    else
        close();
}

void vakBoxWindow::key(int code) {
    // Escape leaves the credits open; the splash box ignores keys.
    if (isCreditsScreen && code != keys::kEscape) close();
}

bool vakBoxWindow::windowCloseRequest() {
    // A close request on the window itself is granted only while the application quits.
    return host::isQuitting();
}

}  // namespace qib

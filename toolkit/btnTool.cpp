/*
 * Tool-bar buttons: a btnSprite background plus a separate icon kept at tempLoc, drawn after the
 * background and nudged down one pixel while held. A press records its time so mouseUp can accept
 * a quick release that slipped off the button. Buttons that stand for a tool park the tool
 * registry during the press and follow its current tool each frame. While the canvas shows a
 * dialog this button is not working for, it draws inactive and stays out of the finder.
 */
#include "toolkit/btnTool.h"

#include "graphics/bGraphics.h"
#include "platform/Dialogs.h"
#include "platform/Timer.h"
#include "toolkit/theTools.h"
#include "toolkit/uiCanvas.h"

namespace qib {
namespace {

constexpr Color kMissingIcon{110, 110, 110};
constexpr Color kMissingIconInactive{200, 200, 200};
constexpr double kMissingIconSize = 8;

std::string secondWord(const std::string& name) {
    const auto start = name.find(' ');
    // A name without a space has no second word, so the command is empty.
    if (start == std::string::npos) return {};
    const auto end = name.find(' ', start + 1);
    // Takes the text from the first space up to the next space or the end: "ico NEWFIELD x" gives
    // "NEWFIELD", and so does "ico NEWFIELD".
    return name.substr(start + 1, end == std::string::npos ? end : end - start - 1);
}

}  // namespace

btnTool::btnTool(std::weak_ptr<ActionnABLE> responder, const std::string& kindName,
                 const std::string& iconName, Toggling toggling, InactiveIcon inactiveIcon,
                 std::optional<bPoint> anchor)
    : btnSprite(std::move(responder), kindName, toggling, anchor, kToolInset) {
    // Only kind changes here; the background pictures were already loaded from kindName by the
    // base constructor.
    kind = iconName;
    doThisPlease = secondWord(iconName);
    normalyHidden = true;
    // The icon is placed at loc, which the base constructor's moveTo has already set.
    icon[0] = uiBitmap::fromLibrary(iconName, loc, 0);
    // A faded copy is made only when the icon itself loaded.
    if (icon[0] && inactiveIcon == InactiveIcon::faded)
        icon[1] = uiBitmap::shaded(*icon[0], loc, 0, kInactiveAlpha);
    // The base constructor ran btnSprite::moveTo before icon existed, so the icon has to be
    // positioned here.
    moveIcon(loc.x, loc.y);
}

btnTool::btnTool(std::weak_ptr<ActionnABLE> responder, const std::string& kindName,
                 const std::string& iconName, Toggling toggling, InactiveIcon inactiveIcon,
                 std::optional<bPoint> anchor, std::shared_ptr<rollOverDisplay> display,
                 std::string tip)
    : btnTool(std::move(responder), kindName, iconName, toggling, inactiveIcon, anchor) {
    rollover = std::move(display);
    rollOverText = std::move(tip);
}

void btnTool::moveTo(double x, double y) {
    btnSprite::moveTo(x, y);
    const bPoint home = iconHome();
    // The icon follows iconHome, which a subclass may offset from loc.
    moveIcon(home.x, home.y);
}

void btnTool::moveIcon(double x, double y) {
    // tempLoc records where the icon is drawn; drawIcon and rollOverX read it.
    tempLoc = bPoint(x, y);
    for (const auto& picture : icon)
        if (picture) picture->moveTo(x, y);
}

bool btnTool::blockedByDialog(uiEvent& e) const {
    auto canvas = e.canvas();
    // The button is blocked only if it is not flagged for dialogs and the canvas reports a dialog.
    return !iWorkForADialog && canvas && canvas->theDialog();
}

void btnTool::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    if (dontShow) return;
    const bool blocked = blockedByDialog(e);
    if (blocked)
        drawLook({0, 0, !normalyHidden, true}, view, nullptr);
    else
        btnSprite::draw(e, view, finder);
    const bPoint home = iconHome();
    // The icon sinks one pixel only while pressed with the pointer over it. This is recomputed on
    // every draw, so the icon returns once released.
    moveIcon(home.x, home.y + (pressed && mOver != 0 ? 1 : 0));
    if (!view) return;
    drawIcon(*view, blocked || inactif);
    // rollOverX is the icon's rounded x plus the view's offset, and is passed to the tip on enter.
    rollOverX = bGraphics::roundPixel(tempLoc.x) + view->sx();
    if (!infopic) return;
    const std::int32_t iconW = icon[0] ? icon[0]->width() : 0;
    const std::int32_t iconH = icon[0] ? icon[0]->height() : 0;
    // x is half the icon's width right of tempLoc. y is tempLoc.y + iconH/2 less the info
    // picture's height, so the info picture's bottom lines up with tempLoc.y + iconH/2.
    drawInfo(*view, tempLoc.x + iconW / 2.0, tempLoc.y + iconH / 2.0 - infopic->height());
}

void btnTool::drawIcon(bGraphics& view, bool inactive) const {
    // When inactive but without a faded copy, the normal icon is used.
    const uiBitmap* picture = inactive && icon[1] ? icon[1].get() : icon[0].get();
    if (picture) {
        picture->draw(&view, nullptr, nullptr);
        return;
    }
    const double half = kMissingIconSize / 2;
    view.setForeColor(inactive ? kMissingIconInactive : kMissingIcon);
    // Without any icon, a small square marks the button: 8 x 8, starting 4 left of and above
    // tempLoc.
    view.fillRect(tempLoc.x - half, tempLoc.y - half, kMissingIconSize, kMissingIconSize, 2);
}

void btnTool::drawInfo(bGraphics& view, double x, double y) const {
    view.drawPicture(infopic.get(), x, y);
}

bool btnTool::mouseDown(uiEvent& e) {
    // Any rollover tip is dismissed first, even if the base then refuses the press.
    if (rollover) rollover->leaveSprite(e, true);
    if (!btnSprite::mouseDown(e)) return false;
    // The registry holds the null tool during the press; mouseUp brings the previous tool back.
    if (toolRepresented > 0) theTools::temporaryNone();
    // fastResponse is read at press time, so changing it mid-press does not affect this click.
    fastPossible = fastResponse;
    pressedAt_ = microseconds();
    return true;
}

bool btnTool::countsAsQuickClick(const uiEvent& release) const {
    auto canvas = release.canvas();
    // The release must lie inside the canvas; privMx of -1, or equal to the canvas width, fails.
    const bool inCanvas = canvas && release.privMx >= 0 && release.privMy >= 0 &&
                          release.privMx < canvas->width() && release.privMy < canvas->height();
    if (!inCanvas) return false;
    // A release under 400000 microseconds after the press counts as a click; a slower one beeps
    // and counts as a miss.
    if (microseconds() - pressedAt_ < kQuickClickMicroseconds) return true;
    dialogs::beep();
    return false;
}

void btnTool::mouseUp(uiEvent&, uiEvent& current) {
    // The previous tool returns before release, so the click's action runs with that tool current.
    if (toolRepresented > 0) theTools::temporaryBack();
    bool over = isUnder(current);
    // The quick-click check runs only when the pointer is off the button and the press allowed it.
    if (!over && fastPossible) over = countsAsQuickClick(current);
    // Cleared so that a later release without a new press cannot use it.
    fastPossible = false;
    release(current, over);
}

void btnTool::mouseEnter(uiEvent& e) {
    btnSprite::mouseEnter(e);
    if (rollover) {
        // enterSprite returns the updated count, which is kept for the next entry.
        rollOverTimes = rollover->enterSprite(e, rollOverText, rollOverX, 0, rollOverTimes);
    } else if (auto canvas = e.canvas()) {
        canvas->showRollOver(nullptr);
    }
}

void btnTool::mouseLeave(uiEvent& e) {
    btnSprite::mouseLeave(e);
    if (rollover) rollover->leaveSprite(e, false);
}

void btnTool::nextFrame(uiEvent& e) {
    // Only buttons that stand for a tool follow the registry.
    if (toolRepresented <= 0) return;
    // Such buttons are made active again on every frame.
    inactif = false;
    const bool current = theTools::curToolIndex() == toolRepresented;
    // Redraws only when the shown state disagrees with the registry: state 0 while the tool is now
    // current becomes state 1.
    if (current == (state == 1)) return;
    state = current ? 1 : 0;
    mustRedraw(e, 0);
}

}  // namespace qib

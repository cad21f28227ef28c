/*
 * Builds a button from up to four library pictures indexed by [state][highlight], sizes it from
 * the first picture found, and draws the picture for its current look into the view and its hit
 * area into the finder. The constructor runs loadPictures, then calcWH, then moveTo, in that
 * order: the default centre is half the measured size, and moveTo carries the pictures along.
 * Where the look's picture is missing, drawLook draws a plain frame instead. Subclasses adjust
 * drawing and clicking through drawFallback and hitArea.
 */
#include "toolkit/btnSprite.h"

#include "graphics/bGraphics.h"

namespace qib {
namespace {

constexpr Color kFrameFill{240, 240, 240};
constexpr Color kFrameHighlight{222, 232, 246};
constexpr Color kFrameOn{196, 208, 226};
constexpr Color kFrameLine{128, 128, 128};
constexpr Color kFrameLineInactive{200, 200, 200};

}  // namespace

btnSprite::PictureNames btnSprite::standardPictures(const std::string& kind, Toggling toggling) {
    return [kind, toggling](int state, int highlight) -> std::string {
        // A button that only acts gets no state 1 pictures. For kind "x" this yields "btn x 0" and
        // "hi x 0", and empty names for (1,0) and (1,1), which loadPictures skips.
        if (state == 1 && toggling == Toggling::acts) return {};
        return (highlight ? "hi " : "btn ") + kind + (state ? " 1" : " 0");
    };
}

btnSprite::btnSprite(std::weak_ptr<ActionnABLE> responder, std::string kindName, Toggling toggling,
                     std::optional<bPoint> anchor, std::int32_t inset)
    : btnSprite(std::move(responder), kindName, toggling, anchor, inset,
                standardPictures(kindName, toggling)) {}

btnSprite::btnSprite(std::weak_ptr<ActionnABLE> responder, std::string kindName, Toggling toggling,
                     std::optional<bPoint> anchor, std::int32_t inset, const PictureNames& names)
    : uiButton(std::move(responder)), kind(std::move(kindName)), inset_(inset) {
    canBeToggled = toggling == Toggling::flips;
    loadPictures(names, anchor, inset);
    calcWH();
    // Without an anchor the button is centred on half its own size, so a 20 x 20 button with no
    // pictures starts at (10, 10).
    const bPoint centre = anchor.value_or(bPoint(width / 2.0, height / 2.0));
    moveTo(centre.x, centre.y);
}

void btnSprite::loadPictures(const PictureNames& names, std::optional<bPoint> anchor,
                             std::int32_t inset) {
    for (int s = 0; s < 2; ++s)
        for (int h = 0; h < 2; ++h) {
            const std::string name = names(s, h);
            // An empty name leaves its slot null, and every later reader checks the slot before
            // using it.
            if (!name.empty()) btn[s][h] = uiBitmap::fromLibrary(name, anchor, inset);
        }
}

void btnSprite::calcWH() {
    // Rows are scanned in order, so [0][0] wins, then [0][1], [1][0] and [1][1]; the first picture
    // found fixes width and height.
    for (const auto& row : btn)
        for (const auto& picture : row)
            if (picture) {
                calcWHthis(*picture);
                return;
            }
    width = height = kDefaultSize;
}

void btnSprite::calcWHthis(const uiBitmap& bitmap) {
    width = bitmap.width();
    height = bitmap.height();
}

void btnSprite::moveTo(double x, double y) {
    // Each picture keeps its own position, so every loaded picture must follow the button or it
    // would draw at the old place.
    uiButton::moveTo(x, y);
    for (const auto& row : btn)
        for (const auto& picture : row)
            if (picture) picture->moveTo(x, y);
}

btnSprite::Look btnSprite::currentLook() const {
    // Any state other than 1 counts as 0, which keeps the index into btn within 0..1.
    const int s = state == 1 ? 1 : 0;
    // While the button is pressed, the highlight follows whether the pointer is still over it, and
    // the background is always shown.
    if (pressed) return {s, mOver != 0 ? 1 : 0, true, inactif};
    // A normally hidden button shows its background only under the pointer or when on. An
    // untouched, off tool button draws nothing in the view but still goes to the finder.
    if (normalyHidden) return {s, 0, mOver != 0 || s != 0, inactif};
    return {s, 0, true, inactif};
}

void btnSprite::draw(uiEvent&, bGraphics* view, bGraphics* finder) {
    drawLook(currentLook(), view, finder);
}

void btnSprite::drawLook(const Look& look, bGraphics* view, bGraphics* finder) {
    // The picture is looked up even when it is not shown, because hitArea needs it for the finder.
    const uiBitmap* picture = btn[look.state][look.highlight].get();
    if (view && look.shown) {
        if (!picture)
            drawFallback(look, *view);
        else if (stretched)
            view->drawBitmapStretchedW(picture, view->pixX(loc.x - width / 2.0),
                                       view->pixY(picture->top()), width);
        else
            picture->draw(view, nullptr, nullptr);
    }
    if (!finder) return;
    // The finder is filled whether or not the view was drawn, so the button stays hittable while
    // its background is hidden.
    finder->setFindColor(shared_from_this());
    finder->fillRect(hitArea(picture));
}

bRect btnSprite::hitArea(const uiBitmap* picture) const {
    // A stretched picture's own rectangle no longer matches the button, so the inset button
    // rectangle is used instead, as it is when there is no picture.
    return picture && !stretched ? picture->hitRect() : insetRect();
}

bRect btnSprite::insetRect() const {
    const bRect r = buttonRect();
    // Each side shrinks by inset_. A 20 x 20 rectangle with inset 2 gives 16 x 16, moved in by 2.
    return bRect(r.x() + inset_, r.y() + inset_, r.w() - 2.0 * inset_, r.h() - 2.0 * inset_);
}

void btnSprite::drawFallback(const Look& look, bGraphics& view) const {
    drawPlainFrame(view, buttonRect(), look.state, look.highlight, look.inactive);
}

void drawPlainFrame(bGraphics& view, const bRect& r, int state, int highlight, bool inactive) {
    // On beats highlighted, which beats plain, so a button that is on and highlighted takes
    // kFrameOn.
    view.setForeColor(state ? kFrameOn : highlight ? kFrameHighlight : kFrameFill);
    view.fillRect(r, 4);
    view.setForeColor(inactive ? kFrameLineInactive : kFrameLine);
    view.drawRect(r, 4);
}

}  // namespace qib

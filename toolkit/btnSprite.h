#pragma once
// A button drawn from library pictures indexed by [state][highlight]: "btn " + kind +
// " 0" and "hi " + kind + " 0", and for a button that can be toggled the same with
// " 1". A missing picture never stops the button: it keeps 20 x 20 pixels when it has
// none at all, stays clickable, and draws a plain frame where a picture is missing.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "toolkit/uiBitmap.h"
#include "toolkit/uiButton.h"

namespace qib {

// A plain button frame, for buttons without pictures: filled in the look's colour and
// outlined, lighter when inactive.
void drawPlainFrame(bGraphics& view, const bRect& r, int state, int highlight, bool inactive);

// Whether a click flips the button between its two states (pictures " 0" and " 1")
// or only acts.
enum class Toggling : bool { acts, flips };

class btnSprite : public uiButton {
  public:
    static constexpr std::int32_t kDefaultSize = 20;
    // The picture name of [state][highlight]; empty for none.
    using PictureNames = std::function<std::string(int state, int highlight)>;

    btnSprite(std::weak_ptr<ActionnABLE> responder, std::string kindName, Toggling toggling,
              std::optional<bPoint> anchor, std::int32_t inset);
    // "btn " or "hi " + kind + " 0", and " 1" for a button that can be toggled.
    static PictureNames standardPictures(const std::string& kind, Toggling toggling);

    std::string kind;
    std::array<std::array<uiBitmapPtr, 2>, 2> btn;
    // The pictures are drawn stretched to the button's width (bars, text buttons): their
    // end columns kept, the middle one repeated.
    bool stretched = false;

    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    void moveTo(double x, double y) override;
    // The size of the first picture there is, in the order [0][0], [0][1], [1][0], [1][1].
    void calcWH();
    void calcWHthis(const uiBitmap& bitmap);

  protected:
    struct Look {
        int state = 0;
        int highlight = 0;
        bool shown = true;  // in the view; the finder always gets the button
        bool inactive = false;
    };
    btnSprite(std::weak_ptr<ActionnABLE> responder, std::string kindName, Toggling toggling,
              std::optional<bPoint> anchor, std::int32_t inset, const PictureNames& names);

    Look currentLook() const;
    // The background of the look; the finder gets the clickable area unless none.
    void drawLook(const Look& look, bGraphics* view, bGraphics* finder);
    // Where a picture is missing: a plain frame over the button's area.
    virtual void drawFallback(const Look& look, bGraphics& view) const;
    // Where the button is hit: the picture's rectangle less the inset, or the button's.
    virtual bRect hitArea(const uiBitmap* picture) const;
    bRect insetRect() const;

  private:
    void loadPictures(const PictureNames& names, std::optional<bPoint> anchor, std::int32_t inset);

    std::int32_t inset_ = 0;
};

}  // namespace qib

#pragma once
// Buttons built on the tool button: the large captioned buttons of dialogs and the
// separators of tool bars.
#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/btnTool.h"
#include "toolkit/textMetrics.h"

namespace qib {

// A large button: its icon above a caption, on the pictures of its style.
class btnJumbo : public btnTool {
  public:
    static constexpr std::int32_t kCaptionGap = 2;
    static constexpr std::int32_t kPadding = 8;

    btnJumbo(std::weak_ptr<ActionnABLE> responder, const std::string& style,
             const std::string& iconName, std::string caption, double textSize);

    textMetrics tMet;
    Color tCol{0, 0, 0};
    std::int32_t icoY = 0;  // the icon's centre below the button's
    bPoint txtLoc;          // the caption's base line, left end

    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    void moveTo(double x, double y) override;

  protected:
    bPoint iconHome() const override { return bPoint(loc.x, loc.y + icoY); }

  private:
    double captionBelowCentre_ = 0;
};

// A vertical line between groups of tool buttons; it takes no clicks.
class btnSeparTool : public btnTool {
  public:
    static constexpr std::int32_t kWidth = 4;

    explicit btnSeparTool(std::int32_t lineHeight);

    std::int32_t limitHeight = 0;

    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
};

}  // namespace qib

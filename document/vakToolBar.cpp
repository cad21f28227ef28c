#include "document/vakToolBar.h"

#include "app/GeneralUtils.h"
#include "document/vakTools.h"
#include "toolkit/theTools.h"

namespace qib {

namespace {

constexpr Color kBand = Color::fromRGB(0xE4ECF8);
constexpr Color kEdge = Color::fromRGB(0xCFDCF2);
constexpr std::int32_t kButtonGap = 4;
constexpr std::int32_t kSeparation = 16;

std::shared_ptr<rollOverDisplay> makeTips() {
    textMetrics font;
    font.font = generalUtils::theFontWriting;
    font.size = 16;
    font.bold = true;
    return std::make_shared<rollOverDisplay>(font, 1, 0, 0, 0);
}

}  // namespace

std::shared_ptr<vakToolBar> vakToolBar::create() {
    auto bar = std::make_shared<vakToolBar>();
    bar->tips = makeTips();
    bar->group = std::make_shared<btnGroup>(kButtonGap, 0, 1, 2);
    bar->group->outMargeX = 8;
    bar->group->area = bPoint(10000, kHeight);
    using generalUtils::MU;
    const auto add = [&](const char* picture, const uiSpritePtr& tool, const char* tip) {
        if (auto button = vakToolUtils::newBtnForTool(picture, tool, bar->tips, MU(tip)))
            bar->group->addButton(button, true);
    };
    add("mode SELECT", theTools::theToolSelecting, "ro select");
    add("mode TEXT", theTools::theToolEditing, "ro text");
    bar->group->addSpace(kSeparation);
    add("ico ADDNOTEdrab", vakToolUtils::theToolNotetaking, "ro note");
    bar->group->addSpace(kSeparation);
    add("mode CENTEROBJ", vakToolUtils::theToolCentering, "ro pan2objet");
    add("mode PAN", theTools::theToolPanning, "ro nav");
    bar->setSpriteVisible(1, bar->group);
    return bar;
}

void vakToolBar::drawBackground(uiEvent&, bGraphics* view, bGraphics* finder, bool) {
    if (finder) {
        finder->setFindColor(shared_from_this());
        finder->fillRect(0, 0, finder->width(), kHeight);
    }
    if (!view) return;
    view->setForeColor(kBand);
    view->fillRect(0, 0, view->width(), kHeight);
    view->setForeColor(kEdge);
    view->fillRect(0, kHeight - 1, view->width(), 1);
}

}  // namespace qib

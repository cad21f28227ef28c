#pragma once
// The window frame of project documents. Across the tool panel: the three section tabs,
// the new-index button, the folder menu, the folder panel button and the menu that
// moves the selected pages into another index. In the zone bar: previous page, next
// page, new page and up to index. The buttons follow the page shown: their states are
// set again at every drawing (updateNavigator), so no change of page can leave them
// stale.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/vakInterface.h"
#include "toolkit/btnSpriteKinds.h"

namespace qib {

class dvlcDocument;
class dvlcView;

// A section tab: it shows its section's page, and is lit while that section holds the
// page shown. Its identity number is its page's.
class dvlcViewNavigator : public btnText {
  public:
    dvlcViewNavigator(const std::shared_ptr<dvlcDocument>& document,
                      const std::shared_ptr<dvlcView>& page, const std::string& label);

    std::weak_ptr<dvlcView> myView;
    std::weak_ptr<dvlcDocument> myDoc;
    bool firstShow = true;

    std::int32_t identity() const;
    void showView(uiEvent& e);
    // Lit (state 1) while the page shown belongs to this tab's section.
    void checkInactive(const dvlcView* shown);
    void action(uiEvent& e, uiSprite* source, const Value& value) override;
};

// A tool-bar button that opens a menu under the pointer when pressed.
class btnToolMenu : public btnTool {
  public:
    btnToolMenu(std::shared_ptr<menuAnchor> anchor, const std::string& iconName,
                std::shared_ptr<rollOverDisplay> display, std::string tip);

    std::shared_ptr<menuAnchor> menu;
    bool mouseDown(uiEvent& e) override;
};

class dvlcInterface : public vakInterface {
  public:
    // The navigation buttons, by their place in the bars.
    enum Navigation : std::int32_t {
        kPrevious = 0,
        kNext = 1,
        kNewPage = 2,
        kNewIndex = 4,
        kUp = 5,
    };

    static std::shared_ptr<dvlcInterface> create(const std::shared_ptr<dvlcDocument>& document,
                                                 std::int32_t bottomHeight);

    std::weak_ptr<dvlcDocument> myDoc;
    std::shared_ptr<btnGroup> grpViewNav;
    std::vector<std::shared_ptr<dvlcViewNavigator>> tabs;
    std::array<uiButtonPtr, 6> navigation{};
    std::shared_ptr<btnToolMenu> transferButton;
    std::shared_ptr<btnToolMenu> folderButton;
    std::shared_ptr<btnToolOfPanel> folderPanelButton;

    // allOff (a page that is not a content page) disables every navigation button;
    // otherwise they follow the current index.
    void updateNavigator(bool allOff);
    // The states of the buttons and tabs for the page shown.
    void followShownPage(const dvlcView* shown);

    void initToolpanel(btnGroup& left, btnGroup& right) override;
    void initZonePanel(btnGroup& zones, btnGroup& tools) override;
    void initInstallAllParts(uiList& list) override;
    void action(uiEvent& e, uiSprite* source, const Value& value) override;
    void drawVisible(uiEvent& e, bGraphics* view, bGraphics* finder) override;

  private:
    uiButtonPtr navButton(btnGroup& group, Navigation place, const std::string& picture,
                          const std::string& tip, std::shared_ptr<rollOverDisplay> display);
    void navigate(uiEvent& e, std::int32_t place);
};

}  // namespace qib

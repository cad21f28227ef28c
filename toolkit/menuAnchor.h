#pragma once
// How an owner builds and opens a pop-up menu: it lays text items and separators out
// from top to bottom, opens the menu for a press, and tells its responder the key of
// the item chosen (action (e, item, key)). The menu and the item objects are made once
// and reused at every opening; only the list of items is built again.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphics/someParams.h"
#include "toolkit/menuPopupItems.h"
#include "toolkit/uiButton.h"

namespace qib {

class menuAnchor : public uiSprite, public menuPopupTriggable {
  public:
    explicit menuAnchor(std::weak_ptr<ActionnABLE> owner);

    menuPopupPtr menu;
    std::weak_ptr<ActionnABLE> myResp;  // hears the choice
    someParams sty;                     // the style of the items being added
    double renduY = 0;                  // where the next item goes
    bPoint loc{100, 100};               // where the menu was last shown
    std::shared_ptr<menuPopupText> last;
    std::vector<std::shared_ptr<menuPopupText>> recyclingSimples;
    std::int32_t recyclingRendu = -1;  // the next pooled item to reuse, counting down
    uiList items;

    // Starts a new list of items in the given style, or in Verdana 12 without one;
    // coloured items take the menu's blue text colours.
    void addStart(const someParams* style, bool coloured);
    // The key (a text or a number) is what choosing the item answers.
    std::shared_ptr<menuPopupText> addSimple(std::string text, Value key,
                                             std::shared_ptr<Picture> picture = nullptr);
    void addSeparator();
    std::shared_ptr<menuPopupText> getMeMenuPopupText(std::shared_ptr<Picture> picture,
                                                      std::string text, double y, Value key,
                                                      const menuItemStyle& style);

    bool popupShow(uiEvent& e, double x, double y) override;
    void popupSelect(uiEvent& e, menuPopup& closed, const uiSpritePtr& chosen) override;
    // Offered by the open menu (Tab): the responder takes it when it is a sprite.
    bool keyDown(uiEvent& e, const KeyEvent& key) override;
};

using menuAnchorPtr = std::shared_ptr<menuAnchor>;

// A menu whose items are listed again each time it opens (they follow the document),
// and whose choice goes to a function: menus that need no responder of their own.
class menuBuiltOnOpen : public menuAnchor, public ActionnABLE {
  public:
    using Fill = std::function<void(menuAnchor& menu)>;
    using Choose = std::function<void(uiEvent& e, const Value& key)>;

    static std::shared_ptr<menuBuiltOnOpen> create(Fill fill, Choose choose);
    menuBuiltOnOpen(Fill fill, Choose choose);

    bool popupShow(uiEvent& e, double x, double y) override;
    void action(uiEvent& e, uiSprite* source, const Value& value) override;

  private:
    Fill fill_;
    Choose choose_;
};

// A button that opens its anchor's menu just below its centre. It draws nothing but
// its clickable area: the owner draws the look (an arrow, a field).
class btnPopMenu : public uiButton {
  public:
    static constexpr double kMenuOffsetX = -4;
    static constexpr double kMenuOffsetY = 10;

    // The button's responder is the anchor's.
    btnPopMenu(menuAnchorPtr menuAnchor, std::int32_t w, std::int32_t h);

    menuAnchorPtr anchor;
    // The responder, when it opens menus itself, shows its own menu instead.
    bool patchBecauseBadDesign = false;

    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    bool mouseDown(uiEvent& e) override;

  private:
    std::optional<bPoint> menuAt_;  // on the canvas, from the last drawing
};

}  // namespace qib

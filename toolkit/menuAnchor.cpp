/*
 * Builds a menu's item list and opens it: every build starts with addStart, which resets the
 * layout position, the list and the pool index, then addSimple and addSeparator stack items
 * downward at renduY. Text items come from a pool that grows only when a build needs more items
 * than earlier builds made. popupShow hands the list to the popup with this anchor as the one told
 * of the choice, and popupSelect passes the chosen item's key to the weakly held responder.
 * menuBuiltOnOpen is its own responder and refills before each opening; btnPopMenu opens a menu
 * where it was last drawn.
 */
#include "toolkit/menuAnchor.h"

#include "graphics/bGraphics.h"
#include "graphics/drawingUtils.h"

namespace qib {

menuAnchor::menuAnchor(std::weak_ptr<ActionnABLE> owner)
    : menu(menuPopup::create()), myResp(std::move(owner)) {}

// ---- Building ----

void menuAnchor::addStart(const someParams* style, bool coloured) {
    // Without a style, Verdana 12; the colour keys below are set on top of a given style too.
    sty = style ? *style : someParams{"font", "Verdana", "size", 12};
    if (coloured) {
        sty.set("color", mathAndGraphics::HSB(214, 75, 55));
        sty.set("colorInactif", mathAndGraphics::HSB(214, 35, 65));
    }
    renduY = 0;
    items.removeAll();
    // Points at the last pooled item, so that the existing items are all reused, from the end
    // back, before any new one is made. With 3 pooled items, the first three adds take indices 2,
    // 1 and 0, and a fourth makes a new item, leaving 4 in the pool for the next build.
    recyclingRendu = static_cast<std::int32_t>(recyclingSimples.size()) - 1;
}

std::shared_ptr<menuPopupText> menuAnchor::addSimple(std::string text, Value key,
                                                     std::shared_ptr<Picture> picture) {
    last = getMeMenuPopupText(std::move(picture), std::move(text), renduY, std::move(key),
                              menuItemStyle::from(sty));
    items.add(last);
    // Each item's own height moves the next one down, so items of different heights stack without
    // gaps.
    renduY += last->bounds.h();
    return last;
}

std::shared_ptr<menuPopupText> menuAnchor::getMeMenuPopupText(std::shared_ptr<Picture> picture,
                                                              std::string text, double y, Value key,
                                                              const menuItemStyle& style) {
    std::shared_ptr<menuPopupText> item;
    if (recyclingRendu >= 0) {
        item = recyclingSimples[static_cast<std::size_t>(recyclingRendu--)];
    } else {
        item = std::make_shared<menuPopupText>();
        // The new item joins the pool, and the next addStart counts it.
        recyclingSimples.push_back(item);
    }
    item->recycling(std::move(picture), std::move(text), y, std::move(key), style);
    return item;
}

void menuAnchor::addSeparator() {
    items.add(std::make_shared<menuPopupSection>(renduY));
    renduY += menuPopupSection::kHeight;
}

// ---- Opening and the choice ----

bool menuAnchor::popupShow(uiEvent& e, double x, double y) {
    popSystem::hidePop(e);
    loc = bPoint(x, y);
    // The menu is told of the choice through this anchor's popupSelect.
    menu->prepare(items, nullptr, std::static_pointer_cast<menuAnchor>(shared_from_this()));
    menu->show(e, loc);
    // The rest of the press (drags, the release) belongs to the menu.
    e.target = e.sp = menu;
    // Answers whatever the menu's handling of this same press answers.
    return menu->mouseDown(e);
}

void menuAnchor::popupSelect(uiEvent& e, menuPopup&, const uiSpritePtr& chosen) {
    auto* item = dynamic_cast<menuPopupText*>(chosen.get());
    auto responder = myResp.lock();
    // The choice is dropped when the chosen sprite is not a text item or the responder no longer
    // exists.
    if (item && responder) responder->action(e, item, item->myKey);
    mustRedraw(e, 2);
}

bool menuAnchor::keyDown(uiEvent& e, const KeyEvent& key) {
    auto sprite = std::dynamic_pointer_cast<uiSprite>(myResp.lock());
    return sprite && sprite->keyDown(e, key);
}

// ---- A menu built on opening ----

std::shared_ptr<menuBuiltOnOpen> menuBuiltOnOpen::create(Fill fill, Choose choose) {
    auto menu = std::make_shared<menuBuiltOnOpen>(std::move(fill), std::move(choose));
    // Set after construction because shared_from_this needs an owning pointer; the link is weak,
    // so the menu does not keep itself alive. Built without create, myResp stays empty and every
    // choice is dropped.
    menu->myResp = std::static_pointer_cast<menuBuiltOnOpen>(menu->shared_from_this());
    return menu;
}

menuBuiltOnOpen::menuBuiltOnOpen(Fill fill, Choose choose)
    : menuAnchor({}), fill_(std::move(fill)), choose_(std::move(choose)) {}

bool menuBuiltOnOpen::popupShow(uiEvent& e, double x, double y) {
    // The list is refilled at every opening, so it shows the state at that moment.
    fill_(*this);
    // An empty menu would open as a stray sliver: there is nothing to choose.
    if (items.count() == 0) return false;
    return menuAnchor::popupShow(e, x, y);
}

void menuBuiltOnOpen::action(uiEvent& e, uiSprite*, const Value& value) {
    // Only the key reaches the function; the item is ignored.
    choose_(e, value);
}

// ---- The button ----

btnPopMenu::btnPopMenu(menuAnchorPtr menuAnchor, std::int32_t w, std::int32_t h)
    : uiButton(menuAnchor ? menuAnchor->myResp : std::weak_ptr<ActionnABLE>()),
      anchor(std::move(menuAnchor)) {
    width = w;
    height = h;
}

void btnPopMenu::draw(uiEvent&, bGraphics* view, bGraphics* finder) {
    // A button inside a group or panel is drawn shifted: the menu opens by the button
    // where it shows, not at its place within the group.
    if (const bGraphics* drawn = view ? view : finder)
        menuAt_ = bPoint(drawn->pixX(loc.x + kMenuOffsetX), drawn->pixY(loc.y + kMenuOffsetY));
    // Without a finder the button is not clickable this time; nothing else is painted.
    if (!finder) return;
    finder->setFindColor(shared_from_this());
    finder->fillRect(buttonRect());
}

bool btnPopMenu::mouseDown(uiEvent& e) {
    if (inactif) return false;
    // Before the first drawing there is no recorded place, so the unshifted location plus the
    // offsets is used.
    const double x = menuAt_ ? menuAt_->x : loc.x + kMenuOffsetX;
    const double y = menuAt_ ? menuAt_->y : loc.y + kMenuOffsetY;
    auto ownMenus = std::dynamic_pointer_cast<menuPopupTriggable>(resp.lock());
    // With the flag set, a responder that opens menus itself takes the press; otherwise the
    // anchor's menu opens, and without an anchor the press is refused.
    if (patchBecauseBadDesign && ownMenus) return ownMenus->popupShow(e, x, y);
    return anchor && anchor->popupShow(e, x, y);
}

}  // namespace qib

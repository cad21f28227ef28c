#pragma once
// A menu bar: menus, submenus and command items with a name (the command), a caption
// ("&" marks the mnemonic), a shortcut written "Cmd+S" or "Cmd+Shift+Z" (Cmd is the
// Control key outside macOS), a check mark and an enabled state. Before any of its
// menus opens, the running application gets onEnableMenuItems. Names are kept as
// given; comparing them without regard to case is the caller's business.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QMenuBar;

namespace qib {

class MenuBar {
  public:
    // Handle of a menu or an item; kBar stands for the bar itself, kNone for nothing.
    using Item = int;
    static constexpr Item kBar = 0;
    static constexpr Item kNone = -1;

    MenuBar();
    ~MenuBar();
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    // A menu at the end of the bar, or a submenu at the end of a menu.
    Item addMenu(Item parent, std::string_view name, std::string_view text);
    Item addItem(Item menu, std::string_view name, std::string_view text,
                 std::string_view shortcut = {});
    void addSeparator(Item menu);
    // Removes an item, or a menu with everything in it.
    void remove(Item item);

    // The first item or menu made with that exact name; kNone when there is none.
    Item find(std::string_view name) const;
    // Items and submenus of a menu (or menus of the bar), in order, separators left out.
    std::vector<Item> children(Item menu) const;

    std::string name(Item item) const;
    std::string text(Item item) const;
    std::string shortcut(Item item) const;
    bool isEnabled(Item item) const;
    bool isChecked(Item item) const;
    void setText(Item item, std::string_view text);
    void setEnabled(Item item, bool enabled);
    // Choosing an item with a check mark also flips the mark.
    void setChecked(Item item, bool checked);

    // Called when an enabled item is chosen.
    void onChosen(std::function<void(Item item, const std::string& name)> handler);
    // Chooses the item as the user would; false (and nothing happens) when it is disabled.
    bool choose(Item item);

    // Makes this the menu bar of the application, the one document windows take.
    void install();
    static MenuBar* installed();

  private:
    friend QMenuBar* qtMenuBarOf(MenuBar& bar);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qib

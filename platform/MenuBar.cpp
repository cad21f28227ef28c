/*
 * Builds MenuBar on a QMenuBar. Each menu, submenu and item gets an Item number from a counter and
 * is recorded in a map with its name, shortcut, QAction and parent. The number is also stored in
 * the action's data, so children can turn Qt's action order back into Items. A triggered action
 * reaches the single onChosen handler through Impl::choose, under runGuarded, and menus on the bar
 * ask the host to refresh enabled states before they show. Removing an entry drops its whole
 * subtree from the map.
 */
#include "platform/MenuBar.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <map>

#include "platform/Host.h"

namespace qib {
namespace {

// The destructor clears this when it points to the dying bar, so installed() never answers a
// destroyed one.
MenuBar*& installedBar() {
    static MenuBar* bar = nullptr;
    return bar;
}

// For example, "Cmd+S" becomes "Ctrl+S" before being parsed as portable text.
QKeySequence keysOf(std::string_view shortcut) {
    QString text = QString::fromUtf8(shortcut);
    text.replace("Cmd", "Ctrl", Qt::CaseInsensitive);
    return QKeySequence(text, QKeySequence::PortableText);
}

}  // namespace

struct MenuBar::Impl {
    struct Entry {
        std::string name;
        std::string shortcut;
        QAction* action = nullptr;
        QMenu* menu = nullptr;  // set for menus and submenus
        Item parent = kBar;
    };

    // The framework may delete the bar first (windows left when the run ends).
    QPointer<QMenuBar> bar = new QMenuBar;
    std::map<Item, Entry> entries;
    // Numbers are never reused, so a removed Item stays unknown to every lookup.
    Item next = 1;
    std::function<void(Item, const std::string&)> chosen;

    Entry* entry(Item item) {
        auto it = entries.find(item);
        return it == entries.end() ? nullptr : &it->second;
    }
    const Entry* entry(Item item) const { return const_cast<Impl*>(this)->entry(item); }

    // A plain item has no menu, so adding into it answers null and the caller answers kNone.
    QWidget* container(Item menu) {
        if (menu == kBar) return bar;
        Entry* e = entry(menu);
        return e ? e->menu : nullptr;
    }

    // The number is put on the action so that children can map actions back to entries.
    Item record(Entry e) {
        Item id = next++;
        e.action->setData(id);
        entries.emplace(id, std::move(e));
        return id;
    }

    // Does nothing for an Item no longer known or when no handler is set.
    void choose(Item id) {
        const Entry* e = entry(id);
        if (!e || !chosen) return;
        // Copies: the handler may remove the item or replace itself.
        auto handler = chosen;
        std::string name = e->name;
        host::runGuarded([&] { handler(id, name); });
    }

    // Drops the entry and all its descendants from the map. It scans the whole map at each level.
    void forget(Item item) {
        std::vector<Item> inside;
        for (const auto& [id, e] : entries)
            if (e.parent == item) inside.push_back(id);
        for (Item id : inside) forget(id);
        entries.erase(item);
    }
};

MenuBar::MenuBar() : impl_(std::make_unique<Impl>()) {}

// Through QPointer, so if the framework already deleted the bar, null is deleted and nothing
// happens.
MenuBar::~MenuBar() {
    if (installedBar() == this) installedBar() = nullptr;
    delete impl_->bar.data();
}

// The new menu is parented to its container, so deleting the container deletes it too.
MenuBar::Item MenuBar::addMenu(Item parent, std::string_view name, std::string_view text) {
    QWidget* owner = impl_->container(parent);
    if (!owner) return kNone;
    auto* menu = new QMenu(QString::fromUtf8(text), owner);
    if (parent == kBar) {
        impl_->bar->addMenu(menu);
        // Only menus placed on the bar itself connect aboutToShow.
        QObject::connect(menu, &QMenu::aboutToShow, [] { host::enableMenuItems(); });
    } else {
        impl_->entry(parent)->menu->addMenu(menu);
    }
    // The menu's title action is recorded, so text and enabled state refer to the title.
    return impl_->record({std::string(name), {}, menu->menuAction(), menu, parent});
}

MenuBar::Item MenuBar::addItem(Item menu, std::string_view name, std::string_view text,
                               std::string_view shortcut) {
    QWidget* owner = impl_->container(menu);
    if (!owner) return kNone;
    QAction* action = owner->addAction(QString::fromUtf8(text));
    if (!shortcut.empty()) action->setShortcut(keysOf(shortcut));
    Item id = impl_->record({std::string(name), std::string(shortcut), action, nullptr, menu});
    // The id is looked up again when the signal fires, so a late signal for a removed item does
    // nothing.
    QObject::connect(action, &QAction::triggered, [impl = impl_.get(), id] { impl->choose(id); });
    return id;
}

// Separators get no Item; their action data is not an integer, so children skips them.
void MenuBar::addSeparator(Item menu) {
    if (menu == kBar) {
        impl_->bar->addSeparator();
    } else if (auto* e = impl_->entry(menu); e && e->menu) {
        e->menu->addSeparator();
    }
}

// Deleting a menu also deletes its actions and submenus on the Qt side; forget then clears them
// from the map.
void MenuBar::remove(Item item) {
    auto* e = impl_->entry(item);
    if (!e) return;
    if (e->menu)
        delete e->menu;
    else
        delete e->action;
    impl_->forget(item);
}

// With duplicate names, the lowest Item wins, which is the earliest added.
MenuBar::Item MenuBar::find(std::string_view name) const {
    for (const auto& [id, e] : impl_->entries)
        if (e.name == name) return id;
    return kNone;
}

// Answered in the order Qt shows them, skipping separators and actions not recorded here.
std::vector<MenuBar::Item> MenuBar::children(Item menu) const {
    std::vector<Item> out;
    QWidget* owner = impl_->container(menu);
    if (!owner) return out;
    for (QAction* action : owner->actions()) {
        bool ok = false;
        Item id = action->data().toInt(&ok);
        if (ok && impl_->entry(id)) out.push_back(id);
    }
    return out;
}

std::string MenuBar::name(Item item) const {
    auto* e = impl_->entry(item);
    return e ? e->name : std::string();
}

std::string MenuBar::text(Item item) const {
    auto* e = impl_->entry(item);
    return e ? e->action->text().toStdString() : std::string();
}

std::string MenuBar::shortcut(Item item) const {
    auto* e = impl_->entry(item);
    return e ? e->shortcut : std::string();
}

bool MenuBar::isEnabled(Item item) const {
    auto* e = impl_->entry(item);
    return e && e->action->isEnabled();
}

bool MenuBar::isChecked(Item item) const {
    auto* e = impl_->entry(item);
    return e && e->action->isChecked();
}

void MenuBar::setText(Item item, std::string_view text) {
    if (auto* e = impl_->entry(item)) e->action->setText(QString::fromUtf8(text));
}

void MenuBar::setEnabled(Item item, bool enabled) {
    if (auto* e = impl_->entry(item)) e->action->setEnabled(enabled);
}

// Menus are refused; an item becomes checkable the first time it is marked.
void MenuBar::setChecked(Item item, bool checked) {
    auto* e = impl_->entry(item);
    if (!e || e->menu) return;
    e->action->setCheckable(true);
    e->action->setChecked(checked);
}

void MenuBar::onChosen(std::function<void(Item, const std::string&)> handler) {
    impl_->chosen = std::move(handler);
}

// trigger emits triggered at once, which runs Impl::choose. True is answered even when no handler
// is set.
bool MenuBar::choose(Item item) {
    auto* e = impl_->entry(item);
    if (!e || e->menu || !e->action->isEnabled()) return false;
    e->action->trigger();
    return true;
}

void MenuBar::install() {
    installedBar() = this;
}

MenuBar* MenuBar::installed() {
    return installedBar();
}

}  // namespace qib

namespace qib {

// Null once the framework has deleted the bar.
QMenuBar* qtMenuBarOf(MenuBar& bar) {
    return bar.impl_->bar.data();
}

}  // namespace qib

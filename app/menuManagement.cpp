/*
 * Builds the menus of the bar from message keys and keeps two changing lists in them, Window (open
 * documents) and Open Recent (recent files). Each list is a TaggedMenu whose entries pair a bar
 * item with a document or a path. Both lists work through theBar, which setMenuBar sets before
 * attaching them. Attaching finds each list's placeholder item by name, so buildMenus must have
 * run on the bar first. itemChosen maps a clicked item back through the lists to its document or
 * file.
 */
#include "app/menuManagement.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Messages.h"
#include "app/docManagement.h"
#include "app/winFactory.h"
#include "base/Caseless.h"
#include "toolkit/uiSettings.h"

namespace qib::menuManagement {

using generalUtils::MU;

namespace {

// Set by setMenuBar. With no bar, attach leaves both lists empty, so every list function returns
// before reaching it.
MenuBar* theBar = nullptr;

// A menu of tagged items (documents or files) that never goes empty: with nothing to
// list, its one item is a disabled placeholder.
template <class Tag>
class TaggedMenu {
  public:
    // The tag is empty only on the placeholder. Because add fills the placeholder and remove turns
    // the last entry back into one, an untagged entry is only ever the list's sole entry.
    struct Entry {
        MenuBar::Item item;
        std::optional<Tag> tag;
    };

    // Keeps the pointers, not copies; windows() and recents() pass string literals, which last the
    // whole run.
    TaggedMenu(const char* menuName, const char* placeholderName, const char* itemName)
        : menuName_(menuName), placeholderName_(placeholderName), itemName_(itemName) {}

    // Items of an earlier bar are dropped, never reused. When the new bar has no placeholder of
    // that name, the list stays empty and every later add is ignored.
    void attach(MenuBar* bar) {
        entries_.clear();
        if (!bar) return;
        const auto placeholder = bar->find(placeholderName_);
        if (placeholder == MenuBar::kNone) return;
        bar->setEnabled(placeholder, false);
        entries_.push_back({placeholder, std::nullopt});
    }

    // The first tagged item reuses the placeholder; each later one is a new item at the end of the
    // menu. For example, opening two documents sets the placeholder's text to the first title and
    // adds one item for the second.
    void add(const std::string& text, Tag tag) {
        if (entries_.empty()) return;
        if (entries_.size() == 1 && !entries_.front().tag) {
            theBar->setText(entries_.front().item, text);
            theBar->setEnabled(entries_.front().item, true);
            entries_.front().tag = std::move(tag);
            return;
        }
        // Every added item gets the same name, itemName_, so entries are told apart by their item,
        // not by name.
        const auto item = theBar->addItem(theBar->find(menuName_), itemName_, text);
        entries_.push_back({item, std::move(tag)});
    }

    // The last entry becomes the placeholder with that text.
    void remove(std::size_t index, const std::string& emptyText) {
        // The index must be in range; callers take it from find or from the list's size.
        auto& entry = entries_[index];
        // Removing from the list moves every later entry down one index.
        if (entries_.size() > 1) {
            theBar->remove(entry.item);
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
            return;
        }
        // The sole entry stays on the bar as the disabled placeholder, so the menu never goes
        // empty.
        entry.tag.reset();
        theBar->setText(entry.item, emptyText);
        theBar->setEnabled(entry.item, false);
    }

    void clear(const std::string& emptyText) {
        // Removes from the end so indexes stay valid. With three tagged entries it removes index
        // 2, then 1, then turns the last into the placeholder; the loop stops there, and at once
        // on an unattached, empty list.
        while (!entries_.empty() && (entries_.size() > 1 || entries_.front().tag))
            remove(entries_.size() - 1, emptyText);
    }

    template <class Match>
    std::optional<std::size_t> find(Match match) const {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].tag && match(*entries_[i].tag)) return i;
        return std::nullopt;
    }
    // Answers nullopt both for an item not in the list and for the placeholder, whose tag is
    // empty.
    std::optional<Tag> tagOf(MenuBar::Item item) const {
        for (const auto& entry : entries_)
            if (entry.item == item) return entry.tag;
        return std::nullopt;
    }
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    const char* menuName_;
    const char* placeholderName_;
    const char* itemName_;
    std::vector<Entry> entries_;
};

// A function-local static, made on first use and shared by every call. The tags are weak, so the
// menu does not keep a closed document alive.
TaggedMenu<std::weak_ptr<vakDocument>>& windows() {
    static TaggedMenu<std::weak_ptr<vakDocument>> menu("WindowMenu", "WindowMenuList",
                                                       "WindowMenuItem");
    return menu;
}

TaggedMenu<files::Path>& recents() {
    static TaggedMenu<files::Path> menu("FileOpenRecent", "RecentMenuList", "RecentMenuItem");
    return menu;
}

// Compares addresses. An expired tag locks to null, which never equals the address of a live
// document. The lambda holds a reference, so it is used at once.
auto sameDocument(const vakDocument& document) {
    return [&](const std::weak_ptr<vakDocument>& tag) { return tag.lock().get() == &document; };
}

// For example, a missing file "a/b/report" gives "report (?)"; an existing one gives just
// "report".
std::string recentCaption(const files::Path& file) {
    return file.filename().string() + (files::exists(file) ? "" : " (?)");
}

// Searches depth-first in bar order, ignoring letter case. A child that matches is returned before
// the items inside it are searched.
MenuBar::Item findIn(MenuBar::Item parent, std::string_view name) {
    for (const auto child : theBar->children(parent)) {
        if (caseless::equal(theBar->name(child), name)) return child;
        if (const auto inside = findIn(child, name); inside != MenuBar::kNone) return inside;
    }
    return MenuBar::kNone;
}

// A name without an item is a separator.
struct Entry {
    // Serves both as the item's name and as the message key of its caption in the bar's language.
    std::string_view name;
    std::string_view shortcut;
};

// Items appear in the order listed; an empty `{}` entry becomes a separator.
void addEntries(MenuBar& bar, MenuBar::Item menu, std::initializer_list<Entry> entries,
                std::int32_t language) {
    for (const auto& entry : entries) {
        if (entry.name.empty())
            bar.addSeparator(menu);
        else
            bar.addItem(menu, entry.name, MU(entry.name, language), entry.shortcut);
    }
}

// As with items, the name is also the message key of the menu's caption.
MenuBar::Item addMenu(MenuBar& bar, MenuBar::Item parent, std::string_view name,
                      std::int32_t language) {
    return bar.addMenu(parent, name, MU(name, language));
}

void buildFileMenu(MenuBar& bar, std::int32_t language) {
    const auto file = addMenu(bar, MenuBar::kBar, "FileMenu", language);
    addEntries(bar, file,
               {{"FileNewAgenda", {}},
                {"FileOpenAgenda", {}},
                {},
                {"FileNew", "Cmd+N"},
                {"FileOpen", "Cmd+O"}},
               language);
    // Holds only the placeholder that recents().attach looks for later, so it must be built before
    // setMenuBar.
    const auto recent = addMenu(bar, file, "FileOpenRecent", language);
    addEntries(bar, recent, {{"RecentMenuList", {}}}, language);
    addEntries(bar, file,
               {{},
                {"FileClose", "Cmd+W"},
                {"FileSave", "Cmd+S"},
                {"FileSaveas", {}},
                {},
                {"FileImport", {}}},
               language);
    const auto exports = addMenu(bar, file, "FileExport", language);
    addEntries(bar, exports,
               {{"ExporterSousTXT", {}}, {"ExporterSousPNG", {}}, {"ExporterSousHTML", {}}},
               language);
    addEntries(bar, file,
               {{}, {"FilePageSetup", {}}, {"FilePrint", "Cmd+P"}, {}, {"FileQuit", "Cmd+Q"}},
               language);
}

void buildEditMenu(MenuBar& bar, std::int32_t language) {
    const auto edit = addMenu(bar, MenuBar::kBar, "EditMenu", language);
    addEntries(bar, edit,
               {{"EditUndo", "Cmd+Z"},
                {"EditRedo", "Cmd+Shift+Z"},
                {},
                {"EditCut", "Cmd+X"},
                {"EditCopy", "Cmd+C"},
                {"EditPaste", "Cmd+V"},
                {"EditDuplicate", "Cmd+D"},
                {"EditClear", {}},
                {},
                {"EditSelectAll", "Cmd+A"},
                {"EditDeselect", "Cmd+Shift+A"},
                {}},
               language);
    // Only the French bar has the text styles, with their shortcuts.
    if (language == generalUtils::kFrench) {
        const auto styles = addMenu(bar, edit, "EditChangeTextStyle", language);
        addEntries(bar, styles,
                   {{"StylePlaintext", "Cmd+T"},
                    {"StyleBold", "Cmd+B"},
                    {"StyleItalic", "Cmd+I"},
                    {"StyleUnderline", "Cmd+U"}},
                   language);
    }
    // Comes after the styles submenu on the French bar, and right after the last separator
    // otherwise.
    addEntries(bar, edit, {{"EditSearchText", "Cmd+F"}}, language);
}

void buildSpecialMenu(MenuBar& bar, std::int32_t language) {
    const auto special = addMenu(bar, MenuBar::kBar, "FormatMenu", language);
    addEntries(bar, special,
               {{"EditPasteAsLink", "Cmd+L"},
                {"EditImportImageAndPaste", {}},
                {},
                {"EditCopySpecialText", {}},
                {"EditCopySpecialImage", {}},
                {},
                {"EditCopyStyle", "Cmd+Shift+C"},
                {"EditPasteStyle", "Cmd+Shift+V"},
                {},
                {"FormatShowStylePalette", "Cmd+/"},
                {"HelpMultimediaProjector", {}}},
               language);
    // The check mark copies the setting as it is when the bar is built.
    bar.setChecked(bar.find("HelpMultimediaProjector"), uiSettings::usedWithAProjector);
}

void buildHelpMenu(MenuBar& bar, std::int32_t language) {
    const auto help = addMenu(bar, MenuBar::kBar, "HelpMenu", language);
    addEntries(bar, help,
               {{"HelpAskTip", "Cmd+H"},
                {"helpAskIndex", {}},
                {"HelpOpenPDF", {}},
                {},
                {"AppleAboutMe", {}},
                {},
                {"HelpGoWeb", {}},
                {"HelpGoWebQib", {}},
                {},
                {"HelpAutoVerifyUpdate", {}},
                {"HelpUpdateSoftware", {}}},
               language);
}

}  // namespace

// The menus go on the bar in call order. DocumentShell::addMenus calls this before setMenuBar,
// because attaching needs the placeholders built here.
void buildMenus(MenuBar& bar, std::int32_t language) {
    buildFileMenu(bar, language);
    buildEditMenu(bar, language);
    buildSpecialMenu(bar, language);
    const auto window = addMenu(bar, MenuBar::kBar, "WindowMenu", language);
    // Until setMenuBar, the Window menu holds only this placeholder.
    addEntries(bar, window, {{"WindowMenuList", {}}}, language);
    buildHelpMenu(bar, language);
}

// theBar is set first because add works through it, not through attach's argument. With no bar,
// both lists end up empty.
void setMenuBar(MenuBar* bar) {
    theBar = bar;
    windows().attach(bar);
    recents().attach(bar);
    if (!bar) return;
    // attach has just emptied the lists. windowAdd still skips a document already listed, so a
    // document appearing twice in the list gets one item.
    for (const auto& document : docManagement::documentList) windowAdd(document);
    for (const auto& file : docManagement::recentList) recentAdd(file);
}

MenuBar* menuBar() {
    return theBar;
}

MenuBar::Item menuChild(std::string_view menu, std::string_view name) {
    if (!theBar) return MenuBar::kNone;
    const auto parent = findIn(MenuBar::kBar, menu);
    // Finds the first item named menu anywhere in the bar, then searches only inside it.
    return parent == MenuBar::kNone ? MenuBar::kNone : findIn(parent, name);
}

void windowAdd(const std::shared_ptr<vakDocument>& document) {
    // A document already listed is not added again. The title is read now; windowRename updates it
    // later.
    if (windows().find(sameDocument(*document))) return;
    windows().add(document->theTitle(), document);
}

void windowRemove(const vakDocument& document) {
    if (const auto index = windows().find(sameDocument(document)))
        windows().remove(*index, MU("menuNoDocument"));
}

void windowRename(const vakDocument& document) {
    if (const auto index = windows().find(sameDocument(document)))
        theBar->setText(windows().entries()[*index].item, document.theTitle());
}

// The front document's own item is disabled. With no front window, frontDocument is null: items of
// live documents are enabled, while an expired tag locks to null, equals it, and is disabled.
void enableWindowMenu() {
    const auto front = winFactory::frontDocWindow();
    const auto frontDocument = front ? front->theDocument() : nullptr;
    for (const auto& entry : windows().entries())
        if (entry.tag) theBar->setEnabled(entry.item, entry.tag->lock() != frontDocument);
}

void recentAdd(const files::Path& file) {
    // Appends without looking for the same path; recentRebuild clears the list before adding
    // again.
    recents().add(recentCaption(file), file);
}

void recentRebuild() {
    // The placeholder's item name doubles as the message key of its caption, as it does in
    // buildFileMenu.
    recents().clear(MU("RecentMenuList"));
    for (const auto& file : docManagement::recentList) recentAdd(file);
}

void recentRefresh() {
    // Only tagged entries are updated, and each file's existence is checked again on every call.
    for (const auto& entry : recents().entries())
        if (entry.tag) theBar->setText(entry.item, recentCaption(*entry.tag));
}

bool itemChosen(MenuBar::Item item) {
    // The Window list is checked first, then Open Recent. A placeholder has no tag and falls
    // through to false. A Window item whose document is gone, or whose window is not a
    // vakDocWindow, still counts as handled.
    if (const auto tag = windows().tagOf(item)) {
        const auto document = tag->lock();
        auto window =
            document ? std::dynamic_pointer_cast<vakDocWindow>(document->theWindow()) : nullptr;
        if (window) window->bringToFront();
        return true;
    }
    if (const auto file = recents().tagOf(item)) {
        docManagement::docRecentOpen(*file);
        return true;
    }
    return false;
}

}  // namespace qib::menuManagement

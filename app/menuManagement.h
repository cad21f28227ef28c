#pragma once
// The menus of the document shell and the two lists kept in step with the run: the
// Window menu (open documents) and Open Recent (recent files). Each list always holds
// at least one item; with nothing to list it is a disabled placeholder.
#include <cstdint>
#include <memory>
#include <string_view>

#include "document/vakDocument.h"
#include "platform/MenuBar.h"

namespace qib::menuManagement {

// File, Edit, Special, Window and Help at the end of the bar, in the language (0
// English, 1 French).
void buildMenus(MenuBar& bar, std::int32_t language);
// The bar the lists and the enabling work on, its lists filled from the open documents
// and recent files; none detaches.
void setMenuBar(MenuBar* bar);
MenuBar* menuBar();
// The item of that name inside the menu (at any depth), letter case aside; kNone when
// missing, which every MenuBar operation ignores.
MenuBar::Item menuChild(std::string_view menu, std::string_view name);

void windowAdd(const std::shared_ptr<vakDocument>& document);
void windowRemove(const vakDocument& document);
void windowRename(const vakDocument& document);
// Items of documents are enabled unless their window is the front one.
void enableWindowMenu();

void recentAdd(const files::Path& file);
// From docManagement's recent list.
void recentRebuild();
// Captions follow the files: a missing file's name ends with " (?)".
void recentRefresh();

// A Window item brings its document's window to the front; an Open Recent item opens
// its file. False for any other item.
bool itemChosen(MenuBar::Item item);

}  // namespace qib::menuManagement

#pragma once
// Menu commands: one dispatcher offers every command, by the item's name (letter case
// aside), to the handlers in turn with the front document window; one routine brings
// the items' enabled states and captions up to date before a menu opens. A document
// being read or written takes no command: it counts as no window then.
#include <memory>
#include <string_view>

#include "app/winFactory.h"
#include "toolkit/bClipboard.h"
#include "toolkit/uiCanvas.h"

namespace qib::actionCentral {

using DocWindowPtr = std::shared_ptr<vakDocWindow>;

// True when a handler took the command.
bool actionCentralizedMenus(std::string_view name);
bool actionEdit(const DocWindowPtr& window, std::string_view name);
bool actionFile(const DocWindowPtr& window, std::string_view name);
bool actionFormat(const DocWindowPtr& window, std::string_view name);
bool actionHelp(const DocWindowPtr& window, std::string_view name);

// Nothing while quitting. Without a document window the items that act on a document
// are disabled. Paste looks at the system clipboard first unless told the clipboard is
// already known (after a key or a click: it is read when it changes, when the program
// becomes active, when a menu opens and before a paste).
enum class SystemClipboard { read, known };
void enableAllMenuItems(SystemClipboard clipboard = SystemClipboard::read);
void enableEditMenu(const DocWindowPtr& window, SystemClipboard clipboard);
void enableFileMenu(const DocWindowPtr& window);
void enableSpecialMenu(const DocWindowPtr& window);
void enableHelpMenu();

// "cut", "copy", "paste", "dup" or "clear" on the canvas's focused editor when it takes
// clipboard commands, else on its page; a paste that both refuse beeps. The clipboard
// is the application's unless given.
void actionEditClipboard(uiCanvas& canvas, std::string_view command,
                         bClipboard* clipboard = nullptr);

}  // namespace qib::actionCentral

/*
 * Routes menu commands by name and keeps the menus' states. actionCentralizedMenus takes the front
 * document window, which counts as none while its document is busy. It offers the name to the
 * Edit, File, Format and Help tables in that order, and a name found in no table gives false.
 * Handlers that need a window return false without one, so the command counts as not taken.
 * enableAllMenuItems recomputes the items each time through the per-menu routines, then disables
 * the items whose commands are not available yet, so those stay off whatever the routines set.
 */
#include "app/actionCentral.h"

#include <initializer_list>
#include <optional>

#include "app/GeneralUtils.h"
#include "app/InitCentral.h"
#include "app/SystemClipboard.h"
#include "app/docManagement.h"
#include "app/menuManagement.h"
#include "base/Caseless.h"
#include "platform/Dialogs.h"
#include "platform/Host.h"
#include "toolkit/clipCommands.h"
#include "toolkit/styleCommands.h"
#include "toolkit/uiSettings.h"
#include "toolkit/undos.h"

namespace qib::actionCentral {

using generalUtils::MU;

namespace {

// A document busy being read or written makes its front window count as absent, so every
// window-needing command is refused and its items disabled meanwhile.
DocWindowPtr commandWindow() {
    auto window = winFactory::frontDocWindow();
    const auto document = window ? window->theDocument() : nullptr;
    return document && !document->busy() ? window : nullptr;
}

using ui::ClipTargets;
using ui::clipTargetsOf;
using ui::commandEvent;

using Handler = bool (*)(const DocWindowPtr& window);
// Pairs a menu item name with its handler; names match without regard to letter case, so
// "editundo" runs EditUndo.
struct Command {
    std::string_view name;
    Handler run;
};

// Scans in list order; the first matching name decides and its handler's answer is returned as is,
// so a matched handler returning false ends the scan too.
bool dispatch(std::initializer_list<Command> commands, std::string_view name,
              const DocWindowPtr& window) {
    for (const auto& command : commands)
        if (caseless::equal(command.name, name)) return command.run(window);
    return false;
}

// Turns a null window into false; the action's own outcome is not reported, so any call with a
// window returns true.
template <class Action>
bool onCanvas(const DocWindowPtr& window, Action action) {
    if (!window) return false;
    action(*window->canvas());
    return true;
}

// True with a window even when the canvas has no clip target and nothing is done.
template <class Action>
bool onClipTarget(const DocWindowPtr& window, Action action) {
    return onCanvas(window, [&](uiCanvas& canvas) {
        if (const auto target = clipTargetsOf(canvas).target())
            action(*target, commandEvent(canvas));
    });
}

bool clipboardCommand(const DocWindowPtr& window, std::string_view command) {
    return onCanvas(window, [&](uiCanvas& canvas) { actionEditClipboard(canvas, command); });
}

// A member pointer lets Save and Save As share the null checks; the save call's own result is not
// used, and true is returned once a document exists.
bool saveDocument(const DocWindowPtr& window, bool (vakDocument::*save)()) {
    const auto document = window ? window->theDocument() : nullptr;
    if (!document) return false;
    ((*document).*save)();
    return true;
}

// In French the documents with unsaved changes (Planners aside) come forward first.
void showUnsavedDocuments() {
    if (generalUtils::theApplicationLanguage != generalUtils::kFrench) return;
    // Windows that are not vakDocWindow are skipped by the cast; each changed non-Planner window
    // is raised in list order, so the last one listed ends up in front.
    for (const auto& document : docManagement::documentList) {
        auto window = std::dynamic_pointer_cast<vakDocWindow>(document->theWindow());
        if (window && document->changed() && document->type() != vakDocument::kPlanner)
            window->bringToFront();
    }
}

// Flips the projector setting, mirrors it in the item's checkmark when a menu bar exists, and asks
// every document window to redraw so each shows the new setting; it needs no window.
bool toggleProjector(const DocWindowPtr&) {
    uiSettings::usedWithAProjector = !uiSettings::usedWithAProjector;
    if (auto* bar = menuManagement::menuBar())
        bar->setChecked(menuManagement::menuChild("FormatMenu", "HelpMultimediaProjector"),
                        uiSettings::usedWithAProjector);
    for (const auto& window : winFactory::documentWindows()) window->canvas()->pleaseRedraw(0);
    return true;
}

// Dereferences the menu bar without a check; enableAllMenuItems returns before any call when there
// is none.
void enable(std::string_view menu, std::string_view name, bool enabled) {
    menuManagement::menuBar()->setEnabled(menuManagement::menuChild(menu, name), enabled);
}

void caption(std::string_view name, const std::string& text) {
    menuManagement::menuBar()->setText(menuManagement::menuChild("EditMenu", name), text);
}

// Each caption is the prefix message followed by the action's name when the step is possible, else
// the plain item message; if MU("undo") gave "Undo " and the last action were "Typing", the item
// would read "Undo Typing".
void enableHistory(const uiEvent& e) {
    const bool undo = undos::doIsUndoPossible(e);
    const bool redo = undos::doIsRedoPossible(e);
    enable("EditMenu", "EditUndo", undo);
    enable("EditMenu", "EditRedo", redo);
    caption("EditUndo", undo ? MU("undo") + undos::doUndoGetText(e) : MU("EditUndo"));
    caption("EditRedo", redo ? MU("redo") + undos::doRedoGetText(e) : MU("EditRedo"));
}

// Items of the Edit menu that act on a document: disabled without a document window.
constexpr const char* kDocumentEditItems[] = {
    "EditUndo",      "EditRedo",    "EditCut",       "EditCopy",     "EditPaste",
    "EditDuplicate", "EditClear",   "EditSelectAll", "EditDeselect", "StylePlaintext",
    "StyleBold",     "StyleItalic", "StyleUnderline"};

struct MenuItemName {
    std::string_view menu;
    std::string_view item;
};
constexpr MenuItemName kNotYetAvailable[] = {
    {"FileMenu", "FileNewAgenda"},
    {"FileMenu", "FileOpenAgenda"},
    {"FileMenu", "FileImport"},
    {"FileMenu", "ExporterSousTXT"},
    {"FileMenu", "ExporterSousPNG"},
    {"FileMenu", "ExporterSousHTML"},
    {"FileMenu", "FilePageSetup"},
    {"FileMenu", "FilePrint"},
    {"EditMenu", "EditSearchText"},
    {"FormatMenu", "EditPasteAsLink"},
    {"FormatMenu", "EditImportImageAndPaste"},
    {"FormatMenu", "EditCopySpecialText"},
    {"FormatMenu", "EditCopySpecialImage"},
    {"FormatMenu", "FormatShowStylePalette"},
    {"HelpMenu", "HelpAskTip"},
    {"HelpMenu", "helpAskIndex"},
    {"HelpMenu", "HelpAutoVerifyUpdate"},
    {"HelpMenu", "HelpUpdateSoftware"},
};

// Text styles go to the focused editor when it takes them, else to the page.
std::shared_ptr<styleABLE> styleTargetOf(const uiCanvas& canvas) {
    // The editor is used only if it takes styles; otherwise the page is tried, and null comes back
    // when neither does.
    if (auto editor = std::dynamic_pointer_cast<styleABLE>(canvas.theEditor)) return editor;
    return std::dynamic_pointer_cast<styleABLE>(canvas.theWorld());
}

bool toggleStyle(const DocWindowPtr& window, std::string_view key) {
    return onCanvas(window, [&](uiCanvas& canvas) {
        if (auto target = styleTargetOf(canvas))
            ui::toggleStyle(commandEvent(canvas), *target, key);
    });
}

// The page's style of its selection becomes the clipboard's only content.
bool copyStyle(const DocWindowPtr& window) {
    return onCanvas(window, [](uiCanvas& canvas) {
        // Only the page is used, never the focused editor, unlike the text-style commands.
        auto page = std::dynamic_pointer_cast<styleABLE>(canvas.theWorld());
        if (!page) return;
        auto& e = commandEvent(canvas);
        auto style = page->styleExtract(e, std::make_shared<someParams>());
        auto& clipboard = *bClipboard::application();
        clipboard.open(e);
        clipboard.cStyle = std::move(style);
    });
}

// Returns true with a window even when the page takes no style or the clipboard holds none; the
// clipboard keeps its style, so it can be pasted again.
bool pasteStyle(const DocWindowPtr& window) {
    return onCanvas(window, [](uiCanvas& canvas) {
        auto page = std::dynamic_pointer_cast<styleABLE>(canvas.theWorld());
        const auto& clipboard = *bClipboard::application();
        if (page && clipboard.hasStyle()) page->styleApply(commandEvent(canvas), *clipboard.cStyle);
    });
}

}  // namespace

bool actionCentralizedMenus(std::string_view name) {
    const auto window = commandWindow();
    return actionEdit(window, name) || actionFile(window, name) || actionFormat(window, name) ||
           actionHelp(window, name);
}

// Clipboard items go through actionEditClipboard with the application clipboard, so Paste first
// reads the system clipboard; Select All and Deselect act on the clip target only, and Plain Text
// passes an empty style key.
bool actionEdit(const DocWindowPtr& window, std::string_view name) {
    return dispatch(
        {{"EditUndo",
          [](const DocWindowPtr& w) {
              return onCanvas(w, [](uiCanvas& c) { undos::doUndo(commandEvent(c)); });
          }},
         {"EditRedo",
          [](const DocWindowPtr& w) {
              return onCanvas(w, [](uiCanvas& c) { undos::doRedo(commandEvent(c)); });
          }},
         {"EditCut", [](const DocWindowPtr& w) { return clipboardCommand(w, "cut"); }},
         {"EditCopy", [](const DocWindowPtr& w) { return clipboardCommand(w, "copy"); }},
         {"EditPaste", [](const DocWindowPtr& w) { return clipboardCommand(w, "paste"); }},
         {"EditDuplicate", [](const DocWindowPtr& w) { return clipboardCommand(w, "dup"); }},
         {"EditClear", [](const DocWindowPtr& w) { return clipboardCommand(w, "clear"); }},
         {"EditSelectAll",
          [](const DocWindowPtr& w) {
              return onClipTarget(w, [](clipABLE& t, uiEvent& e) { t.selectAll(e); });
          }},
         {"EditDeselect",
          [](const DocWindowPtr& w) {
              return onClipTarget(w, [](clipABLE& t, uiEvent& e) { t.selectClear(e); });
          }},
         {"StylePlaintext", [](const DocWindowPtr& w) { return toggleStyle(w, {}); }},
         {"StyleBold", [](const DocWindowPtr& w) { return toggleStyle(w, "bold"); }},
         {"StyleItalic", [](const DocWindowPtr& w) { return toggleStyle(w, "italic"); }},
         {"StyleUnderline", [](const DocWindowPtr& w) { return toggleStyle(w, "underline"); }}},
        name, window);
}

// New and Open need no window and always take the command, Open passing no file; Close only asks
// the window to close.
bool actionFile(const DocWindowPtr& window, std::string_view name) {
    return dispatch(
        {{"FileNew",
          [](const DocWindowPtr&) {
              docManagement::documentNew(vakDocument::kProject);
              return true;
          }},
         {"FileOpen",
          [](const DocWindowPtr&) {
              docManagement::documentOpen(std::nullopt, vakDocument::kProject);
              return true;
          }},
         {"FileClose",
          [](const DocWindowPtr& w) {
              if (w) w->requestClose();
              return w != nullptr;
          }},
         {"FileSave", [](const DocWindowPtr& w) { return saveDocument(w, &vakDocument::save); }},
         {"FileSaveas",
          [](const DocWindowPtr& w) { return saveDocument(w, &vakDocument::saveAs); }},
         {"FileQuit",
          [](const DocWindowPtr&) {
              // In French the unsaved documents are raised before the quit is asked of the host.
              showUnsavedDocuments();
              host::quitApplication();
              return true;
          }}},
        name, window);
}

// Plain functions match the Handler pointer type directly.
bool actionFormat(const DocWindowPtr& window, std::string_view name) {
    return dispatch({{"EditCopyStyle", copyStyle},
                     {"EditPasteStyle", pasteStyle},
                     {"HelpMultimediaProjector", toggleProjector}},
                    name, window);
}

// Help commands need no window. The user guide is looked for in the run's data folder, and both
// web addresses are read from the message catalogue in the run's language.
bool actionHelp(const DocWindowPtr& window, std::string_view name) {
    return dispatch({{"HelpOpenPDF",
                      [](const DocWindowPtr&) {
                          generalUtils::openUserGuide(initCentral::applicationFolders().data);
                          return true;
                      }},
                     {"HelpGoWeb",
                      [](const DocWindowPtr&) {
                          host::openWebAddress(MU("MakerURL"));
                          return true;
                      }},
                     {"HelpGoWebQib",
                      [](const DocWindowPtr&) {
                          host::openWebAddress(MU("QibURL"));
                          return true;
                      }}},
                    name, window);
}

void enableAllMenuItems(SystemClipboard clipboard) {
    // Nothing happens before the menu bar exists or while quitting; the window is worked out once
    // and shared by all the menus.
    if (!menuManagement::menuBar() || docManagement::duringApplicationQuitting) return;
    const auto window = commandWindow();
    enableEditMenu(window, clipboard);
    enableFileMenu(window);
    enableSpecialMenu(window);
    enableHelpMenu();
    menuManagement::enableWindowMenu();
    // Their commands come with later parts of the system: shown, never enabled.
    for (const auto& [menu, item] : kNotYetAvailable) enable(menu, item, false);
}

void enableEditMenu(const DocWindowPtr& window, SystemClipboard clipboard) {
    // Only the document items are disabled; the Undo and Redo captions keep their last text.
    if (!window) {
        for (const char* name : kDocumentEditItems) enable("EditMenu", name, false);
        return;
    }
    auto& canvas = *window->canvas();
    // Undo and Redo are asked with the canvas's drawing event rather than a command event.
    enableHistory(canvas.eventDraw);
    const auto targets = clipTargetsOf(canvas);
    const auto& target = targets.target();
    // Cut, Copy, Clear and Deselect all need a selection in the clip target.
    const bool selected = target && target->isSomethingSelected();
    for (const char* name : {"EditCut", "EditCopy", "EditClear", "EditDeselect"})
        enable("EditMenu", name, selected);
    // What another program copied can be pasted.
    if (clipboard == SystemClipboard::read) systemClipboard::getSystemClipboard();
    // Paste looks at the application clipboard only, which the read just above may have refilled
    // from the system.
    enable("EditMenu", "EditPaste", bClipboard::application()->isSomethingAvailable());
    // Duplicate is refused while an editor has the focus, even with a selection.
    enable("EditMenu", "EditDuplicate", selected && !targets.editor);
    // On a Planner, Select All needs a focused editor; on other documents the page may take it.
    const bool planner = window->theDocument()->type() == vakDocument::kPlanner;
    enable("EditMenu", "EditSelectAll",
           target && target->isSomethingThere() && (targets.editor || !planner));
    const bool styled = styleTargetOf(canvas) != nullptr;
    for (const char* name : {"StylePlaintext", "StyleBold", "StyleItalic", "StyleUnderline"})
        enable("EditMenu", name, styled);
}

void enableFileMenu(const DocWindowPtr& window) {
    const auto document = window ? window->theDocument() : nullptr;
    // A canvas showing a dialog keeps Close and Save As off, and Save also needs unsaved changes;
    // the window is only dereferenced once a document was found.
    const bool closable = document && !window->canvas()->theDialog();
    enable("FileMenu", "FileNew", true);
    enable("FileMenu", "FileOpen", true);
    enable("FileMenu", "FileOpenRecent", !docManagement::recentList.empty());
    menuManagement::recentRefresh();
    enable("FileMenu", "FileClose", closable);
    enable("FileMenu", "FileSaveas", closable);
    enable("FileMenu", "FileSave", closable && document->changed());
}

void enableSpecialMenu(const DocWindowPtr& window) {
    const auto canvas = window ? window->canvas() : nullptr;
    // Each step yields null when the one before did, so without a window both style items end
    // disabled.
    const auto page = canvas ? std::dynamic_pointer_cast<styleABLE>(canvas->theWorld()) : nullptr;
    const auto target = canvas ? clipTargetsOf(*canvas).target() : nullptr;
    // Copy Style needs a style-taking page and a selection; Paste Style also needs a style on the
    // application clipboard.
    const bool selected = page && target && target->isSomethingSelected();
    enable("FormatMenu", "EditCopyStyle", selected);
    enable("FormatMenu", "EditPasteStyle", selected && bClipboard::application()->hasStyle());
    enable("FormatMenu", "HelpMultimediaProjector", true);
}

void enableHelpMenu() {
    for (const char* name : {"HelpOpenPDF", "HelpGoWeb", "HelpGoWebQib"})
        enable("HelpMenu", name, true);
}

void actionEditClipboard(uiCanvas& canvas, std::string_view command, bClipboard* clipboard) {
    // Only a paste into the application clipboard reads the system's first; cut, copy and pastes
    // into a given clipboard leave it unread.
    if (command == "paste" && !clipboard) systemClipboard::getSystemClipboard();
    ui::clipboardCommand(canvas, command, clipboard);
}

}  // namespace qib::actionCentral

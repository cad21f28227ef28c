// The shell's menus: captions, enabling, the command chain and the clipboard commands;
// window placement and the progress display.
#include <functional>

#include "ShellFixture.h"
#include "app/SystemClipboard.h"
#include "app/actionCentral.h"
#include "platform/Clipboard.h"
#include "toolkit/bClipboard.h"
#include "toolkit/uiLayer.h"
#include "toolkit/uiSettings.h"
#include "toolkit/uiTextEditor.h"
#include "toolkit/undos.h"

namespace qib::test {
namespace {

using generalUtils::MU;

TEST_F(ShellTest, MenuBarsOfBothLanguages) {
    // Each row gives an item's internal name, its English and French captions and the shortcut it
    // carries in both bars.
    struct Case {
        const char* name;
        const char* english;
        const char* french;
        const char* shortcut;
    };
    // English none: in the French bar only.
    const Case cases[] = {
        {"FileMenu", "File", "Fichier", ""},
        {"FileNewAgenda", "New Planner", "Nouvel agenda", ""},
        {"FileOpenAgenda", "Open Planner", "Ouvrir un agenda", ""},
        {"FileNew", "&New Document", "&Nouveau document", "Cmd+N"},
        {"FileOpen", "&Open", "&Ouvrir", "Cmd+O"},
        {"FileOpenRecent", "Open Recent", "Ouvrir récent", ""},
        {"RecentMenuList", "(none)", "(aucune)", ""},
        {"FileClose", "Close", "Fermer", "Cmd+W"},
        {"FileSave", "Save", "Enregistrer", "Cmd+S"},
        {"FileSaveas", "Save as...", "Enregistrer sous...", ""},
        {"FileImport", "&Import...", "&Importer...", ""},
        {"FileExport", "Export", "Exporter", ""},
        {"ExporterSousTXT", "In Text Format (.TXT)", "En format texte (.TXT)", ""},
        {"ExporterSousPNG", "In Image Format (.PNG)", "En format image (.PNG)", ""},
        {"ExporterSousHTML", "In Web Format (.HTML)", "En tant que page web (.HTML)", ""},
        {"FilePageSetup", "Print Setup", "Réglages d'impression", ""},
        {"FilePrint", "Print", "Imprimer", "Cmd+P"},
        {"FileQuit", "&Quit", "&Quitter", "Cmd+Q"},
        {"EditMenu", "Edit", "Edition", ""},
        {"EditUndo", "Undo", "Annuler", "Cmd+Z"},
        {"EditRedo", "Redo", "Rétablir", "Cmd+Shift+Z"},
        {"EditCut", "&Cut", "&Couper", "Cmd+X"},
        {"EditCopy", "Copy", "Copier", "Cmd+C"},
        {"EditPaste", "Paste", "Coller", "Cmd+V"},
        {"EditDuplicate", "Duplicate", "Dupliquer", "Cmd+D"},
        {"EditClear", "Clear", "Effacer", ""},
        {"EditSelectAll", "Select All", "Tout sélectionner", "Cmd+A"},
        {"EditDeselect", "Deselect", "Déselectionner", "Cmd+Shift+A"},
        {"EditChangeTextStyle", nullptr, "Style du texte", ""},
        {"StylePlaintext", nullptr, "Normal", "Cmd+T"},
        {"StyleBold", nullptr, "Gras", "Cmd+B"},
        {"StyleItalic", nullptr, "Italique", "Cmd+I"},
        {"StyleUnderline", nullptr, "Souligné", "Cmd+U"},
        {"EditSearchText", "Find...", "Chercher...", "Cmd+F"},
        {"FormatMenu", "Special", "Spécial", ""},
        {"EditPasteAsLink", "Create or Modify Hyperlink", "Créer ou modifier un hyperlien",
         "Cmd+L"},
        {"EditImportImageAndPaste", "Import Image and Paste it", "Importer une image et la coller",
         ""},
        {"EditCopySpecialText", "Copy Everything into Text", "Copier tout, converti en texte", ""},
        {"EditCopySpecialImage", "Copy Everything into Image", "Copier tout, converti en image",
         ""},
        {"EditCopyStyle", "Copy Style", "Copier le style", "Cmd+Shift+C"},
        {"EditPasteStyle", "Paste Style", "Coller le style", "Cmd+Shift+V"},
        {"FormatShowStylePalette", "Show Style Panel", "Afficher le tiroir des styles", "Cmd+/"},
        {"HelpMultimediaProjector", "Adapt Colors for a Projector",
         "Adapter les couleurs pour un projecteur", ""},
        {"WindowMenu", "Window", "Fenêtre", ""},
        {"WindowMenuList", "(none)", "(aucune)", ""},
        {"HelpMenu", "Help", "Aide", ""},
        {"HelpAskTip", "Ask Zolvi for Advice", "Demander conseil à Zolvi", "Cmd+H"},
        {"helpAskIndex", "Consult Tips Index", "Consulter l'index des conseils", ""},
        {"HelpOpenPDF", "Open User Manual (PDF)", "Ouvrir le guide d'utilisation (PDF)", ""},
        {"AppleAboutMe", "About Qib! Study...", "À propos de Qib! Étude...", ""},
        {"HelpGoWeb", "Visit www.qibsoft.example.org", "Visiter www.qibsoft.example.org", ""},
        {"HelpGoWebQib", "Visit qibstudy.example.org", "Visiter qibetude.example.org", ""},
        {"HelpAutoVerifyUpdate", "Auto Verify for Update",
         "Vérification automatique de la mise à jour", ""},
        {"HelpUpdateSoftware", "Update Software Now...", "Mettre à jour le logiciel...", ""},
    };
    for (const auto language : {generalUtils::kEnglish, generalUtils::kFrench}) {
        useLanguage(language);
        Texts menus;
        // The top-level menus, by internal name, must come in exactly this order in both
        // languages.
        for (const auto menu : bar->children(MenuBar::kBar)) menus.push_back(bar->name(menu));
        EXPECT_EQ(menus, (Texts{"FileMenu", "EditMenu", "FormatMenu", "WindowMenu", "HelpMenu"}));
        std::size_t items = 0;
        for (const auto& c : cases) {
            const bool french = language == generalUtils::kFrench;
            const auto found = bar->find(c.name);
            // A null English caption means the item must be absent from the English bar; it counts
            // toward neither total.
            if (!french && !c.english) {
                EXPECT_EQ(found, MenuBar::kNone) << c.name;
                continue;
            }
            ASSERT_NE(found, MenuBar::kNone) << c.name;
            EXPECT_EQ(bar->text(found), french ? c.french : c.english);
            // The shortcut is checked against one string, so it must be the same in both
            // languages.
            EXPECT_EQ(bar->shortcut(found), c.shortcut) << c.name;
            ++items;
        }
        // Nothing more than the table: every item of the bar was checked.
        std::size_t inBar = 0;
        // A std::function so the lambda can call itself; it counts every descendant, so a submenu
        // entry such as ExporterSousTXT counts as well as its parent FileExport.
        std::function<void(MenuBar::Item)> count = [&](MenuBar::Item menu) {
            for (const auto child : bar->children(menu)) {
                ++inBar;
                count(child);
            }
        };
        count(MenuBar::kBar);
        // Each found row added one to items, so any bar item missing from the table makes inBar
        // larger and fails this check.
        EXPECT_EQ(inBar, items);
    }
}

// Writes down the clipboard commands it gets; answers as configured.
class ClipLog : public clipABLE {
  public:
    ClipLog(std::string name, Texts* log) : who(std::move(name)), log_(log) {}
    std::string who;
    // These answer isSomethingSelected and isSomethingThere, which the menu enabling reads.
    bool selected = false;
    bool holdsSomething = false;
    bool takesPaste = false;

    bool clipCopy(uiEvent& e, bClipboard&) override { return note(e, "copy"); }
    bool clipCut(uiEvent& e, bClipboard&) override { return note(e, "cut"); }
    bool clipPaste(uiEvent& e, bClipboard&) override { return note(e, "paste") && takesPaste; }
    bool isSomethingSelected() override { return selected; }
    bool isSomethingThere() override { return holdsSomething; }
    void clipClear(uiEvent& e) override { note(e, "clear"); }
    bool clipDuplicate(uiEvent& e) override { return note(e, "dup"); }
    void selectAll(uiEvent& e) override { note(e, "all"); }
    void selectClear(uiEvent& e) override { note(e, "none"); }

  private:
    // Every command comes with an event bound to the canvas of the document.
    bool note(uiEvent& e, const std::string& what) {
        // The expected logs carry no suffix, so any command dispatched with an event that
        // undos::getWindow cannot tie to a window shows up as a mismatch.
        log_->push_back(who + ":" + what + (undos::getWindow(e) ? "" : " (no document)"));
        return true;
    }
    // Not owned: it points at the fixture's log, which is declared before the page and editor that
    // hold it.
    Texts* log_;
};

// A layer the canvas can show as its world that also takes clipboard commands, so it becomes the
// target when no editor has the focus.
class ClipPage : public uiLayer, public ClipLog {
  public:
    using ClipLog::ClipLog;
};

// The focus hooks do nothing; keyDown returns false so no key is taken as handled.
class ClipEditor : public focusABLE, public ClipLog {
  public:
    using ClipLog::ClipLog;
    bool focusGetting(uiEvent&) override { return true; }
    void focusLoosing(uiEvent&) override {}
    bool keyDown(uiEvent&, const KeyEvent&) override { return false; }
    void nextBlinking(uiEvent&, bool) override {}
    bool mouseWheel(uiEvent&, double, double) override { return false; }
    bool isTemporary() override { return false; }
};

// Inherits undoContext's constructors; the tests build it from a responder and a description.
class Step : public undoContext {
  public:
    using undoContext::undoContext;
};

// Replays any step, answering the same step the other way.
class Replayer : public undoABLE {
  public:
    undoRecord undo(uiEvent&, const undoRecord& record) override {
        // The reply reuses the record's responder and description, so the item's caption keeps
        // "Delete Object" after an undo, as Undo and later as Redo.
        return std::make_shared<Step>(record->undoResp, record->undoDescription);
    }
};

// Each test gets a new project document whose canvas shows page, with the application clipboard
// emptied before and after so text left by one test cannot enable Paste in the next.
class ShellCommands : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        bClipboard::application()->clean();
        document = docManagement::docGetNew(vakDocument::kProject);
        canvas = windowOf(document)->canvas();
        // With no editor on the canvas, page is the object the clipboard commands reach.
        canvas->showWorld(page);
    }
    void TearDown() override {
        bClipboard::application()->clean();
        ShellTest::TearDown();
    }
    Texts log;
    std::shared_ptr<ClipPage> page = std::make_shared<ClipPage>("page", &log);
    // Both log into log, which is declared before them and so outlives them.
    std::shared_ptr<ClipEditor> editor = std::make_shared<ClipEditor>("editor", &log);
    std::shared_ptr<vakDocument> document;
    std::shared_ptr<uiCanvas> canvas;
};

TEST_F(ShellCommands, ItemsFollowTheFrontDocumentItsHistoryAndTheClipboard) {
    // Recomputes the enabling, then lists which of the nine Edit items are on, in this fixed
    // order.
    const auto editItems = [&] {
        actionCentral::enableAllMenuItems();
        Texts on;
        for (const char* name : {"EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste",
                                 "EditDuplicate", "EditClear", "EditSelectAll", "EditDeselect"})
            if (enabled("EditMenu", name)) on.push_back(name);
        return on;
    };
    EXPECT_EQ(editItems(), Texts{});
    // Nothing has changed yet so Save is off; Open Recent is off because SetUp emptied the recent
    // list.
    EXPECT_FALSE(enabled("FileMenu", "FileSave"));
    EXPECT_TRUE(enabled("FileMenu", "FileClose"));
    EXPECT_TRUE(enabled("FileMenu", "FileSaveas"));
    EXPECT_FALSE(enabled("FileMenu", "FileOpenRecent"));

    const auto replayer = std::make_shared<Replayer>();
    ASSERT_TRUE(
        undos::doAdd(canvas->eventDraw, std::make_shared<Step>(replayer, MU("undoRemOne"))));
    page->selected = page->holdsSomething = true;
    bClipboard::application()->cString = "text";
    // Input in the window brings the items up to date: a shortcut may come next.
    windowOf(document)->window().simulateKeyDown("A", "a");
    EXPECT_TRUE(enabled("FileMenu", "FileSave"));
    EXPECT_TRUE(enabled("EditMenu", "EditCopy"));
    // Redo is missing because nothing has been undone; Paste is on because the clipboard holds
    // text.
    EXPECT_EQ(editItems(), (Texts{"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditDuplicate",
                                  "EditClear", "EditSelectAll", "EditDeselect"}));
    EXPECT_EQ(bar->text(item("EditMenu", "EditUndo")), "Undo Delete Object");
    EXPECT_TRUE(enabled("FileMenu", "FileSave"));
    // The step in the history also marks the window as modified.
    EXPECT_TRUE(windowOf(document)->window().isModified());

    EXPECT_TRUE(actionCentral::actionCentralizedMenus("editUNDO"));
    // The undo moves the step to the redo side: Redo takes its description and Undo falls back to
    // the plain caption.
    EXPECT_EQ(editItems(), (Texts{"EditRedo", "EditCut", "EditCopy", "EditPaste", "EditDuplicate",
                                  "EditClear", "EditSelectAll", "EditDeselect"}));
    EXPECT_EQ(bar->text(item("EditMenu", "EditRedo")), "Redo Delete Object");
    EXPECT_EQ(bar->text(item("EditMenu", "EditUndo")), "Undo");

    // A text editor with the focus is the target: it cannot duplicate.
    canvas->theEditor = editor;
    editor->selected = true;
    // editor->holdsSomething stays false, so Select All goes off along with Duplicate; Redo stays
    // from the undo done just before.
    EXPECT_EQ(editItems(),
              (Texts{"EditRedo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditDeselect"}));

    // A dialog on the canvas keeps the document from closing or being saved.
    canvas->showDialog(std::make_shared<uiSprite>());
    // The dialog changes nothing until the enabling is recomputed.
    actionCentral::enableAllMenuItems();
    for (const char* name : {"FileClose", "FileSave", "FileSaveas"})
        EXPECT_FALSE(enabled("FileMenu", name)) << name;
    // New does not depend on the front document, so it stays on.
    EXPECT_TRUE(enabled("FileMenu", "FileNew"));
}

// An editor that takes text styles: it reports and keeps what it was given.
class StyledEditor : public ClipEditor, public styleABLE {
  public:
    using ClipEditor::ClipEditor;
    someParams style;
    void styleApply(uiEvent&, const someParams& params) override { style.merge(params); }
    std::shared_ptr<someParams> styleExtract(uiEvent&,
                                             std::shared_ptr<someParams> params) override {
        params->merge(style);
        return params;
    }
};

// Which items are enabled, as a table of states (one row each) over the items that
// depend on them, in both languages.
TEST_F(ShellCommands, TheEnablingTableInBothLanguages) {
    // The items whose state the rows decide, grouped by menu; StyleBold exists only in the French
    // bar.
    const std::pair<const char*, const char*> items[] = {
        {"FileMenu", "FileSave"},        {"FileMenu", "FileClose"},
        {"FileMenu", "FileOpenRecent"},  {"FileMenu", "FileNewAgenda"},
        {"FileMenu", "ExporterSousPNG"}, {"FileMenu", "FilePrint"},
        {"EditMenu", "EditUndo"},        {"EditMenu", "EditCut"},
        {"EditMenu", "EditPaste"},       {"EditMenu", "EditDuplicate"},
        {"EditMenu", "EditSelectAll"},   {"EditMenu", "StyleBold"},
        {"EditMenu", "EditSearchText"},  {"FormatMenu", "EditPasteAsLink"},
        {"FormatMenu", "EditCopyStyle"}, {"FormatMenu", "HelpMultimediaProjector"},
        {"HelpMenu", "HelpAskTip"},      {"HelpMenu", "HelpOpenPDF"},
        {"HelpMenu", "HelpGoWeb"},       {"HelpMenu", "HelpUpdateSoftware"},
    };
    auto styled = std::make_shared<StyledEditor>("styled", &log);
    const auto replayer = std::make_shared<Replayer>();
    struct Row {
        const char* state;
        std::function<void()> setUp;
        Texts enabled;
    };
    // These three are on in every row, including when no document window is left.
    const Texts always{"HelpMultimediaProjector", "HelpOpenPDF", "HelpGoWeb"};
    const auto with = [&](Texts more) {
        more.insert(more.end(), always.begin(), always.end());
        return more;
    };
    // Rows run in order and do not undo each other within a language: "something in the clipboard"
    // still has the selection and the undo step of the row before it.
    const Row rows[] = {
        {"an empty page", [] {}, with({"FileClose"})},
        {"a selection and a change",
         [&] {
             page->selected = page->holdsSomething = true;
             undos::doAdd(canvas->eventDraw, std::make_shared<Step>(replayer, MU("undoRemOne")));
         },
         with({"FileSave", "FileClose", "EditUndo", "EditCut", "EditDuplicate", "EditSelectAll"})},
        {"something in the clipboard", [&] { bClipboard::application()->cString = "text"; },
         with({"FileSave", "FileClose", "EditUndo", "EditCut", "EditPaste", "EditDuplicate",
               "EditSelectAll"})},
        {"an editor that takes styles",
         [&] {
             canvas->theEditor = styled;
             styled->selected = true;
         },
         with({"FileSave", "FileClose", "EditUndo", "EditCut", "EditPaste", "StyleBold"})},
        {"no document window",
         [&] {
             // A copy, because each close removes the document from documentList while the loop
             // runs.
             for (const auto& open : std::vector(docManagement::documentList)) {
                 // Set again for every window, because each Question answer pops the queue.
                 buttons = {2};  // close without saving
                 EXPECT_TRUE(windowOf(open)->requestClose());
             }
         },
         with({})},
    };
    for (const auto language : {generalUtils::kEnglish, generalUtils::kFrench}) {
        useLanguage(language);
        // Each language starts again from a new document.
        bClipboard::application()->clean();
        page = std::make_shared<ClipPage>("page", &log);
        document = docManagement::docGetNew(vakDocument::kProject);
        canvas = windowOf(document)->canvas();
        canvas->showWorld(page);
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.state) + (language ? " (French)" : " (English)"));
            row.setUp();
            actionCentral::enableAllMenuItems();
            Texts on;
            for (const auto& [menu, name] : items)
                if (item(menu, name) != MenuBar::kNone && enabled(menu, name)) on.push_back(name);
            Texts expected;
            for (const auto& [menu, name] : items)
                if (std::find(row.enabled.begin(), row.enabled.end(), name) != row.enabled.end() &&
                    (language == generalUtils::kFrench || std::string_view(name) != "StyleBold"))
                    expected.push_back(name);
            EXPECT_EQ(on, expected);
        }
    }
}

TEST_F(ShellCommands, TextStylesToggleOnTheFocusedEditor) {
    // French, because the style items exist only in that bar.
    useLanguage(generalUtils::kFrench);
    auto styled = std::make_shared<StyledEditor>("styled", &log);
    canvas->theEditor = styled;
    actionCentral::enableAllMenuItems();
    const auto bold = [&] { return styled->style.thisAsBoolean("bold"); };
    // The first toggle finds no bold in the extracted style, so it sets it.
    EXPECT_TRUE(actionCentral::actionCentralizedMenus("StyleBold"));
    EXPECT_TRUE(bold());
    EXPECT_TRUE(actionCentral::actionCentralizedMenus("styleITALIC"));
    // Italic is added without clearing bold; command names also match whatever their case.
    EXPECT_TRUE(bold());
    EXPECT_TRUE(styled->style.thisAsBoolean("italic"));
    EXPECT_TRUE(actionCentral::actionCentralizedMenus("StyleBold"));
    // Bold again reads the current true and switches it off.
    EXPECT_FALSE(bold());
    EXPECT_TRUE(actionCentral::actionCentralizedMenus("StylePlaintext"));
    for (const char* key : {"bold", "italic", "underline"}) {
        // Plain text writes all three keys as false instead of removing them, so itHas stays true.
        EXPECT_TRUE(styled->style.itHas(key)) << key;
        EXPECT_FALSE(styled->style.thisAsBoolean(key)) << key;
    }
}

// Gras, Italique, Souligné and Normal change their own keys only: a red word in 18 pt
// keeps its colour and size, and every paragraph its own alignment, whatever the
// selection or the caret's place.
TEST_F(ShellCommands, TextStylesChangeOnlyTheirOwnKeys) {
    useLanguage(generalUtils::kFrench);
    constexpr Color kRed = Color::fromRGB(0xCC0000);
    auto text = std::make_shared<textPresenter>();
    // Counting from 1, "rouge" spans 8 to 12, "deux" starts at 14 and "trois" at 19; these are the
    // offsets the styles, probes and caret below use.
    text->chopInParags("un mot rouge\rdeux\rtrois");
    someParams red;
    red.set("color", kRed);
    red.set("size", 18);
    text->pasteStyle(8, 5, red);
    for (const auto& [at, align] : {std::pair(14, 2), std::pair(19, 3)}) {
        someParams aligned;
        aligned.set("align", align);
        // A zero-length paste at a paragraph's start carries only the alignment: 2 for "deux" and
        // 3 for "trois".
        text->pasteStyle(at, 0, aligned);
    }
    auto styled = std::make_shared<uiTextEditor>(text, bPoint(10, 20), 1);
    auto& e = canvas->eventDraw;
    // The editor takes the focus before it becomes the canvas's editor, which is the object the
    // style commands reach.
    ASSERT_TRUE(styled->focusGetting(e));
    canvas->theEditor = styled;
    auto styleAt = [&](std::int32_t at) { return text->styleExtract(at); };

    styled->selectAll(e);
    ASSERT_TRUE(actionCentral::actionCentralizedMenus("StyleBold"));
    // Probes in the first word, in "rouge", in "deux" and in "trois" are all bold, and the colour,
    // size and alignments are unchanged.
    for (std::int32_t at : {1, 9, 15, 20}) EXPECT_TRUE(styleAt(at)->thisAsBoolean("bold")) << at;
    EXPECT_EQ(styleAt(9)->get("color").toColor(), kRed);
    EXPECT_EQ(styleAt(9)->get("size").toInt(), 18);
    EXPECT_EQ(styleAt(15)->get("align").toInt(), 2);
    EXPECT_EQ(styleAt(20)->get("align").toInt(), 3);

    // With the caret at the start of a paragraph, the paragraph keeps its alignment and
    // the next character typed is italic.
    styled->moveCaret(e, 19);
    ASSERT_TRUE(actionCentral::actionCentralizedMenus("StyleItalic"));
    EXPECT_EQ(styleAt(20)->get("align").toInt(), 3);
    // The character typed at the caret takes the pending italic and keeps the bold that the
    // earlier select-all applied.
    ASSERT_TRUE(styled->keyDown(e, KeyEvent{'x', "x", true}));
    EXPECT_TRUE(styleAt(19)->thisAsBoolean("italic"));
    EXPECT_TRUE(styleAt(19)->thisAsBoolean("bold"));

    styled->selectAll(e);
    // Plain text over everything clears the three style keys at each probe, while the red colour
    // and the alignment of "deux" remain.
    ASSERT_TRUE(actionCentral::actionCentralizedMenus("StylePlaintext"));
    for (std::int32_t at : {1, 9, 19}) {
        for (const char* key : {"bold", "italic", "underline"})
            EXPECT_FALSE(styleAt(at)->thisAsBoolean(key)) << at << key;
    }
    EXPECT_EQ(styleAt(9)->get("color").toColor(), kRed);
    EXPECT_EQ(styleAt(15)->get("align").toInt(), 2);
}

// The editor's refusal of a paste is its own answer (it beeps for itself): what the
// text cannot take never lands on the page behind it.
TEST_F(ShellCommands, ClipboardCommandsGoToTheEditorAloneAndARefusedPasteBeeps) {
    canvas->theEditor = editor;
    // The page would take a paste, so an entry from the page would show that a command reached it
    // behind the editor.
    page->takesPaste = true;
    asked.clear();
    for (const char* name : {"EDITPASTE", "editCopy", "editcut"})
        EXPECT_TRUE(actionCentral::actionCentralizedMenus(name)) << name;
    EXPECT_EQ(log, (Texts{"editor:paste", "editor:copy", "editor:cut"}));
    // editor->takesPaste is false, so the editor refused the paste, yet the shell raised no dialog
    // of its own.
    EXPECT_TRUE(asked.empty());

    // Without an editor, they go to the page; a page that refuses a paste beeps.
    log.clear();
    // With the editor gone, the same commands fall through to the page shown as the canvas's
    // world.
    canvas->theEditor.reset();
    for (const char* name :
         {"EditPaste", "EditDuplicate", "EditClear", "EditSelectAll", "EditDeselect"})
        EXPECT_TRUE(actionCentral::actionCentralizedMenus(name)) << name;
    EXPECT_EQ(log, (Texts{"page:paste", "page:dup", "page:clear", "page:all", "page:none"}));
    EXPECT_TRUE(asked.empty());
    page->takesPaste = false;
    EXPECT_TRUE(actionCentral::actionCentralizedMenus("EditPaste"));
    // The page's refusal produces exactly one request through the responder, a Beep.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, Kind::Beep);
}

// Text another program copied is read when Paste is enabled or chosen, even when the
// system never said it changed.
TEST_F(ShellCommands, PasteTakesWhatAnotherProgramCopied) {
    systemClipboard::useApplicationClipboard();
    // An empty callback, so no change notice can be what brings the text in.
    clipboard::onChanged({});
    auto& board = *bClipboard::application();
    // Emptied so that cString can only come from the system clipboard.
    board.clean();
    clipboard::put(
        clipboard::Content{std::string("dehors \xC2\xAB ici \xC2\xBB"), std::nullopt, false});
    actionCentral::enableAllMenuItems();
    EXPECT_TRUE(enabled("EditMenu", "EditPaste"));
    // Recomputing the menus read the system text into the application clipboard.
    EXPECT_EQ(board.cString, "dehors \xC2\xAB ici \xC2\xBB");

    // No enabling runs between this put and the command, so the Paste command itself must read the
    // new text.
    clipboard::put(clipboard::Content{std::string("encore"), std::nullopt, false});
    canvas->theEditor = editor;
    EXPECT_TRUE(actionCentral::actionCentralizedMenus("EditPaste"));
    EXPECT_EQ(board.cString, "encore");
}

TEST_F(ShellCommands, CommandNamesAreComparedWithoutRegardToCase) {
    asked.clear();
    // saveTo is unset, so the dialog answer has no path and nothing is written; only the request
    // is checked.
    EXPECT_TRUE(actionCentral::actionCentralizedMenus("fileSaveAs"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, Kind::SaveFile);
    // Untitled-1 because SetUp reset the numbering, with the documents' extension added.
    EXPECT_EQ(asked[0].defaultName, "Untitled-1.stu");
    ASSERT_EQ(asked[0].filters.size(), 1u);
    EXPECT_EQ(asked[0].filters[0].name, "Qib! Study documents");

    saveTo = dir / "named.stu";
    // The document now saves to saveTo; the window title, Window menu and recent list then all use
    // the file's stem "named".
    EXPECT_TRUE(actionCentral::actionCentralizedMenus("FILESAVE"));
    EXPECT_TRUE(fs::exists(*saveTo));
    EXPECT_EQ(windowOf(document)->window().title(), "named");
    EXPECT_EQ(textsOf("WindowMenu"), Texts{"named"});
    EXPECT_EQ(docManagement::recentList, std::vector<fs::path>{*saveTo});

    // The setting is global and the fixture does not reset it, so the test restores it after
    // toggling.
    const bool projector = uiSettings::usedWithAProjector;
    EXPECT_TRUE(actionCentral::actionCentralizedMenus("helpmultimediaprojector"));
    EXPECT_NE(uiSettings::usedWithAProjector, projector);
    EXPECT_EQ(bar->isChecked(item("FormatMenu", "HelpMultimediaProjector")),
              uiSettings::usedWithAProjector);
    uiSettings::usedWithAProjector = projector;

    // Open offers project documents; the chosen file opens.
    asked.clear();
    openFrom = *saveTo;
    // The document was just saved, so the close needs no answer to a question.
    EXPECT_TRUE(windowOf(document)->requestClose());
    EXPECT_TRUE(actionCentral::actionCentralizedMenus("fileOPEN"));
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].kind, Kind::OpenFile);
    ASSERT_EQ(asked[0].filters.size(), 1u);
    EXPECT_EQ(asked[0].filters[0].extensions, ".stu");
    EXPECT_EQ(asked[0].filters[0].name, "Qib! Study documents");
    // The document opened from openFrom replaces the closed one.
    ASSERT_EQ(docManagement::documentList.size(), 1u);
    EXPECT_EQ(docManagement::documentList.front()->theTitle(), "named");

    // An unknown command returns false and opens nothing.
    EXPECT_FALSE(actionCentral::actionCentralizedMenus("FileSaveEverything"));
    EXPECT_EQ(docManagement::documentList.size(), 1u);
    EXPECT_TRUE(actionCentral::actionCentralizedMenus("filenew"));
    EXPECT_EQ(docManagement::documentList.size(), 2u);
}

TEST(ShellWindowPlacement, FitsTheAvailableScreenAndComesBackFromScreensThatAreGone) {
    struct Case {
        const char* what;
        host::ScreenArea screen;
        bPoint position, size;
        bPoint placedAt, placedSize;
    };
    // Both areas are given as left, top, width and height.
    const host::ScreenArea wide{0, 0, 1920, 1080};
    const host::ScreenArea docked{100, 30, 1280, 770};
    // Traced cases: width 2500 on 1920 is cut to 1920 and x moves to 0; x 2600 with width 800
    // comes back to 1120 = 1920 - 800; y 1070 with height 600 goes to 480 = 1080 - 600; a window
    // at 1500 reaching 2300 is left where it is.
    const Case cases[] = {
        {"fits", wide, {10, 60}, {1200, 750}, {10, 60}, {1200, 750}},
        {"too wide", wide, {300, 60}, {2500, 750}, {0, 60}, {1920, 750}},
        {"too high", docked, {140, 200}, {800, 900}, {140, 52}, {800, 748}},
        {"both", docked, {140, 200}, {1600, 900}, {100, 52}, {1280, 748}},
        {"right of the screen", wide, {2600, 100}, {800, 600}, {1120, 100}, {800, 600}},
        {"left of the screen", docked, {-900, 100}, {800, 600}, {100, 100}, {800, 600}},
        {"above the screen", docked, {300, -400}, {800, 600}, {300, 52}, {800, 600}},
        {"below the screen", wide, {300, 1070}, {800, 600}, {300, 480}, {800, 600}},
        {"partly out, within reach", wide, {1500, 500}, {800, 600}, {1500, 500}, {800, 600}},
    };
    for (const auto& c : cases) {
        const auto placed = winFactory::adjustWindowLocDim(c.position, c.size, c.screen);
        EXPECT_EQ(placed.position.x, c.placedAt.x) << c.what;
        EXPECT_EQ(placed.position.y, c.placedAt.y) << c.what;
        EXPECT_EQ(placed.size.x, c.placedSize.x) << c.what;
        EXPECT_EQ(placed.size.y, c.placedSize.y) << c.what;
    }
}

TEST(ShellProgress, PercentageAndDotsOrADotPerStep) {
    startHeadless();
    // The window stays shown, starting with the second argument as its message.
    auto window = winFactory::progressTaskBegins("Opening [essay]", "Reading");
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->message(), "Reading");
    struct Case {
        int step;
        const char* shown;
    };
    // A run of 200 steps: each call to progressRun gives the step reached.
    progress::progressStart("Reading", 200);
    for (const auto& c :
         {Case{50, "Reading 25% ......"}, Case{-10, "Reading 0% ."}, Case{3, "Reading 2% ."},
          Case{999, "Reading 100% ....................."}}) {
        progress::progressRun(c.step);
        EXPECT_EQ(window->message(), c.shown) << c.step;
    }
    // The clamped 999 leaves the value at the total, 200.
    EXPECT_EQ(window->value(), 200);
    // A negative total shows no percentage, only one dot per call, so two calls give two dots.
    progress::progressStart("Writing", -1);
    progress::progressRun(7);
    progress::progressRun(8);
    EXPECT_EQ(window->message(), "Writing ..");
    progress::progressStop();
    EXPECT_EQ(window->message(), "");
    // Nothing is connected any more.
    progress::progressRun(1);
    EXPECT_EQ(window->message(), "");
    // The window is moved back to the factory once the task is over.
    winFactory::progressTaskEnds(std::move(window));
}

}  // namespace
}  // namespace qib::test

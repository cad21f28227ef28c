// Open documents, their windows, recent files, reverting and quitting.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "PictureLibrary.h"
#include "ShellFixture.h"
#include "app/App.h"
#include "app/actionCentral.h"
#include "app/shell.h"
#include "graphics/values/pBitmap.h"
#include "platform/Host.h"
#include "store/ddFile.h"
#include "toolkit/uiBitmapLibrary.h"

namespace qib::test {
namespace {

using docManagement::documentList;
using generalUtils::MU;

// Reads the whole file as text; a missing or unreadable file reads as an empty string.
std::string textOf(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(ShellTest, WindowMenuFollowsTheOpenDocumentsDownToItsPlaceholder) {
    struct Case {
        std::int32_t language;
        const char* none;
        const char* noDocument;
    };
    // Each language has one placeholder before any document exists and another once the last
    // document has closed.
    for (const auto& c : {Case{generalUtils::kEnglish, "(none)", "No Document"},
                          Case{generalUtils::kFrench, "(aucune)", "(aucun document)"}}) {
        SCOPED_TRACE(c.language);
        useLanguage(c.language);
        // Numbering restarts so the titles are Untitled-1 and Untitled-2 in each round.
        docManagement::nextNumber = 0;
        EXPECT_EQ(textsOf("WindowMenu"), Texts{c.none});

        auto first = docManagement::docGetNew(vakDocument::kProject);
        auto second = docManagement::docGetNew(vakDocument::kProject);
        // MU gives the message in the current language, here the prefix of untitled titles.
        const auto untitled = MU("Untitled-");
        EXPECT_EQ(first->theTitle(), untitled + "1");
        EXPECT_EQ(second->theTitle(), untitled + "2");
        EXPECT_EQ(windowOf(second)->window().title(), untitled + "2");
        EXPECT_EQ(textsOf("WindowMenu"), (Texts{untitled + "1", untitled + "2"}));

        // The front window's item is the one disabled; choosing another brings it forward.
        actionCentral::enableAllMenuItems();
        auto items = itemsOf("WindowMenu");
        EXPECT_TRUE(bar->isEnabled(items[0]));
        // items[1] belongs to the second document, whose window is in front after it was made.
        EXPECT_FALSE(bar->isEnabled(items[1]));
        // Choosing the first item brings that document's window forward.
        EXPECT_TRUE(menuManagement::itemChosen(items[0]));
        EXPECT_EQ(winFactory::frontDocWindow(), windowOf(first));

        // Closing a window lets its document go.
        const std::weak_ptr<vakDocument> firstGone = first, secondGone = second;
        // The test's own pointers are dropped so only the windows keep the documents; expiry then
        // shows a close released one.
        first.reset();
        second.reset();
        // Menu commands are matched whatever their case: this closes the front window, which is
        // the first document's since it was brought forward.
        EXPECT_TRUE(actionCentral::actionCentralizedMenus("fileclose"));
        EXPECT_TRUE(firstGone.expired());
        EXPECT_FALSE(secondGone.expired());
        EXPECT_TRUE(actionCentral::actionCentralizedMenus("FILECLOSE"));
        EXPECT_TRUE(secondGone.expired());
        EXPECT_TRUE(documentList.empty());
        EXPECT_FALSE(winFactory::frontDocWindow());
        // After the last close the menu shows a different placeholder from the first, and it is
        // disabled.
        ASSERT_EQ(textsOf("WindowMenu"), Texts{c.noDocument});
        EXPECT_FALSE(bar->isEnabled(itemsOf("WindowMenu")[0]));
    }
}

TEST_F(ShellTest, ClosingAModifiedDocumentAsksWhetherToSave) {
    struct Case {
        int button;  // Save, Cancel, Close
        bool closes;
        bool written;
    };
    // Save writes the file and closes, Cancel keeps the window, Close discards the changes and
    // closes.
    for (const auto& c : {Case{0, true, true}, Case{1, false, false}, Case{2, true, false}}) {
        SCOPED_TRACE(c.button);
        auto document = docManagement::docGetNew(vakDocument::kProject);
        edit(*document);
        const auto name = document->theTitle();
        // A file for each answer, so the existence check cannot see one written by an earlier
        // case.
        saveTo = dir / ("answer" + std::to_string(c.button) + ".stu");
        // buttons holds answers for the questions in the order they are asked; saveTo answers the
        // save dialog.
        buttons = {c.button};
        asked.clear();
        EXPECT_EQ(windowOf(document)->requestClose(), c.closes);
        // A closed document leaves the list, so its index there turns negative.
        EXPECT_EQ(docManagement::documentListIndexOf(*document) < 0, c.closes);
        EXPECT_EQ(fs::exists(*saveTo), c.written);
        // Saved from the question, the file is as recent as one saved by the command.
        const auto& recent = docManagement::recentList;
        // The list holds the absolute path, once, only when the file was written.
        EXPECT_EQ(std::count(recent.begin(), recent.end(), fs::absolute(*saveTo)), c.written);
        ASSERT_FALSE(asked.empty());
        // The quoted title followed by the message in the current language.
        EXPECT_EQ(asked[0].text, "\"" + name + "\"" + MU("dlgSaveChanged"));
        EXPECT_EQ(asked[0].buttons, (Texts{"Save", "Cancel", "Close"}));
    }
}

TEST_F(ShellTest, SaveAsOntoAFileOpenInAnotherWindowIsRefused) {
    // essay.stu is opened first, so its path belongs to another window when the second document
    // tries to save onto it.
    writeDocumentFile(dir / "essay.stu");
    docManagement::documentOpen(dir / "essay.stu", -1);
    const auto before = textOf(dir / "essay.stu");
    auto other = docManagement::docGetNew(vakDocument::kProject);
    edit(*other);
    saveTo = dir / "essay.stu";
    asked.clear();
    EXPECT_FALSE(other->saveAs());
    ASSERT_EQ(asked.size(), 2u);  // the save dialog, then the alert
    EXPECT_EQ(asked[1].kind, Kind::Stop);
    EXPECT_EQ(asked[1].text, MU("docSaveAsOpen") + "essay" + MU("docSaveAsOpenEnd"));
    // The refused save leaves the open file untouched, and the other document still has no file
    // and is still changed.
    EXPECT_EQ(textOf(dir / "essay.stu"), before);
    EXPECT_FALSE(other->file().vf);
    EXPECT_TRUE(other->changed());

    // Its own file is no other window's: saving onto it again is a plain save.
    auto essay = docManagement::documentIsRegistered(dir / "essay.stu");
    edit(*essay);
    asked.clear();
    // Its own file is no other window's: no alert follows the save dialog.
    EXPECT_TRUE(essay->saveAs());
    EXPECT_EQ(asked.size(), 1u);  // the save dialog alone
}

TEST_F(ShellTest, AFailedSaveKeepsTheWindowOpenAndStopsTheQuit) {
    fs::create_directory(dir / "folder");
    const auto file = dir / "folder" / "essay.stu";
    writeDocumentFile(file);
    docManagement::documentOpen(file, -1);
    ASSERT_EQ(documentList.size(), 1u);
    const auto document = documentList.front();
    edit(*document);
    // The folder turns into a plain file: the document can no longer be written.
    fs::remove_all(dir / "folder");
    std::ofstream(dir / "folder") << "x";

    // While the document is being written it takes no command.
    bool commandTaken = true, saveEnabled = true;
    // Called for each request; at a Stop alert the save is under way, and the save command tried
    // here must be refused and shown disabled.
    onAsked = [&](const Request& r) {
        if (r.kind != Kind::Stop) return;
        commandTaken = actionCentral::actionCentralizedMenus("FileSave");
        actionCentral::enableAllMenuItems();
        saveEnabled = enabled("FileMenu", "FileSave");
    };
    buttons = {0};
    asked.clear();
    // Save is answered and fails, so the window stays open.
    EXPECT_FALSE(windowOf(document)->requestClose());
    EXPECT_FALSE(commandTaken);
    EXPECT_FALSE(saveEnabled);
    buttons = {0};
    // At quit the question comes again, Save fails again and the quit is cancelled: two questions
    // and two Stop alerts in all, from the close and from the quit.
    EXPECT_TRUE(docManagement::cancelQuit());
    ASSERT_EQ(asked.size(), 4u);
    for (std::size_t i : {0u, 2u}) EXPECT_EQ(asked[i].kind, Kind::Question);
    for (std::size_t i : {1u, 3u}) {
        EXPECT_EQ(asked[i].kind, Kind::Stop);
        // Both failures report the same error code.
        EXPECT_NE(asked[i].text.find("QBET001"), std::string::npos) << asked[i].text;
    }
    EXPECT_TRUE(document->changed());
    EXPECT_EQ(documentList.size(), 1u);

    // Closing without saving lets the quit go on.
    buttons = {2};
    // Close without saving lets the quit go on and drops the changed flag.
    EXPECT_FALSE(docManagement::cancelQuit());
    EXPECT_FALSE(document->changed());
}

TEST_F(ShellTest, TheFrenchQuitFirstShowsTheDocumentsWithUnsavedChanges) {
    // Only in French does FileQuit bring the changed document forward; in English the last one
    // made stays in front.
    for (const auto language : {generalUtils::kEnglish, generalUtils::kFrench}) {
        useLanguage(language);
        auto modified = docManagement::docGetNew(vakDocument::kProject);
        auto other = docManagement::docGetNew(vakDocument::kProject);
        edit(*modified);
        EXPECT_TRUE(actionCentral::actionCentralizedMenus("FileQuit"));
        const auto front = language == generalUtils::kFrench ? modified : other;
        EXPECT_EQ(winFactory::frontDocWindow(), windowOf(front)) << language;
        // The changed flag is dropped so closing asks nothing before the next language round.
        modified->changed(false);
        for (const auto& window : winFactory::documentWindows()) window->requestClose();
    }
}

TEST_F(ShellTest, OpeningAnOpenFileOffersToRevertToItAfterAskingAboutChanges) {
    fs::create_directory(dir / "sub");
    const auto file = dir / "essay.stu";
    writeDocumentFile(file);
    docManagement::documentOpen(file, -1);
    ASSERT_EQ(documentList.size(), 1u);
    const std::weak_ptr<vakDocument> first = documentList.front();
    edit(*documentList.front());
    // The same file reached through sub/.., which is why sub is made: it still counts as the open
    // document.
    const auto sameFile = dir / "sub" / ".." / "essay.stu";

    // Revert question: Cancel. Then Revert but Cancel the save question.
    for (const auto& answers : {std::deque<int>{1}, std::deque<int>{0, 1}}) {
        buttons = answers;
        asked.clear();
        docManagement::documentOpen(sameFile, -1);
        ASSERT_EQ(asked.size(), answers.size());
        EXPECT_EQ(asked[0].text,
                  "\"essay.stu\" is already open. Do you wish to open previous version?");
        EXPECT_EQ(asked[0].buttons, (Texts{"Revert", "Cancel"}));
        ASSERT_EQ(documentList.size(), 1u);
        EXPECT_EQ(documentList.front(), first.lock());
    }

    // Revert, closing without saving: the file is read again.
    buttons = {0, 2};
    asked.clear();
    docManagement::documentOpen(sameFile, -1);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(first.expired());
    ASSERT_EQ(documentList.size(), 1u);
    EXPECT_EQ(documentList.front()->theTitle(), "essay");
    // Read again from disk, the document has no NOTE string and is unchanged.
    EXPECT_FALSE(documentList.front()->rootStuff().at("NOTE").as<pPlainString>());
    EXPECT_FALSE(documentList.front()->changed());
}

TEST_F(ShellTest, UnreadableFilesAreReportedOnceAndNothingOpens) {
    std::ofstream(dir / "junk.stu") << "not a document at all";
    fs::create_directory(dir / "folder.stu");
    struct Case {
        const char* name;
        Kind kind;
        std::string text;
    };
    // A missing file and a folder are both Stop alerts naming an error code; a file that is not a
    // document is a question; none opens or enters the recent list.
    for (const auto& c :
         {Case{"gone.stu", Kind::Stop, "QBET-101"}, Case{"folder.stu", Kind::Stop, "QBET-101"},
          Case{"junk.stu", Kind::Question, "\"junk.stu\" is not a QIB document (?)"}}) {
        SCOPED_TRACE(c.name);
        asked.clear();
        docManagement::documentOpen(dir / c.name, -1);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].kind, c.kind);
        EXPECT_NE(asked[0].text.find(c.text), std::string::npos) << asked[0].text;
        EXPECT_TRUE(documentList.empty());
        EXPECT_TRUE(docManagement::recentList.empty());
    }
}

TEST_F(ShellTest, RecentFilesKeepTheLastTenAndMissingOnesAreMarked) {
    std::vector<fs::path> files;
    // Eleven files are registered, one more than the list saves.
    for (int i = 1; i <= 11; ++i) {
        files.push_back(dir / ("f" + std::to_string(i) + ".stu"));
        std::ofstream(files.back()) << "x";
        docManagement::docRecentRegister(files.back());
    }
    // A path already listed neither repeats nor moves.
    docManagement::docRecentRegister(files[0]);  // listed already
    EXPECT_EQ(docManagement::recentList, files);
    // In memory the list and its menu keep all eleven.
    EXPECT_EQ(itemsOf("FileOpenRecent").size(), 11u);

    // Only the last ten are written, joined by "|", so f1 is dropped: f2 ... f11.
    docManagement::docRecentSave();
    const std::vector<fs::path> lastTen(files.begin() + 1, files.end());
    std::string expected;
    for (const auto& file : lastTen) expected += (expected.empty() ? "" : "|") + file.string();
    EXPECT_EQ(textOf(dir / "recents.txt"), expected);

    docManagement::recentList.clear();
    docManagement::docRecentInit();
    // Reading back gives the same ten in the same order.
    EXPECT_EQ(docManagement::recentList, lastTen);
    // f5 is deleted, so its item is marked " (?)"; the oldest file is the menu's first item.
    fs::remove(files[4]);
    actionCentral::enableAllMenuItems();
    const auto items = itemsOf("FileOpenRecent");
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(bar->text(items[0]), "f2.stu");
    EXPECT_EQ(bar->text(items[3]), "f5.stu (?)");

    asked.clear();
    // Choosing the missing file shows a not-found alert with its full path as the explanation and
    // opens nothing.
    EXPECT_TRUE(menuManagement::itemChosen(items[3]));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "\"f5.stu\" not found. (May have been moved, renamed or deleted)");
    EXPECT_EQ(asked[0].explanation, files[4].string());
    EXPECT_EQ(asked[0].buttons, Texts{" OK "});
    EXPECT_TRUE(documentList.empty());

    // Without a preferences folder the list is neither written nor read.
    preferences.reset();
    fs::remove(dir / "recents.txt");
    docManagement::docRecentSave();
    EXPECT_FALSE(fs::exists(dir / "recents.txt"));
    docManagement::docRecentInit();
    // Without a preferences folder the list in memory is left as it was.
    EXPECT_EQ(docManagement::recentList, lastTen);
}

TEST_F(ShellTest, DocumentsComeFromTheFactoryByTypeAndTheLastPlannerIsTracked) {
    Texts made;
    // The factory records each call with its number and type before making the document.
    docManagement::setDocumentFactory(
        {[&](std::int32_t number, std::int32_t type) {
             made.push_back("new " + std::to_string(number) + " " + std::to_string(type));
             return vakDocument::createNew(number, type);
         },
         [&](const files::Path& file, std::int32_t type) {
             made.push_back("open " + file.filename().string() + " " + std::to_string(type));
             return vakDocument::open(file, type);
         }});
    auto planner = docManagement::docGetNew(vakDocument::kPlanner);
    EXPECT_EQ(planner->type(), vakDocument::kPlanner);
    saveTo = dir / "plan.agda";
    EXPECT_TRUE(actionCentral::actionCentralizedMenus("FileSaveas"));
    // Saving the Planner records its file as the last Planner.
    EXPECT_EQ(docManagement::trackAgendaLoad(), saveTo);
    writeDocumentFile(dir / "essay.stu");

    ASSERT_TRUE(windowOf(planner)->requestClose());
    docManagement::documentOpen(dir / "plan.agda", -1);
    docManagement::documentOpen(dir / "essay.stu", -1);
    // The second "new" comes from writeDocumentFile, which also makes its document through the
    // factory; files are then opened with the type they hold, though documentOpen was given -1.
    EXPECT_EQ(made, (Texts{"new 1 1", "new 2 0", "open plan.agda 1", "open essay.stu 0"}));

    // The last Planner must still exist and be a Planner.
    docManagement::trackAgendaSave(dir / "essay.stu");
    EXPECT_FALSE(docManagement::trackAgendaLoad());
    docManagement::trackAgendaSave(dir / "gone.agda");
    EXPECT_FALSE(docManagement::trackAgendaLoad());
}

TEST_F(ShellTest, ARunStartsWithAnEmptyDocumentAndUnsavedChangesMayStopTheQuit) {
    // The picture library is written into dir and the hooks cleared, so the App starts from this
    // test's state alone.
    test::writePictureLibrary(dir.path());
    uiBitmapLibrary::resetForTests();
    initCentral::clearHooksForTests();
    writeDocumentFile(dir / "handed.stu");
    {
        // Scoped so the App is destroyed before the hooks are cleared again.
        App app(dir.path());
        shell::install(app);
        app.onOpen();
        app.onNewDocument();
        ASSERT_EQ(documentList.size(), 1u);
        EXPECT_TRUE(windowOf(documentList.front())->window().isVisible());
        // A document was made, so no start window is shown.
        EXPECT_FALSE(app.startWindowShown());
        Texts menus;
        for (const auto menu : app.menuBar()->children(MenuBar::kBar))
            menus.push_back(app.menuBar()->name(menu));
        EXPECT_EQ(menus, (Texts{"FileMenu", "EditMenu", "FormatMenu", "WindowMenu", "HelpMenu"}));

        // A file handed over by the desktop opens next to it.
        app.onOpenDocument(dir / "handed.stu");
        ASSERT_EQ(documentList.size(), 2u);
        EXPECT_EQ(documentList.back()->theTitle(), "handed");

        edit(*documentList.front());
        buttons = {1};  // Cancel
        // true means the quit was cancelled: the app keeps running and is not quitting.
        EXPECT_TRUE(app.onCancelClose());
        EXPECT_FALSE(docManagement::duringApplicationQuitting);
        EXPECT_TRUE(app.appBeacon()->isRunning());
        buttons = {2};  // Close without saving
        // Close without saving lets the quit go on, which sets the quitting flag; onQuitAbandoned
        // then takes it back so the test can go on.
        EXPECT_FALSE(app.onCancelClose());
        EXPECT_TRUE(docManagement::duringApplicationQuitting);
        app.onQuitAbandoned();

        // With no document left, the start window stands in again.
        for (const auto& window : winFactory::documentWindows()) window->requestClose();
        EXPECT_TRUE(documentList.empty());
        EXPECT_TRUE(app.startWindowShown());
    }
    initCentral::clearHooksForTests();
    // Cleared so later tests do not meet this App's hooks or document requests.
    initCentral::setDocumentRequests({});
}

TEST_F(ShellTest, AnyFileIsChosenFromTheGivenFolderElseThePathsElseTheDesktop) {
    fs::create_directories(dir / "linked");
    const auto file = dir / "linked" / "notes.txt";
    std::ofstream(file) << "x";
    struct Case {
        const char* name;
        std::optional<files::Path> folder;
        std::string path;
        files::Path start;
    };
    // A folder is used as given, a file stands for its folder, a path names its folder, nothing
    // given means the desktop, and a name that is gone falls back to its parent.
    const Case cases[] = {
        {"a folder", dir / "linked", "", dir / "linked"},
        {"a file as the folder", file, "", dir / "linked"},
        {"the path's folder", std::nullopt, file.string(), dir / "linked"},
        {"nothing given", std::nullopt, "", host::desktopFolder()},
        {"a name that is gone: its folder", dir / "gone", "", (dir / "gone").parent_path()},
    };
    for (const auto& c : cases) {
        asked.clear();
        // openFrom is what the open dialog answers.
        openFrom = file;
        EXPECT_EQ(docManagement::selectAnyFile(c.folder, c.path, {{"Text", "txt"}}), file)
            << c.name;
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].kind, Kind::OpenFile);
        EXPECT_EQ(asked[0].text, "Choose any file to link to");
        EXPECT_EQ(asked[0].startFolder, c.start) << c.name;
        ASSERT_EQ(asked[0].filters.size(), 1u);
    }
    openFrom.reset();
    // With no answer from the dialog, selectAnyFile returns nothing.
    EXPECT_FALSE(docManagement::selectAnyFile(std::nullopt, "", {}));
}

}  // namespace
}  // namespace qib::test

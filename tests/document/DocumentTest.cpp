// Documents and their files, with every dialog answered by the responder.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "TempDir.h"
#include "app/InitCentral.h"
#include "app/Messages.h"
#include "document/vakDocument.h"
#include "platform/Dialogs.h"
#include "text/ValueClasses.h"
#include "toolkit/uiCanvas.h"

namespace qib::test {
namespace {

namespace fs = std::filesystem;
using dialogs::Kind;
using dialogs::Request;

// Inherits undoContext's constructors unchanged, so the window test can build an undo step and
// push it through undos::doAdd on the document's canvas.
class Step : public undoContext {
  public:
    using undoContext::undoContext;
};

// Stands in for the document's window: it records each modified mark and the last name it was
// shown, and reports a fixed place and an 800 by 600 size with no canvas.
class FakeWindow : public vakDocWindowLink {
  public:
    // Every call appends, so marks.back() is the current state; the window test expects {true}
    // after one undo step and false after the save.
    std::vector<bool> marks;
    std::string name;
    // Returned by position() and stored at save; the window test expects the reopened document
    // placed at (33, 44) instead of the (14, 72) a new document gets.
    bPoint where{33, 44};
    void showModifiedMark(bool modified) override { marks.push_back(modified); }
    void showName(const std::string& newName) override { name = newName; }
    bPoint position() const override { return where; }
    bPoint dimension() const override { return {800, 600}; }
    std::shared_ptr<uiCanvas> canvas() const override { return nullptr; }
};

// Gives an empty string both for a missing file and for an empty one, so callers that compare
// bytes first assert that the earlier read was not empty.
std::string bytesOf(const fs::path& file) {
    auto bytes = files::readAll(file);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string{};
}

// Every record of the root object: property name -> dump of its value.
std::map<std::string, std::string> rootRecords(vakDocument& document) {
    // Keyed by property name, so a later record with the same name replaces an earlier one; a
    // value that is no object dumps as "", and only its presence is compared.
    std::map<std::string, std::string> records;
    auto& depot = *document.theDepot();
    // Finds the root object by its fixed name in the document's depot; its no is what
    // forEachRecordOf walks.
    const auto root = depot.asIDsystem(Value(std::string(vakDocument::kRootName)));
    depot.forEachRecordOf(root->no, [&](std::int32_t index) {
        const auto value = depot.getV(index);
        records[depot.getP(index)->name()] =
            value.isObject() ? value.object()->serializeDUMP() : "";
    });
    return records;
}

class DocumentTest : public ::testing::Test {
  protected:
    // English messages and version 1.0.0 are set before any document exists, so a saved document's
    // APP_VERSION record reads "1.0.0".
    void SetUp() override {
        registerValueClasses();
        generalUtils::fillCoreMessages();
        generalUtils::theApplicationLanguage = generalUtils::kEnglish;
        initCentral::computeVersion(1, 0, 0, "QBST 1.0.0 f1");
        // Each request is kept in asked, then onAsked may act on the document while the dialog is
        // open. A SaveFile request gets button -1 and the saveTo path; any other takes the front
        // of buttons, or its cancel button when none is queued, and only a Question pops the
        // queue. So with buttons = {0}, the save question takes 0 and the Stop alert that follows
        // gets its cancel button.
        dialogs::setDialogResponder([this](const Request& r) {
            asked.push_back(r);
            if (onAsked) onAsked(r);
            if (r.kind == Kind::SaveFile) return dialogs::Answer{-1, saveTo};
            int button = buttons.empty() ? r.cancelButton : buttons.front();
            if (!buttons.empty() && r.kind == Kind::Question) buttons.pop_front();
            return dialogs::Answer{button, {}};
        });
    }
    // Undoes what a test may have changed, so a raised version or a fake window maker cannot reach
    // the next test.
    void TearDown() override {
        dialogs::setDialogResponder({});
        setWindowMaker({});
        initCentral::computeVersion(1, 0, 0, "QBST 1.0.0 f1");
    }

    // A new document saved as the file.
    std::shared_ptr<vakDocument> savedDocument(const fs::path& file) {
        // Number 1 titles it "Untitled-1"; the SaveFile request answered with the file is cleared
        // from asked, so tests count only their own dialogs.
        auto document = vakDocument::createNew(1);
        saveTo = file;
        EXPECT_TRUE(document->saveAs());
        asked.clear();
        return document;
    }
    // A change plus the changed flag makes the next save write; an unchanged document's save
    // writes nothing.
    void edit(vakDocument& document) {
        document.rootStuff().setAt("NOTE", Value(std::make_shared<pPlainString>("edited")));
        document.changed(true);
    }

    testing::TempDir dir;
    std::vector<Request> asked;
    std::deque<int> buttons;
    std::optional<fs::path> saveTo;
    std::function<void(const Request&)> onAsked;
};

TEST_F(DocumentTest, NewSavedAndReopenedKeepsItsRootRecords) {
    auto document = vakDocument::createNew(1);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->theTitle(), "Untitled-1");
    EXPECT_FALSE(document->changed());
    EXPECT_FALSE(document->file().vf);

    saveTo = dir / "essay.stu";
    std::vector<std::string> shown;
    setProgressDisplay([&](const std::string& title, const std::string& message) {
        shown.push_back(title + " " + message);
        // The handle holds a null pointer with a deleter that logs "closed", so the log shows the
        // display being released after its title and message were shown.
        return std::shared_ptr<void>(nullptr, [&](void*) { shown.push_back("closed"); });
    });
    ASSERT_TRUE(document->save());  // untitled: asks for a file
    setProgressDisplay({});
    EXPECT_EQ(shown, (std::vector<std::string>{"Saving [essay] Writing", "closed"}));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, Kind::SaveFile);
    EXPECT_EQ(asked[0].defaultName, "Untitled-1.stu");
    EXPECT_EQ(document->theTitle(), "essay");
    EXPECT_EQ(document->file().vf, *saveTo);

    const auto written = rootRecords(*document);
    for (const char* name : {"APP_VERSION", "PERM_DATA", "DOC_AUTHOR", "DOC_TITLE",
                             "DOC_PRINTUSERSETTINGS", "WINLOC", "WINDIM"})
        EXPECT_TRUE(written.contains(name)) << name;
    EXPECT_EQ(written.at("APP_VERSION"), "1.0.0");
    EXPECT_EQ(written.at("DOC_TITLE"), "essay");

    // The reopened document must hold the same root records with identical dumps.
    auto reopened = vakDocument::open(*saveTo);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(rootRecords(*reopened), written);
    EXPECT_EQ(reopened->theTitle(), "essay");
    EXPECT_EQ(reopened->documentLanguage(), generalUtils::kEnglish);
    EXPECT_FALSE(reopened->changed());

    // Nothing to save: nothing is written.
    fs::remove(*saveTo);
    // The file is gone but the document is unchanged, so save succeeds without writing anything.
    EXPECT_TRUE(reopened->save());
    EXPECT_FALSE(fs::exists(*saveTo));
}

TEST_F(DocumentTest, FailedSaveKeepsTheDocumentModifiedAndTheOldFileIntact) {
    fs::create_directory(dir / "real");
    // The document's path runs through the link; repointing the link at a regular file later makes
    // that path unwritable while real/essay.stu keeps the old bytes.
    fs::create_directory_symlink(dir / "real", dir / "place");
    auto document = savedDocument(dir / "place" / "essay.stu");
    const auto before = bytesOf(dir / "real" / "essay.stu");
    ASSERT_FALSE(before.empty());

    // The folder turns into a regular file: the document's file can no longer be written.
    std::ofstream(dir / "plain") << "x";
    fs::remove(dir / "place");
    fs::create_symlink(dir / "plain", dir / "place");
    edit(*document);

    // The alert comes while the document is being written: commands are refused then.
    bool busySeen = false, saveRefused = false, closeRefused = false;
    // Runs only for the Stop alert, while the save is still in progress: the document must report
    // busy, refuse a second save and keep itself open.
    onAsked = [&](const Request& r) {
        if (r.kind != Kind::Stop) return;
        busySeen = document->busy();
        saveRefused = !document->save();
        closeRefused = document->winCancelClose();
    };
    EXPECT_FALSE(document->save());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, Kind::Stop);
    EXPECT_EQ(asked[0].text,
              "Impossible to write file [essay.stu]\nPossibly caused by access restrictions or "
              "because the file is owned by another user. (QBET001)\nPlease try saving it under "
              "another name or location...");
    EXPECT_TRUE(busySeen && saveRefused && closeRefused);
    EXPECT_FALSE(document->busy());
    EXPECT_TRUE(document->changed());
    EXPECT_EQ(bytesOf(dir / "real" / "essay.stu"), before);

    // A close that chose Save is cancelled when the save fails.
    onAsked = {};
    asked.clear();
    // Save answers the modified question; the save fails with a second, Stop request, and
    // winCancelClose returns true because the window stays open.
    buttons = {0};
    EXPECT_TRUE(document->winCancelClose());
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].kind, Kind::Stop);
    EXPECT_TRUE(document->changed());
}

TEST_F(DocumentTest, SaveAsToABadPlaceKeepsTheOldFile) {
    auto document = savedDocument(dir / "essay.stu");
    const auto before = bytesOf(dir / "essay.stu");
    std::ofstream(dir / "plain") << "x";
    edit(*document);

    // The parent of this path is a regular file; this failure is reported as QBET002, where
    // failing to write the document's own file gave QBET001.
    saveTo = dir / "plain" / "copy.stu";
    EXPECT_FALSE(document->saveAs());
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[1].text.find("Impossible to write file [copy.stu]"), std::string::npos);
    EXPECT_NE(asked[1].text.find("(QBET002)"), std::string::npos);
    EXPECT_EQ(document->file().vf, dir / "essay.stu");
    EXPECT_EQ(document->theTitle(), "essay");
    EXPECT_TRUE(document->changed());
    EXPECT_EQ(bytesOf(dir / "essay.stu"), before);

    // A folder is no file to save into.
    asked.clear();
    // The answer is the folder itself, which gives the general saving message instead of the write
    // error.
    saveTo = dir.path();
    EXPECT_FALSE(document->saveAs());
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].text, "Problem while saving. Try another name or destination folder...");

    // Save As writes even without changes, and then the document takes the new file.
    document->changed(false);
    saveTo = dir / "copy.stu";
    EXPECT_TRUE(document->saveAs());
    EXPECT_TRUE(fs::exists(dir / "copy.stu"));
    EXPECT_EQ(document->theTitle(), "copy");
}

TEST_F(DocumentTest, ForeignDamagedAndMissingFilesAreRefused) {
    savedDocument(dir / "good.stu");
    const auto good = bytesOf(dir / "good.stu");
    struct Case {
        const char* name;
        std::string bytes;
        Kind kind;
        std::vector<std::string> texts;
    };
    // Bytes of another format bring a Question naming the file with "(?)"; the first half of a
    // good file brings a read error that tells where the damage starts.
    const Case cases[] = {
        {"foreign.stu",
         "GIF89a and so on",
         Kind::Question,
         {"\"foreign.stu\" is not a QIB document (?)"}},
        {"truncated.stu",
         good.substr(0, good.size() / 2),
         Kind::Stop,
         {"Impossible to read file [truncated.stu]", "(QBET-101)",
          "The file is damaged from byte"}},
    };
    for (const auto& c : cases) {
        std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
        asked.clear();
        EXPECT_FALSE(vakDocument::open(dir / c.name)) << c.name;
        ASSERT_EQ(asked.size(), 1u) << c.name;
        EXPECT_EQ(asked[0].kind, c.kind) << c.name;
        for (const auto& text : c.texts)
            EXPECT_NE(asked[0].text.find(text), std::string::npos) << c.name << ": " << text;
    }
    asked.clear();
    // A file that does not exist fails to open with no dialog at all.
    EXPECT_FALSE(vakDocument::open(dir / "missing.stu"));
    EXPECT_TRUE(asked.empty());
}

TEST_F(DocumentTest, VersionCheckWarnsAsksOrRefuses) {
    struct Case {
        const char* version;  // "" : the file has no version record
        int answer;
        bool opens;
        bool asTemplate;
        std::string question;
    };
    // Opened by version 2.3.9: answer -1 marks a case with no question expected, 0 is Continue and
    // 1 is Cancel. Continuing opens a template copy titled "(?)v" with no file; cancelling refuses
    // the document. A file with no version record is asked about as 1.0.0.
    const Case cases[] = {
        {"2.3.5", -1, true, false, ""},
        {"0.9.0", -1, true, false, ""},
        {"2.2.0", 0, true, true, "This document was ceated by a older version. (2.2.0)"},
        {"", 0, true, true, "This document was ceated by a older version. (1.0.0)"},
        {"3.0.0", 0, true, true, "This document was ceated by a newer version! (3.0.0)"},
        {"3.0.0", 1, false, false, "This document was ceated by a newer version! (3.0.0)"},
    };
    for (const auto& c : cases) {
        const auto file = dir / "v.stu";
        {
            auto document = savedDocument(file);
            // The version record is rewritten or removed in memory, then edit and save put that
            // change into the file.
            if (*c.version)
                document->rootStuff().at("APP_VERSION").as<pPlainString>()->text = c.version;
            else
                document->rootStuff().remove("APP_VERSION");
            edit(*document);
            ASSERT_TRUE(document->save());
        }
        const auto before = bytesOf(file);
        // The raised version holds only for the open and is restored right after, so the next
        // case's savedDocument writes 1.0.0 again.
        initCentral::computeVersion(2, 3, 9, "QBST 2.3.9 f1");
        asked.clear();
        buttons = {c.answer};
        auto opened = vakDocument::open(file);
        initCentral::computeVersion(1, 0, 0, "QBST 1.0.0 f1");

        SCOPED_TRACE(std::string(c.version) + " answered " + std::to_string(c.answer));
        EXPECT_EQ(asked.empty() ? "" : asked[0].text, c.question);
        // Opening never rewrites the file, even though the opened document's APP_VERSION becomes
        // 2.3.9 in memory.
        EXPECT_EQ(bytesOf(file), before);
        ASSERT_EQ(bool(opened), c.opens);
        if (!opened) continue;
        EXPECT_EQ(opened->isTemplateCopy(), c.asTemplate);
        EXPECT_EQ(opened->theTitle(), c.asTemplate ? "(?)v" : "v");
        EXPECT_EQ(bool(opened->file().vf), !c.asTemplate);
        EXPECT_EQ(opened->rootStuff().at("APP_VERSION").as<pPlainString>()->text, "2.3.9");
    }

    // The question's buttons speak the pupil's language too (the file is of 3.0.0 now).
    for (const auto& [language, expected] :
         {std::pair{generalUtils::kEnglish, std::vector<std::string>{"Continue", "Cancel"}},
          std::pair{generalUtils::kFrench, std::vector<std::string>{"Continuer", "Annuler"}}}) {
        // Button 1 cancels, so the open fails each time; only the button labels of the question
        // are checked.
        generalUtils::theApplicationLanguage = language;
        initCentral::computeVersion(2, 3, 9, "QBST 2.3.9 f1");
        asked.clear();
        buttons = {1};
        EXPECT_FALSE(vakDocument::open(dir / "v.stu"));
        initCentral::computeVersion(1, 0, 0, "QBST 1.0.0 f1");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].buttons, expected);
    }
    generalUtils::theApplicationLanguage = generalUtils::kEnglish;
}

TEST_F(DocumentTest, SaveQuestionDecidesTheClose) {
    struct Case {
        int button;
        bool staysOpen;
        bool written;
    };
    // Save (0) closes after writing, Close (2) closes without writing, and Cancel (1) keeps the
    // document open and still modified; winCancelClose returns true when the window stays open.
    const Case cases[] = {{0, false, true}, {2, false, false}, {1, true, false}};
    for (const auto& c : cases) {
        auto document = savedDocument(dir / "essay.stu");
        EXPECT_FALSE(document->winCancelClose());  // unchanged: no question
        EXPECT_TRUE(asked.empty());
        edit(*document);
        // The saved file is removed so that its presence afterwards shows whether this close wrote
        // it.
        fs::remove(dir / "essay.stu");
        buttons = {c.button};
        EXPECT_EQ(document->winCancelClose(), c.staysOpen) << c.button;
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked[0].text, "\"essay\" has been modified. Do you want to save?");
        EXPECT_EQ(asked[0].buttons, (std::vector<std::string>{"Save", "Cancel", "Close"}));
        EXPECT_EQ(fs::exists(dir / "essay.stu"), c.written) << c.button;
        EXPECT_EQ(document->changed(), c.staysOpen) << c.button;
    }
}

TEST_F(DocumentTest, WindowSeamUndoAndClosingFreeTheDocument) {
    auto window = std::make_shared<FakeWindow>();
    std::vector<bPoint> placed;
    // The second callable records the name and place each new window gets and hands back the
    // single fake window.
    setWindowMaker({[] { return 1; },
                    [&](vakDocument&, const std::string& name, const bPoint& at, const bPoint&) {
                        window->name = name;
                        placed.push_back(at);
                        return window;
                    }});
    auto document = vakDocument::createNew(3);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0], bPoint(14, 72));
    EXPECT_EQ(window->name, "Untitled-3");

    const auto canvas = uiCanvas::create();
    // The canvas's owner lets undos find the document from the event's stage; the added step marks
    // the document changed, and its stack holds up to kDocumentMax steps.
    canvas->owner = document;
    uiEvent e;
    e.stage = canvas;
    EXPECT_TRUE(undos::doAdd(e, std::make_shared<Step>(std::weak_ptr<undoABLE>{}, "undoTyp")));
    EXPECT_TRUE(document->changed());
    EXPECT_EQ(window->marks, std::vector<bool>{true});
    EXPECT_EQ(undos::getUndoStack(e)->maxSize(), undoStack::kDocumentMax);

    // The window's place is stored at save and wins when the file opens again.
    saveTo = dir / "placed.stu";
    ASSERT_TRUE(document->save());
    EXPECT_EQ(window->name, "placed");
    EXPECT_EQ(window->marks.back(), false);
    // The window's place was stored at save from FakeWindow::position, so the reopened document's
    // window is placed there.
    vakDocument::open(*saveTo);
    EXPECT_EQ(placed.back(), bPoint(33, 44));

    // After windowClosed and dropping the test's own pointer, an expired weak pointer shows
    // nothing else still owns the document.
    std::weak_ptr<vakDocument> gone = document;
    document->windowClosed();
    document.reset();
    EXPECT_TRUE(gone.expired());
}

}  // namespace
}  // namespace qib::test

// Documents of the first builds, one page of notes and no project sections, opened by
// the shell's own factory: from their file and from a recovery copy, typed into, saved.
#include <cstdlib>

#include "ShellFixture.h"
#include "app/actionCentral.h"
#include "app/recovery.h"
#include "app/shell.h"
#include "document/dvlcDocument.h"
#include "document/vakNote.h"
#include "document/vakTools.h"
#include "pages/PageKinds.h"
#include "store/ddFile.h"
#include "toolkit/theTools.h"

namespace qib::test {
namespace {

// Fixtures are only read from the source tree, never written: tests copy them into dir before
// changing anything, so the byte-for-byte comparisons against them stay valid.
const fs::path kFixtures = fs::path(QIB_SOURCE_DIR) / "tests" / "fixtures";
// The first note's text exactly as the fixture stores it, a carriage return between its two
// paragraphs; expectNotesShown compares it byte for byte.
const std::string kAswan =
    "\xC3\x89t\xC3\xA9 \xC3\xA0 Aswan \xE2\x80\x94 \xC2\xAB delta \xC2\xBB\r"
    "Le Nil coule vers le nord.";
// The last object on the fixture's page, so TypingIntoANote clicks into this note and its text
// gains " and 4".
const std::string kHomework = "Homework: read chapter 3";

class BaseDocumentTest : public ShellTest {
  protected:
    // Messages, page kinds, tools and the shell's document factory are set up before any test
    // calls documentOpen, so each open builds its document through that factory.
    void SetUp() override {
        ShellTest::SetUp();
        generalUtils::fillProjectMessages();
        pageKinds::registerPageKinds();
        vakToolUtils::initTheTools();
        docManagement::setDocumentFactory(shell::projectDocuments());
        // The author's name is a mirror of the run's user: the fixture's is empty.
        if (const char* user = std::getenv("USER")) savedUser = user;
        ::setenv("USER", "", 1);
    }
    // USER is restored as it was found, unset again if it was absent, so later tests see the run's
    // real user; the tool registries are emptied before the shell fixture's own teardown.
    void TearDown() override {
        if (savedUser)
            ::setenv("USER", savedUser->c_str(), 1);
        else
            ::unsetenv("USER");
        theTools::clear();
        vakToolUtils::theToolNULL.reset();
        ShellTest::TearDown();
    }

    // The fixture copied to the folder, opened as the pupil opens a file.
    std::shared_ptr<vakDocument> openCopy(const fs::path& file) {
        // The target may sit in a subfolder that does not exist yet, such as read/ in
        // AnUnchangedDocument.
        fs::create_directories(file.parent_path());
        fs::copy_file(kFixtures / "notes.stu", file, fs::copy_options::overwrite_existing);
        docManagement::documentOpen(file, -1);
        // The document is looked up by its path; tests assert on the result, so a failed open
        // shows up there as a null document.
        return docManagement::documentIsRegistered(file);
    }
    // Collects the texts of the page's vakNote objects in page order and skips any other object; a
    // document that is not an mcmtDocument or has no view yields an empty list, so the comparison
    // fails instead of crashing.
    static Texts noteTexts(vakDocument& document) {
        Texts texts;
        auto* base = dynamic_cast<mcmtDocument*>(&document);
        if (!base || !base->view()) return texts;
        for (const auto& object : base->view()->content->objects())
            if (auto note = std::dynamic_pointer_cast<vakNote>(object))
                texts.push_back(note->text());
        return texts;
    }
    // A base document, not a project, showing its page with the notes in the window.
    static void expectNotesShown(const std::shared_ptr<vakDocument>& document, const Texts& texts) {
        ASSERT_TRUE(document);
        // dvlcDocument is the project type, which project.stu and new documents turn out to be.
        EXPECT_FALSE(std::dynamic_pointer_cast<dvlcDocument>(document));
        auto base = std::dynamic_pointer_cast<mcmtDocument>(document);
        ASSERT_TRUE(base);
        // The canvas's world is the view itself: the page is what the window shows.
        EXPECT_EQ(base->theCanvas()->theWorld(), base->view());
        ASSERT_EQ(noteTexts(*document), texts);
    }
    // A click in the note below its text, where the caret goes to the end of the text.
    static void clickBelowTheText(vakDocWindow& window, vakNote& note) {
        // Page coordinates become window pixels through the view context's zoom z and offsets sx,
        // sy. Example: a note at x 100, width 200, with z 2 and sx 10, is clicked at (100 + 100) *
        // 2 + 10 = 410.
        const auto& ctx = *std::dynamic_pointer_cast<vakView>(window.canvas()->theWorld())->ctx;
        const auto bounds = *note.getBounds();
        const MouseEvent click{static_cast<int>((bounds.x() + bounds.w() / 2) * ctx.z + ctx.sx),
                               static_cast<int>((bounds.y() + bounds.h() - 10) * ctx.z + ctx.sy)};
        // The pointer moves to the spot before it presses, as a real one does.
        window.onMouseMove(click);
        window.onMouseDown(click);
        window.onMouseUp(click);
    }
    static void type(vakDocWindow& window, const std::string& text) {
        // Each byte goes out as one key press carrying itself as its text, so only single-byte
        // characters can be typed this way.
        for (const char c : text) window.onKeyDown(KeyEvent{c, std::string(1, c), true});
    }

    // Stays empty when USER was unset at SetUp, so TearDown unsets it instead of setting an empty
    // value.
    std::optional<std::string> savedUser;
};

TEST_F(BaseDocumentTest, FilesOpenAsTheDocumentTheyHoldAndNewOnesAreProjects) {
    auto base = openCopy(dir / "notes.stu");
    expectNotesShown(base, {kAswan, kHomework});
    EXPECT_FALSE(base->changed());
    // The title is the file's name without its extension.
    EXPECT_EQ(windowOf(base)->window().title(), "notes");
    EXPECT_EQ(textsOf("WindowMenu"), Texts{"notes"});
    EXPECT_EQ(docManagement::recentList, std::vector<files::Path>{dir / "notes.stu"});

    docManagement::documentOpen(kFixtures / "project.stu", -1);
    EXPECT_TRUE(std::dynamic_pointer_cast<dvlcDocument>(docManagement::documentList.back()));
    EXPECT_TRUE(std::dynamic_pointer_cast<dvlcDocument>(docManagement::docGetNew(0)));
    // The copied notes, the opened project and the new document.
    EXPECT_EQ(docManagement::documentList.size(), 3u);

    // A name table that cannot be read says nothing of the kind: the file is reported
    // damaged, once, as any document would be.
    const auto bytes = *files::readAll(kFixtures / "notes.stu");
    ASSERT_TRUE(files::writeAtomically(dir / "cut.stu", ByteView(bytes).first(60)).ok);
    // Cleared so the count below covers only this open.
    asked.clear();
    docManagement::documentOpen(dir / "cut.stu", -1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].text.find("QBET-101"), std::string::npos) << asked[0].text;
    // The damaged file adds no document.
    EXPECT_EQ(docManagement::documentList.size(), 3u);
}

TEST_F(BaseDocumentTest, TypingIntoANoteIsUndoneRedoneSavedAndReopened) {
    const auto file = dir / "notes.stu";
    auto document = openCopy(file);
    ASSERT_NO_FATAL_FAILURE(expectNotesShown(document, {kAswan, kHomework}));
    auto window = windowOf(document);
    auto note = std::dynamic_pointer_cast<vakNote>(
        std::dynamic_pointer_cast<mcmtDocument>(document)->view()->content->objects().back());
    ASSERT_TRUE(note);
    // The caret goes to the end of the homework note, so the typed text is appended.
    clickBelowTheText(*window, *note);
    type(*window, " and 4");
    EXPECT_EQ(noteTexts(*document), (Texts{kAswan, kHomework + " and 4"}));
    EXPECT_TRUE(document->changed());
    EXPECT_TRUE(enabled("EditMenu", "EditUndo"));

    // Undo takes the typing back, Redo puts it again and Save clears the changed flag.
    EXPECT_TRUE(actionCentral::actionCentralizedMenus("EditUndo"));
    EXPECT_EQ(noteTexts(*document), (Texts{kAswan, kHomework}));
    EXPECT_TRUE(actionCentral::actionCentralizedMenus("EditRedo"));
    EXPECT_TRUE(actionCentral::actionCentralizedMenus("FileSave"));
    EXPECT_FALSE(document->changed());
    // Saving a base document does not give its file the project's top-index entry.
    EXPECT_EQ(namesSystemIdentity(*files::readAll(file), dvlcDocument::kTopIndexKey), false);

    // The window is closed and the test's pointer dropped before reopening: a document still open
    // would make documentOpen ask about reverting instead of reading the file again.
    ASSERT_TRUE(window->requestClose());
    document.reset();
    docManagement::documentOpen(file, -1);
    expectNotesShown(docManagement::documentIsRegistered(file), {kAswan, kHomework + " and 4"});
}

TEST_F(BaseDocumentTest, AnUnchangedDocumentIsWrittenBackByteForByte) {
    // Opened from read/ and saved into dir: a different folder but the same file name, so the
    // stored title record matches and the bytes can be equal.
    auto document = openCopy(dir / "read" / "notes.stu");
    ASSERT_TRUE(document);
    saveTo = dir / "notes.stu";  // the title record is the file's name
    EXPECT_TRUE(actionCentral::actionCentralizedMenus("FileSaveas"));
    EXPECT_EQ(files::readAll(dir / "notes.stu"), files::readAll(kFixtures / "notes.stu"));
}

TEST_F(BaseDocumentTest, ARecoveryCopyComesBackAsTheBaseDocumentItWas) {
    const auto folder = dir / "recovery";
    fs::create_directories(folder);
    const auto bytes = *files::readAll(kFixtures / "notes.stu");
    // The copy names the original file and title; encodeCopy wraps the fixture's bytes behind this
    // header.
    const recovery::CopyHeader header{dir / "notes.stu", "notes", 0, 0};
    ASSERT_TRUE(files::writeAtomically(folder / "12_34-1.copy",
                                       recovery::encodeCopy(header, ByteView(bytes)))
                    .ok);
    buttons = {0};  // Restore
    // The queued answer Restore is taken, and exactly one copy is brought back.
    ASSERT_EQ(recovery::offerLeftCopies(folder), 1);
    auto restored = docManagement::documentList.front();
    ASSERT_NO_FATAL_FAILURE(expectNotesShown(restored, {kAswan, kHomework}));
    // Its content is not yet in its file, so the restored document counts as changed.
    EXPECT_TRUE(restored->changed());
    EXPECT_TRUE(actionCentral::actionCentralizedMenus("FileSave"));
    // Saving writes to the file named in the header, and the bytes equal the fixture's.
    EXPECT_EQ(files::readAll(dir / "notes.stu"), bytes);
}

}  // namespace
}  // namespace qib::test

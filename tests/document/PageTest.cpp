// Pages of notes through the real document layer: editing, undo, the object clipboard,
// saving and reopening, and what frees a closed document.
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "PageFixture.h"
#include "base/Markers.h"
#include "platform/Files.h"
#include "store/ddDepot.h"
#include "toolkit/bClipboard.h"

namespace qib::test {
namespace {

// Every live record of an identity: property name -> dump of its value.
std::map<std::string, std::string> recordsOf(const vakObject& object) {
    // Keyed by property name, so comparing two of these maps ignores the order in which the depot
    // visits the records.
    std::map<std::string, std::string> records;
    auto depot = object.pID()->dd.lock();
    depot->forEachRecordOf(object.pID()->no, [&](std::int32_t index) {
        const auto value = depot->getV(index);
        // Object values are compared by their serialized dump, all others by their text form.
        records[depot->getP(index)->name()] =
            value.isObject() ? value.object()->serializeDUMP() : value.toString();
    });
    return records;
}

// Each move is an offset from where the drag began, not a step: from (10, 20) the moves (3, 4) and
// (15, 125) end at (25, 145).
void drag(vakView& view, uiEvent& e, const vakObjectPtr& grabbed,
          std::initializer_list<bPoint> moves) {
    view.toolSelectDragBegin(e, grabbed);
    for (const auto& d : moves) view.toolSelectDragDuring(e, d.x, d.y, grabbed);
    view.toolSelectDragEnd(e);
}

// Uses the fixture as it stands; the helpers newDocument, page, eventOf and notesOf come from it.
class PageTest : public PageFixture {};

TEST_F(PageTest, NotesKeepTheirRecordsAndGeometryThroughSaveAndReopen) {
    auto document = newDocument();
    auto& view = page(*document);
    auto e = eventOf(*document);
    EXPECT_EQ(document->theCanvas()->theWorld().get(), &view);

    auto first = std::static_pointer_cast<vakNote>(view.noteCreate(e, 10, 20));
    // The text holds two lines split by a carriage return.
    first->setText(&e, "Photosynthesis\rneeds light");
    auto folded = std::static_pointer_cast<vakNote>(view.noteCreate(e, 300, 40));
    folded->setText(&e, "Chlorophyll is green");
    // Folding the note leaves a shortened extract of its text, checked again after reopening.
    folded->toggle(e);
    EXPECT_EQ(folded->extract, "Chlorophyll is ");
    // Made and removed, so the saved file must not hold it.
    auto gone = view.noteCreate(e, 500, 500);
    view.actionRemove(e, gone);

    view.selectAddAlone(e, first);
    drag(view, e, first, {{3, 4}, {15, 125}});
    EXPECT_EQ(first->loc, bPoint(25, 145));
    // The page now holds the first note, the folded one and the duplicate of the first, in that
    // order.
    ASSERT_TRUE(view.clipDuplicate(e));
    ASSERT_EQ(view.content->count(), 3u);
    EXPECT_TRUE(document->changed());

    saveTo = dir / "biology.stu";
    ASSERT_TRUE(document->save());
    EXPECT_FALSE(document->changed());

    auto reopened = openDocument(*saveTo);
    ASSERT_TRUE(reopened);
    auto& again = page(*reopened);
    // Notes are compared pairwise in content order, so reopening must keep that order too.
    const auto before = notesOf(view), after = notesOf(again);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recordsOf(*after[i]), recordsOf(*before[i]));
        EXPECT_EQ(after[i]->getBounds(), before[i]->getBounds());
        EXPECT_EQ(after[i]->maximized, before[i]->maximized);
        EXPECT_EQ(after[i]->text(), before[i]->text());
    }
    EXPECT_EQ(after[1]->extract, "Chlorophyll is ");
    EXPECT_EQ(again.selection.count(), 1u);  // the duplicate stayed selected
    EXPECT_TRUE(after[2]->selected());
    EXPECT_FALSE(reopened->changed());
}

// A page read from a file holds its stored list until its content changes: the first
// change after opening reaches the file.
TEST_F(PageTest, TheFirstChangeAfterOpeningReachesTheStoredList) {
    auto document = newDocument();
    auto e = eventOf(*document);
    // Three notes at x 10, 200 and 400 are saved into the file.
    for (int x : {10, 200, 400}) page(*document).noteCreate(e, x, 20);
    saveTo = dir / "list.stu";
    ASSERT_TRUE(document->save());

    auto reopened = openDocument(*saveTo);
    ASSERT_TRUE(reopened);
    auto& view = page(*reopened);
    auto again = eventOf(*reopened);
    // Removing the first and adding one at 600 are the first changes to the reopened page; the
    // third opening must see x 200, 400 and 600.
    view.actionRemove(again, notesOf(view).front());
    view.noteCreate(again, 600, 20);
    ASSERT_TRUE(reopened->save());

    auto third = openDocument(*saveTo);
    ASSERT_TRUE(third);
    std::vector<double> lefts;
    for (const auto& note : notesOf(page(*third))) lefts.push_back(note->loc.x);
    EXPECT_EQ(lefts, (std::vector<double>{200, 400, 600}));
}

TEST_F(PageTest, UndoAndRedoReachBackTwentyFiveSteps) {
    auto document = newDocument();
    auto& view = page(*document);
    auto e = eventOf(*document);
    // One creation more than the history holds.
    for (int i = 0; i < 26; ++i) view.noteCreate(e, i * 10, 0);
    auto* history = document->undoMemory();
    // The label of the newest step.
    EXPECT_EQ(history->undoGetText(), "New Note");

    int undone = 0;
    while (history->undo(e)) ++undone;
    EXPECT_EQ(undone, 25);
    EXPECT_EQ(view.content->count(), 1u);  // the oldest step fell out of the history
    EXPECT_FALSE(history->undoPossible());

    int redone = 0;
    while (history->redo(e)) ++redone;
    EXPECT_EQ(redone, 25);
    EXPECT_EQ(view.content->count(), 26u);
    EXPECT_EQ(notesOf(view).back()->loc, bPoint(250, 0));
}

// Two pages, so that undo has to bring the pupil back to the other one.
class TwoPageDocument : public mcmtDocument {
  protected:
    // Does not call mcmtDocument::linkStuffCustom: it registers the note classes itself and then
    // two pages, pageA first.
    void linkStuffCustom() override {
        vakNote::registerNotes();
        auto self = std::static_pointer_cast<mcmtDocument>(shared_from_this());
        viewRegister(vakView::create(self, getMeThisID("PAGE_A")), "pageA");
        viewRegister(vakView::create(self, getMeThisID("PAGE_B")), "pageB");
    }
};

TEST_F(PageTest, UndoOfAMoveReturnsToItsPageZoomAndSelection) {
    auto document = vakDocument::createNew<TwoPageDocument>(1);
    auto e = eventOf(*document);
    auto& first = page(*document);
    auto note = first.noteCreate(e, 0, 0);
    // Level 4 gives a zoom factor of 4/3, checked after undo.
    first.zoomDirectSet(e, 4);
    first.scrollTo(e, 120, -40, false);
    // The note moves to (50, 60), the step that undo will reverse.
    drag(first, e, note, {{50, 60}});

    const auto pageB = document->viewByName("pageB");
    ASSERT_TRUE(document->viewActivate(e, pageB, markers::kNone, nullptr, nullptr));
    // Zoom and selection on the first page are changed after leaving it, so undo must restore them
    // as well as bring the page back.
    first.zoomDirectSet(e, 0);
    first.selectClear(e);

    ASSERT_TRUE(document->undoMemory()->undo(e));
    EXPECT_EQ(document->view().get(), &first);
    EXPECT_EQ(document->theCanvas()->theWorld().get(), &first);
    // Undo restores the zoom factor and the horizontal scroll set before the move.
    EXPECT_DOUBLE_EQ(first.ctx->z, 4.0 / 3.0);
    EXPECT_EQ(first.ctx->sx, 120);
    ASSERT_EQ(first.selection.count(), 1u);
    // The undone move puts the note back at the origin; redo moves it to (50, 60) again.
    EXPECT_EQ(note->loc, bPoint(0, 0));

    ASSERT_TRUE(document->undoMemory()->redo(e));
    EXPECT_EQ(note->loc, bPoint(50, 60));
}

TEST_F(PageTest, PastedObjectsGetIdentitiesAndValuesOfTheirOwn) {
    auto source = newDocument(1), target = newDocument(2);
    auto& from = page(*source);
    auto& to = page(*target);
    auto es = eventOf(*source), et = eventOf(*target);
    auto a = std::static_pointer_cast<vakNote>(from.noteCreate(es, 0, 0));
    a->setText(&es, "first");
    from.noteCreate(es, 100, 50);
    from.selectAll(es);

    bClipboard clipboard;
    ASSERT_TRUE(from.clipCopy(es, clipboard));
    ASSERT_EQ(clipboard.cObj.size(), 2u);
    // In selection order: the newest note was selected when it was made.
    EXPECT_EQ(clipboard.cX, (std::vector<std::int32_t>{-50, -150}));
    ASSERT_TRUE(to.clipPaste(et, clipboard));

    const auto pasted = notesOf(to);
    ASSERT_EQ(pasted.size(), 2u);
    for (const auto& note : pasted) {
        // Each pasted note has an identity in the target document's depot and is left selected.
        EXPECT_TRUE(note->pID()->belongsTo(target->theDepot().get()));
        EXPECT_TRUE(note->selected());
    }
    // The pasted note has its own editor source and paint info, not those of the note it was
    // copied from.
    EXPECT_NE(pasted[1]->myEditor->src, a->myEditor->src);
    EXPECT_NE(pasted[1]->paintInfo, a->paintInfo);
    EXPECT_EQ(pasted[1]->text(), "first");
    // The pasted pair keeps its spacing of 100 along x.
    EXPECT_EQ(pasted[0]->loc.x - pasted[1]->loc.x, 100);

    // A second paste makes other objects again; undo takes it back in that document only.
    ASSERT_TRUE(to.clipPaste(et, clipboard));
    // A second paste adds two more objects rather than reusing the first two.
    EXPECT_EQ(to.content->count(), 4u);
    // Undo in the target takes back only its last paste; the source page still holds its two
    // notes.
    ASSERT_TRUE(target->undoMemory()->undo(et));
    EXPECT_EQ(to.content->count(), 2u);
    EXPECT_EQ(from.content->count(), 2u);

    // Pages of another kind do not take these objects.
    to.setCodeOfView("dlDG");
    // With the page's kind code changed, the paste is refused with one beep and nothing is added.
    EXPECT_FALSE(to.clipPaste(et, clipboard));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(to.content->count(), 2u);
}

TEST_F(PageTest, ClosingTheWindowFreesTheDocument) {
    std::weak_ptr<mcmtDocument> watched;
    std::weak_ptr<vakObject> watchedNote;
    bClipboard clipboard;
    {
        auto document = newDocument();
        watched = document;
        auto& view = page(*document);
        auto e = eventOf(*document);
        watchedNote = view.noteCreate(e, 5, 5);
        view.selectAll(e);
        // The clipboard outlives the document; the final check expects it still to hold objects.
        view.clipCopy(e, clipboard);
        // A drag leaves undo history that refers to the note.
        drag(view, e, watchedNote.lock(), {{1, 1}});
        auto canvas = document->theCanvas();
        // A headless host of 100 by 100 exists while the canvas draws once.
        uiHeadlessHost paint(100, 100);
        canvas->drawInternal(true);
        // After closing, and once the block ends, neither the document nor the note may still be
        // alive.
        canvas->onClosed();
    }
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(watchedNote.expired());
    EXPECT_TRUE(clipboard.hasObjects());  // the copies are free objects
}

TEST_F(PageTest, ChangesWithoutUndoStillMarkTheDocument) {
    auto document = newDocument();
    auto& view = page(*document);
    auto e = eventOf(*document);
    auto note = std::static_pointer_cast<vakNote>(view.noteCreate(e, 0, 0));
    saveTo = dir / "marks.stu";
    ASSERT_TRUE(document->save());
    auto* window = static_cast<vakHeadlessWindow*>(document->theWindow().get());

    const std::vector<std::pair<const char*, std::function<void()>>> edits{
        {"nudge", [&] { note->moveTo(1, 0); }},
        {"fold", [&] { note->toggle(e); }},
        {"text", [&] { note->setText(&e, "more"); }},
        {"restriction", [&] { note->setDont(vakObject::Restriction::clip, true); }},
    };
    // Each edit starts from a just-saved document, so changed() is false before it.
    for (const auto& [what, edit] : edits) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(document->save());
        ASSERT_FALSE(document->changed());
        edit();
        // Each of these edits must mark both the document and its window as changed.
        EXPECT_TRUE(document->changed());
        EXPECT_TRUE(window->marked);
    }
}

// A page as its objects see themselves (not as their records say), in content order.
struct PageState {
    struct Note {
        std::string text;
        bPoint loc;
        // Taken from the note's maximized flag; false means folded.
        bool open = true;
        // The restrictions select, clip, drag and question, in that order.
        std::array<bool, 4> dont{};
        bool selected = false;
        bool operator==(const Note&) const = default;
    };
    std::vector<Note> notes;
    bool operator==(const PageState&) const = default;
};

// Found by gtest through argument lookup to print a PageState in failure messages; the four
// restrictions are printed as four digits.
void PrintTo(const PageState& state, std::ostream* out) {
    for (const auto& n : state.notes)
        *out << "\n  [" << n.text << " at " << n.loc.x << "," << n.loc.y
             << (n.open ? " open" : " folded") << " dont " << n.dont[0] << n.dont[1] << n.dont[2]
             << n.dont[3] << (n.selected ? " selected" : "") << "]";
}

// Every object in the content is taken to be a vakNote.
PageState stateOf(vakView& view) {
    using R = vakObject::Restriction;
    PageState state;
    for (const auto& object : view.content->objects()) {
        const auto note = std::static_pointer_cast<vakNote>(object);
        state.notes.push_back({note->text(),
                               note->loc,
                               note->maximized,
                               {note->dont(R::select), note->dont(R::clip), note->dont(R::drag),
                                note->dont(R::question)},
                               note->selected()});
    }
    return state;
}

// Records are written from what their owners stored when they changed, a page stores
// its lists again only when they changed, and a copy reuses the previous copy's bytes
// for objects nobody touched: a copy taken after any change, with copies taken before
// it, must still hold that change, and so must the saved file.
TEST_F(PageTest, EveryCopyAndTheSavedFileHoldTheLastChange) {
    auto document = newDocument();
    auto& view = page(*document);
    auto e = eventOf(*document);
    std::vector<std::shared_ptr<vakNote>> notes;
    // Four notes at x 0, 50, 100 and 150 with texts "note 0" to "note 3".
    for (int n = 0; n < 4; ++n) {
        notes.push_back(std::static_pointer_cast<vakNote>(view.noteCreate(e, 50.0 * n, 10)));
        notes.back()->setText(&e, "note " + std::to_string(n));
    }
    // The edits run one after another on the same document, so each acts on the state left by all
    // before it.
    const std::vector<std::pair<const char*, std::function<void()>>> edits{
        {"restriction", [&] { notes[0]->setDont(vakObject::Restriction::drag, true); }},
        {"restriction lifted", [&] { notes[0]->setDont(vakObject::Restriction::drag, false); }},
        {"fold", [&] { notes[1]->toggle(e); }},
        {"move", [&] { notes[2]->moveTo(7, 9); }},
        {"text", [&] { notes[3]->setText(&e, "changed"); }},
        {"select", [&] { view.selectAddAlone(e, notes[1]); }},
        {"to front", [&] { view.selectionToFront(e); }},
        {"select another", [&] { view.selectAddAlone(e, notes[2]); }},
        {"deselect", [&] { view.selectClear(e); }},
        {"remove", [&] { view.actionRemove(e, notes[0]); }},
        {"add", [&] { view.noteCreate(e, 400, 400); }},
        {"drag",
         [&] {
             view.selectAddAlone(e, notes[3]);
             drag(view, e, notes[3], {{5, 5}, {30, 40}});
         }},
        {"undo", [&] { document->undoMemory()->undo(e); }},
        {"redo", [&] { document->undoMemory()->redo(e); }},
        {"undo twice", [&] { document->undoMemory()->undo(e), document->undoMemory()->undo(e); }},
    };
    for (const auto& [what, edit] : edits) {
        SCOPED_TRACE(what);
        // A snapshot before each edit gives the next copy a previous copy whose bytes it could
        // reuse.
        ASSERT_TRUE(document->contentSnapshot());
        edit();
        // A copy opened from the document's current content must match the live page exactly.
        auto reopened = openedCopy(*document);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(stateOf(page(*reopened)), stateOf(view));
    }
    saveTo = dir / "last.stu";
    // The saved file must match the live page after the last edit as well.
    ASSERT_TRUE(document->save());
    auto reopened = openDocument(*saveTo);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(stateOf(page(*reopened)), stateOf(view));
}

TEST_F(PageTest, AFullDiskKeepsTheOldFileAndTheDocumentModified) {
    auto document = newDocument();
    auto& view = page(*document);
    auto e = eventOf(*document);
    view.noteCreate(e, 0, 0);
    saveTo = dir / "full.stu";
    ASSERT_TRUE(document->save());
    const auto before = files::readAll(*saveTo);
    // 200 more notes make the next file larger than the old one.
    for (int i = 0; i < 200; ++i) view.noteCreate(e, i, i);

    // The file-size limit stops the write part way, as a full disk does.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process.
    const auto previous = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The limit is the old file's size, so the new, larger file cannot be written whole.
    small.rlim_cur = static_cast<rlim_t>(before->size());
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The old limit and signal handler are restored on the next two lines, before any ASSERT could
    // leave the test early.
    const bool written = document->save();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_TRUE(document->changed());
    // The old file is byte for byte unchanged.
    EXPECT_EQ(files::readAll(*saveTo), before);
    // Only the saved file is left in the directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    ASSERT_TRUE(document->save());  // room again: nothing was lost
    // One note plus the 200 added: 201.
    EXPECT_EQ(page(*openDocument(*saveTo)).content->count(), 201u);
}

TEST_F(PageTest, AKilledSaveLeavesTheOldOrTheNewFileNeverAMix) {
    setWindowMaker({});  // the saving process draws nothing
    auto document = newDocument();
    auto& view = page(*document);
    auto e = eventOf(*document);
    // 300 notes make each save long enough that the kill can land inside one.
    for (int i = 0; i < 300; ++i) view.noteCreate(e, i, i);
    saveTo = dir / "killed.stu";
    ASSERT_TRUE(document->save());

    // The saving child reports each completed save through the pipe: the kill comes
    // after one, so the test never passes without a save to interrupt.
    int reports[2];
    ASSERT_EQ(::pipe(reports), 0);
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    // The child never returns into the test: it adds a note and saves in an endless loop, writing
    // one byte per completed save, and leaves with _exit(1) if that write fails.
    if (saver == 0) {
        ::close(reports[0]);
        for (int round = 0;; ++round) {
            view.noteCreate(e, round, -round);
            if (document->save() && ::write(reports[1], "s", 1) != 1) ::_exit(1);
        }
    }
    ::close(reports[1]);
    // Waits up to two minutes for the first report.
    pollfd report{reports[0], POLLIN, 0};
    const bool reported = ::poll(&report, 1, 120'000) == 1;  // a stalled machine is slow
    char saved = 0;
    const bool completed = reported && ::read(reports[0], &saved, 1) == 1;
    ::usleep(30'000);  // into a later save
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);
    ::close(reports[0]);
    ASSERT_TRUE(completed) << "the child was killed before it completed a save";

    auto reopened = openDocument(*saveTo);
    ASSERT_TRUE(reopened);
    // Each save by the child holds at least one note more than the first 300, so whichever
    // complete file remains has more than 300.
    EXPECT_GT(page(*reopened).content->count(), 300u);  // at least the child's first save
    // Opening must not have beeped.
    EXPECT_EQ(beeps, 0);
}

TEST_F(PageTest, ShiftLocksTheAxisAndGuidesSnapTheGrabbedNote) {
    auto document = newDocument();
    auto& view = page(*document);
    auto e = eventOf(*document);
    auto still = view.noteCreate(e, 0, 0);
    auto moving = view.noteCreate(e, 100, 300);

    e.shiftDown = true;
    view.selectAddAlone(e, moving);
    // With Shift held, the first move (5, 8) leans vertical, so only the y offset counts: (100,
    // 300) plus 20 gives (100, 320).
    drag(view, e, moving, {{5, 8}, {40, 20}});  // vertical from the first move on
    EXPECT_EQ(moving->loc, bPoint(100, 320));
    // Here the first move (8, 5) leans horizontal, so only x moves: 100 plus 7 gives 107.
    drag(view, e, moving, {{8, 5}, {7, 40}});
    EXPECT_EQ(moving->loc, bPoint(107, 320));

    // The left edge comes within 10 units of the other note's: it snaps onto it.
    drag(view, e, moving, {{-100, 0}});
    EXPECT_EQ(moving->loc.x, 7);  // with Shift held nothing snaps
    e.shiftDown = false;
    // Without Shift, x goes from 7 to 3, within 10 of the other note's left edge at 0, and snaps
    // to it.
    drag(view, e, moving, {{-4, 0}});
    EXPECT_EQ(moving->loc.x, 0);
    // The snap guides are off again once the drag ends.
    EXPECT_FALSE(vakView::theSnapSystem().isActive);
}

TEST_F(PageTest, ZoomLevelsAndDuplicateOffsets) {
    auto document = newDocument();
    auto& view = page(*document);
    auto e = eventOf(*document);
    // Level 7 is above the highest level: the factor becomes 4/3 and reads back as level 4.
    view.zoomDirectSet(e, 7);
    EXPECT_DOUBLE_EQ(view.ctx->z, 4.0 / 3.0);
    EXPECT_EQ(view.zoomDirectGet(), 4);
    for (const auto& [zoom, level] :
         std::vector<std::pair<double, int>>{{0.8, 0}, {0.875, 1}, {1.0, 2}, {1.2, 3}, {3.0, 4}}) {
        view.ctx->z = zoom;
        EXPECT_EQ(view.zoomDirectGet(), level) << zoom;
    }
    // The duplicate offset below is measured at level 0.
    view.zoomDirectSet(e, 0);
    auto note = view.noteCreate(e, 10, 10);
    ASSERT_TRUE(view.clipDuplicate(e));
    const auto copy = view.selection.getObj(0);
    EXPECT_NEAR(copy->loc.x - note->loc.x, 42.67, 0.01);
    EXPECT_EQ(document->undoMemory()->undoGetText(), "Duplicate 1 Object(s)");
}

TEST_F(PageTest, KeysAndRefusedClipboardCommands) {
    auto document = newDocument();
    auto& view = page(*document);
    auto e = eventOf(*document);
    auto note = view.noteCreate(e, 0, 0);
    // The new note was selected when it was made; Escape clears that.
    EXPECT_TRUE(view.keyDown(e, KeyEvent{keys::kEscape}));
    EXPECT_EQ(view.selection.count(), 0u);
    // Delete with nothing selected is not handled.
    EXPECT_FALSE(view.keyDown(e, KeyEvent{keys::kDelete}));  // nothing selected

    view.selectAll(e);
    EXPECT_TRUE(view.keyDown(e, KeyEvent{keys::kBackspace}));
    EXPECT_EQ(view.content->count(), 0u);
    EXPECT_EQ(document->undoMemory()->undoGetText(), "Delete 1 Object(s)");
    ASSERT_TRUE(document->undoMemory()->undo(e));
    EXPECT_EQ(view.content->count(), 1u);
    EXPECT_TRUE(note->selected());  // back as it was: selected

    // With the clip restriction set, copy and duplicate are both refused with a beep each, and the
    // clipboard stays empty.
    note->setDont(vakObject::Restriction::clip, true);
    view.selectAll(e);
    bClipboard clipboard;
    EXPECT_FALSE(view.clipCopy(e, clipboard));
    EXPECT_FALSE(view.clipDuplicate(e));
    EXPECT_EQ(beeps, 2);
    EXPECT_FALSE(clipboard.isSomethingAvailable());
}

TEST_F(PageTest, UndoingACutBringsTheObjectsBackSelected) {
    auto document = newDocument();
    auto& view = page(*document);
    auto e = eventOf(*document);
    auto first = view.noteCreate(e, 0, 0), second = view.noteCreate(e, 300, 0);
    view.selectAll(e);
    // The selection before the cut, in its order; undo must bring back the same objects in that
    // order.
    const auto before = view.selection.objects();
    bClipboard clipboard;
    ASSERT_TRUE(view.clipCut(e, clipboard));
    ASSERT_TRUE(document->undoMemory()->undo(e));
    EXPECT_EQ(view.selection.objects(), before);
    EXPECT_TRUE(first->selected() && second->selected());
}

TEST_F(PageTest, UndoRecordsWhoseListsDisagreeAreRefused) {
    auto document = newDocument();
    auto& view = page(*document);
    auto e = eventOf(*document);
    auto note = view.noteCreate(e, 0, 0);
    // The three records below are built by hand with lists that do not agree: the style record has
    // two objects but one style, the drag record fills x only, and the removal record holds a null
    // object.
    const auto self = std::static_pointer_cast<vakView>(view.shared_from_this());
    auto style = std::make_shared<undoStyle>(self, "s");
    style->obj = {note, note};
    style->objStyles = {note->styleExtract(e, nullptr)};
    auto drag = std::make_shared<undoDrag>(self, "d");
    drag->obj = {note};
    drag->x = {1};
    auto removal = std::make_shared<undoInsert>(self, "r");
    removal->obj = {note, nullptr};
    removal->wasInsertAction = false;
    removal->pos = {0, 1};
    for (const undoRecord& record : {undoRecord(style), undoRecord(drag), undoRecord(removal)}) {
        SCOPED_TRACE(record->undoDescription);
        // Each is refused and the page stays as it was: one note at the origin.
        EXPECT_FALSE(view.undo(e, record));
        EXPECT_EQ(view.content->count(), 1u);
        EXPECT_EQ(note->loc, bPoint(0, 0));
    }
}

TEST_F(PageTest, ExportPicturesThePageAndRefusesOneTooLarge) {
    auto document = newDocument();
    auto& view = page(*document);
    auto e = eventOf(*document);
    // An empty page gives no picture.
    EXPECT_FALSE(view.exportAsPNG(e));  // an empty page
    auto note = view.noteCreate(e, 0, 0);
    view.selectClear(e);
    const auto picture = view.exportAsPNG(e);
    ASSERT_TRUE(picture);
    const auto bounds = *note->getBounds();
    // The picture is 80 wider and 80 taller than the note's bounds.
    EXPECT_EQ(picture->width(), static_cast<int>(bounds.w() + 80));
    EXPECT_EQ(picture->height(), static_cast<int>(bounds.h() + 80));
    // Masked to its RGB part, that pixel must be the note's border colour.
    EXPECT_EQ(picture->pixel(40, 60) & 0xFFFFFFu, globNotes::borderColor.toRGB());
    // The picture shows the content, not the selection halo around it.
    view.selectAll(e);
    const auto selected = view.exportAsPNG(e);
    ASSERT_TRUE(selected);
    // Every pixel must match the picture taken without a selection.
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x)
            ASSERT_EQ(selected->pixel(x, y), picture->pixel(x, y)) << x << "," << y;

    // A note this far away makes the page too large to picture.
    view.noteCreate(e, 1e6, 1e6);
    EXPECT_FALSE(view.exportAsPNG(e));
}

TEST_F(PageTest, AnimatedScrollArrivesAfterSevenFrames) {
    auto document = newDocument();
    auto& view = page(*document);
    auto e = eventOf(*document);
    view.scrollTo(e, 0, 0, false);
    // The steps grow and then shrink, 14, 63, 189, 350, 511, 651, 700, reaching the target on the
    // seventh frame.
    view.animScroll(e, 700, -350);
    std::vector<std::int32_t> xs;
    for (int frame = 0; frame < 7; ++frame) {
        EXPECT_TRUE(view.animating());
        view.nextFrame(e);
        xs.push_back(view.ctx->sx);
    }
    EXPECT_FALSE(view.animating());
    EXPECT_EQ(xs, (std::vector<std::int32_t>{14, 63, 189, 350, 511, 651, 700}));
    EXPECT_EQ(view.ctx->sy, -350);
}

TEST_F(PageTest, DraggingNearTheEdgeScrollsTowardsThePointer) {
    auto document = newDocument();
    auto& view = page(*document);
    auto e = eventOf(*document);
    // An 800 by 600 page with no interface margins, so the scroll zone depends on the page size
    // alone.
    view.width = 800;
    view.height = 600;
    view.interfaceTopHeight = view.interfaceBotHeight = 0;
    view.interfaceLeftWidth = view.interfaceRightWidth = 0;
    view.scrollTo(e, 0, 0, false);
    // Scrolling adds up across cases: x = 790 scrolls sx by -28, then y = 590 scrolls sy by -28
    // while sx stays.
    for (const auto& [x, y, sx, sy] : std::vector<std::array<double, 4>>{
             {400, 300, 0, 0},      // inside the scroll zone
             {790, 300, -28, 0},    // 14 past the zone on the right
             {770, 590, -28, -28},  // 14 past the zone at the bottom
             {900, 300, -28, -28},  // outside the page: nothing
         }) {
        e.mousex = x;
        e.mousey = y;
        view.scrollForDragging(e);
        EXPECT_EQ(view.ctx->sx, sx) << x << "," << y;
        EXPECT_EQ(view.ctx->sy, sy) << x << "," << y;
    }
}

// Records the order in which it is drawn.
class Recorder : public vakObject {
  public:
    // Writes into a vector owned by the caller, which must outlive the recorder.
    Recorder(std::vector<int>& order, int category, int tag)
        : vakObject("TEST"), order_(order), tag_(tag) {
        this->category = category;
    }
    // Records its tag instead of drawing, so null graphics can be passed.
    void draw(uiEvent&, bGraphics*, bGraphics*) override { order_.push_back(tag_); }

  private:
    std::vector<int>& order_;
    int tag_;
};

TEST(LayeredListTest, DrawsCategoriesFromTheLowestUp) {
    std::vector<int> order;
    vakListLayered list;
    // Tags 1 to 4 in categories 5, 2, 5 and 0.
    std::vector<std::shared_ptr<Recorder>> objects{
        std::make_shared<Recorder>(order, 5, 1), std::make_shared<Recorder>(order, 2, 2),
        std::make_shared<Recorder>(order, 5, 3), std::make_shared<Recorder>(order, 0, 4)};
    for (const auto& object : objects) list.add(object);
    // Moves tag 1 behind tag 3 within category 5; categories then draw from the lowest up: 4, 2,
    // 3, 1.
    list.orderToFrontInList(objects[0]);
    uiEvent e;
    list.draw(e, nullptr, nullptr);
    EXPECT_EQ(order, (std::vector<int>{4, 2, 3, 1}));
    // The flat index follows the drawing order, so tag 1 is now last at index 3.
    EXPECT_EQ(list.indexOf(objects[0].get()), 3);

    // Removing tag 3 leaves category 5 holding tag 1 alone.
    list.remove(objects[2].get());
    order.clear();
    list.draw(e, nullptr, nullptr);
    EXPECT_EQ(order, (std::vector<int>{4, 2, 1}));
}

}  // namespace
}  // namespace qib::test

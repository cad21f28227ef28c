// The undo history: fake records write down what they replay, so that each test sees the
// order in which changes were taken back and brought back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Messages.h"
#include "toolkit/uiCanvas.h"
#include "toolkit/undoNames.h"
#include "toolkit/undoStack.h"
#include "toolkit/undos.h"

namespace qib::test {
namespace {

using Log = std::vector<std::string>;

// A change named by its description; its opposite is the same change the other way.
class FakeRecord : public undoContext {
  public:
    // The isForward flag decides whether FakeResponder logs this record's replay as "undo" or
    // "redo". The log pointer is shared with the fixture and must outlive the record.
    FakeRecord(std::weak_ptr<undoABLE> responder, const std::string& name, bool isForward,
               Log* eventLog)
        : undoContext(std::move(responder), name), forward(isForward), log(eventLog) {}

    // A record made by record() starts forward. Each replay returns a record with this flag
    // flipped, so undoing and redoing one change alternates "undo X" and "redo X" in the log.
    bool forward;
    Log* log;

    // The only trace of finishing. The tests count these lines to check that the stack finishes
    // each record exactly once.
    void lastChance(uiEvent&) override { log->push_back("finish " + undoDescription); }
};

// A record of a class that no responder handles.
class ForeignRecord : public undoContext {
  public:
    using undoContext::undoContext;
};

// Replays FakeRecords only. For any other record it returns nullptr, which the tests treat as a
// replay that did not happen.
class FakeResponder : public undoABLE {
  public:
    explicit FakeResponder(Log* eventLog) : log(eventLog) {}
    Log* log;

    undoRecord undo(uiEvent&, const undoRecord& record) override {
        // A ForeignRecord fails this cast, so it is refused without writing to the log.
        const auto fake = std::dynamic_pointer_cast<FakeRecord>(record);
        if (!fake) return nullptr;
        log->push_back((fake->forward ? "undo " : "redo ") + fake->undoDescription);
        // Returns the opposite change for the same responder and name. For example, forward "A"
        // logs "undo A" and returns a record whose next replay logs "redo A".
        return std::make_shared<FakeRecord>(fake->undoResp, fake->undoDescription, !fake->forward,
                                            log);
    }
};

// The log collects every replay and finish in order. The responder is owned here, so records that
// point at it stay replayable for the whole test.
class UndoTest : public ::testing::Test {
  protected:
    Log log;
    std::shared_ptr<FakeResponder> responder = std::make_shared<FakeResponder>(&log);
    // One default event is passed to every stack call. In UndoTest it has no stage.
    uiEvent e;

    undoRecord record(const std::string& name) {
        return std::make_shared<FakeRecord>(responder, name, true, &log);
    }
    // The only owner, `gone`, is destroyed on return, so the record's responder has already
    // expired before any replay is tried.
    undoRecord orphan(const std::string& name) {
        auto gone = std::make_shared<FakeResponder>(&log);
        return std::make_shared<FakeRecord>(gone, name, true, &log);
    }
    void addNamed(undoStack& stack, const std::string& prefix, int count) {
        // Names run prefix0 to prefix(count-1) in the order added, so a higher number is newer.
        // For example, ("r", 3) adds r0, r1 and r2.
        for (int i = 0; i < count; ++i) stack.add(e, record(prefix + std::to_string(i)));
    }
    // The log without the finishing of records.
    Log replays() const {
        // Drops the "finish" lines so that a test compares only the order of undos and redos.
        Log out;
        std::copy_if(log.begin(), log.end(), std::back_inserter(out),
                     [](const std::string& line) { return !line.starts_with("finish"); });
        return out;
    }
};

// The table expects 25 steps kept for kDocumentMax and 2 for any maximum of 1 or less, including 0
// and -3.
TEST_F(UndoTest, HistoryKeepsMaximumPlusOneStepsAndDropsTheOldest) {
    struct Case {
        std::int32_t max;
        std::size_t kept;
    };
    for (const Case c : {Case{undoStack::kDocumentMax, 25}, Case{1, 2}, Case{0, 2}, Case{-3, 2}}) {
        SCOPED_TRACE(c.max);
        log.clear();
        undoStack stack(c.max);
        // Adds one record more than can be kept, so only r0 falls out. For max 1, r0, r1 and r2
        // are added and r1 and r2 stay.
        addNamed(stack, "r", static_cast<int>(c.kept) + 1);
        // undoQuantity counts from zero: it reports 1 when two steps are held, and -1 when the
        // history is empty, as checked at the end of the loop.
        EXPECT_EQ(stack.undoQuantity(), static_cast<std::int32_t>(c.kept) - 1);
        // Drains the history. Undo returns false once nothing is left.
        while (stack.undo(e)) {
        }
        const Log undone = replays();
        ASSERT_EQ(undone.size(), c.kept);
        // The newest step replays first. For kept 2 the log reads "undo r2", then "undo r1", and
        // r0 never replays.
        EXPECT_EQ(undone.front(), "undo r" + std::to_string(c.kept));
        EXPECT_EQ(undone.back(), "undo r1");
        EXPECT_EQ(stack.undoQuantity(), -1);
    }
}

TEST_F(UndoTest, UndoAndRedoReplayInOppositeOrders) {
    undoStack stack;
    for (const char* name : {"A", "B", "C"}) stack.add(e, record(name));
    // undoGetText names the step Undo would replay next. redoGetText gives an empty string while
    // nothing can be redone.
    EXPECT_EQ(stack.undoGetText(), "C");
    EXPECT_EQ(stack.redoGetText(), "");

    EXPECT_TRUE(stack.undo(e));
    EXPECT_TRUE(stack.undo(e));
    EXPECT_EQ(stack.undoGetText(), "A");
    // After C and B are undone, A is next to undo and B, the last one undone, is next to redo.
    EXPECT_EQ(stack.redoGetText(), "B");
    EXPECT_TRUE(stack.redo(e));
    EXPECT_TRUE(stack.redo(e));
    EXPECT_FALSE(stack.redoPossible());
    // What Redo replayed can be undone again.
    EXPECT_TRUE(stack.undo(e));
    // The two undos replay C then B, the two redos bring back B then C, and the final undo takes C
    // back again.
    EXPECT_EQ(replays(), (Log{"undo C", "undo B", "redo B", "redo C", "undo C"}));
}

TEST_F(UndoTest, NewChangeAfterUndoEmptiesRedoAndClearAllEmptiesBoth) {
    undoStack stack;
    stack.add(e, record("A"));
    stack.add(e, record("B"));
    stack.undo(e);
    ASSERT_TRUE(stack.redoPossible());
    // A new change after an Undo discards B's pending redo.
    stack.add(e, record("C"));
    EXPECT_FALSE(stack.redoPossible());
    EXPECT_FALSE(stack.redo(e));
    // The dump has one line per undoable step, oldest first. The star marks the newest record,
    // which has not been finished yet.
    EXPECT_EQ(stack.dump(), "undo A\nundo C *\n");

    stack.undo(e);
    stack.clearAll();
    EXPECT_FALSE(stack.undoPossible());
    EXPECT_FALSE(stack.redoPossible());
}

TEST_F(UndoTest, NothingToUndoOrRedoChangesNothing) {
    undoStack stack;
    EXPECT_FALSE(stack.undo(e));
    EXPECT_FALSE(stack.redo(e));
    EXPECT_EQ(stack.dump(), "");

    // The newest record stays active: it is not finished by a Redo that has nothing to do.
    stack.add(e, record("A"));
    // A Redo with nothing to redo must leave A unfinished, which is why the log stays empty.
    EXPECT_FALSE(stack.redo(e));
    EXPECT_EQ(stack.dump(), "undo A *\n");
    EXPECT_TRUE(log.empty());
}

TEST_F(UndoTest, NewestRecordIsFinishedOnceBeforeItStopsBeingNewest) {
    undoStack stack;
    stack.add(e, record("A"));
    stack.add(e, record("B"));
    EXPECT_EQ(stack.dump(), "undo A\nundo B *\n");
    stack.undo(e);
    stack.redo(e);
    stack.undo(e);
    stack.lastChance(e);
    // A is finished when B arrives, and B just before its first Undo. Later replays and the
    // stack's lastChance add no second finish.
    EXPECT_EQ(log, (Log{"finish A", "finish B", "undo B", "redo B", "undo B"}));
}

TEST_F(UndoTest, MergedStepUndoesNewestFirstAndRedoesInTheOrderMade) {
    undoStack stack;
    for (const char* name : {"A", "B", "C"}) stack.add(e, record(name));
    // Merging joins the two newest steps, B and C, into one step named undoMany. A stays apart, so
    // two steps remain and undoQuantity reports 1.
    EXPECT_TRUE(stack.merge(e));
    EXPECT_EQ(stack.undoQuantity(), 1);
    EXPECT_EQ(stack.dump(), "undo A\nundo undoMany\n");

    stack.undo(e);
    EXPECT_EQ(stack.redoGetText(), "undoMany");
    stack.redo(e);
    stack.undo(e);
    // Merging finishes C. The merged step then undoes C before B and redoes B before C.
    EXPECT_EQ(log, (Log{"finish A", "finish B", "finish C", "undo C", "undo B", "redo B", "redo C",
                        "undo C", "undo B"}));

    undoStack single;
    single.add(e, record("X"));
    // A lone step has nothing to merge with. It stays unchanged and unfinished, still starred.
    EXPECT_FALSE(single.merge(e));
    EXPECT_EQ(single.dump(), "undo X *\n");
}

TEST_F(UndoTest, MergedStepKeepsOnlyThePartsThatReplayed) {
    enum class Kind { handled, foreign, orphan };
    struct Case {
        Kind older;
        Kind newer;
        Log replayed;
        std::string redoName;  // "" when nothing can be redone
    };
    // With both parts handled, both replay. A foreign newer part leaves O alone. An orphaned older
    // part leaves N alone. A foreign part paired with an orphan replays nothing and leaves nothing
    // to redo.
    const Case cases[] = {
        {Kind::handled, Kind::handled, {"undo N", "undo O"}, "undoMany"},
        {Kind::handled, Kind::foreign, {"undo O"}, "O"},
        {Kind::orphan, Kind::handled, {"undo N"}, "N"},
        {Kind::foreign, Kind::orphan, {}, ""},
    };
    const auto make = [&](Kind kind, const std::string& name) -> undoRecord {
        // A foreign record keeps the live responder, which answers it with nullptr.
        if (kind == Kind::foreign) return std::make_shared<ForeignRecord>(responder, name);
        return kind == Kind::orphan ? orphan(name) : record(name);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.redoName);
        log.clear();
        undoStack stack;
        stack.add(e, make(c.older, "O"));
        stack.add(e, make(c.newer, "N"));
        stack.merge(e);
        // Undo reports success only when at least one part of the merged step replayed.
        EXPECT_EQ(stack.undo(e), !c.replayed.empty());
        EXPECT_EQ(replays(), c.replayed);
        EXPECT_EQ(stack.redoGetText(), c.redoName);
        // A single part left is redone alone, not wrapped.
        EXPECT_EQ(stack.redo(e), !c.redoName.empty());
        // After Redo, the same step is back on the undo side under the same name.
        EXPECT_EQ(stack.undoGetText(), c.redoName);
    }
}

TEST_F(UndoTest, MarkGathersEveryStepAddedSinceIntoOneEvenWhenHistoryIsFull) {
    struct Case {
        int before;
        int after;
    };
    // The most steps the history holds, following the first test's rule of maximum plus one.
    constexpr int kSteps = undoStack::kDocumentMax + 1;
    for (const Case c : {Case{kSteps, 4}, Case{kSteps, 30}, Case{0, 4}, Case{3, 1}}) {
        SCOPED_TRACE(std::to_string(c.before) + " then " + std::to_string(c.after));
        log.clear();
        undoStack stack;
        addNamed(stack, "b", c.before);
        // The mark taken here tells mergeSince to gather every step added after it, even when
        // older steps have since dropped out of a full history.
        const std::int64_t mark = stack.additionMark();
        addNamed(stack, "a", c.after);
        stack.mergeSince(e, mark);

        // Take before = kSteps and after = 4: the history holds kSteps steps and the newest 4
        // become one step, which leaves kSteps - 3 steps, so undoQuantity is kSteps - 4. When
        // after exceeds kSteps, since is kSteps and all that is left is one merged step of the
        // newest kSteps additions.
        const int kept = std::min(c.before + c.after, kSteps);
        const int since = std::min(c.after, kSteps);
        EXPECT_EQ(stack.undoQuantity(), kept - since);
        Log expected;
        // The merged step undoes its parts newest first and redoes them in the order they were
        // added.
        for (int i = c.after - 1; i >= c.after - since; --i)
            expected.push_back("undo a" + std::to_string(i));
        for (int i = c.after - since; i < c.after; ++i)
            expected.push_back("redo a" + std::to_string(i));
        EXPECT_TRUE(stack.undo(e));
        EXPECT_TRUE(stack.redo(e));
        EXPECT_EQ(replays(), expected);
    }
}

TEST_F(UndoTest, HistoryNeverHoldsItsDocumentAlive) {
    struct Document : undoABLE {
        undoStack history;
        undoRecord undo(uiEvent&, const undoRecord&) override { return nullptr; }
    };
    auto document = std::make_shared<Document>();
    // The document holds the history and the history holds a record naming the document. The test
    // expects this cycle not to keep the document alive.
    document->history.add(e, std::make_shared<ForeignRecord>(document, "own"));
    const std::weak_ptr<Document> watch = document;
    document.reset();
    EXPECT_TRUE(watch.expired());
}

// ---- Reached through the event's window ----

class FakeDocument : public uiWindowOwner, public undoOwner {
  public:
    // The stack that the undos functions find through the canvas owner's undoMemory. Every
    // notification it receives is kept in `changes`.
    undoStack history;
    std::vector<undoChange> changes;

    undoStack* undoMemory() override { return &history; }
    void undoChanged(uiEvent&, undoChange change) override { changes.push_back(change); }
};

// Only the `focused` flag matters: it shows whether the canvas has closed the editor. The other
// handlers do nothing.
class FakeEditor : public focusABLE {
  public:
    bool focused = false;
    bool focusGetting(uiEvent&) override {
        focused = true;
        return true;
    }
    void focusLoosing(uiEvent&) override { focused = false; }
    bool keyDown(uiEvent&, const KeyEvent&) override { return false; }
    void nextBlinking(uiEvent&, bool) override {}
    bool mouseWheel(uiEvent&, double, double) override { return false; }
    bool isTemporary() override { return false; }
};

class UndosTest : public UndoTest {
  protected:
    void SetUp() override {
        // The undos functions reach the history through e.stage's owner. Without this wiring they
        // find none, as WindowWithoutHistoryDoesNothing shows.
        canvas->owner = document;
        e.stage = canvas;
    }

    uiCanvasPtr canvas = uiCanvas::create();
    std::shared_ptr<FakeDocument> document = std::make_shared<FakeDocument>();
};

TEST_F(UndosTest, DocumentHearsOnlyOfAddedAndReplayedChanges) {
    using enum undoChange;
    // Adding null fails and, like a Redo with nothing to redo, sends the document no notification.
    EXPECT_FALSE(undos::doAdd(e, nullptr));
    EXPECT_FALSE(undos::doRedo(e));
    EXPECT_TRUE(undos::doAdd(e, record("A")));
    EXPECT_TRUE(undos::doIsUndoPossible(e));
    EXPECT_EQ(undos::doUndoGetText(e), "A");
    EXPECT_TRUE(undos::doUndo(e));
    EXPECT_FALSE(undos::doUndo(e));
    EXPECT_EQ(undos::doRedoGetText(e), "A");
    EXPECT_TRUE(undos::doRedo(e));
    // Only the add, the successful undo and the redo were announced. The failed calls sent
    // nothing.
    EXPECT_EQ(document->changes, (std::vector<undoChange>{added, undone, redone}));

    // A record whose responder has gone, or that it does not handle, is consumed quietly.
    undos::doAdd(e, orphan("B"));
    undos::doAdd(e, std::make_shared<ForeignRecord>(responder, "C"));
    document->changes.clear();
    // The foreign C is consumed by the first Undo and the orphan B by the second, so A is on top
    // again and nothing can be redone.
    EXPECT_FALSE(undos::doUndo(e));
    EXPECT_FALSE(undos::doUndo(e));
    EXPECT_TRUE(document->changes.empty());
    EXPECT_FALSE(undos::doIsRedoPossible(e));
    EXPECT_EQ(undos::doUndoGetText(e), "A");
}

TEST_F(UndosTest, CompoundCommandUndoesAsOneStepAndClosesTheEditor) {
    undos::doAdd(e, record("before"));
    // The mark is taken after "before", so doMultiMergeUntil joins only "remove" and "insert" into
    // one step. That leaves two steps, which undoQuantity reports as 1.
    const std::int64_t mark = undos::doMultiMergePrepare(e);
    for (const char* name : {"remove", "insert"}) undos::doAdd(e, record(name));
    undos::doMultiMergeUntil(e, mark);
    EXPECT_EQ(undos::getUndoStack(e)->undoQuantity(), 1);

    auto editor = std::make_shared<FakeEditor>();
    canvas->activateEditor(e, editor, false);
    ASSERT_TRUE(editor->focused);
    // Undoing through the window first closes the active editor: it loses focus and the canvas no
    // longer holds it.
    EXPECT_TRUE(undos::doUndo(e));
    EXPECT_FALSE(editor->focused);
    EXPECT_FALSE(canvas->theEditor);
    EXPECT_EQ(replays(), (Log{"undo insert", "undo remove"}));

    // A mark with nothing added since merges nothing.
    undos::doMultiMergeUntil(e, undos::doMultiMergePrepare(e));
    EXPECT_EQ(undos::doUndoGetText(e), "before");
}

TEST_F(UndosTest, WindowWithoutHistoryDoesNothing) {
    // Two events are built: one with no stage at all, and one whose canvas owner is a plain window
    // owner with no history.
    uiEvent noCanvas;
    uiEvent plainWindow;
    const auto owner = std::make_shared<uiWindowOwner>();
    const auto otherCanvas = uiCanvas::create();
    otherCanvas->owner = owner;
    plainWindow.stage = otherCanvas;
    for (uiEvent* event : {&noCanvas, &plainWindow}) {
        EXPECT_FALSE(undos::getUndoStack(*event));
        EXPECT_FALSE(undos::doAdd(*event, record("A")));
        EXPECT_FALSE(undos::doUndo(*event));
        EXPECT_FALSE(undos::doIsUndoPossible(*event));
        EXPECT_FALSE(undos::doIsRedoPossible(*event));
        // Without a history, the text getters return fixed placeholders and the merge mark is -1.
        EXPECT_EQ(undos::doUndoGetText(*event), "<UNKNOWN UNDO>");
        EXPECT_EQ(undos::doRedoGetText(*event), "<UNKNOWN REDO>");
        EXPECT_EQ(undos::doMultiMergePrepare(*event), -1);
    }
    // The window is still found even though it has no undo history.
    EXPECT_EQ(undos::getWindow(plainWindow), owner);
}

// ---- Names from the message catalogue ----

class UndoNamesTest : public UndoTest {
  protected:
    void SetUp() override {
        // Fills the message catalogue and routes undoNames lookups through generalUtils::MU.
        // TearDown removes the lookup and restores the language for the tests that follow.
        generalUtils::fillCoreMessages();
        undoNames::setTranslator([](std::string_view key) { return generalUtils::MU(key); });
    }
    void TearDown() override {
        undoNames::setTranslator(nullptr);
        generalUtils::theApplicationLanguage = language_;
    }

  private:
    // Captured when the fixture is built, before any test changes the application language.
    std::int32_t language_ = generalUtils::theApplicationLanguage;
};

TEST_F(UndoNamesTest, NamesComeFromTheCatalogueInTheRunsLanguage) {
    struct Case {
        std::int32_t language;
        std::string merged;
        std::string dragged;
    };
    const Case cases[] = {
        {generalUtils::kEnglish, "Apply many changes", "Move 3 Object(s)"},
        {generalUtils::kFrench, "Appliquer plusieurs changements", "Déplacer 3 objet(s)"},
    };
    for (const Case& c : cases) {
        // The language is switched before the stack is built. Each language must give its own name
        // for the merged step.
        generalUtils::theApplicationLanguage = c.language;
        undoStack stack;
        stack.add(e, record("A"));
        stack.add(e, record("B"));
        stack.merge(e);
        EXPECT_EQ(stack.undoGetText(), c.merged);
        stack.undo(e);
        EXPECT_EQ(stack.redoGetText(), c.merged);
        // counted builds a name from a key and a number, here the drag of 3 objects.
        EXPECT_EQ(undoNames::counted("undoObDrag", 3), c.dragged);
    }
    // Without the catalogue's lookup a key names itself.
    undoNames::setTranslator(nullptr);
    // With no lookup installed, the expected text shows the key, the count and a second key side
    // by side, untranslated.
    EXPECT_EQ(undoNames::counted("undoObDrag", 2), "undoObDrag2undoObj?");
}

}  // namespace
}  // namespace qib::test

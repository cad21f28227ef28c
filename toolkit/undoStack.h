#pragma once
// Undo records and the undo history of a document. Every change a user makes is one
// record; Undo replays the newest record backwards through its responder, which answers
// the opposite record, kept for Redo (and the other way round).
//
// Ownership: a history owns its records and a record owns (shares) the objects it needs
// to replay. The responder is only pointed at: it is often the document, or a page of
// it, and the document owns the history. A record whose responder has gone is consumed
// by Undo or Redo without effect.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qib {

class uiEvent;
class undoContext;

using undoRecord = std::shared_ptr<undoContext>;

// What replays records backwards: page views, text editors, bitmap editors, documents.
class undoABLE {
  public:
    virtual ~undoABLE() = default;
    // Replays the record and answers its opposite (the record that brings the change
    // back), or none when nothing was replayed, for a record of a class it does not
    // handle. Whoever changed something must answer an opposite: only then is the
    // document told of a change.
    virtual undoRecord undo(uiEvent& e, const undoRecord& record) = 0;
};

// The base of every record; concrete records add what they need to replay.
class undoContext {
  public:
    undoContext() = default;
    undoContext(std::weak_ptr<undoABLE> responder, std::string description)
        : undoResp(std::move(responder)), undoDescription(std::move(description)) {}
    virtual ~undoContext() = 0;

    std::weak_ptr<undoABLE> undoResp;
    // Shown after "Undo " or "Redo " in the Edit menu, already in the run's language.
    std::string undoDescription;
    // The newest record, which may still be extended (typing).
    bool undoActive = false;

    // Called once when the record stops being the newest (a newer record, an Undo, a
    // merge); a record that gathers a series of small changes finishes itself here.
    virtual void lastChance(uiEvent& e) { (void)e; }
};

// Two records undone as one step, so that a compound command (pages moved between
// indexes) undoes and redoes at once. It is its own responder. Neither part is ever
// none.
class undoMerged : public undoContext, public undoABLE {
    struct Token {
        explicit Token() = default;
    };

  public:
    undoMerged(Token, undoRecord newer, undoRecord older, std::string description)
        : undoContext({}, std::move(description)), u1(std::move(newer)), u2(std::move(older)) {}

    // None when either part is none.
    static std::shared_ptr<undoMerged> create(undoRecord newer, undoRecord older,
                                              std::string description);

    const undoRecord u1;  // the newer
    const undoRecord u2;  // the older

    // Closes the canvas's focused editor, undoes u1 then u2, and answers a merged record
    // that redoes them in the order they were first made; when only one part answered an
    // opposite, that opposite alone.
    undoRecord undo(uiEvent& e, const undoRecord& record) override;
};

class undoStack {
  public:
    // The largest last index of a document's history: 25 steps.
    static constexpr std::int32_t kDocumentMax = 24;

    // A maximum below 1 is raised to 1.
    explicit undoStack(std::int32_t max = kDocumentMax);

    // Finishes the newest record, empties the redo history and appends the record as
    // the newest, active one; past the maximum the oldest record is dropped. False for
    // none.
    bool add(uiEvent& e, undoRecord record);
    // Replays the newest record (after finishing it) and keeps its opposite for Redo.
    // True when something was replayed. With an empty history nothing changes.
    bool undo(uiEvent& e);
    // The mirror of undo: the opposite goes back to the undo history.
    bool redo(uiEvent& e);
    bool undoPossible() const { return !undoHistory_.empty(); }
    bool redoPossible() const { return !redoHistory_.empty(); }
    // The name of the record Undo or Redo would replay; "" when there is none.
    std::string undoGetText() const;
    std::string redoGetText() const;
    void clearAll();
    // The two newest records become one step named "undoMany" (finished first). False,
    // and nothing changed, with fewer than two.
    bool merge(uiEvent& e);
    // The last index of the undo history, −1 when empty.
    std::int32_t undoQuantity() const;
    // Finishes the newest record when it is still active.
    void lastChance(uiEvent& e);

    // A mark counts the records that entered the undo history, so that what came after
    // it stays known when older records were dropped from a full history.
    std::int64_t additionMark() const { return additions_; }
    // Every record that entered the history after the mark becomes one step.
    void mergeSince(uiEvent& e, std::int64_t mark);

    std::int32_t maxSize() const { return maxSize_; }
    // One line per record, oldest first: the undo history then the redo history, the
    // active record marked with "*".
    std::string dump() const;

  private:
    struct Entry {
        undoRecord record;
        std::int64_t addition;  // its rank among the records that entered the history
    };

    void keep(undoRecord record, std::int64_t addition);
    void mergeNewestTwo();

    std::int32_t maxSize_;
    std::deque<Entry> undoHistory_;        // oldest first
    std::vector<undoRecord> redoHistory_;  // the next to redo last
    std::int64_t additions_ = 0;
};

}  // namespace qib

/*
 * Undo and Redo move records between two histories. Undo pops the newest entry of the bounded undo
 * deque, replays it through its responder and pushes the opposite onto the redo vector; Redo does
 * the reverse. Each entry carries an addition rank, so mergeSince can fold later records into one
 * undoMerged, which replays its two parts itself. lastChance finishes the active newest record
 * before the history changes.
 */
#include "toolkit/undoStack.h"

#include "toolkit/uiCanvas.h"
#include "toolkit/uiEvent.h"
#include "toolkit/undoNames.h"

namespace qib {

namespace {

// The record's opposite, or none when nothing was replayed (no responder left, or one
// that does not handle the record). An opposite enters a history finished.
undoRecord replay(uiEvent& e, const undoRecord& record) {
    // A responder that has gone replays nothing. The caller has already taken the record out, so
    // the record is consumed.
    const auto responder = record->undoResp.lock();
    if (!responder) return nullptr;
    undoRecord opposite = responder->undo(e, record);
    if (opposite) opposite->undoActive = false;
    return opposite;
}

}  // namespace

undoContext::~undoContext() = default;

std::shared_ptr<undoMerged> undoMerged::create(undoRecord newer, undoRecord older,
                                               std::string description) {
    if (!newer || !older) return nullptr;
    newer->undoActive = false;
    older->undoActive = false;
    auto merged = std::make_shared<undoMerged>(Token{}, std::move(newer), std::move(older),
                                               std::move(description));
    // The merge answers its own undo, and the weak pointer keeps it from owning itself.
    merged->undoResp = merged;
    return merged;
}

undoRecord undoMerged::undo(uiEvent& e, const undoRecord& record) {
    if (record.get() != this) return nullptr;
    ui::closeFocusedEditor(e);
    undoRecord newerOpposite = replay(e, u1);
    undoRecord olderOpposite = replay(e, u2);
    // When one part replayed nothing, the other's opposite is answered alone; when both failed,
    // none is answered.
    if (!newerOpposite) return olderOpposite;
    if (!olderOpposite) return newerOpposite;
    // Replaying the opposites, the older change comes back first.
    return create(std::move(olderOpposite), std::move(newerOpposite), undoDescription);
}

undoStack::undoStack(std::int32_t max) : maxSize_(max < 1 ? 1 : max) {}

void undoStack::keep(undoRecord record, std::int64_t addition) {
    undoHistory_.push_back({std::move(record), addition});
    // undoQuantity is size - 1, so up to maxSize + 1 entries stay. With 24, the 26th entry brings
    // the quantity to 25 and the oldest goes.
    if (undoQuantity() > maxSize_) undoHistory_.pop_front();
}

bool undoStack::add(uiEvent& e, undoRecord record) {
    if (!record) return false;
    lastChance(e);
    redoHistory_.clear();
    record->undoActive = true;
    // Ranks start at 1 and only grow, through redo as well.
    keep(std::move(record), ++additions_);
    return true;
}

bool undoStack::undo(uiEvent& e) {
    if (undoHistory_.empty()) return false;
    lastChance(e);
    // The record leaves the history before replay, so a failed replay still consumes it.
    const undoRecord record = std::move(undoHistory_.back().record);
    undoHistory_.pop_back();
    undoRecord opposite = replay(e, record);
    if (!opposite) return false;
    redoHistory_.push_back(std::move(opposite));
    return true;
}

bool undoStack::redo(uiEvent& e) {
    if (redoHistory_.empty()) return false;
    const undoRecord record = std::move(redoHistory_.back());
    redoHistory_.pop_back();
    undoRecord opposite = replay(e, record);
    if (!opposite) return false;
    // This goes through keep, not add, so the redo history survives and the opposite stays
    // inactive.
    keep(std::move(opposite), ++additions_);
    return true;
}

std::string undoStack::undoGetText() const {
    return undoHistory_.empty() ? std::string() : undoHistory_.back().record->undoDescription;
}

std::string undoStack::redoGetText() const {
    return redoHistory_.empty() ? std::string() : redoHistory_.back()->undoDescription;
}

void undoStack::clearAll() {
    undoHistory_.clear();
    redoHistory_.clear();
}

std::int32_t undoStack::undoQuantity() const {
    return static_cast<std::int32_t>(undoHistory_.size()) - 1;
}

void undoStack::lastChance(uiEvent& e) {
    if (undoHistory_.empty()) return;
    const undoRecord newest = undoHistory_.back().record;
    if (!newest->undoActive) return;
    // Cleared first: the record may add to the history while it finishes.
    newest->undoActive = false;
    newest->lastChance(e);
}

void undoStack::mergeNewestTwo() {
    // Needs two entries. The merged entry keeps the newer one's rank, which mergeSince compares.
    Entry newer = std::move(undoHistory_.back());
    undoHistory_.pop_back();
    Entry older = std::move(undoHistory_.back());
    undoHistory_.pop_back();
    undoHistory_.push_back({undoMerged::create(std::move(newer.record), std::move(older.record),
                                               undoNames::text("undoMany")),
                            newer.addition});
}

bool undoStack::merge(uiEvent& e) {
    if (undoHistory_.size() < 2) return false;
    lastChance(e);
    mergeNewestTwo();
    return true;
}

void undoStack::mergeSince(uiEvent& e, std::int64_t mark) {
    const auto sinceMark = [&] {
        // When the second newest entry came after the mark, both newest did. Example: mark 7 with
        // ranks 6, 8, 9, 10 merges to 6, 8, 10, then to 6, 10, and rank 6 stops it.
        return undoHistory_.size() >= 2 && undoHistory_[undoHistory_.size() - 2].addition > mark;
    };
    if (!sinceMark()) return;
    // The active newest record is finished once, before the first merge.
    lastChance(e);
    while (sinceMark()) mergeNewestTwo();
}

std::string undoStack::dump() const {
    std::string out;
    for (const Entry& entry : undoHistory_) {
        out += "undo " + entry.record->undoDescription + (entry.record->undoActive ? " *\n" : "\n");
    }
    for (const undoRecord& record : redoHistory_) out += "redo " + record->undoDescription + "\n";
    return out;
}

}  // namespace qib

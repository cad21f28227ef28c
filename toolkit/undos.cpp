/*
 * Routes an event's undo commands to the history of the document behind its window. getWindow
 * follows the event's canvas to its owner, documentOf casts that owner to undoOwner, and historyOf
 * asks it for its stack. Adding, undoing and redoing go through changeHistory, which calls
 * undoChanged only after the stack reports that its step did something. Queries, texts, merges and
 * merge marks use getUndoStack directly and fall back to false, placeholder text, -1 or doing
 * nothing when no history is reachable.
 */
#include "toolkit/undos.h"

#include "toolkit/uiCanvas.h"

namespace qib::undos {

namespace {

// Empty when the canvas has no live owner or when that owner is not an undoOwner.
std::shared_ptr<undoOwner> documentOf(const uiEvent& e) {
    return std::dynamic_pointer_cast<undoOwner>(getWindow(e));
}

undoStack* historyOf(const std::shared_ptr<undoOwner>& document) {
    return document ? document->undoMemory() : nullptr;
}

// Runs a step on the document's history and tells the document when it changed
// something; false without a history.
template <class Step>
bool changeHistory(uiEvent& e, undoChange change, Step step) {
    const auto document = documentOf(e);
    undoStack* stack = historyOf(document);
    if (!stack || !step(*stack)) return false;
    // Reached only when a stack exists and the step returned true, so an undo with nothing to undo
    // leaves undoChanged uncalled.
    document->undoChanged(e, change);
    return true;
}

}  // namespace

std::shared_ptr<uiWindowOwner> getWindow(const uiEvent& e) {
    const auto canvas = e.canvas();
    return canvas ? canvas->owner.lock() : nullptr;
}

std::shared_ptr<undoStack> getUndoStack(const uiEvent& e) {
    const auto document = documentOf(e);
    undoStack* stack = historyOf(document);
    // Shares the document's ownership rather than owning the history itself.
    return stack ? std::shared_ptr<undoStack>(document, stack) : nullptr;
}

bool doAdd(uiEvent& e, undoRecord record) {
    // The record is moved into the stack only when a history exists; without one it is dropped
    // when the call returns.
    return changeHistory(e, undoChange::added,
                         [&](undoStack& stack) { return stack.add(e, std::move(record)); });
}

bool doUndo(uiEvent& e) {
    return changeHistory(e, undoChange::undone, [&](undoStack& stack) { return stack.undo(e); });
}

bool doRedo(uiEvent& e) {
    return changeHistory(e, undoChange::redone, [&](undoStack& stack) { return stack.redo(e); });
}

bool doIsUndoPossible(const uiEvent& e) {
    const auto stack = getUndoStack(e);
    return stack && stack->undoPossible();
}

bool doIsRedoPossible(const uiEvent& e) {
    const auto stack = getUndoStack(e);
    return stack && stack->redoPossible();
}

std::string doUndoGetText(const uiEvent& e) {
    const auto stack = getUndoStack(e);
    return stack ? stack->undoGetText() : "<UNKNOWN UNDO>";
}

std::string doRedoGetText(const uiEvent& e) {
    const auto stack = getUndoStack(e);
    return stack ? stack->redoGetText() : "<UNKNOWN REDO>";
}

bool doMerge(uiEvent& e) {
    const auto stack = getUndoStack(e);
    return stack && stack->merge(e);
}

std::int64_t doMultiMergePrepare(const uiEvent& e) {
    const auto stack = getUndoStack(e);
    return stack ? stack->additionMark() : -1;
}

void doMultiMergeUntil(uiEvent& e, std::int64_t mark) {
    // Unlike doAdd, doUndo and doRedo, neither merging here nor in doMerge calls undoChanged
    // afterwards.
    if (const auto stack = getUndoStack(e)) stack->mergeSince(e, mark);
}

}  // namespace qib::undos

#pragma once
// The undo commands as the rest of the system reaches them: each finds the undo history
// of the document shown in the event's window, and does nothing when there is none.
#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/undoStack.h"

namespace qib {

class uiWindowOwner;

enum class undoChange { added, undone, redone };

// The document behind a window: the owner of the window's canvas, which keeps the undo
// history of everything done in the window.
class undoOwner {
  public:
    virtual ~undoOwner() = default;
    // None when the document keeps no history.
    virtual undoStack* undoMemory() = 0;
    // A record was added, or one was actually replayed.
    virtual void undoChanged(uiEvent& e, undoChange change) = 0;
};

namespace undos {

// The owner of the event's canvas.
std::shared_ptr<uiWindowOwner> getWindow(const uiEvent& e);
// The history of the document of the event's window; holding it keeps the document.
std::shared_ptr<undoStack> getUndoStack(const uiEvent& e);

// Adds the record (the newest one is finished first) and tells the document.
bool doAdd(uiEvent& e, undoRecord record);
// Tell the document only when something was replayed.
bool doUndo(uiEvent& e);
bool doRedo(uiEvent& e);
bool doIsUndoPossible(const uiEvent& e);
bool doIsRedoPossible(const uiEvent& e);
// "<UNKNOWN UNDO>" / "<UNKNOWN REDO>" when the window has no history.
std::string doUndoGetText(const uiEvent& e);
std::string doRedoGetText(const uiEvent& e);
bool doMerge(uiEvent& e);
// A compound command takes a mark before its steps (−1 without a history) and then makes
// every step added since the mark one, however full the history was.
std::int64_t doMultiMergePrepare(const uiEvent& e);
void doMultiMergeUntil(uiEvent& e, std::int64_t mark);

}  // namespace undos
}  // namespace qib

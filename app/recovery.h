#pragma once
// Recovery copies in a run of the application: the open documents' copies are kept
// from start-up to a normal end, and at start-up the copies left by runs that ended
// abnormally are offered back to the pupil in one question.
#include <memory>
#include <optional>

#include "document/RecoveryCopies.h"

namespace qib::recovery {

// "qibstudy/recovery" in the user's data folder; none when there is no such folder.
std::optional<files::Path> folderOfRun();

// Keeps copies of the open documents in the folder from now on; false when the folder
// cannot be used (the run goes on without copies).
bool startKeeping(const files::Path& folder, Writer writer = files::writeAtomically);
// A normal end: this run's copies and its lock go.
void stopKeeping();
// None while no copies are kept.
RecoveryCopies* keeper();
// The look at the open documents that the run's timer makes four times a second.
void checkOpenDocuments();

// Told by the document list.
void documentSaved(const vakDocument& document);
void documentClosed(const vakDocument& document);

// The copies left in the folder by runs that are gone, offered in one question:
// restore (each opens as a modified document), discard, or decide later (they stay).
// A copy that cannot be read is reported and set aside. Answers how many documents
// were restored.
int offerLeftCopies(const files::Path& folder);

// Start-up in a run of the application: offers the copies left behind, then keeps the
// run's own. True when documents were restored, so that no empty document is needed.
bool startOfRun();

}  // namespace qib::recovery

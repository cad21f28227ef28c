#pragma once
// Plugs the document shell into the application: documents and their windows, the
// menus from File to Window, recent files, and the documents' say in a quit.
#include "app/App.h"
#include "app/docManagement.h"

namespace qib::shell {

// Before the run starts; the application must outlive the run.
void install(App& app);

// The documents of a run (installed by install): new ones are project documents; a
// file opens as the kind of document it holds.
docManagement::DocumentFactory projectDocuments();

}  // namespace qib::shell

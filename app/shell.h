#pragma once
// Plugs the document shell into the application: documents and their windows, the
// menus from File to Window, recent files, and the documents' say in a quit.
#include "app/App.h"

namespace qib::shell {

// Before the run starts; the application must outlive the run.
void install(App& app);

}  // namespace qib::shell

#pragma once
// qibstudy-store outline FILE: a project document's structure as JSON, read through
// the document library without a window.
#include "platform/Files.h"

namespace qib {

// Prints the outline; 0 when the store is sound and every index entry names a page of
// a kind the index takes, else 1 with the problems on the error output.
int outlineDocument(const files::Path& path);

}  // namespace qib

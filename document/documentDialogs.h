#pragma once
// The alerts and questions a document shows about its file, in the run's language.
#include <string>
#include <string_view>

#include "platform/Files.h"
#include "store/ddDepot.h"

namespace qib::documentDialogs {

enum class SaveAnswer { save, dontSave, cancel };

// "Impossible to read file [name]", the access explanation with the code, the
// detail when given (what is wrong inside the file), and the advice.
void readError(std::string_view fileName, std::string_view code, std::string_view detail = {});
// The extra line of the read-error alert for a damaged file ("" otherwise).
std::string damageLine(const StoreReadResult& result);
void writeError(std::string_view fileName, std::string_view code);
// The file is not one of ours: its name, and its path as explanation.
void notADocument(const files::Path& file);
// The document has unsaved changes: save, close without saving, or keep it open.
SaveAnswer askSaveChanges(std::string_view name);

}  // namespace qib::documentDialogs

/*
 * Builds the alerts and the save question a document shows about its file. All visible text comes
 * from message keys looked up through MU, and each function calls a platform dialog directly.
 */
#include "document/documentDialogs.h"

#include "app/Messages.h"
#include "platform/Dialogs.h"

namespace qib::documentDialogs {

using generalUtils::MU;

namespace {

std::string inQuotes(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

void fileError(std::string_view lead, std::string_view advice, std::string_view fileName,
               std::string_view code, std::string_view detail) {
    // The text is the lead message, the file name and a closing bracket, then the access line with
    // the code in parentheses. An optional detail line and the advice follow.
    std::string text = MU(lead) + std::string(fileName) + "]\n" + MU("errFileAccess") + " (" +
                       std::string(code) + ")\n";
    if (!detail.empty()) text += std::string(detail) + "\n";
    dialogs::alertStop(text + MU(advice));
}

}  // namespace

void readError(std::string_view fileName, std::string_view code, std::string_view detail) {
    fileError("errReadFile", "errReadFileAdvice", fileName, code, detail);
}

std::string damageLine(const StoreReadResult& result) {
    // The store's own reason is for maintainers (qibstudy-store check); a pupil is
    // told where, in the language of the run.
    if (result.status != StoreReadResult::Status::damaged) return {};
    // Example: offset 1204 gives the errDamagedAt text followed by " 1204.".
    return MU("errDamagedAt") + " " + std::to_string(result.offset) + ".";
}

void writeError(std::string_view fileName, std::string_view code) {
    fileError("errWriteFile", "errWriteFileAdvice", fileName, code, {});
}

void notADocument(const files::Path& file) {
    // One OK button, and the full canonical path as the explanation.
    dialogs::askQuestion({inQuotes(file.filename().string()) + MU("dlgNotQibDoc"),
                          files::canonical(file).string(),
                          {" OK "},
                          0});
}

SaveAnswer askSaveChanges(std::string_view name) {
    const int answer = dialogs::askQuestion({inQuotes(name) + MU("dlgSaveChanged"),
                                             MU("dlgSaveExplain"),
                                             {MU("B save"), MU("B annul"), MU("B close")},
                                             1});
    // Button 0 means save and 2 means close without saving. Any other answer, including the
    // default 1, cancels.
    if (answer == 0) return SaveAnswer::save;
    return answer == 2 ? SaveAnswer::dontSave : SaveAnswer::cancel;
}

}  // namespace qib::documentDialogs

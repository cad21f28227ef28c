/*
 * Wraps the platform's question box into answers coded as 1, 2 or 0, and builds two stock
 * questions about files on top of it.
 */
#include "app/dialogUtils.h"

#include <filesystem>
#include <vector>

#include "app/Messages.h"
#include "document/documentDialogs.h"
#include "platform/Dialogs.h"

namespace qib::dialogUtils {

using generalUtils::MU;

namespace {

// The name is wrapped in double quotes at the front of the message text.
std::string inQuotes(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

}  // namespace

int queryDialog(const std::string& message, const std::string& explanation,
                const std::string& action, const std::string& cancel,
                const std::string& alternate) {
    // The action button is always index 0. A given cancel button takes the next index, and a given
    // alternate button takes the one after.
    std::vector<std::string> buttons{action};
    int cancelButton = -1;
    if (!cancel.empty()) {
        cancelButton = static_cast<int>(buttons.size());
        buttons.push_back(cancel);
    }
    // With no alternate button, -2 is used, a value no button index has. With an action and an
    // alternate but no cancel, the alternate is index 1.
    const int alternateButton = alternate.empty() ? -2 : static_cast<int>(buttons.size());
    if (!alternate.empty()) buttons.push_back(alternate);
    const int answer = dialogs::askQuestion({message, explanation, buttons, cancelButton});
    if (answer == 0) return 1;
    return answer == alternateButton ? 2 : 0;
}

int queryDlogRevert(std::string_view name) {
    return queryDialog(inQuotes(name) + MU("dlgRevertOpen"), {}, MU("B revert"), MU("B annul"));
}

int queryDlogNotFound(const files::Path& file, int kind) {
    if (kind != kNotFound) {
        // For any kind other than kNotFound, the document layer's notice is shown and 1 is
        // returned without a question.
        documentDialogs::notADocument(file);
        return 1;
    }
    std::error_code error;
    const auto path = std::filesystem::absolute(file, error);
    // The explanation is the absolute path, or the path as given when it cannot be made absolute.
    return queryDialog(inQuotes(file.filename().string()) + MU("dlgNotFound"),
                       (error ? file : path).string(), " OK ");
}

}  // namespace qib::dialogUtils

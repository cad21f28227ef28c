#pragma once
// The questions the document shell asks. The should-save question and the
// not-a-document notice are the document layer's (document/documentDialogs.h).
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace qib::dialogUtils {

// queryDlogNotFound: the file is missing (any other kind: it is not a document).
inline constexpr int kNotFound = 1;

// The action button's caption defaults to "OK"; the cancel and alternate buttons exist
// only when given. Answers 1 for the action, 2 for the alternate, 0 otherwise.
int queryDialog(const std::string& message, const std::string& explanation,
                const std::string& action = "OK", const std::string& cancel = {},
                const std::string& alternate = {});
// The file is already open: 1 to revert to the file on disk, 0 to leave it.
int queryDlogRevert(std::string_view name);
// The file could not be found (kNotFound) or is not a document; its path explains.
int queryDlogNotFound(const files::Path& file, int kind);

}  // namespace qib::dialogUtils

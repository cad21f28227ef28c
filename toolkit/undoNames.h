#pragma once
// Names of undo steps. Records carry their names as message keys and turn them into
// text when they are made; the toolkit cannot reach the message catalogue (it lives
// above, in the application), so the application installs the catalogue's lookup here
// at start-up. Without a lookup a key stands for itself, as a missing key does in the
// catalogue.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace qib::undoNames {

// The text of a message key in the language of the run.
using Translator = std::function<std::string(std::string_view key)>;

// None removes the lookup.
void setTranslator(Translator translator);

std::string text(std::string_view key);
// A name that counts objects: the verb's text, the count, then " Object(s)"
// ("Move " + "3" + " Object(s)").
std::string counted(std::string_view verbKey, std::size_t count);

}  // namespace qib::undoNames

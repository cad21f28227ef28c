#pragma once
// A minimal JSON writer for the store tool's dumps.
#include <string>
#include <string_view>

namespace qib::json {

// A JSON string literal; bytes that are not valid UTF-8 are taken as Latin-1.
std::string quote(std::string_view s);
// A JSON number, or null for NaN and infinities.
std::string number(double d);

}  // namespace qib::json

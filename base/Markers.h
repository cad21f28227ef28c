#pragma once
// The two marker values the system answers with where a number is expected. They
// are kept as they are because callers and files compare against them.
#include <cstdint>

namespace qib::markers {

// Nothing here: no page (keep the one shown), a dead record, no wrapping width.
inline constexpr std::int32_t kNone = -999;
// The request was refused: a record that cannot be added.
inline constexpr std::int32_t kRefused = -9999;

}  // namespace qib::markers

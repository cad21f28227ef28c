#pragma once
// Identity colours: every clickable object paints itself into the finder buffer in a
// colour no other object uses, so that one pixel read tells what is under the
// pointer. Black and white are never issued: white means "nothing" in the finder.
#include <cstdint>

#include "graphics/Color.h"

namespace qib::clkIDmanagement {

inline constexpr std::uint32_t maxIDpossible = 0x1000000;

// The next identity colour of the run. Numbers advance by 11 so that neighbouring
// objects get visibly different colours when the finder is shown for debugging.
Color clkidUnique();

// The number behind the last colour issued; settable so that tests can reach the
// end of the range quickly.
std::uint32_t idNextUnique();
void setIdNextUniqueForTests(std::uint32_t n);

}  // namespace qib::clkIDmanagement

#pragma once
// The monotonic microsecond clock used for click timing and timestamps.
#include <cstdint>
#include <functional>

namespace qib {

// Monotonic time in microseconds.
std::int64_t microseconds();
// Replaces the clock behind microseconds(); an empty function restores the real one.
void setClockForTests(std::function<std::int64_t()> clock);

}  // namespace qib

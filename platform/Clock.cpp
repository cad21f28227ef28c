/*
 * Gives monotonic microseconds from the steady clock, unless a test has installed a replacement
 * function, which then answers every call.
 */
#include "platform/Clock.h"

#include <chrono>

namespace qib {
namespace {

std::function<std::int64_t()>& testClock() {
    static std::function<std::int64_t()> clock;
    return clock;
}

}  // namespace

std::int64_t microseconds() {
    if (testClock()) return testClock()();
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

void setClockForTests(std::function<std::int64_t()> clock) {
    testClock() = std::move(clock);
}

}  // namespace qib

/*
 * One counter, shared by all three functions, steps by 11 modulo the range; 0 and the top value
 * become 1.
 */
#include "toolkit/clkIDmanagement.h"

namespace qib::clkIDmanagement {
namespace {

std::uint32_t next = 0;

}  // namespace

Color clkidUnique() {
    next = (next + 11) % maxIDpossible;
    if (next == 0 || next == maxIDpossible - 1) next = 1;
    return Color::fromRGB(next);
}

std::uint32_t idNextUnique() {
    return next;
}

void setIdNextUniqueForTests(std::uint32_t n) {
    next = n % maxIDpossible;
}

}  // namespace qib::clkIDmanagement

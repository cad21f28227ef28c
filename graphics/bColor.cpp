/*
 * Reads and writes palette entries by index, with bounds checks on both sides.
 */
#include "graphics/bColor.h"

namespace qib {

Color bPalette::get(std::int32_t index) const {
    if (index < 0 || index >= count()) return Color{};
    return palette[static_cast<std::size_t>(index)];
}

void bPalette::set(std::int32_t index, Color colour) {
    // Index 65535 grows the list to 65536 entries, while 65536 is dropped.
    if (index < 0 || index >= kMaxEntries) return;
    const auto at = static_cast<std::size_t>(index);
    if (at >= palette.size()) palette.resize(at + 1);
    palette[at] = colour;
}

}  // namespace qib

#pragma once
// A colour value object, and a list of colours read by index.
#include <cstdint>
#include <vector>

#include "graphics/Color.h"

namespace qib {

class bColor {
  public:
    Color c;

    bColor() = default;
    explicit bColor(Color colour) : c(colour) {}
    static bColor fromRGB(std::uint32_t rgb) { return bColor(Color::fromRGB(rgb)); }
    Color toColor() const { return c; }
    std::uint32_t toRGB() const { return c.toRGB(); }
    bool operator==(const bColor&) const = default;
};

class bPalette {
  public:
    std::vector<Color> palette;

    // Writes grow the list up to this many entries; writes past it are ignored.
    static constexpr std::int32_t kMaxEntries = 1 << 16;

    // Black for a negative index or one past the end.
    Color get(std::int32_t index) const;
    // Grows the list to index + 1 entries (black in between) when needed.
    void set(std::int32_t index, Color colour);
    std::int32_t count() const { return static_cast<std::int32_t>(palette.size()); }
};

}  // namespace qib

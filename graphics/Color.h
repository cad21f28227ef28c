#pragma once
// A plain opaque colour, as the platform's colour value.
#include <cstdint>
#include <string>

namespace qib {

struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color fromRGB(std::uint32_t rgb) {
        return Color{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                     static_cast<std::uint8_t>(rgb)};
    }
    constexpr std::uint32_t toRGB() const {
        return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    }
};

struct HSB {
    double hue = 0;         // 0..1
    double saturation = 0;  // 0..1
    double brightness = 0;  // 0..1
};

// "red.green.blue" in decimal, as colours are written in texts and traces.
std::string dottedRGB(Color c);

HSB toHSB(Color c);
// Out-of-range and NaN components are clamped into 0..1 first.
Color fromHSB(HSB hsb);

}  // namespace qib

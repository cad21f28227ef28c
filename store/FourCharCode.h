#pragma once
#include <cstdint>
#include <string_view>

namespace qib {

// The four characters' byte codes as one number, most significant first. Computed
// in unsigned arithmetic so that codes with high bytes never overflow.
constexpr std::int32_t codeFour2int(std::string_view code) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | (i < code.size() ? static_cast<std::uint8_t>(code[i]) : 0u);
    return static_cast<std::int32_t>(v);
}

}  // namespace qib

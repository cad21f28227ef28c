#pragma once
// Names, keys and commands are compared without regard to letter case all over
// the system (message keys, identity names, property names, menu commands). This
// is the one place that decides what "the same letters" means: ASCII letters and
// the accented Latin letters of French (U+00C0-U+00DE, U+0152) fold to lower case.
#include <cstddef>
#include <string>
#include <string_view>

namespace qib::caseless {

std::string fold(std::string_view s);
bool equal(std::string_view a, std::string_view b);

struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const;
};
struct Equal {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return equal(a, b); }
};

}  // namespace qib::caseless

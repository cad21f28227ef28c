#include "text/LowAscii.h"

namespace qib::textUtils {

std::string replaceAllLowAscii(std::string_view text) {
    std::string out(text);
    for (auto& c : out) {
        auto code = static_cast<unsigned char>(c);
        if (code < 32 && code != 10 && code != 13) c = ' ';
    }
    return out;
}

}  // namespace qib::textUtils

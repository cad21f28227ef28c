#pragma once
// Builds a picture library: the named system object "BMP" holding one property
// per picture, as the application's loader extracts it.
#include <string>

#include "platform/Files.h"

namespace qib {

struct PackResult {
    bool ok = false;
    int pictures = 0;
    std::string message;
};

PackResult packPictures(const files::Path& folder, const files::Path& out);

}  // namespace qib

#pragma once
// Builds a picture library: the named system object "BMP" holding one property
// per picture, as the application's loader extracts it. SVG artwork is also rendered
// at twice its size ("<name>@2x"), and the hot spot a cursor's artwork names in a
// comment "<!-- hotspot X Y -->" ahead of its drawing is kept as a point
// ("<name> hotspot"). The artwork of an inline icon, "i <icon>.svg", is rendered
// instead at the reference height of each icon size ("i <icon> <size>").
#include <string>

#include "platform/Files.h"

namespace qib {

struct PackResult {
    bool ok = false;
    int pictures = 0;  // bitmaps stored, renderings at twice the size included
    std::string message;
};

PackResult packPictures(const files::Path& folder, const files::Path& out);

}  // namespace qib

#pragma once
// A picture and whether it carries a transparency mask.
#include <memory>

#include "platform/Picture.h"

namespace qib {

class bBitmap {
public:
    std::shared_ptr<Picture> pic;
    bool hasMask = false;
};

}  // namespace qib

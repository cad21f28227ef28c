#pragma once
// Something that can be clicked through the finder buffer: it paints itself there
// in a colour that belongs to it alone and answers to that colour.
#include "graphics/Color.h"

namespace qib {

class CLKIDactivable {
  public:
    virtual ~CLKIDactivable() = default;
    // The object's identity colour; with renew, a fresh one replaces the old.
    virtual Color activeColor(bool renew) = 0;
};

}  // namespace qib

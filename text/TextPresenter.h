#pragma once
// A styled text that lays itself out in a width.
#include "text/TextObj.h"

namespace qib {

class textPresenter : public textObj {
  public:
    // Lines wrap at width; without wrap each paragraph is one line.
    bool wrap = false;
    // Pixels at zoom 1.
    double width = 0;
};

}  // namespace qib

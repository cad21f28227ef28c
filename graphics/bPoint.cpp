/*
 * Formats the point as "(x, y)" with the stream's default number formatting.
 */
#include "graphics/bPoint.h"

#include <sstream>

namespace qib {

std::string bPoint::toStr() const {
    std::ostringstream s;
    s << '(' << x << ", " << y << ')';
    return s.str();
}

}  // namespace qib

#pragma once
// For platform code only: the framework's drawing engine, which host::installDrawing
// installs.
#include <memory>
#include <optional>

#include "platform/Picture.h"

namespace qib {

class Surface;

std::unique_ptr<Surface> makeQtSurface(Picture& picture, double scale, bool mask);
std::optional<Picture> qtDecode(ByteView data);
Bytes qtEncodePng(const Picture& picture);

}  // namespace qib

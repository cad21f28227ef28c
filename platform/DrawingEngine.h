#pragma once
// Drawing on pictures and decoding or encoding picture data are done by the windowing
// part of the platform, which brings the framework's graphics libraries with it. That
// part installs its engine here at start-up (host::installDrawing), so that the layers
// above reach surfaces and codecs without linking it, and a program that only reads
// and writes store files never loads those libraries.
#include <memory>
#include <optional>

#include "platform/Picture.h"

namespace qib {

class Surface;

struct DrawingEngine {
    std::unique_ptr<Surface> (*surface)(Picture& picture, double scale, bool mask) = nullptr;
    std::optional<Picture> (*decode)(ByteView data) = nullptr;
    Bytes (*encodePng)(const Picture& picture) = nullptr;
};

// Surfaces made and pictures decoded or encoded from then on go through the engine.
// Using either before an engine is installed stops the program with a message: it was
// built to draw without the part that draws.
void installDrawingEngine(const DrawingEngine& engine);

}  // namespace qib

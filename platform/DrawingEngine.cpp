/*
 * Routes surface creation, picture decoding and PNG encoding through function pointers held in one
 * process-wide DrawingEngine, set by installDrawingEngine. Every use goes through engine(), which
 * aborts with a message while any of the three pointers is still null.
 */
#include "platform/DrawingEngine.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Surface.h"

namespace qib {
namespace {

DrawingEngine& installed() {
    static DrawingEngine engine;
    return engine;
}

const DrawingEngine& engine() {
    const DrawingEngine& e = installed();
    // All three pointers must be set, even when only one of them is being used.
    if (!e.surface || !e.decode || !e.encodePng) {
        std::fputs(
            "qib: drawing or picture decoding asked for, but no drawing engine is "
            "installed (host::installDrawing)\n",
            stderr);
        std::abort();
    }
    return e;
}

}  // namespace

void installDrawingEngine(const DrawingEngine& e) {
    installed() = e;
}

std::unique_ptr<Surface> Surface::on(Picture& picture, double scale, bool mask) {
    return engine().surface(picture, scale, mask);
}

namespace codecs {

std::optional<Picture> decode(ByteView data) {
    return engine().decode(data);
}

Bytes encodePng(const Picture& picture) {
    return engine().encodePng(picture);
}

}  // namespace codecs
}  // namespace qib

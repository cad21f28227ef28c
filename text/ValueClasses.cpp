/*
 * Registers the graphics layer's value classes before the text layer's, once per process,
 * whichever thread calls first.
 */
#include "text/ValueClasses.h"

#include <mutex>

#include "graphics/values/GraphicsValueClasses.h"
#include "text/TextFactories.h"

namespace qib {

void registerValueClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerGraphicsValueClasses();
        registerTextValueClasses();
    });
}

}  // namespace qib

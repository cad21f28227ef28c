#pragma once
// Tests that need the application object (windows, timers, the clipboard) run
// without a display.
#include <cstdlib>

#include "platform/Host.h"

namespace qib::test {

inline void startHeadless() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    host::ensureApplication();
}

}  // namespace qib::test

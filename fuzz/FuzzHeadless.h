#pragma once
// What every fuzz target that opens documents needs first: the platform's application
// offscreen, the value classes, the messages and a version, and every question
// answered with its first button (every file dialog cancelled).
#include <cstdlib>

#include "app/GeneralUtils.h"
#include "app/InitCentral.h"
#include "platform/Dialogs.h"
#include "platform/Host.h"
#include "text/ValueClasses.h"

namespace qib::fuzzing {

inline void startHeadless() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    host::ensureApplication();
    registerValueClasses();
    generalUtils::fillCoreMessages();
    initCentral::computeVersion(1, 0, 0, "QBST 1.0.0 f1");
    dialogs::setDialogResponder([](const dialogs::Request&) { return dialogs::Answer{0, {}}; });
}

}  // namespace qib::fuzzing

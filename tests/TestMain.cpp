// Every test program draws and decodes pictures through the framework's engine, as
// the application does, and its texts check their paragraph indexes against a full
// recount on every use, so that an edit that forgets to announce itself fails a test.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Host.h"
#include "store/ddDepot.h"

int main(int argc, char** argv) {
    ::setenv("QIB_CHECK_TEXT_INDEX", "1", 0);
    testing::InitGoogleTest(&argc, argv);
    qib::host::installDrawing();
    // A value changed in place without its object being touched would make recovery
    // copies stale: every copy a test takes is checked against a full write.
    qib::ddDepot::setVerifyIncrementalWrites(true);
    return RUN_ALL_TESTS();
}

// Every test program draws and decodes pictures through the framework's engine, as
// the application does, and its texts check their paragraph indexes against a full
// recount on every use, so that an edit that forgets to announce itself fails a test.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Host.h"

int main(int argc, char** argv) {
    ::setenv("QIB_CHECK_TEXT_INDEX", "1", 0);
    testing::InitGoogleTest(&argc, argv);
    qib::host::installDrawing();
    return RUN_ALL_TESTS();
}

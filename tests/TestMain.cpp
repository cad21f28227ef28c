// Every test program draws and decodes pictures through the framework's engine, as
// the application does.
#include <gtest/gtest.h>

#include "platform/Host.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    qib::host::installDrawing();
    return RUN_ALL_TESTS();
}

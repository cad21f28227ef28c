#pragma once
// The smallest picture library an application folder must hold for a run to start.
#include <gtest/gtest.h>

#include <filesystem>

#include "graphics/values/pBitmap.h"
#include "store/ddFile.h"

namespace qib::test {

inline void writePictureLibrary(const std::filesystem::path& folder) {
    ddFile file;
    file.linkDirect(folder / "faceLib.vpref", "application/vakPref", ".vpref");
    auto library = file.depot->asIDsystem(Value("BMP"));
    for (const char* name : {"progress", "splashEN", "splashFR", "creditsEN", "creditsFR"}) {
        auto bitmap = std::make_shared<pBitmap>();
        bitmap->setBitmap(Picture(4, 3, 32, true));
        file.depot->directAdd(library, file.depot->asIDsystem(Value(name)), Value(bitmap));
    }
    ASSERT_TRUE(file.write().ok);
}

}  // namespace qib::test

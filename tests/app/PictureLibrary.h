#pragma once
// Picture libraries for tests: the smallest one an application folder must hold for a
// run to start, and libraries of plain-coloured pictures whose looks can be told apart
// by their pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "graphics/values/pBitmap.h"
#include "store/ddFile.h"
#include "toolkit/uiBitmapLibrary.h"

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

struct SolidPicture {
    const char* name;
    int width;
    int height;
    std::uint32_t rgb;
};

// Writes the pictures, each filled with its colour, as the library of the folder and
// loads it in place of any other.
inline void loadSolidPictureLibrary(const std::filesystem::path& folder,
                                    const std::vector<SolidPicture>& pictures) {
    ddFile file;
    file.linkDirect(folder / "faceLib.vpref", "application/vakPref", ".vpref");
    auto library = file.depot->asIDsystem(Value("BMP"));
    for (const auto& p : pictures) {
        Picture picture(p.width, p.height, 32, true);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) picture.setPixel(x, y, 0xFF000000u | p.rgb);
        auto bitmap = std::make_shared<pBitmap>();
        bitmap->setBitmap(picture);
        file.depot->directAdd(library, file.depot->asIDsystem(Value(p.name)), Value(bitmap));
    }
    ASSERT_TRUE(file.write().ok);
    uiBitmapLibrary::resetForTests();
    ASSERT_EQ(uiBitmapLibrary::initLibrary(folder, "faceLib", "BMP"),
              uiBitmapLibrary::LoadStatus::loaded);
}

}  // namespace qib::test

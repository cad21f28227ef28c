#pragma once
// The application's picture library: every picture the interface draws, loaded
// once at start-up from the store file "faceLib" in the application folder.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Files.h"
#include "platform/Picture.h"
#include "store/ddDepot.h"

namespace qib {

class pBitmap;

namespace uiBitmapLibrary {

enum class LoadStatus { loaded, missing, alreadyLoaded };

// Reads "<fileName>.vpref" from the folder and keeps every property of the system
// object `objectName`. A file that is missing, unreadable, foreign or damaged
// counts as missing. Loading runs once a run.
LoadStatus initLibrary(const files::Path& folder, std::string_view fileName,
                       std::string_view objectName);
bool isLoaded();
// The whole library (name -> value); empty before loading.
const ValueDict& appLibrary();
// By name, or by the name with the bullet; none when absent or not a picture.
std::shared_ptr<pBitmap> getAppBmp(std::string_view name);
std::shared_ptr<Picture> getAppBmpPicture(std::string_view name);
// Forgets the library, so that tests can load another one.
void resetForTests();

}  // namespace uiBitmapLibrary
}  // namespace qib

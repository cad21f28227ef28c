#pragma once
// The application's picture library: every picture the interface draws, loaded
// once at start-up from the store file "faceLib" in the application folder.
//
// Beside a picture "<name>" the library may hold its rendering at twice the size,
// "<name>@2x", which views of device-pixel ratio 2 or more draw in its place, and the
// hot spot of a cursor picture, "<name> hotspot", a point in the picture's pixels.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Files.h"
#include "platform/Picture.h"
#include "platform/Window.h"
#include "store/ddDepot.h"

namespace qib {

class pBitmap;

namespace uiBitmapLibrary {

inline constexpr std::string_view kSharperSuffix = "@2x";
inline constexpr std::string_view kHotSpotSuffix = " hotspot";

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
// The rendering at twice the size that dense views draw in the picture's place: known
// for the library's pictures once asked for, and for the pictures paired with one.
std::shared_ptr<Picture> sharperOf(const Picture& picture);
// Gives a picture made from a library picture (a shaded copy) a sharper rendering of
// its own, made the same way; the pair is forgotten once the picture is gone.
void pairSharper(const std::shared_ptr<Picture>& picture, std::shared_ptr<Picture> sharper);
// The cursor drawn from the picture with its hot spot (and sharper rendering); none
// when the library has not both the picture and its hot spot.
std::optional<Cursor> getAppCursor(std::string_view name);
// Makes the library's inline icons show in every text the drawing facade draws, at
// the size that suits each text's ascent.
void installInlineIcons();
// Forgets the library, so that tests can load another one.
void resetForTests();

}  // namespace uiBitmapLibrary
}  // namespace qib

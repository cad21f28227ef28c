/*
 * Holds the picture library as a name-to-value dictionary loaded once from a store file, and keeps
 * three caches beside it: sharper renderings by picture address, cursors by name, and the
 * inline-icon hooks set on the drawing facade. Names go through libraryValue. A picture is paired
 * with its sharper twin the first time it is asked for. A cursor is built from the picture, its
 * hot-spot point and that twin. resetForTests empties every cache and unhooks the facade.
 */
#include "toolkit/uiBitmapLibrary.h"

#include <map>
#include <unordered_map>

#include "graphics/bGraphics.h"
#include "graphics/values/pBitmap.h"
#include "graphics/values/pGeometry.h"
#include "store/ddFile.h"
#include "store/ddID.h"
#include "text/LowAscii.h"

namespace qib::uiBitmapLibrary {
namespace {

ValueDict& library() {
    static ValueDict dict;
    return dict;
}
bool loaded = false;

// Sharper renderings by the picture they stand for; the weak reference tells a live
// picture from a new one made at the address of a picture that is gone.
struct Sharper {
    std::weak_ptr<Picture> picture;
    std::shared_ptr<Picture> sharper;
};
std::unordered_map<const Picture*, Sharper>& sharpers() {
    static std::unordered_map<const Picture*, Sharper> all;
    return all;
}

std::map<std::string, Cursor, std::less<>>& cursors() {
    static std::map<std::string, Cursor, std::less<>> made;
    return made;
}

// By name, or by the name with the bullet that system names carry.
const Value* libraryValue(std::string_view name) {
    const auto& dict = library();
    auto it = dict.find(name);
    // The second lookup adds kSystemBullet in front, so a plain name also finds the system entry.
    if (it == dict.end()) it = dict.find(std::string(kSystemBullet) + std::string(name));
    return it == dict.end() ? nullptr : &it->second;
}

}  // namespace

LoadStatus initLibrary(const files::Path& folder, std::string_view fileName,
                       std::string_view objectName) {
    if (loaded) return LoadStatus::alreadyLoaded;
    StoreReadResult result;
    auto depot = readStoreFile(folder / (std::string(fileName) + ".vpref"), result);
    // Values are checked only after a successful read; either failure leaves loaded false, so a
    // later call can try again.
    if (result.ok()) result = depot->checkAllValues();
    if (!result.ok()) return LoadStatus::missing;
    library() = depot->extractObjectsIntoDictionary(std::string(objectName));
    // The facade asks for sharper renderings through this hook, which answers null for a picture
    // that has no pair.
    bGraphics::setSharperPictureProvider(
        [](const Picture& picture) { return sharperOf(picture).get(); });
    loaded = true;
    return LoadStatus::loaded;
}

bool isLoaded() {
    return loaded;
}

const ValueDict& appLibrary() {
    return library();
}

std::shared_ptr<pBitmap> getAppBmp(std::string_view name) {
    const Value* value = libraryValue(name);
    return value ? value->as<pBitmap>() : nullptr;
}

std::shared_ptr<Picture> getAppBmpPicture(std::string_view name) {
    auto bitmap = getAppBmp(name);
    auto picture = bitmap ? bitmap->picture() : nullptr;
    // A picture already paired skips the twin lookup, so the @2x entry is fetched once for each
    // picture.
    if (!picture || sharperOf(*picture)) return picture;
    if (auto twin = getAppBmp(std::string(name) + std::string(kSharperSuffix)))
        pairSharper(picture, twin->picture());
    return picture;
}

std::shared_ptr<Picture> sharperOf(const Picture& picture) {
    auto& all = sharpers();
    auto it = all.find(&picture);
    if (it == all.end()) return nullptr;
    // An entry whose picture is gone, or whose address now belongs to another picture, is erased
    // and counts as having no pair.
    if (it->second.picture.lock().get() == &picture) return it->second.sharper;
    all.erase(it);
    return nullptr;
}

void pairSharper(const std::shared_ptr<Picture>& picture, std::shared_ptr<Picture> sharper) {
    if (!picture || !sharper || sharper->isNull()) return;
    auto& all = sharpers();
    // Each pairing first sweeps out the entries whose picture has expired, so dead pictures do not
    // pile up in the map.
    std::erase_if(all, [](const auto& entry) { return entry.second.picture.expired(); });
    all[picture.get()] = {picture, std::move(sharper)};
}

std::optional<Cursor> getAppCursor(std::string_view name) {
    auto& made = cursors();
    if (auto it = made.find(name); it != made.end()) return it->second;
    auto picture = getAppBmpPicture(name);
    const Value* spot = libraryValue(std::string(name) + std::string(kHotSpotSuffix));
    auto hotSpot = spot ? spot->as<pPoint>() : nullptr;
    // Nothing is cached when a part is missing, so a later call looks again.
    if (!picture || picture->isNull() || !hotSpot) return std::nullopt;
    auto sharper = sharperOf(*picture);
    const Cursor cursor = pictureCursor(*picture, hotSpot->xi(), hotSpot->yi(), sharper.get());
    made.emplace(name, cursor);
    return cursor;
}

void installInlineIcons() {
    textUtils::setLowAsciiPictureSource(
        [](std::string_view name) { return getAppBmpPicture(name); });
    bGraphics::setDefaultInlineIconProvider([](int code, double ascent) -> const Picture* {
        const auto* icon = textUtils::getLowAsciiImage(code);
        // pick chooses the icon size for the text's ascent; no icon or no size means no inline
        // picture.
        const auto* size = icon ? icon->pick(ascent) : nullptr;
        return size ? size->picture.get() : nullptr;
    });
}

void resetForTests() {
    textUtils::setLowAsciiPictureSource(nullptr);
    bGraphics::setDefaultInlineIconProvider(nullptr);
    library().clear();
    sharpers().clear();
    cursors().clear();
    loaded = false;
}

}  // namespace qib::uiBitmapLibrary

#include "toolkit/uiBitmapLibrary.h"

#include "store/ddFile.h"
#include "store/ddID.h"
#include "store/values/pBitmap.h"

namespace qib::uiBitmapLibrary {
namespace {

ValueDict& library() {
    static ValueDict dict;
    return dict;
}
bool loaded = false;

}  // namespace

LoadStatus initLibrary(const files::Path& folder, std::string_view fileName,
                       std::string_view objectName) {
    if (loaded) return LoadStatus::alreadyLoaded;
    StoreReadResult result;
    auto depot = readStoreFile(folder / (std::string(fileName) + ".vpref"), result);
    if (result.ok()) result = depot->checkAllValues();
    if (!result.ok()) return LoadStatus::missing;
    library() = depot->extractObjectsIntoDictionary(std::string(objectName));
    loaded = true;
    return LoadStatus::loaded;
}

bool isLoaded() { return loaded; }

const ValueDict& appLibrary() { return library(); }

std::shared_ptr<pBitmap> getAppBmp(std::string_view name) {
    const auto& dict = library();
    auto it = dict.find(name);
    if (it == dict.end()) it = dict.find(std::string(kSystemBullet) + std::string(name));
    return it == dict.end() ? nullptr : it->second.as<pBitmap>();
}

std::shared_ptr<Picture> getAppBmpPicture(std::string_view name) {
    auto bitmap = getAppBmp(name);
    return bitmap ? bitmap->picture() : nullptr;
}

void resetForTests() {
    library().clear();
    loaded = false;
}

}  // namespace qib::uiBitmapLibrary

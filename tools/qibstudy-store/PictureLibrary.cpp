#include "PictureLibrary.h"

#include "platform/Picture.h"
#include "store/ddFile.h"
#include "store/values/pBitmap.h"

namespace qib {
namespace {

std::optional<Picture> loadPicture(const files::Path& path) {
    auto bytes = files::readAll(path, nullptr, 16u << 20);
    if (!bytes) return std::nullopt;
    auto ext = files::extensionOf(path);
    if (ext == ".svg") return codecs::renderSvg(ByteView(*bytes));
    if (ext == ".png") return codecs::decode(ByteView(*bytes));
    return std::nullopt;
}

}  // namespace

PackResult packPictures(const files::Path& folder, const files::Path& out) {
    PackResult result;
    if (!files::isFolder(folder)) {
        result.message = "not a folder: " + folder.string();
        return result;
    }
    ddFile file;
    file.linkDirect(out, "application/vakPref", ".vpref");
    auto& depot = *file.depot;
    auto library = depot.asIDsystem(Value("BMP"));
    for (const auto& path : files::children(folder)) {
        auto ext = files::extensionOf(path);
        if (ext != ".svg" && ext != ".png") continue;
        auto picture = loadPicture(path);
        if (!picture) {
            result.message = "cannot read picture " + path.string();
            return result;
        }
        auto bitmap = std::make_shared<pBitmap>();
        bitmap->setBitmap(*picture);
        depot.directAdd(library, depot.asIDsystem(Value(path.stem().string())), Value(bitmap));
        ++result.pictures;
    }
    auto io = file.write();
    result.ok = io.ok;
    if (!io.ok) result.message = io.reason;
    return result;
}

}  // namespace qib

#include "PictureLibrary.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "graphics/values/pBitmap.h"
#include "graphics/values/pGeometry.h"
#include "platform/Picture.h"
#include "platform/SvgRender.h"
#include "store/ddFile.h"
#include "text/LowAscii.h"
#include "toolkit/uiBitmapLibrary.h"

namespace qib {
namespace {

constexpr std::string_view kHotSpotOpen = "<!-- hotspot ";
constexpr std::string_view kCommentClose = "-->";

// A picture as the library holds it: SVG artwork also rendered at twice its size for
// dense screens, and a cursor's hot spot when the artwork names one.
struct Artwork {
    Picture picture;
    std::optional<Picture> sharper;
    std::optional<bPoint> hotSpot;
};

bool readInt(std::string_view& text, int& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// The comment "<!-- hotspot X Y -->" ahead of the drawing, in the picture's pixels.
// False when the comment is malformed or puts the spot outside the picture.
bool readHotSpot(std::string_view svg, const Picture& picture, std::optional<bPoint>& spot) {
    const auto open = svg.find(kHotSpotOpen);
    if (open == std::string_view::npos || open > svg.find("<svg")) return true;
    std::string_view rest = svg.substr(open + kHotSpotOpen.size());
    int x = 0, y = 0;
    if (!readInt(rest, x) || !readInt(rest, y)) return false;
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (!rest.starts_with(kCommentClose)) return false;
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) return false;
    spot = bPoint(x, y);
    return true;
}

std::optional<Artwork> loadSvg(ByteView svg, const files::Path& path, std::string& reason) {
    auto picture = codecs::renderSvg(svg);
    auto sharper = codecs::renderSvg(svg, 2);
    if (!picture || !sharper) {
        reason = "cannot read picture " + path.string();
        return std::nullopt;
    }
    Artwork art{std::move(*picture), std::move(*sharper), std::nullopt};
    const std::string_view text(reinterpret_cast<const char*>(svg.data()), svg.size());
    if (readHotSpot(text, art.picture, art.hotSpot)) return art;
    reason = "bad hot spot in " + path.string();
    return std::nullopt;
}

std::optional<Artwork> loadArtwork(const files::Path& path, std::string& reason) {
    auto bytes = files::readAll(path, nullptr, 16u << 20);
    if (bytes && files::extensionOf(path) == ".svg") return loadSvg(ByteView(*bytes), path, reason);
    auto picture = bytes ? codecs::decode(ByteView(*bytes)) : std::nullopt;
    if (picture) return Artwork{std::move(*picture), std::nullopt, std::nullopt};
    reason = "cannot read picture " + path.string();
    return std::nullopt;
}

// Appends one record to the library object, the picture's name as its property.
class LibraryWriter {
  public:
    explicit LibraryWriter(ddDepot& depot)
        : depot_(depot), library_(depot.asIDsystem(Value("BMP"))) {}

    void addPicture(const std::string& name, const Picture& picture) {
        auto bitmap = std::make_shared<pBitmap>();
        bitmap->setBitmap(picture);
        add(name, Value(bitmap));
    }
    void addHotSpot(const std::string& name, const bPoint& spot) {
        add(name + std::string(uiBitmapLibrary::kHotSpotSuffix),
            Value(std::make_shared<pPoint>(spot.x, spot.y)));
    }

  private:
    void add(const std::string& name, Value value) {
        depot_.directAdd(library_, depot_.asIDsystem(Value(name)), std::move(value));
    }
    ddDepot& depot_;
    IDPtr library_;
};

// An inline icon's artwork ("i goWEB.svg") is rendered at the reference height of
// each icon size, under the names the text engine asks for.
bool packIcon(const files::Path& path, LibraryWriter& library, PackResult& result) {
    using textUtils::multimageChar;
    auto bytes = files::readAll(path, nullptr, 1u << 20);
    auto natural = bytes ? codecs::renderSvg(ByteView(*bytes)) : std::nullopt;
    if (!natural || natural->isNull()) {
        result.message = "cannot read picture " + path.string();
        return false;
    }
    const auto icon = path.stem().string().substr(textUtils::kIconPicturePrefix.size());
    for (std::size_t i = 0; i < multimageChar::kSizes.size(); ++i) {
        // A hair below the exact ratio: the renderer rounds sizes up, and a rounding
        // error must not add a row.
        const double scale =
            (multimageChar::kReferenceHeights[i] - 0.001) / double(natural->height());
        auto picture = codecs::renderSvg(ByteView(*bytes), scale);
        if (!picture) {
            result.message = "cannot read picture " + path.string();
            return false;
        }
        library.addPicture(textUtils::iconPictureName(icon, multimageChar::kSizes[i]), *picture);
        ++result.pictures;
    }
    return true;
}

bool isIconArtwork(const files::Path& path) {
    return files::extensionOf(path) == ".svg" &&
           path.stem().string().starts_with(textUtils::kIconPicturePrefix);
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
    LibraryWriter library(*file.depot);
    for (const auto& path : files::children(folder)) {
        auto ext = files::extensionOf(path);
        if (ext != ".svg" && ext != ".png") continue;
        if (isIconArtwork(path)) {
            if (!packIcon(path, library, result)) return result;
            continue;
        }
        auto art = loadArtwork(path, result.message);
        if (!art) return result;
        const std::string name = path.stem().string();
        library.addPicture(name, art->picture);
        ++result.pictures;
        if (art->sharper) {
            library.addPicture(name + std::string(uiBitmapLibrary::kSharperSuffix), *art->sharper);
            ++result.pictures;
        }
        if (art->hotSpot) library.addHotSpot(name, *art->hotSpot);
    }
    auto io = file.write();
    result.ok = io.ok;
    if (!io.ok) result.message = io.reason;
    return result;
}

}  // namespace qib

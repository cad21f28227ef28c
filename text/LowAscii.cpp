/*
 * Maps control-character codes below 32 to icon names, and loads each icon on demand from a
 * replaceable picture source in every size listed by multimageChar::kSizes, caching the result per
 * code. The text helpers either decode non-UTF-8 input as Mac Roman, drop NUL bytes and compose to
 * NFC, or blank control characters other than line breaks.
 */
#include "text/LowAscii.h"

#include <map>
#include <optional>

#include "base/Caseless.h"
#include "platform/TextEncoding.h"
#include "platform/Unicode.h"

namespace qib::textUtils {
namespace {

LowAsciiPictureSource& pictureSource() {
    static LowAsciiPictureSource source;
    return source;
}

// Loaded on first use; a new source forgets what the old one gave.
std::map<int, std::optional<multimageChar>>& loadedIcons() {
    static std::map<int, std::optional<multimageChar>> icons;
    return icons;
}

// Asks the source for one picture per listed size and skips null pictures; an icon with no
// pictures becomes nullopt, and that empty entry is cached too.
std::optional<multimageChar> loadIcon(std::string_view name) {
    const auto& source = pictureSource();
    if (!source) return std::nullopt;
    multimageChar icon;
    for (std::size_t i = 0; i < multimageChar::kSizes.size(); ++i) {
        const int size = multimageChar::kSizes[i];
        auto picture = source(iconPictureName(name, size));
        if (picture && !picture->isNull())
            icon.sizes.push_back({std::move(picture), size, multimageChar::kReferenceHeights[i]});
    }
    if (icon.sizes.empty()) return std::nullopt;
    return icon;
}

}  // namespace

const std::array<std::string_view, 32>& lowASCII() {
    static const std::array<std::string_view, 32> table = [] {
        std::array<std::string_view, 32> names{};
        names[1] = "goVIEW";
        names[2] = "goFILE";
        names[3] = "goWEB";
        names[4] = "goHELP";
        names[5] = "folder";
        names[6] = "pageRC";
        names[7] = "pageQA";
        names[8] = "pageDG";
        names[9] = "pageTL";
        names[28] = "chk0";
        names[29] = "chk1";
        return names;
    }();
    return table;
}

// Returns the first size at least as tall as ascent, which is the smallest fit when sizes ascend;
// if none is tall enough, the last size is used.
const imageChar* multimageChar::pick(double ascent) const {
    for (const auto& size : sizes)
        if (size.size >= ascent) return &size;
    return sizes.empty() ? nullptr : &sizes.back();
}

// For example, icon "folder" at size 16 gives the prefix followed by "folder 16".
std::string iconPictureName(std::string_view icon, int size) {
    return std::string(kIconPicturePrefix) + std::string(icon) + " " + std::to_string(size);
}

void setLowAsciiPictureSource(LowAsciiPictureSource source) {
    pictureSource() = std::move(source);
    loadedIcons().clear();
}

// Case-insensitive linear search; returns a one-character string holding the code, or an empty
// string when no name matches.
std::string getLowAsciiChar(std::string_view name) {
    const auto& table = lowASCII();
    for (std::size_t code = 0; code < table.size(); ++code)
        if (!table[code].empty() && caseless::equal(table[code], name))
            return std::string(1, static_cast<char>(code));
    return {};
}

const multimageChar* getLowAsciiImage(int code) {
    if (code < 0 || code >= static_cast<int>(lowASCII().size())) return nullptr;
    const auto name = lowASCII()[static_cast<std::size_t>(code)];
    if (name.empty()) return nullptr;
    auto& icons = loadedIcons();
    auto found = icons.find(code);
    // Failed loads stay cached as empty entries, so they are not retried until a new source is
    // set.
    if (found == icons.end()) found = icons.emplace(code, loadIcon(name)).first;
    return found->second ? &*found->second : nullptr;
}

std::string replaceAllLowAscii(std::string_view text) {
    std::string out(text);
    for (auto& c : out) {
        auto code = static_cast<unsigned char>(c);
        // LF (10) and CR (13) are kept so line breaks survive; every other code below 32, icon
        // codes included, becomes a space.
        if (code < 32 && code != 10 && code != 13) c = ' ';
    }
    return out;
}

std::string stripLowAscii(std::string_view text, char code) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != code) out += c;
    return out;
}

std::string asUtf8(std::string_view text) {
    return encoding::isValidUtf8(text) ? std::string(text) : encoding::macRomanToUtf8(text);
}

// Decoding runs first, so NUL bytes are removed from the UTF-8 text before NFC composition.
std::string enteringText(std::string_view text) {
    return unicode::toNFC(stripLowAscii(asUtf8(text), '\0'));
}

}  // namespace qib::textUtils

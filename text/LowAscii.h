#pragma once
// Inline icon characters: codes below 32 other than line feed, form feed and
// carriage return are drawn as small pictures inside text, never as characters.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Picture.h"

namespace qib::textUtils {

// The picture name of each code; empty for a code without picture.
const std::array<std::string_view, 32>& lowASCII();

// One size of an icon: its picture, the nominal size and the reference height it was
// drawn for.
struct imageChar {
    std::shared_ptr<Picture> picture;
    int size = 0;
    int referenceHeight = 0;
};

// An icon in every size the picture library holds, smallest first.
class multimageChar {
  public:
    static constexpr std::array<int, 5> kSizes = {10, 12, 14, 18, 24};
    static constexpr std::array<int, 5> kReferenceHeights = {12, 15, 17, 22, 29};

    std::vector<imageChar> sizes;

    // The smallest size at least as large as the ascent, else the largest; null
    // without any size.
    const imageChar* pick(double ascent) const;
};

// The library name of one size of an icon: "i goWEB 12".
inline constexpr std::string_view kIconPicturePrefix = "i ";
std::string iconPictureName(std::string_view icon, int size);

// Where icon pictures come from, by their library name; installed at start-up once
// the picture library is loaded.
using LowAsciiPictureSource = std::function<std::shared_ptr<Picture>(std::string_view name)>;
void setLowAsciiPictureSource(LowAsciiPictureSource source);

// The character of a picture name, empty for a name not in the table.
std::string getLowAsciiChar(std::string_view name);
// The icon of a code, loaded from the source on first use; null for a code without
// picture or when the library holds none of its sizes.
const multimageChar* getLowAsciiImage(int code);

// Every code 0-31 other than line feed (10) and carriage return (13) becomes a
// space; used when text leaves for the system clipboard.
std::string replaceAllLowAscii(std::string_view text);
// Removes every occurrence of one code.
std::string stripLowAscii(std::string_view text, char code);
// Text that is not valid UTF-8 is taken as Mac Roman, the encoding of older files.
std::string asUtf8(std::string_view text);
// Text entering the model: UTF-8, composed (NFC), and without U+0000, which would
// read back as something else.
std::string enteringText(std::string_view text);

}  // namespace qib::textUtils

#pragma once
// The rich-text body shared by every persistent styled text, and the two style
// encodings inside it. Version 100 styles carry no identifier and no attached
// value; version 101 adds both.
//
// Reading trusts nothing: counts are checked against the bytes that remain before
// anything is reserved, attached values nest at most a few levels, and a failure
// returns false with whatever was read so far left in place.
#include <cstdint>

#include "platform/BinaryStream.h"
#include "text/TextPresenter.h"
#include "text/TextStyles.h"

namespace qib {

class ddDepot;

namespace textSerializUtils {

inline constexpr std::int32_t kVersion100 = 100;
inline constexpr std::int32_t kVersion101 = 101;
// How deep attached values of styles may nest inside each other.
inline constexpr int kMaxSpecialDepth = 4;

constexpr bool isKnownVersion(std::int32_t version) {
    return version == kVersion100 || version == kVersion101;
}

void writeAll_v100(ddDepot& dd, BinaryWriter& out, const textPresenter& text, std::int32_t version);
bool readAll_v100(ddDepot& dd, BinaryReader& in, textPresenter& text, std::int32_t version);

void writeTextStyle(ddDepot& dd, BinaryWriter& out, const textStyle& style, std::int32_t version);
bool readTextStyle(ddDepot& dd, BinaryReader& in, textStyle& style, std::int32_t version);
void writeParagStyle(BinaryWriter& out, const paragStyle& style, std::int32_t version);
bool readParagStyle(BinaryReader& in, paragStyle& style, std::int32_t version);
// Widths, distances and positions from a file: a NaN or an infinity would poison
// every layout, so it gives way to the fallback.
double readFinite(BinaryReader& in, double fallback);

}  // namespace textSerializUtils
}  // namespace qib

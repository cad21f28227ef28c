#pragma once
// The type codes of store values as files carry them: one table for the reader, the
// writer and the value classes. A negative code carries its value in the record
// itself; any other is followed by the value's body, its length first.
#include <cstdint>
#include <string>
#include <string_view>

#include "store/FourCharCode.h"

namespace qib {

namespace storeType {
enum : std::int32_t {
    recordRef = -2,       // ddIndiRef: a record number
    identity = -1,        // ddID: an identity number
    string = 0,           // text kept in memory only, read back as its bytes
    idList = 1,           // ddArray
    point = 2,            // pPoint
    graphicsSpare = 3,    // registered with the graphics classes; no class reads it
    drawingContext = 4,   // pGContext
    classID = 5,          // pClassID
    plainString = 6,      // pPlainString
    realList = 7,         // ddArrayDouble
    shape = 10,           // pShape
    bitmap = 11,          // pBitmap
    textPresenter = 13,   // pTextPresenter
    colour = 14,          // pColor
    textStyle = 15,       // pTextStyle
    paragraphStyle = 16,  // pParagStyle
    layoutInfo = 102,     // pLayoutInfo
    textLocator = 103,    // pTextLocator
    paintStyle = codeFour2int("pntS"),
    hyperPresenter = codeFour2int("pHyP"),
};
}  // namespace storeType

// What the store knows of a body without its class: enough to tell a sound plain
// value from one that its class would refuse, without making the class.
enum class BodyShape : std::uint8_t {
    unknown,     // only the class can tell
    anyBytes,    // every body is sound
    fixed,       // exactly `size` bytes
    text,        // an int32 length and as many bytes
    int32List,   // an int32 last index and one int32 more than it says
    doubleList,  // the same with doubles
};

struct StoreTypeInfo {
    std::int32_t code;
    std::string_view name;
    BodyShape shape = BodyShape::unknown;
    std::uint32_t size = 0;
    // Its class writes a body of that shape back byte for byte: it neither rounds,
    // repairs nor converts what it reads.
    bool exact = false;
};

inline constexpr StoreTypeInfo kStoreTypes[] = {
    {storeType::recordRef, "record reference"},
    {storeType::identity, "identity"},
    {storeType::string, "string", BodyShape::anyBytes},
    {storeType::idList, "identity list", BodyShape::int32List, 0, true},
    {storeType::point, "point", BodyShape::fixed, 16, true},
    {storeType::graphicsSpare, "graphics spare"},
    {storeType::drawingContext, "drawing context", BodyShape::fixed, 32},
    {storeType::classID, "class id", BodyShape::fixed, 4, true},
    {storeType::plainString, "plain string", BodyShape::text, 0, true},
    {storeType::realList, "real list", BodyShape::doubleList, 0, true},
    {storeType::shape, "shape"},
    {storeType::bitmap, "bitmap"},
    {storeType::textPresenter, "text"},
    {storeType::colour, "colour", BodyShape::fixed, 24},
    {storeType::textStyle, "text style"},
    {storeType::paragraphStyle, "paragraph style"},
    {storeType::layoutInfo, "layout"},
    {storeType::textLocator, "text locator"},
    {storeType::paintStyle, "paint style", BodyShape::text},
    {storeType::hyperPresenter, "hypertext"},
};

// The table's entry for the code; null for a code this build does not know.
constexpr const StoreTypeInfo* storeTypeInfo(std::int32_t code) {
    for (const auto& info : kStoreTypes)
        if (info.code == code) return &info;
    return nullptr;
}

// "point (type 2)", or "type N" for a code this build does not know, for messages.
inline std::string describeStoreType(std::int32_t code) {
    const auto* info = storeTypeInfo(code);
    const auto number = "type " + std::to_string(code);
    return info ? std::string(info->name) + " (" + number + ")" : number;
}

}  // namespace qib

/*
 * Reads and writes the text-related persistent objects to a binary stream, each with a DUMP giving
 * a one-line readable summary. Styles go through the TextSerialize helpers at kVersion101. The
 * text and help-page presenters write a version first; a body whose version this build does not
 * know is kept as raw bytes and written back unchanged. Locators and layout info write fixed
 * fields and read their doubles through readFinite with a fallback value.
 */
#include "text/TextValues.h"

#include <array>
#include <optional>
#include <utility>

#include "text/TextSerialize.h"

namespace qib {

using namespace textSerializUtils;

namespace {

// Help pages are read only at exactly kVersion101; any other number is kept unread.
constexpr bool isHelpPageVersion(std::int32_t version) {
    return version == kVersion101;
}

// Reads the version in front of a body. Answers the result of the whole read when
// there is nothing more to read: false for a damaged body, true for a version this
// build cannot read, whose bytes are then kept in `unread` to be written back.
std::optional<bool> readVersionOnly(BinaryReader* body, std::int32_t& version, Bytes& unread,
                                    bool (*known)(std::int32_t)) {
    // unread is cleared first, so a known version never writes back bytes left over from an
    // earlier read.
    unread.clear();
    if (!body) return false;
    version = body->i32();
    if (!body->ok()) return false;
    // nullopt tells the caller to go on reading the body after the version.
    if (known(version)) return std::nullopt;
    auto rest = body->bytes(body->remaining());
    unread.assign(rest.begin(), rest.end());
    return true;
}

std::string keptBodyDump(std::string_view what, std::int32_t version, const Bytes& kept) {
    return "[" + std::string(what) + " v" + std::to_string(version) + ", " +
           std::to_string(kept.size()) + " bytes kept unread]";
}

// The stored doubles of a page layout, in file order.
template <class Info>
auto storedDoubles(Info& info) {
    return std::array{&info.editingRes,    &info.fontScale,      &info.margBetween,
                      &info.margHoriz[0],  &info.margHoriz[1],   &info.margVerti[0],
                      &info.margVerti[1],  &info.pageHeight[0],  &info.pageHeight[1],
                      &info.pageHeight[2], &info.pageHeight[3],  &info.pageHeight[4],
                      &info.pageWidth,     &info.paperPageWidth, &info.paperPageHeight};
}

}  // namespace

std::string pTextStyle::serializeDUMP() const {
    return "[textStyle " + tFont + " " + std::to_string(tSize) + (tBold ? " B" : "") +
           (tItalic ? " I" : "") + (tUnderline ? " U" : "") + " rgb " + std::to_string(tColor.r) +
           "." + std::to_string(tColor.g) + "." + std::to_string(tColor.b) + " ID " +
           std::to_string(ID) + "]";
}

// The version argument is ignored and the body is always read as kVersion101; a null body fails.
bool pTextStyle::serializeREAD(ddDepot& dd, std::int32_t, BinaryReader* body) {
    return body && readTextStyle(dd, *body, *this, kVersion101);
}

void pTextStyle::serializeWRITE(ddDepot& dd, BinaryWriter& out) {
    writeTextStyle(dd, out, *this, kVersion101);
}

std::string pParagStyle::serializeDUMP() const {
    return "[paragStyle \"" + name + "\" align " + std::to_string(align) + " ID " +
           std::to_string(ID) + "]";
}

bool pParagStyle::serializeREAD(ddDepot&, std::int32_t, BinaryReader* body) {
    return body && readParagStyle(*body, *this, kVersion101);
}

void pParagStyle::serializeWRITE(ddDepot&, BinaryWriter& out) {
    writeParagStyle(out, *this, kVersion101);
}

std::string pTextPresenter::serializeDUMP() const {
    // An unknown version's summary gives the kept byte count instead of the text.
    if (!isKnownVersion(writeVersion)) return keptBodyDump("text", writeVersion, unreadBody_);
    return "[text \"" + xtractData(" / ") + "\"]";
}

bool pTextPresenter::serializeREAD(ddDepot& dd, std::int32_t, BinaryReader* body) {
    if (auto done = readVersionOnly(body, writeVersion, unreadBody_, isKnownVersion)) return *done;
    // The body is read in the v100 layout with the version just read; the object is then marked
    // kVersion101, so the next write uses the current layout, and simplify runs even when the read
    // failed.
    bool read = readAll_v100(dd, *body, *this, writeVersion);
    writeVersion = kVersion101;
    simplify();
    return read;
}

// The version read is the one written, so an unknown body makes a round trip: the version, then
// the kept bytes.
void pTextPresenter::serializeWRITE(ddDepot& dd, BinaryWriter& out) {
    out.i32(writeVersion);
    if (isKnownVersion(writeVersion))
        writeAll_v100(dd, out, *this, writeVersion);
    else
        out.bytes(unreadBody_);
}

std::string pTextLocator::serializeDUMP() const {
    return "[textLocator ch " + std::to_string(ch) + " paragraph " + std::to_string(pgiNo) +
           " line " + std::to_string(wrapLine) + "]";
}

bool pTextLocator::serializeREAD(ddDepot&, std::int32_t, BinaryReader* body) {
    if (!body) return false;
    ch = body->i32();
    pgiNo = body->i32();
    wrapLine = body->i32();
    // A damaged coordinate falls back to 0; needChar2Loc runs before the final ok check.
    h = readFinite(*body, 0.0);
    x = readFinite(*body, 0.0);
    y = readFinite(*body, 0.0);
    inactive = body->boolean();
    needChar2Loc();
    return body->ok();
}

// Field order must match serializeREAD exactly.
void pTextLocator::serializeWRITE(ddDepot&, BinaryWriter& out) {
    out.i32(ch);
    out.i32(pgiNo);
    out.i32(wrapLine);
    out.f64(h);
    out.f64(x);
    out.f64(y);
    out.boolean(inactive);
}

std::string pLayoutInfo::serializeDUMP() const {
    return "[layoutInfo resolution " + std::to_string(editingRes) + ", " +
           std::to_string(pagesBySheet) + " pages a sheet]";
}

// A damaged number keeps the value the layout had, which is always usable.
bool pLayoutInfo::serializeREAD(ddDepot&, std::int32_t, BinaryReader* body) {
    if (!body) return false;
    for (double* field : storedDoubles(*this)) *field = readFinite(*body, *field);
    // The byte and flags are plain reads; a short body shows only in the final ok check.
    pagesBySheet = body->u8();
    rectoVerso = body->boolean();
    withBack = body->boolean();
    withCover = body->boolean();
    return body->ok();
}

void pLayoutInfo::serializeWRITE(ddDepot&, BinaryWriter& out) {
    // std::as_const selects the const instance of storedDoubles, so the fields are only read here.
    for (const double* field : storedDoubles(std::as_const(*this))) out.f64(*field);
    out.u8(pagesBySheet);
    out.boolean(rectoVerso);
    out.boolean(withBack);
    out.boolean(withCover);
}

std::string pHyperPresenter::serializeDUMP() const {
    if (!isHelpPageVersion(writeVersion))
        return keptBodyDump("help page", writeVersion, unreadBody_);
    return "[help page " + pageCode + " index " + indexCode + "]";
}

bool pHyperPresenter::serializeREAD(ddDepot& dd, std::int32_t, BinaryReader* body) {
    if (auto done = readVersionOnly(body, writeVersion, unreadBody_, isHelpPageVersion))
        return *done;
    indexCode = body->utf8String();
    pageCode = body->utf8String();
    subGroup = body->i32();
    // Stops before creating txtPres when the codes or the subgroup were damaged.
    if (!body->ok()) return false;
    if (!txtPres) txtPres = std::make_shared<textPresenter>();
    return readAll_v100(dd, *body, *txtPres, kVersion101);
}

void pHyperPresenter::serializeWRITE(ddDepot& dd, BinaryWriter& out) {
    out.i32(writeVersion);
    // An unknown version writes back the kept bytes and nothing else.
    if (!isHelpPageVersion(writeVersion)) {
        out.bytes(unreadBody_);
        return;
    }
    out.utf8String(indexCode);
    out.utf8String(pageCode);
    out.i32(subGroup);
    // Without txtPres, an empty textPresenter is written, so the body always holds a text for
    // serializeREAD to read.
    const textPresenter none;
    writeAll_v100(dd, out, txtPres ? *txtPres : none, kVersion101);
}

}  // namespace qib

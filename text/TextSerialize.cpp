/*
 * Writes and reads a styled text as a flat binary body: the wrap and single-line flags, the width,
 * the paragraphs with their runs and optional styles, then the default paragraph and text styles.
 * Each write function has a read twin that takes the same fields in the same order, and the
 * version decides whether style identifiers and attached values are present. Lists are stored by
 * their last index and checked against the bytes left before anything is reserved. Attached values
 * are read through a factory keyed by type code, with a thread-local depth count bounding how far
 * they may nest.
 */
#include "text/TextSerialize.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "store/ddFileUtils.h"
#include "text/TextRuns.h"

namespace qib::textSerializUtils {
namespace {

// Smallest encodings: a paragraph is a run count and a style flag, a run is a
// string length and a style flag.
constexpr std::size_t kMinParagraphBytes = 5;
constexpr std::size_t kMinRunBytes = 5;

// Nesting of attached values being read right now (everything runs on one thread;
// thread_local keeps parallel readers such as fuzzers independent).
thread_local int specialDepth = 0;

class SpecialDepthGuard {
  public:
    // The guard raises the depth for as long as a body is being read, and lowers it again on every
    // way out, so a readSpecial reached from inside that body sees the deeper level.
    SpecialDepthGuard() { ++specialDepth; }
    ~SpecialDepthGuard() { --specialDepth; }
    SpecialDepthGuard(const SpecialDepthGuard&) = delete;
    SpecialDepthGuard& operator=(const SpecialDepthGuard&) = delete;
};

void writeColour(BinaryWriter& out, Color colour) {
    // Only r, g and b are stored, in the same order readColour takes them back.
    out.u8(colour.r);
    out.u8(colour.g);
    out.u8(colour.b);
}

Color readColour(BinaryReader& in) {
    Color colour;
    colour.r = in.u8();
    colour.g = in.u8();
    colour.b = in.u8();
    return colour;
}

// Items are counted by their last index (-1 for none). The count must fit in what
// remains at `minBytes` an item, so a bogus count never reserves anything.
bool readItemCount(BinaryReader& in, std::size_t minBytes, std::size_t& count) {
    // Traced: last -1 gives 0 items; last 2 gives 3, which with 12 bytes left and 5 bytes an item
    // fails, since 12 / 5 is 2.
    auto last = in.i32();
    if (!in.ok()) return false;
    if (last < -1) {
        in.fail("negative item count");
        return false;
    }
    // For -1 the cast gives the largest size_t and adding 1 wraps to 0, which is well defined for
    // unsigned values.
    count = static_cast<std::size_t>(last) + 1;
    if (count > in.remaining() / minBytes) {
        in.fail("item count larger than the data");
        return false;
    }
    return true;
}

void writeItemCount(BinaryWriter& out, std::size_t count) {
    // An empty list is written as -1.
    out.i32(static_cast<std::int32_t>(count) - 1);
}

// An attached value is written as its type code and its body without a length, so
// its class must be known to read anything after it. Values with an inline
// number (identities) carry that number instead of a body.
void writeSpecial(ddDepot& dd, BinaryWriter& out, const Value& special) {
    auto object = special.as<ddSerializable>();
    // Code 0 means no serializable object: nothing follows it, and readSpecial reads it back as an
    // empty value.
    auto code = object ? object->serializTYP() : 0;
    out.i32(code);
    if (code < 0) out.i32(object->serializeVALUE());
    if (code > 0) object->serializeWRITE(dd, out);
}

bool readSpecialBody(ddDepot& dd, BinaryReader& in, ddSerializable& object, std::int32_t code) {
    if (code < 0) {
        auto inlineValue = in.i32();
        return in.ok() && object.serializeREAD(dd, inlineValue, nullptr);
    }
    // The body carries no length, so the object gets every byte that remains, capped at the int32
    // range, and reads its own part from the stream.
    auto length = std::min<std::size_t>(in.remaining(), std::numeric_limits<std::int32_t>::max());
    return object.serializeREAD(dd, static_cast<std::int32_t>(length), &in);
}

bool readSpecial(ddDepot& dd, BinaryReader& in, Value& special) {
    special = Value();
    auto code = in.i32();
    if (!in.ok()) return false;
    if (code == 0) return true;
    // With a limit of 4, values at depths 0 to 3 are read and a fifth nested one fails before any
    // object is created.
    if (specialDepth >= kMaxSpecialDepth) {
        in.fail("attached style values nested too deeply");
        return false;
    }
    auto object = ddCreateInstanceFrom(dd, code);
    if (!object) {
        in.fail("unknown type of attached style value");
        return false;
    }
    SpecialDepthGuard guard;
    bool read = readSpecialBody(dd, in, *object, code);
    // The created object is stored even when its body failed, so the caller gets the partly read
    // value together with false.
    special = Value(object);
    return read && in.ok();
}

void writeOptional(ddDepot& dd, BinaryWriter& out, const std::shared_ptr<textStyle>& style,
                   std::int32_t version) {
    // A presence flag comes first, and the style only when the flag is true.
    out.boolean(style != nullptr);
    if (style) writeTextStyle(dd, out, *style, version);
}

void writeOptional(BinaryWriter& out, const std::shared_ptr<paragStyle>& style,
                   std::int32_t version) {
    out.boolean(style != nullptr);
    if (style) writeParagStyle(out, *style, version);
}

bool readOptional(ddDepot& dd, BinaryReader& in, std::shared_ptr<textStyle>& style,
                  std::int32_t version) {
    style.reset();
    // A missing style leaves null; returning in.ok() makes a failed flag read count as a failure,
    // not as an absent style.
    if (!in.boolean()) return in.ok();
    style = std::make_shared<textStyle>();
    return readTextStyle(dd, in, *style, version);
}

bool readOptional(BinaryReader& in, std::shared_ptr<paragStyle>& style, std::int32_t version) {
    style.reset();
    if (!in.boolean()) return in.ok();
    style = std::make_shared<paragStyle>();
    return readParagStyle(in, *style, version);
}

void writeRun(ddDepot& dd, BinaryWriter& out, const textString& run, std::int32_t version) {
    const auto* link = dynamic_cast<const hyperString*>(&run);
    // A link writes its whole data string, head included, so makeRun can tell it apart by its
    // leading 0 when it is read back.
    out.utf8String(link ? link->hData() : run.tData());
    writeOptional(dd, out, run.tStyle, version);
}

// Text beginning with character 0 is the data string of a hyperlink.
std::shared_ptr<textString> makeRun(std::string data) {
    if (!data.empty() && data.front() == '\0') return std::make_shared<hyperString>(data, nullptr);
    return std::make_shared<textString>(std::move(data), nullptr);
}

bool readRun(ddDepot& dd, BinaryReader& in, paragObj& parag, std::int32_t version) {
    auto data = in.utf8String();
    if (!in.ok()) return false;
    auto run = makeRun(std::move(data));
    // The run joins the paragraph before its style is read, so a failure keeps it there with
    // whatever style was read.
    parag.tString.push_back(run);
    return readOptional(dd, in, run->tStyle, version);
}

// A null paragraph (only in sparse undo copies) is written as an empty one.
void writeParagraph(ddDepot& dd, BinaryWriter& out, const paragObj* parag, std::int32_t version) {
    // A null paragraph writes -1 as its run count and false for its style.
    writeItemCount(out, parag ? parag->tString.size() : 0);
    if (parag)
        for (const auto& run : parag->tString) writeRun(dd, out, *run, version);
    writeOptional(out, parag ? parag->pStyle : nullptr, version);
}

bool readParagraph(ddDepot& dd, BinaryReader& in, paragObj& parag, std::int32_t version) {
    std::size_t count = 0;
    if (!readItemCount(in, kMinRunBytes, count)) return false;
    parag.tString.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        if (!readRun(dd, in, parag, version)) return false;
    return readOptional(in, parag.pStyle, version);
}

bool readParagraphs(ddDepot& dd, BinaryReader& in, textObj& text, std::int32_t version) {
    std::size_t count = 0;
    if (!readItemCount(in, kMinParagraphBytes, count)) return false;
    text.chops.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto parag = std::make_shared<paragObj>();
        // Each paragraph is pushed before it is filled, so on failure the partly read paragraph
        // stays in chops.
        text.chops.push_back(parag);
        if (!readParagraph(dd, in, *parag, version)) return false;
    }
    return true;
}

}  // namespace

double readFinite(BinaryReader& in, double fallback) {
    auto value = in.f64();
    return std::isfinite(value) ? value : fallback;
}

void writeAll_v100(ddDepot& dd, BinaryWriter& out, const textPresenter& text,
                   std::int32_t version) {
    // The field order here must match readAll_v100 exactly, since nothing in the body names its
    // fields.
    out.boolean(text.wrap);
    out.boolean(text.singleLineOnly);
    out.f64(text.width);
    writeItemCount(out, text.chops.size());
    for (const auto& parag : text.chops) writeParagraph(dd, out, parag.get(), version);
    writeOptional(out, text.defaultParagStyle, version);
    writeOptional(dd, out, text.defaultTextStyle, version);
}

bool readAll_v100(ddDepot& dd, BinaryReader& in, textPresenter& text, std::int32_t version) {
    text.chops.clear();
    text.paragsChangedFrom(0);
    // Both defaults are cleared before reading, so a failure before they are reached leaves them
    // null, not holding the old styles.
    text.defaultParagStyle.reset();
    text.defaultTextStyle.reset();
    text.wrap = in.boolean();
    text.singleLineOnly = in.boolean();
    text.width = readFinite(in, 0.0);
    // The && chain stops at the first part that fails, and the parts not yet reached are left as
    // cleared above.
    return readParagraphs(dd, in, text, version) &&
           readOptional(in, text.defaultParagStyle, version) &&
           readOptional(dd, in, text.defaultTextStyle, version);
}

void writeTextStyle(ddDepot& dd, BinaryWriter& out, const textStyle& style, std::int32_t version) {
    out.utf8String(style.tFont);
    // Sizes outside the 16-bit range are clamped: 40000 is written as 32767.
    out.i16(static_cast<std::int16_t>(
        std::clamp<std::int32_t>(style.tSize, std::numeric_limits<std::int16_t>::min(),
                                 std::numeric_limits<std::int16_t>::max())));
    writeColour(out, style.tColor);
    out.boolean(style.tBold);
    out.boolean(style.tItalic);
    out.boolean(style.tUnderline);
    // Version 100 stops after the underline flag; the identifier and the attached value exist only
    // from 101 on.
    if (version < kVersion101) return;
    out.i32(style.ID);
    writeSpecial(dd, out, style.tSpecial);
}

bool readTextStyle(ddDepot& dd, BinaryReader& in, textStyle& style, std::int32_t version) {
    style.tFont = in.utf8String();
    style.tSize = in.i16();
    style.tColor = readColour(in);
    style.tBold = in.boolean();
    style.tItalic = in.boolean();
    style.tUnderline = in.boolean();
    // Reset first, so a version 100 read gives ID 0 and an empty value rather than what the style
    // held before.
    style.ID = 0;
    style.tSpecial = Value();
    if (version < kVersion101) return in.ok();
    style.ID = in.i32();
    return in.ok() && readSpecial(dd, in, style.tSpecial);
}

void writeParagStyle(BinaryWriter& out, const paragStyle& style, std::int32_t version) {
    out.utf8String(style.name);
    out.boolean(style.pageFeed);
    out.i32(style.align);
    for (double distance :
         {style.dxFirst, style.dxLeft, style.dxRight, style.dyBefore, style.dyAfter, style.dyLine})
        out.f64(distance);
    // The second argument must be the same here and in readParagStyle: 1 for tabsI, 4 for tabsX.
    out.integerList(style.tabsI, 1);
    out.integerList(style.tabsX, 4);
    if (version >= kVersion101) out.i32(style.ID);
}

bool readParagStyle(BinaryReader& in, paragStyle& style, std::int32_t version) {
    style.name = in.utf8String();
    style.pageFeed = in.boolean();
    style.align = paragStyle::clampAlign(in.i32());
    for (double* distance : {&style.dxFirst, &style.dxLeft, &style.dxRight, &style.dyBefore,
                             &style.dyAfter, &style.dyLine})
        *distance = readFinite(in, 0.0);
    style.tabsI = in.integerList(1);
    style.tabsX = in.integerList(4);
    // Version 100 paragraph styles have no stored identifier and get 0.
    style.ID = version >= kVersion101 ? in.i32() : 0;
    return in.ok();
}

}  // namespace qib::textSerializUtils

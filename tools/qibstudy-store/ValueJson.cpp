/*
 * Turns the value at one index of a depot into a small JSON text for the store tool's dumps.
 * valueJson settles identities, and strings that kept an original payload, first. It then hands
 * object values to objectJson, which tries each known class in a fixed order and wraps the result
 * as {"<kind>": ...}. The helpers format points, shapes, colours, styles, layouts, locators,
 * texts, bitmaps and opaque bytes. Numbers pass through json::number, so NaN and infinities come
 * out as null. A value with no form here falls back to an empty opaque string.
 */
#include "ValueJson.h"

#include "Json.h"
#include "graphics/values/pBitmap.h"
#include "graphics/values/pColor.h"
#include "graphics/values/pGeometry.h"
#include "graphics/values/pPaintStyle.h"
#include "store/StoreTypes.h"
#include "store/ddArray.h"
#include "store/ddOpaque.h"
#include "store/values/pClassID.h"
#include "store/values/pPlainString.h"
#include "text/TextValues.h"

namespace qib {
namespace {

using json::number;
using json::quote;

// inner must already be JSON: wrap("point", "[1, 2]") gives {"point": [1, 2]}.
std::string wrap(const char* key, const std::string& inner) {
    return "{" + quote(key) + ": " + inner + "}";
}

// Each element goes through json::number, so T must convert to double. Integers still print
// plainly, since 3 converts to 3.0, which prints as 3.
template <class T>
std::string list(const std::vector<T>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + number(values[i]);
    return out + "]";
}

std::string pointJson(const bPoint& p) {
    return "[" + number(p.x) + ", " + number(p.y) + "]";
}

std::string shapeJson(const pShape& s) {
    std::string out = "[";
    for (std::size_t i = 0; i < s.line.size(); ++i) {
        const auto& p = s.line[i];
        // A point gets h1 and h2 members only when those handles are set, so a point without
        // handles has just x and y.
        out += (i ? ", " : "") + std::string("{\"x\": ") + number(p.x) + ", \"y\": " + number(p.y);
        if (p.h1) out += ", \"h1\": " + pointJson(*p.h1);
        if (p.h2) out += ", \"h2\": " + pointJson(*p.h2);
        out += "}";
    }
    return out + "]";
}

std::string colorJson(Color c) {
    // Only the red, green and blue channels are written, as a three-element array.
    return "[" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           "]";
}

std::string textStyleJson(const textStyle& t) {
    return "{\"font\": " + quote(t.tFont) + ", \"size\": " + std::to_string(t.tSize) +
           ", \"color\": " + colorJson(t.tColor) + ", \"bold\": " + (t.tBold ? "true" : "false") +
           ", \"italic\": " + (t.tItalic ? "true" : "false") +
           ", \"underline\": " + (t.tUnderline ? "true" : "false") +
           ", \"id\": " + std::to_string(t.ID) + "}";
}

std::string paragStyleJson(const paragStyle& p) {
    return "{\"name\": " + quote(p.name) + ", \"align\": " + std::to_string(p.align) +
           ", \"dxFirst\": " + number(p.dxFirst) + ", \"dxLeft\": " + number(p.dxLeft) +
           ", \"dxRight\": " + number(p.dxRight) + ", \"dyBefore\": " + number(p.dyBefore) +
           ", \"dyAfter\": " + number(p.dyAfter) + ", \"dyLine\": " + number(p.dyLine) +
           ", \"pageFeed\": " + (p.pageFeed ? "true" : "false") + ", \"tabsX\": " + list(p.tabsX) +
           ", \"tabsI\": " + list(p.tabsI) + ", \"id\": " + std::to_string(p.ID) + "}";
}

std::string layoutJson(const layoutInfo& l) {
    // Copied into vectors of double because list takes only std::vector.
    std::vector<double> heights(l.pageHeight.begin(), l.pageHeight.end());
    return std::string("{\"editingRes\": ") + number(l.editingRes) +
           ", \"fontScale\": " + number(l.fontScale) +
           ", \"margBetween\": " + number(l.margBetween) +
           ", \"margHoriz\": " + list(std::vector<double>(l.margHoriz.begin(), l.margHoriz.end())) +
           ", \"margVerti\": " + list(std::vector<double>(l.margVerti.begin(), l.margVerti.end())) +
           ", \"pageHeight\": " + list(heights) + ", \"pageWidth\": " + number(l.pageWidth) +
           ", \"paperPageWidth\": " + number(l.paperPageWidth) +
           ", \"paperPageHeight\": " + number(l.paperPageHeight) +
           ", \"pagesBySheet\": " + std::to_string(l.pagesBySheet) +
           ", \"rectoVerso\": " + (l.rectoVerso ? "true" : "false") +
           ", \"withBack\": " + (l.withBack ? "true" : "false") +
           ", \"withCover\": " + (l.withCover ? "true" : "false") + "}";
}

std::string locatorJson(const textLocator& t) {
    return "{\"ch\": " + std::to_string(t.ch) + ", \"pgiNo\": " + std::to_string(t.pgiNo) +
           ", \"wrapLine\": " + std::to_string(t.wrapLine) + ", \"h\": " + number(t.h) +
           ", \"x\": " + number(t.x) + ", \"y\": " + number(t.y) +
           ", \"inactive\": " + (t.inactive ? "true" : "false") + "}";
}

std::string textJson(const textObj& t) {
    // Paragraph breaks are extracted as "\r", which quote writes as \r. Besides the text, only the
    // number of chops is given.
    return "{\"plain\": " + quote(t.xtractData("\r")) +
           ", \"paragraphs\": " + std::to_string(t.chops.size()) + "}";
}

std::string hyperJson(const pHyperPresenter& h) {
    // A hyper presenter without a text presenter gives an empty plain string.
    std::string plain = h.txtPres ? h.txtPres->xtractData("\r") : std::string{};
    return "{\"indexCode\": " + quote(h.indexCode) + ", \"pageCode\": " + quote(h.pageCode) +
           ", \"subGroup\": " + std::to_string(h.subGroup) + ", \"plain\": " + quote(plain) + "}";
}

// Values kept inline (negative codes) have no body: their int32 stands in for it.
std::string opaqueJson(const ddOpaque& o) {
    // A value with a body prints that body as hex. An inline one has its int32 written by
    // BinaryWriter and shown through a temporary ddOpaque of type 0, so both cases read as hex
    // text.
    if (o.serializTYP() >= 0) return quote(o.hex());
    BinaryWriter inlineValue;
    inlineValue.i32(o.serializeVALUE());
    return quote(ddOpaque(0, inlineValue.take()).hex());
}

std::string bitmapJson(pBitmap& b) {
    if (b.isEmpty()) return "null";
    return "{\"width\": " + std::to_string(b.width()) +
           ", \"height\": " + std::to_string(b.height()) +
           ", \"mask\": " + (b.hasMask ? "true" : "false") +
           ", \"png\": " + (b.saveAsPng ? "true" : "false") + "}";
}

// The JSON of an object value, or an empty string when its class has no form here.
std::string objectJson(const Value& v) {
    // The first as<> that succeeds decides the form, so the order of these tests settles any value
    // that several classes could match.
    if (auto r = v.as<ddIndiRef>()) return wrap("record", std::to_string(r->rec));
    if (auto o = v.as<ddOpaque>()) return wrap("opaque", opaqueJson(*o));
    if (auto a = v.as<ddArray>()) return wrap("array", list(a->aPRIV));
    if (auto a = v.as<ddArrayDouble>()) return wrap("doubles", list(a->aPRIV));
    if (auto p = v.as<pPoint>()) return wrap("point", pointJson(*p));
    if (auto c = v.as<pGContext>())
        return wrap("context",
                    "{\"rot\": " + number(c->rot) + ", \"sx\": " + std::to_string(c->sx) +
                        ", \"sy\": " + std::to_string(c->sy) + ", \"z\": " + number(c->z) + "}");
    if (auto k = v.as<pClassID>()) return wrap("class", quote(k->k4));
    if (auto s = v.as<pPlainString>()) return wrap("string", quote(s->text));
    if (auto s = v.as<pShape>()) return wrap("shape", shapeJson(*s));
    if (auto b = v.as<pBitmap>()) return wrap("bitmap", bitmapJson(*b));
    if (auto t = v.as<pTextPresenter>()) return wrap("text", textJson(*t));
    if (auto c = v.as<pColor>()) {
        // Written as hue, saturation and brightness from toHSB, unlike colorJson, which writes
        // red, green and blue.
        auto hsb = toHSB(c->c);
        return wrap("color", "{\"h\": " + number(hsb.hue) + ", \"s\": " + number(hsb.saturation) +
                                 ", \"b\": " + number(hsb.brightness) + "}");
    }
    if (auto s = v.as<pTextStyle>()) return wrap("textStyle", textStyleJson(*s));
    if (auto s = v.as<pParagStyle>()) return wrap("paragStyle", paragStyleJson(*s));
    if (auto l = v.as<pLayoutInfo>()) return wrap("layoutInfo", layoutJson(*l));
    if (auto l = v.as<pTextLocator>()) return wrap("textLocator", locatorJson(*l));
    if (auto p = v.as<pPaintStyle>()) return wrap("paintStyle", quote(p->toText()));
    if (auto h = v.as<pHyperPresenter>()) return wrap("hyper", hyperJson(*h));
    return {};
}

}  // namespace

std::string valueJson(ddDepot& depot, std::int32_t index) {
    // An identity value of 0 reads back as no value at all.
    if (depot.getT(index) == storeType::identity) {
        auto id = depot.getV(index).asID();
        return wrap("id", id ? std::to_string(id->no) : "null");
    }
    auto original = depot.originalPayload(index);
    // A string that kept its original payload is shown as the hex of those stored bytes rather
    // than decoded.
    if (depot.getT(index) == storeType::string && !original.empty()) {
        ddOpaque raw(0, Bytes(original.begin(), original.end()));
        return wrap("opaque", quote(raw.hex()));
    }
    auto v = depot.getV(index);
    if (v.isObject()) {
        auto text = objectJson(v);
        if (!text.empty()) return text;
    }
    // Any other value that is not none, whether a non-object or an object of a class objectJson
    // does not know, prints as an opaque with empty hex.
    if (v.isNone()) return "null";
    return wrap("opaque", quote(""));
}

}  // namespace qib

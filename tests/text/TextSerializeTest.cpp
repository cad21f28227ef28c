/*
 * Tests the binary form of text values: text presenters, run and paragraph styles, hyperlinks,
 * help pages, locators and page layout. Each value is written through serializeWRITE, remade by
 * ddCreateInstanceFrom from its type code, read back with serializeREAD, and written again, and
 * the two byte strings must match. Other tests call the versioned read and write helpers directly
 * to check old versions, unknown versions, the nesting limit of attached values and how damaged
 * bodies stop. The fixture registers the text value classes before each test so the factory knows
 * their type codes.
 */
#include <gtest/gtest.h>

#include <string>

#include "graphics/values/pBitmap.h"
#include "graphics/values/pGeometry.h"
#include "platform/Host.h"
#include "store/ddDepot.h"
#include "store/ddFileUtils.h"
#include "text/TextFactories.h"
#include "text/TextSerialize.h"
#include "text/TextValues.h"
#include "text/ValueClasses.h"

namespace qib {
namespace {

using namespace std::string_literals;
using namespace textSerializUtils;

// Turns pairs of hex digits into bytes, skipping spaces between pairs: "0A 1B" gives 0x0A, 0x1B. A
// lone digit at the very end is dropped because the loop needs two characters left.
Bytes hex(std::string_view text) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == ' ') continue;
        out.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
        ++i;
    }
    return out;
}

class TextSerialize : public ::testing::Test {
  protected:
    // Without registration, ddCreateInstanceFrom cannot make the text classes from their type
    // codes.
    void SetUp() override { registerTextValueClasses(); }

    Bytes write(ddSerializable& value) {
        BinaryWriter out;
        value.serializeWRITE(*dd, out);
        // take hands over the written bytes.
        return out.take();
    }
    // A new instance from the factory, filled from the body.
    SerialPtr read(std::int32_t code, const Bytes& body, bool expectOk = true) {
        // The value is made empty by the factory, so everything checked afterwards comes only from
        // the body.
        auto value = ddCreateInstanceFrom(*dd, code);
        EXPECT_NE(value, nullptr);
        if (!value) return nullptr;
        BinaryReader in(body);
        // The body size is passed as the length the reader may use; the value is returned even
        // when a failure is expected, so callers can inspect what was kept.
        EXPECT_EQ(value->serializeREAD(*dd, static_cast<std::int32_t>(body.size()), &in), expectOk);
        return value;
    }

    // Each test gets its own depot, passed to every read and write.
    std::shared_ptr<ddDepot> dd = ddDepot::create();
};

// A style of version 101 whose attached value is `nested` more styles, each
// holding the next; the innermost holds nothing.
Bytes nestedStyles(int nested) {
    BinaryWriter out;
    // Each level writes one style record with fixed fields; its last field names the class of the
    // attached value, the style type code for every level but the innermost, which writes 0.
    for (int level = 0; level <= nested; ++level) {
        out.utf8String("");
        out.i16(14);
        out.bytes(hex("000000 000000"));
        out.i32(0);
        out.i32(level < nested ? pTextStyle::kTypeCode : 0);
    }
    return out.take();
}

TEST_F(TextSerialize, ByteExactBodies) {
    auto emptyText = std::make_shared<pTextPresenter>();
    auto abc = std::make_shared<pTextPresenter>();
    abc->chopInParags("abc");
    auto style = std::make_shared<pTextStyle>();
    style->set("Arial", 12, true, false, true, Color{0x10, 0x20, 0x30});
    style->ID = 7;
    auto parag = std::make_shared<pParagStyle>();
    parag->set(1.0, 0, 0, 0, 0, 0.5, 2, true);
    parag->name = "n";
    parag->tabsI = {1, 2};
    parag->tabsX = {100};
    parag->ID = 3;

    struct Case {
        const char* name;
        std::shared_ptr<ddSerializable> value;
        std::string body;
    };
    const Case cases[] = {
        {"empty text", emptyText, "00000065 00 00 0000000000000000 FFFFFFFF 00 00"},
        {"abc", abc,
         "00000065 00 00 0000000000000000 00000000 00000000 00000003616263 00 00 00 00"},
        {"text style", style, "00000005 417269616C 000C 102030 01 00 01 00000007 00000000"},
        {"paragraph style", parag,
         "00000001 6E 01 00000002 3FF0000000000000 0000000000000000 0000000000000000 "
         "0000000000000000 0000000000000000 3FE0000000000000 00000002 0102 00000001 00000064 "
         "00000003"},
    };
    // For each case the written bytes must equal the expected body exactly, and reading that body
    // and writing again must give the same bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto expected = hex(c.body);
        EXPECT_EQ(write(*c.value), expected);
        auto back = read(c.value->serializTYP(), expected);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(write(*back), expected);
    }
}

TEST_F(TextSerialize, StyledTextWithLinkRoundTrips) {
    auto named = std::make_shared<pParagStyle>();
    named->name = "attached";
    auto bold = std::make_shared<textStyle>();
    bold->set("Times", 18, true, false, false, Color{200, 0, 0});
    bold->ID = 5;
    bold->tSpecial = Value(named);
    auto centred = std::make_shared<paragStyle>();
    centred->align = paragStyle::alignCentre;
    centred->dyBefore = 6;
    const auto linkData =
        "\0http://x.org\0"s
        "3\0\x03X"s;

    pTextPresenter text;
    text.wrap = true;
    text.width = 320.5;
    // The first paragraph gets three runs: bold text, a bold link and an unstyled run. The link
    // keeps them from merging, and the unstyled run differs from bold anyway.
    text.addQuick("Hello ", nullptr, bold);
    text.addQuickTxt(0, std::make_shared<hyperString>(linkData, bold));
    text.addQuickStr(0, " end", nullptr);
    text.addQuick("second", centred, nullptr);
    // Both defaults are set so the written body includes them.
    text.defaultTextStyle = std::make_shared<textStyle>();
    text.defaultParagStyle = std::make_shared<paragStyle>();

    auto bytes = write(text);
    auto back = std::dynamic_pointer_cast<pTextPresenter>(read(pTextPresenter::kTypeCode, bytes));
    ASSERT_NE(back, nullptr);
    // Writing the read-back text must reproduce the bytes exactly, so every field survives the
    // trip.
    EXPECT_EQ(write(*back), bytes);
    EXPECT_TRUE(back->wrap);
    EXPECT_EQ(back->width, 320.5);
    EXPECT_EQ(back->xtractData(), "Hello \x03X end\rsecond");
    ASSERT_EQ(back->chops.size(), 2u);
    const auto& runs = back->chops[0]->tString;
    ASSERT_EQ(runs.size(), 3u);
    auto* link = dynamic_cast<hyperString*>(runs[1].get());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->hData(), linkData);
    ASSERT_NE(runs[0]->tStyle, nullptr);
    // The style read back is a new object with the same look, its ID, and the paragraph style
    // attached through tSpecial.
    EXPECT_TRUE(runs[0]->tStyle->isSameAs(*bold));
    EXPECT_EQ(runs[0]->tStyle->ID, 5);
    auto special = runs[0]->tStyle->tSpecial.as<pParagStyle>();
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->name, "attached");
    // A run written without a style is read back still without one.
    EXPECT_EQ(runs[2]->tStyle, nullptr);
    EXPECT_EQ(back->chops[1]->pStyle->align, paragStyle::alignCentre);
}

// An attached value has no length in front of it: each class must stop at the
// end of its own bytes, or the rest of the text is lost.
TEST_F(TextSerialize, AttachedOutlinesAndPicturesEndWithTheirOwnBytes) {
    // The outline and picture classes are registered as well, so they can be attached values; the
    // picture cases also need the host application.
    registerValueClasses();
    host::ensureApplication();
    Picture picture(2, 3, 32, true);
    picture.setPixel(1, 2, 0xFF102030u);
    auto outline = [](int points) {
        auto shape = std::make_shared<pShape>();
        for (int i = 0; i < points; ++i) shape->line.emplace_back(i, -i);
        return shape;
    };
    auto bitmap = [&picture](bool png) {
        auto made = std::make_shared<pBitmap>();
        made->setBitmap(picture);
        made->saveAsPng = png;
        return made;
    };
    // Outlines of several point counts and pictures with and without data, saved both as PNG and
    // raw, exercise different lengths of attached bytes.
    const std::pair<const char*, SerialPtr> cases[] = {
        {"one point", outline(1)},     {"256 points", outline(256)},
        {"300 points", outline(300)},  {"no picture", std::make_shared<pBitmap>()},
        {"PNG picture", bitmap(true)}, {"raw picture", bitmap(false)},
    };
    for (const auto& [name, special] : cases) {
        SCOPED_TRACE(name);
        auto style = std::make_shared<textStyle>();
        style->tSpecial = Value(special);
        pTextPresenter text;
        text.addQuick("before", nullptr, style);
        text.addQuick("after", nullptr, nullptr);
        auto bytes = write(text);
        auto back =
            std::dynamic_pointer_cast<pTextPresenter>(read(pTextPresenter::kTypeCode, bytes));
        ASSERT_NE(back, nullptr);
        // The second paragraph is only found if the attached value's reader stopped exactly at its
        // last byte.
        EXPECT_EQ(back->xtractData(), "before\rafter");
        EXPECT_EQ(write(*back), bytes);
    }
}

TEST_F(TextSerialize, Version100StylesHaveNoIdentifierNorAttachedValue) {
    textStyle written;
    written.set("Arial", 12, false, true, false, Color{1, 2, 3});
    written.ID = 9;
    written.tSpecial = Value(std::make_shared<pParagStyle>());
    BinaryWriter out;
    // Version 100 stores neither ID nor attached value, so they are left out of the bytes.
    writeTextStyle(*dd, out, written, kVersion100);
    auto bytes = out.take();

    textStyle back;
    // The target starts with an ID and an attached value so the test can show that reading clears
    // them instead of leaving old values behind.
    back.ID = 4;
    back.tSpecial = Value(std::make_shared<pParagStyle>());
    BinaryReader in(bytes);
    EXPECT_TRUE(readTextStyle(*dd, in, back, kVersion100));
    // The reader must have used every byte, so the version 100 layout has no extra fields.
    EXPECT_TRUE(in.eof());
    EXPECT_TRUE(back.isSameAs(written));
    EXPECT_EQ(back.ID, 0);
    EXPECT_TRUE(back.tSpecial.isNone());
}

TEST_F(TextSerialize, ReadingAnOldTextSimplifiesItAndUpgradesTheVersion) {
    textPresenter old;
    old.addQuick("a", nullptr, std::make_shared<textStyle>());
    old.addQuickStr(0, "b", std::make_shared<textStyle>());
    BinaryWriter out;
    // The version is written in front of the body, as a whole text body starts.
    out.i32(kVersion100);
    writeAll_v100(*dd, out, old, kVersion100);

    auto back =
        std::dynamic_pointer_cast<pTextPresenter>(read(pTextPresenter::kTypeCode, out.take()));
    ASSERT_NE(back, nullptr);
    // After reading an old text the presenter writes in the newer version.
    EXPECT_EQ(back->writeVersion, kVersion101);
    ASSERT_EQ(back->chops.size(), 1u);
    ASSERT_EQ(back->chops[0]->tString.size(), 1u);
    // The two unstyled-looking runs were merged into one while reading.
    EXPECT_EQ(back->chops[0]->tString[0]->tData(), "ab");
}

TEST_F(TextSerialize, UnknownVersionsAreWrittenBackUntouched) {
    // A version neither reader knows: its bytes are kept as they are and written back unchanged.
    const auto body = hex("000000C8 0102030405");
    for (auto code : {pTextPresenter::kTypeCode, pHyperPresenter::kTypeCode}) {
        SCOPED_TRACE(code);
        auto back = read(code, body);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(write(*back), body);
    }
}

TEST_F(TextSerialize, HelpPageRoundTrips) {
    pHyperPresenter page;
    page.indexCode = "index";
    page.pageCode = "p1";
    page.subGroup = 3;
    page.txtPres = std::make_shared<textPresenter>();
    // The help page holds a whole text presenter, written inside its own body.
    page.txtPres->chopInParags("help\rtext");

    auto bytes = write(page);
    auto back = std::dynamic_pointer_cast<pHyperPresenter>(read(pHyperPresenter::kTypeCode, bytes));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->indexCode, "index");
    EXPECT_EQ(back->pageCode, "p1");
    EXPECT_EQ(back->subGroup, 3);
    ASSERT_NE(back->txtPres, nullptr);
    EXPECT_EQ(back->txtPres->xtractData(), "help\rtext");
    EXPECT_EQ(write(*back), bytes);
}

TEST_F(TextSerialize, LocatorRoundTripAsksForARefresh) {
    pTextLocator where;
    where.ch = 12;
    where.pgiNo = 2;
    where.wrapLine = 1;
    where.h = 17;
    where.x = 40.5;
    where.y = 34;
    where.inactive = true;
    auto bytes = write(where);
    // The locator's body has a fixed size.
    EXPECT_EQ(bytes.size(), 37u);

    auto back = std::dynamic_pointer_cast<pTextLocator>(read(pTextLocator::kTypeCode, bytes));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ch, 12);
    EXPECT_EQ(back->pgiNo, 2);
    EXPECT_EQ(back->wrapLine, 1);
    EXPECT_EQ(back->h, 17);
    EXPECT_EQ(back->x, 40.5);
    EXPECT_EQ(back->y, 34);
    EXPECT_TRUE(back->inactive);
    // The stored x and y are not trusted after reading: the locator asks for its location to be
    // worked out again from the character.
    EXPECT_EQ(back->pleaseRefresh, textLocator::locationFromChar);
}

TEST_F(TextSerialize, LayoutInfoRoundTrips) {
    pLayoutInfo info(72);
    info.fontScale = 0.75;
    info.margBetween = 10;
    info.margHoriz = {11, 12};
    info.margVerti = {13, 14};
    info.pageHeight = {1, 2, 3, 4, 5};
    info.pageWidth = 500;
    info.paperPageWidth = 612;
    info.paperPageHeight = 792;
    info.pagesBySheet = 2;
    info.withBack = true;
    auto bytes = write(info);
    // Fifteen 8-byte numbers and one 4-byte number: 15 × 8 + 4 = 124 bytes.
    EXPECT_EQ(bytes.size(), 15u * 8 + 4);

    auto back = std::dynamic_pointer_cast<pLayoutInfo>(read(pLayoutInfo::kTypeCode, bytes));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->editingRes, 72);
    EXPECT_EQ(back->fontScale, 0.75);
    EXPECT_EQ(back->margHoriz[1], 12);
    EXPECT_EQ(back->margVerti[0], 13);
    EXPECT_EQ(back->pageHeight[4], 5);
    EXPECT_EQ(back->paperPageHeight, 792);
    EXPECT_EQ(back->pagesBySheet, 2);
    EXPECT_FALSE(back->rectoVerso);
    EXPECT_TRUE(back->withBack);
    EXPECT_EQ(write(*back), bytes);

    // A layout made by the factory with no body has editing resolution 96, unlike the 72 given to
    // the constructor above.
    EXPECT_EQ(std::dynamic_pointer_cast<pLayoutInfo>(ddCreateInstanceFrom(*dd, 102))->editingRes,
              96);
}

// The limit kMaxSpecialDepth reads; one level more fails, and a very deep chain fails too instead
// of being followed all the way down.
TEST_F(TextSerialize, AttachedValuesNestAtMostFourDeep) {
    read(pTextStyle::kTypeCode, nestedStyles(kMaxSpecialDepth), true);
    read(pTextStyle::kTypeCode, nestedStyles(kMaxSpecialDepth + 1), false);
    read(pTextStyle::kTypeCode, nestedStyles(100000), false);
}

TEST_F(TextSerialize, HostileBodiesFailWithoutReadingOn) {
    // Wrap and single line take one byte each and width eight, so any field after them starts at
    // offset 10.
    const auto start = "00 00 0000000000000000"s;  // wrap, single line, width
    struct Case {
        const char* name;
        std::string body;
        // The offset is where the reader stood when it failed: a bad paragraph count read from
        // offsets 10 to 13 fails at 14.
        std::size_t failAt;  // reading stops right after the faulty item
    };
    const Case cases[] = {
        {"huge paragraph count", start + "7FFFFFFE 00000000 00", 14},
        {"negative paragraph count", start + "FFFFFFF0", 14},
        {"huge run count", start + "00000000 7FFFFFF0 00 00 00", 18},
        {"truncated run", start + "00000000 00000000 0000000A 616263", 22},
        {"unknown attached value",
         start + "00000000 00000000 00000001 61 01 " +
             "00000000 000E 000000 000000 00000000 12345678 00 00",
         44},
        {"truncated default style", start + "FFFFFFFF 01 00000001", 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        textPresenter text;
        auto body = hex(c.body);
        BinaryReader in(body);
        // Reading straight with the versioned helper, so the failure comes from the body's own
        // fields.
        EXPECT_FALSE(readAll_v100(*dd, in, text, kVersion101));
        // The reader itself must be left failed, so a caller cannot keep reading past the faulty
        // item.
        EXPECT_FALSE(in.ok());
        EXPECT_EQ(in.failOffset(), c.failAt);
    }
}

TEST_F(TextSerialize, DamagedReadingKeepsWhatWasRead) {
    // A wrapping text with an infinite width and one paragraph whose run reads as "ab", followed
    // by bytes that fail.
    auto body = hex("01 00 7FF0000000000000 00000001 00000000 00000002 6162 00 00 FFFF");
    textPresenter text;
    BinaryReader in(body);
    EXPECT_FALSE(readAll_v100(*dd, in, text, kVersion101));
    // Fields read before the failure are kept on the presenter rather than rolled back.
    EXPECT_TRUE(text.wrap);
    EXPECT_EQ(text.width, 0);  // an infinite width is no width
    ASSERT_FALSE(text.chops.empty());
    EXPECT_EQ(text.chops[0]->xtractData(), "ab");
}

}  // namespace
}  // namespace qib

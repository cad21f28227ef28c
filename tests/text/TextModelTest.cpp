/*
 * Tests the in-memory text model: run and paragraph styles, the splitting of raw text into
 * paragraphs of styled runs, the merging and copying of those runs, hyperlink runs, and the
 * refresh flags of a text locator. Most tests build a textObj through chopInParags or the addQuick
 * builders and then check what xtractData, length and the chops vector report. Run lengths count
 * code points, and each paragraph counts one more for its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "text/TextLocator.h"
#include "text/TextObj.h"

namespace qib {
namespace {

using namespace std::string_literals;

// Builds a separate style object that differs from the default only in boldness and ID, so tests
// can make styles that look alike while being distinct objects.
std::shared_ptr<textStyle> styleWith(bool bold, std::int32_t id) {
    auto style = std::make_shared<textStyle>();
    style->tBold = bold;
    style->ID = id;
    return style;
}

// The packed string holds the link's hidden fields and its visible text; the tests expect tData to
// give "\x01Go" and hData to give the whole packed string back.
std::shared_ptr<hyperString> linkRun(const std::shared_ptr<textStyle>& style) {
    return std::make_shared<hyperString>(
        "\0page\0"s
        "1\0\x01Go"s,
        style);
}

// Lists each run's visible text in order, so a paragraph's split into runs can be compared in one
// assertion.
std::vector<std::string> runTexts(const paragObj& parag) {
    std::vector<std::string> texts;
    for (const auto& run : parag.tString) texts.push_back(run->tData());
    return texts;
}

TEST(TextStyles, DefaultsAndComparison) {
    textStyle plain;
    EXPECT_EQ(plain.tFont, "Verdana");
    EXPECT_EQ(plain.tSize, 14);
    EXPECT_EQ(plain.tColor, Color{});
    EXPECT_FALSE(plain.tBold || plain.tItalic || plain.tUnderline);

    // Changing ID, width and tSpecial must leave the two styles "the same", because isSameAs
    // compares only the look; the colour change below is a change of look and breaks it.
    textStyle other = plain;
    other.ID = 12;
    other.width = 40;
    other.tSpecial = Value(std::int32_t{3});
    EXPECT_TRUE(plain.isSameAs(other));
    other.tColor = Color{0, 0, 1};
    EXPECT_FALSE(plain.isSameAs(other));

    // Two calls to the default style accessor must compare equal.
    EXPECT_EQ(textUtils::getDefaultTextStyle(), textUtils::getDefaultTextStyle());
    EXPECT_EQ(textUtils::getDefaultParagStyle()->align, paragStyle::alignLeft);
}

TEST(TextStyles, ParagraphStyleRules) {
    paragStyle style;
    // An alignment out of range is brought into 1..3: 0 reads back as 1 and 9 as 3.
    style.set(1, 2, 3, 4, 5, 6, 0, true);
    EXPECT_EQ(style.align, 1);
    style.set(1, 2, 3, 4, 5, 6, 9, true);
    EXPECT_EQ(style.align, 3);

    paragStyle source;
    source.set(7, 7, 7, 7, 7, 7, 2, false);
    source.name = "chapitre";
    source.tabsX = {40};
    source.ID = 5;
    style.ID = 8;
    // becomes copies every stored field from the source, the ID included, so style afterwards
    // carries source's ID 5 and not its own 8.
    style.becomes(source);
    EXPECT_EQ(style.dyLine, 7);
    EXPECT_EQ(style.align, 2);
    EXPECT_EQ(style.name, "chapitre");
    EXPECT_EQ(style.tabsX, std::vector<std::int32_t>{40});
    EXPECT_EQ(style.ID, 5);  // a copy keeps every stored field
    EXPECT_FALSE(style.pageFeed);

    // A name starting with "check:" always comes back with the suffix 0, whatever followed the
    // colon; other names are returned unchanged.
    EXPECT_EQ(paragStyle::checkName("check:1"), "check:0");
    EXPECT_EQ(paragStyle::checkName("check:"), "check:0");
    EXPECT_EQ(paragStyle::checkName("chapitre"), "chapitre");
}

TEST(TextObj, ChopLengthAndPlainText) {
    textObj text;
    // Each paragraph's length counts its end as well: "ab" gives 3 and "c" gives 2. The text's
    // length counts only the separators between paragraphs, so 3 + 2 − 1 = 4.
    text.chopInParags("ab\rc");
    ASSERT_EQ(text.chops.size(), 2u);
    EXPECT_EQ(text.chops[0]->length(), 3);
    EXPECT_EQ(text.chops[1]->length(), 2);
    EXPECT_EQ(text.length(), 4);
    EXPECT_EQ(text.xtractData(), "ab\rc");
    EXPECT_EQ(text.xtractData("\n"), "ab\nc");

    // Lengths count code points, not bytes: the 6 bytes of "été" make 3 characters, the trailing
    // \r adds an empty second paragraph, and 4 + 1 − 1 = 4.
    text.chopInParags("\xC3\xA9t\xC3\xA9\r");  // "été", then an empty paragraph
    ASSERT_EQ(text.chops.size(), 2u);
    EXPECT_EQ(text.length(), 4);

    // A byte that cannot start valid UTF-8 is converted when chopping, so the extracted text holds
    // a two-byte UTF-8 sequence in its place.
    text.chopInParags("caf\x8E\rb");  // older files' Mac Roman
    EXPECT_EQ(text.xtractData(), "caf\xC3\xA9\rb");

    // Chopping an empty string leaves no paragraph at all, not one empty paragraph, so the length
    // is 0 and not −1.
    text.chopInParags("");
    EXPECT_TRUE(text.chops.empty());
    EXPECT_EQ(text.length(), 0);
    EXPECT_EQ(text.xtractData(), "");

    // With singleLineOnly set, only the first paragraph is kept.
    text.singleLineOnly = true;
    text.chopInParags("one\rtwo");
    EXPECT_EQ(text.xtractData(), "one");
}

TEST(TextObj, ChopGivesEachParagraphItsOwnStyleAndSharesTheRunStyle) {
    auto pStyle = std::make_shared<paragStyle>();
    auto tStyle = styleWith(true, 0);
    textObj text;
    // Every paragraph gets its own copy of the paragraph style, so editing one paragraph's layout
    // cannot change another's, while all runs share the very text style object passed in.
    text.chopInParags("a\rb", pStyle, tStyle);
    ASSERT_EQ(text.chops.size(), 2u);
    EXPECT_NE(text.chops[0]->pStyle, pStyle);
    EXPECT_NE(text.chops[0]->pStyle, text.chops[1]->pStyle);
    EXPECT_EQ(text.chops[0]->tString[0]->tStyle, tStyle);
    EXPECT_EQ(text.chops[1]->tString[0]->tStyle, tStyle);
}

TEST(TextObj, SimplifyMergesLookalikesButNeverLinks) {
    auto bold = styleWith(true, 1);
    paragObj parag;
    parag.tString = {
        std::make_shared<textString>("a", bold),
        std::make_shared<textString>("b", styleWith(true, 2)),  // differs only in ID
        std::make_shared<textString>("c", nullptr),             // no style: keeps the default look
        std::make_shared<textString>("c", nullptr),             // and joins its like
        linkRun(styleWith(true, 1)),
        std::make_shared<textString>("d", styleWith(true, 1)),
        std::make_shared<textString>("e", styleWith(false, 1)),
    };
    // A measured width is set on the first run so the test can show that merging clears it.
    parag.tString[0]->lastW = 30;
    // Adjacent runs merge when their styles look the same (ID ignored) or when both have no style;
    // a hyperlink never merges, and neither do runs on either side of it.
    parag.simplify();
    EXPECT_EQ(runTexts(parag), (std::vector<std::string>{"ab", "cc", "\x01Go", "d", "e"}));
    EXPECT_EQ(parag.tString[0]->tStyle, bold);
    // The merged "ab" keeps the first run's style object, and its cached width is reset to 0
    // because its data changed.
    EXPECT_EQ(parag.tString[0]->lastW, 0);
    EXPECT_TRUE(parag.tString[2]->isHyper());
}

TEST(TextObj, ProgramBuilders) {
    auto pStyle = std::make_shared<paragStyle>();
    auto tStyle = styleWith(false, 0);
    textObj text;
    text.addQuick("Title", pStyle, tStyle);
    // addPrep appends an empty paragraph and returns its index: after one addQuick that index is
    // 1.
    auto index = text.addPrep(pStyle);
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(text.addQuickStr(index, "see ", tStyle));
    EXPECT_TRUE(text.addQuickTxt(index, linkRun(tStyle)));
    // Adding to a paragraph that does not exist (past the end or negative) returns false instead
    // of creating one.
    EXPECT_FALSE(text.addQuickStr(2, "nowhere", tStyle));
    EXPECT_FALSE(text.addQuickStr(-1, "nowhere", tStyle));

    EXPECT_EQ(text.xtractData("|"), "Title|see \x01Go");
    // As with chopping, the builders store a copy of the paragraph style, while runs keep the text
    // style pointer given.
    EXPECT_NE(text.chops[1]->pStyle, pStyle);
    EXPECT_EQ(text.chops[1]->tString[0]->tStyle, tStyle);
}

TEST(TextObj, BecomesIsADeepCopy) {
    textObj source;
    source.singleLineOnly = true;
    source.defaultTextStyle = styleWith(true, 0);
    source.addQuick("x", std::make_shared<paragStyle>(), nullptr);
    source.addQuickTxt(0, linkRun(nullptr));

    // duplicate makes a deep copy: flags, paragraphs, paragraph styles, the default style and link
    // runs are new objects, as the inequalities below check.
    auto copy = source.duplicate();
    EXPECT_TRUE(copy->singleLineOnly);
    ASSERT_EQ(copy->chops.size(), 1u);
    EXPECT_NE(copy->chops[0], source.chops[0]);
    EXPECT_NE(copy->chops[0]->pStyle, source.chops[0]->pStyle);
    EXPECT_NE(copy->defaultTextStyle, source.defaultTextStyle);
    EXPECT_TRUE(copy->defaultTextStyle->tBold);

    // The link run must still be a hyperString after copying, with its full packed data intact.
    auto* link = dynamic_cast<hyperString*>(copy->chops[0]->tString[1].get());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->hData(),
              "\0page\0"s
              "1\0\x01Go"s);

    // Editing the copy's first run must leave the source's text as it was.
    copy->chops[0]->tString[0]->setTData("changed");
    EXPECT_EQ(source.xtractData(), "x\x01Go");

    textObj sparse;
    sparse.batardStyleObject = true;
    // A null paragraph slot is copied as a null slot and counts nothing toward the length.
    sparse.chops = {nullptr, source.chops[0]};
    auto sparseCopy = sparse.duplicate();
    EXPECT_TRUE(sparseCopy->batardStyleObject);
    ASSERT_EQ(sparseCopy->chops.size(), 2u);
    EXPECT_EQ(sparseCopy->chops[0], nullptr);
    // The one real paragraph holds "x" and the 3-character visible link text: 1 + 3 + 1 for its
    // end = 5, less the final end = 4.
    EXPECT_EQ(sparseCopy->length(), 4);
}

TEST(TextObj, DefaultStyleLikeFirstChar) {
    auto firstRunStyle = styleWith(true, 4);
    auto pStyle = std::make_shared<paragStyle>();
    pStyle->align = paragStyle::alignRight;
    textObj text;
    text.defaultTextStyle = styleWith(false, 0);
    // With no paragraph there is no first character to copy from, so the default style keeps its
    // value.
    text.defaultStyleLikeFirstChar();  // no paragraph: nothing changes
    EXPECT_FALSE(text.defaultTextStyle->tBold);

    text.addQuick("a", pStyle, firstRunStyle);
    // Copies the first run's style, ID included, into the default text style, and the first
    // paragraph's alignment into the default paragraph style.
    text.defaultStyleLikeFirstChar();
    EXPECT_TRUE(text.defaultTextStyle->tBold);
    EXPECT_EQ(text.defaultTextStyle->ID, 4);
    EXPECT_EQ(text.defaultParagStyle->align, paragStyle::alignRight);
}

TEST(TextRuns, DataChangesInvalidateTheMeasure) {
    textString run("abc", nullptr);
    run.lastW = 12;
    // Any change of data clears lastW, the cached measured width, so the next layout measures
    // again.
    run.setTData("abcd");
    EXPECT_EQ(run.lastW, 0);
    run.lastW = 12;
    run.appendData("e");
    EXPECT_EQ(run.lastW, 0);
    EXPECT_EQ(run.length(), 5);
}

// The length is kept beside the data: after every change it must still count the code
// points of the data, multi-byte characters included.
TEST(TextRuns, LengthFollowsEveryChangeOfTheData) {
    // Counts UTF-8 code points by counting every byte that is not a continuation byte (10xxxxxx):
    // "é" is 2 bytes but 1 code point.
    const auto codePoints = [](const std::string& s) {
        return static_cast<std::int32_t>(
            std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    };
    struct Case {
        const char* name;
        std::function<void(textString&)> change;
        std::string data;
    };
    // Each case starts from "été ü", 5 code points in 8 bytes. Inserting at 99 falls past the end
    // and appends; splitting at 2 keeps "ét" and returns the other 3 characters as a new run.
    const std::vector<Case> cases = {
        {"set", [](textString& r) { r.setTData("«é»"); }, "«é»"},
        {"append", [](textString& r) { r.appendData("ü😀"); }, "été üü😀"},
        {"insert inside", [](textString& r) { r.insertData(2, "«x»"); }, "ét«x»é ü"},
        {"insert past the end", [](textString& r) { r.insertData(99, "ß"); }, "été üß"},
        {"split", [](textString& r) { EXPECT_EQ(r.splitOff(2)->length(), 3); }, "ét"},
        {"clone", [](textString& r) { r = *r.clone(); }, "été ü"},
    };
    for (const auto& c : cases) {
        textString run("été ü", nullptr);
        c.change(run);
        EXPECT_EQ(run.tData(), c.data) << c.name;
        EXPECT_EQ(run.length(), codePoints(c.data)) << c.name;
    }
}

TEST(TextRuns, HyperlinkKeepsItsDataAndShowsItsVisibleText) {
    hyperString full(
        "\0http://a.b\0"s
        "3\0\x03Site"s,
        nullptr);
    // tData shows only the visible text, while length counts those visible characters, here 5.
    EXPECT_EQ(full.tData(), "\x03Site");
    EXPECT_EQ(full.length(), 5);
    EXPECT_EQ(full.hData(),
              "\0http://a.b\0"s
              "3\0\x03Site"s);

    // A packed string cut short has no visible text, yet hData must still return it byte for byte
    // so nothing is lost when it is written again.
    hyperString shortForm("\0check"s, nullptr);  // fields missing from the end
    EXPECT_EQ(shortForm.tData(), "");
    EXPECT_EQ(shortForm.hData(), "\0check"s);
}

TEST(TextLocator, RefreshRequests) {
    // setCH marks that the location must be worked out from the character; setXY asks the reverse.
    textLocator where;
    where.setCH(7);
    EXPECT_EQ(where.ch, 7);
    EXPECT_EQ(where.pleaseRefresh, textLocator::locationFromChar);
    where.setXY(10, 20);
    EXPECT_EQ(where.pleaseRefresh, textLocator::charFromLocation);
    where.moveBy(5, -5);
    EXPECT_EQ(where.x, 15);
    EXPECT_EQ(where.y, 15);
    where.needChar2Loc();
    EXPECT_EQ(where.pleaseRefresh, textLocator::locationFromChar);
}

}  // namespace
}  // namespace qib

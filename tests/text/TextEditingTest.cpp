/*
 * Tests the text model through a small notation. makeText builds a textObj whose chops are
 * paragraphs holding styled runs in tString, describe renders it back, and most tests compare
 * describe's output after an edit. Positions are 1-based over the whole text, each paragraph end
 * counting as one position. Covered are position lookup, paste, Return, clear, copy and cut, style
 * application and extraction under restrictions, style building from sets, sparse undo copies and
 * the low-ASCII symbol table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "graphics/bGraphics.h"
#include "platform/Headless.h"
#include "platform/Surface.h"
#include "text/LowAscii.h"
#include "text/TextObj.h"
#include "text/TextStyleParams.h"

namespace qib {
namespace {

using namespace std::string_literals;

// Texts are written and read back in a small notation: paragraphs separated by
// " / ", runs by "|", a run ending in "*" is bold (plain runs have a plain style of
// their own), and a paragraph starting with "<c>" is centred.
std::shared_ptr<textStyle> bold() {
    // Returns a new bold style on each call, so a test may change one, as MergingRuns does with an
    // ID, without touching any other.
    auto style = std::make_shared<textStyle>();
    style->tBold = true;
    return style;
}

// Every occurrence splits and empty pieces are kept. So "ab / " gives "ab" and an empty last
// piece, and a string without the separator gives one piece.
std::vector<std::string> splitOn(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (auto at = text.find(separator); at != std::string::npos;
         at = text.find(separator, start)) {
        // Later searches start just past the previous separator, so the separator's own characters
        // never reach a piece.
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Each paragraph gets its own paragStyle object, so changing one paragraph's style in a test never
// reaches another.
std::shared_ptr<textObj> makeText(const std::string& notation) {
    auto text = std::make_shared<textObj>();
    for (auto parag : splitOn(notation, " / ")) {
        auto pStyle = std::make_shared<paragStyle>();
        if (parag.starts_with("<c>")) {
            pStyle->align = paragStyle::alignCentre;
            parag.erase(0, 3);
        }
        // The index returned names the paragraph that the runs below are added to.
        auto index = text->addPrep(pStyle);
        for (auto run : splitOn(parag, "|")) {
            const bool isBold = run.ends_with("*");
            if (isBold) run.pop_back();
            // A plain run gets a new default textStyle rather than null, so every run built here
            // has a real style.
            text->addQuickStr(index, run, isBold ? bold() : std::make_shared<textStyle>());
        }
    }
    return text;
}

// The inverse of makeText. A null pStyle or tStyle reads as plain, and no attribute besides
// centring and bold shows, so tests check other fields directly.
std::string describe(const textObj& text) {
    std::string out;
    for (std::size_t k = 0; k < text.chops.size(); ++k) {
        const auto& parag = *text.chops[k];
        if (k > 0) out += " / ";
        if (parag.pStyle && parag.pStyle->align == paragStyle::alignCentre) out += "<c>";
        for (std::size_t i = 0; i < parag.tString.size(); ++i) {
            const auto& run = *parag.tString[i];
            if (i > 0) out += "|";
            out += run.tData();
            if (run.tStyle && run.tStyle->tBold) out += "*";
        }
    }
    return out;
}

// In "ab / c", a and b are 1 and 2, the first end mark is 3 and c is 4. findChop returns the
// paragraph index and rewrites the position in place to the offset inside that paragraph.
TEST(TextPositions, FindChopInTextsAndParagraphs) {
    auto text = makeText("ab / c");
    struct Case {
        std::int32_t at, parag, inside;
    };
    // Position 9 lies past the end yet lands in the last paragraph unclamped: 9 minus the first
    // paragraph's 3 gives 6.
    for (const auto& c :
         std::vector<Case>{{1, 0, 1}, {3, 0, 3}, {4, 1, 1}, {5, 1, 2}, {9, 1, 6}, {0, 0, 0}}) {
        std::int32_t at = c.at;
        EXPECT_EQ(text->findChop(at), c.parag) << c.at;
        EXPECT_EQ(at, c.inside) << c.at;
    }
    // The length counts a, b, one end mark and c; the last paragraph's end is not counted.
    EXPECT_EQ(text->length(), 4);
    // Positions are kept between 1 and length + 1, the caret after the last character.
    EXPECT_EQ(text->clampPosition(-3), 1);
    EXPECT_EQ(text->clampPosition(99), 5);

    // For runs, a position on a boundary belongs to the run before: 2 stays in "ab" at offset 2,
    // while 3 is offset 1 in "cd".
    auto runs = makeText("ab*|cd");
    for (const auto& c : std::vector<Case>{{0, 0, 0}, {2, 0, 2}, {3, 1, 1}, {9, 1, 7}}) {
        std::int32_t at = c.at;
        EXPECT_EQ(runs->chops[0]->findChop(at), c.parag) << c.at;
        EXPECT_EQ(at, c.inside) << c.at;
    }

    // With no paragraphs or no runs, findChop answers -1, and the text-level call also sets the
    // position to -1.
    textObj empty;
    std::int32_t at = 3;
    EXPECT_EQ(empty.findChop(at), -1);
    EXPECT_EQ(at, -1);
    paragObj noRuns;
    at = 1;
    EXPECT_EQ(noRuns.findChop(at), -1);
}

TEST(TextEditing, PasteStrings) {
    struct Case {
        const char* start;
        std::int32_t at, len;
        std::string pasted;
        const char* expected;
    };
    // Each case pastes at a position over len characters. In "ab / cd", position 2 with len 3
    // takes b, the end mark and c, and the Return pasted in their place splits the text again.
    const std::vector<Case> cases = {
        {"ab*|cd", 3, 0, "x", "abx*|cd"},                   // a boundary joins the run before
        {"ab*|cd", 1, 0, "x", "xab*|cd"},                   // the start joins the first run
        {"ab*|cd", 2, 2, "", "a*|d"},                       // nothing pasted clears the range
        {"ab*|cd", 2, 2, "x", "ax*|d"},                     // typing over a selection
        {"ab*|cd", 99, 0, "x", "ab*|cdx"},                  // positions are clamped to the end
        {"ab*|cd", -4, 0, "x", "xab*|cd"},                  // and to the start
        {"ab*|cd", 3, 0, "x\0y"s, "abxy*|cd"},              // U+0000 never enters
        {"ab", 3, 0, "e\xCC\x81", "ab\xC3\xA9"},            // composed
        {"ab", 3, 0, "\x8E", "ab\xC3\xA9"},                 // not UTF-8: Mac Roman
        {"<c>ab*|cd", 2, 0, "1\r2", "<c>a1* / <c>2b*|cd"},  // lines take the caret's style
        {"ab*|cd", 1, 0, "1\r2", "1 / 2|ab*|cd"},           // no head: the default style
        {"ab", 3, 0, "\r\r", "ab /  / "},
        {"ab / cd", 2, 3, "\r", "a / d"},
        {"\xC3\xA9t\xC3\xA9", 2, 1, "x\xC3\xA0",
         "\xC3\xA9x\xC3\xA0\xC3\xA9"},  // characters, not bytes
    };
    for (const auto& c : cases) {
        auto text = makeText(c.start);
        text->paste(c.at, c.len, c.pasted);
        EXPECT_EQ(describe(*text), c.expected) << c.start << " @" << c.at << " " << c.pasted;
    }

    textObj empty;
    // Pasting nothing into an empty text creates no paragraph.
    empty.paste(1, 0, "");
    EXPECT_TRUE(empty.chops.empty());
    empty.defaultTextStyle = bold();
    // With no run nearby, new text takes the text's defaultTextStyle.
    empty.paste(1, 0, "hi");
    EXPECT_EQ(describe(empty), "hi*");
}

TEST(TextEditing, PasteWithAParameterSetComesInItsStyle) {
    auto text = makeText("ab");
    someParams set{"bold", true, "align", std::int32_t{2}};
    // Text before the first Return joins the existing paragraph as its own bold run and keeps that
    // paragraph's alignment. Only the paragraph the Return opens is centred by the set, and b
    // moves into it.
    text->paste(2, 0, "X\rY", &set);
    EXPECT_EQ(describe(*text), "a|X* / <c>Y*|b");

    // A restricted text keeps its own font and size.
    auto locked = makeText("ab");
    locked->defaultTextStyle = std::make_shared<textStyle>();
    locked->defaultTextStyle->tFont = "Georgia";
    // Level 1 keeps the text's font and size, so Georgia and size 14 stay while bold from the set
    // is still applied.
    locked->lockStyle(1);
    someParams fancy{"font", "Arial", "size", std::int32_t{30}, "bold", true};
    locked->paste(3, 0, "Z", &fancy);
    const auto& run = *locked->chops[0]->tString.back();
    EXPECT_EQ(run.tData(), "Z");
    EXPECT_EQ(run.tStyle->tFont, "Georgia");
    EXPECT_EQ(run.tStyle->tSize, 14);
    EXPECT_TRUE(run.tStyle->tBold);
}

TEST(TextEditing, SingleLineTextsKeepOneLine) {
    auto text = makeText("ab");
    text->singleLineOnly = true;
    // Only the part before the first Return is kept, so the paste adds just "1".
    text->paste(2, 0, "1\r2\r3");
    EXPECT_EQ(describe(*text), "a1b");
    // A lone Return with nothing selected changes nothing.
    text->paste(2, 0, "\r");
    EXPECT_EQ(describe(*text), "a1b");
    text->paste(2, 1, "\r");  // Return over a selection still clears it
    EXPECT_EQ(describe(*text), "ab");
}

TEST(TextEditing, ReturnSplitsAndKeepsTheStyleAtTheCaret) {
    struct Case {
        std::int32_t at;
        const char* expected;
    };
    // At 1 the split leaves an empty first paragraph whose run copies the bold caret style. At 5,
    // after d, the new paragraph takes the plain style of cd.
    for (const auto& c : std::vector<Case>{
             {1, "<c>* / <c>ab*|cd"}, {3, "<c>ab* / <c>cd"}, {5, "<c>ab*|cd / <c>"}}) {
        auto text = makeText("<c>ab*|cd");
        // pageFeed, ID and dirtyAt are set beforehand to see which of them the split carries to
        // the new paragraph.
        text->chops[0]->pStyle->pageFeed = true;
        text->chops[0]->pStyle->ID = 7;
        text->chops[0]->dirtyAt = 0;
        text->internPasteReturn(c.at, 0);
        EXPECT_EQ(describe(*text), c.expected) << c.at;
        ASSERT_EQ(text->chops.size(), 2u);
        EXPECT_TRUE(text->chops[0]->pStyle->pageFeed);
        EXPECT_FALSE(text->chops[1]->pStyle->pageFeed);  // a page break stays on one paragraph
        EXPECT_EQ(text->chops[1]->pStyle->ID, 7);
        EXPECT_EQ(text->chops[0]->dirtyAt, 1);
        EXPECT_EQ(text->chops[1]->dirtyAt, 1);
    }
    textObj empty;
    // Return in an empty text yields two paragraphs, and the length of 1 is the first paragraph's
    // end mark.
    empty.paste(1, 0, "\r");
    EXPECT_EQ(empty.chops.size(), 2u);
    EXPECT_EQ(empty.length(), 1);
}

// Text coming in the style of a page-break paragraph (Return with a pending style, a
// plain paste) breaks the page once: the paragraphs it adds do not.
TEST(TextEditing, TextInThePageBreaksStyleBreaksThePageOnce) {
    for (const char* entering : {"\r", "un\rdeux\rtrois"}) {
        textObj text;
        text.chopInParags("\fsaut");
        text.chops[0]->pStyle = std::make_shared<paragStyle>();
        text.chops[0]->pStyle->pageFeed = true;
        const someParams pending{"pageFeed", true, "bold", true};
        // length() + 1 is the caret after the last character. The pending set itself asks for
        // pageFeed, yet only the first paragraph may keep it.
        text.paste(text.length() + 1, 0, entering, &pending);
        ASSERT_GT(text.chops.size(), 1u) << entering;
        EXPECT_TRUE(text.chops[0]->pStyle->pageFeed) << entering;
        for (std::size_t k = 1; k < text.chops.size(); ++k)
            EXPECT_FALSE(text.chops[k]->pStyle && text.chops[k]->pStyle->pageFeed) << entering << k;
    }
}

TEST(TextEditing, ClearAcrossParagraphs) {
    struct Case {
        std::int32_t at, len;
        const char* expected;
    };
    // In "<c>ab* / cd / ef" the positions run a=1, b=2, end=3, c=4, d=5, end=6, e=7, f=8. So
    // clearing 2 for 5 takes b through the second end mark and joins a with ef.
    const std::vector<Case> cases = {
        {2, 5, "<c>a*|ef"},        // joined, keeping the first paragraph's style
        {3, 1, "<c>ab*|cd / ef"},  // the end mark alone joins two paragraphs
        {6, 1, "<c>ab* / cdef"},
        {1, 2, "<c>* / cd / ef"},  // an emptied paragraph keeps a run in its style
        {1, 99, "<c>*"},
        {7, 9, "<c>ab* / cd / "},
        {4, 0, "<c>ab* / cd / ef"},
        {9, 3, "<c>ab* / cd / ef"},  // past the end: nothing
    };
    for (const auto& c : cases) {
        auto text = makeText("<c>ab* / cd / ef");
        text->clear(c.at, c.len);
        EXPECT_EQ(describe(*text), c.expected) << c.at << "+" << c.len;
    }
}

TEST(TextEditing, CopyAndCut) {
    struct Case {
        std::int32_t at, len;
        const char* expected;
    };
    // In "<c>ab* / c / * / ef", c is 4, its end mark 5 and the empty bold line's end mark 6.
    // Copying never changes the source, as checked after the loop.
    const std::vector<Case> cases = {
        {2, 3, "<c>b* / c"},
        {3, 1, "<c>* / "},  // the end mark alone: both empty lines keep their styles
        {6, 1, "* / "},     // an empty line
        {1, 0, ""},
        {4, 99, "c / * / ef"},
    };
    auto text = makeText("<c>ab* / c / * / ef");
    for (const auto& c : cases)
        EXPECT_EQ(describe(*text->copy(c.at, c.len)), c.expected) << c.at << "+" << c.len;
    EXPECT_EQ(describe(*text), "<c>ab* / c / * / ef");

    // cut returns what copy would and removes it. b, the end mark and c go, so a closes the first
    // paragraph.
    auto taken = text->cut(2, 3);
    EXPECT_EQ(describe(*taken), "<c>b* / c");
    EXPECT_EQ(describe(*text), "<c>a* / * / ef");

    // Pasting a copy back gives the text it came from.
    auto source = makeText("<c>ab*|x / c / ef");
    // Positions 2 to 6 cover b, x, the first end mark, c and the second end mark.
    auto piece = source->copy(2, 5);
    source->clear(2, 5);
    source->paste(2, 0, *piece);
    EXPECT_EQ(describe(*source), "<c>ab*|x / c / ef");
    // The special form takes the style of where it lands.
    source->pasteSpecial(2, 0, *piece);
    EXPECT_EQ(describe(*source), "<c>abx* / <c>c* / <c>b*|x / c / ef");
}

TEST(TextEditing, WholeTextReplacements) {
    auto text = makeText("<c>ab*|cd / ef");
    // changeData replaces everything and takes the styles at the text's start, so both lines come
    // out centred and bold.
    text->changeData("x\ry");
    EXPECT_EQ(describe(*text), "<c>x* / <c>y*");  // in the style of the text's start

    // becomesStyle restyles the whole text and its defaults. align 3 means right, and bold false
    // clears the stars.
    text->becomesStyle(someParams{"align", std::int32_t{3}, "bold", false});
    EXPECT_EQ(describe(*text), "x / y");
    EXPECT_EQ(text->chops[1]->pStyle->align, paragStyle::alignRight);
    EXPECT_EQ(text->defaultParagStyle->align, paragStyle::alignRight);

    // An empty text takes over a pasted text, and its styles become the defaults.
    textObj empty;
    empty.paste(1, 0, *makeText("<c>q* / r"));
    EXPECT_EQ(describe(empty), "<c>q* / r");
    EXPECT_TRUE(empty.defaultTextStyle->tBold);
    EXPECT_EQ(empty.defaultParagStyle->align, paragStyle::alignCentre);

    auto restrictions = std::make_shared<someParams>(someParams{"ALL", true});
    // defaultStyle replaces both defaults and keeps the very restrictions pointer it was given.
    empty.defaultStyle(paragStyle(), textStyle(), restrictions);
    EXPECT_FALSE(empty.defaultTextStyle->tBold);
    EXPECT_EQ(empty.styleRestrictions, restrictions);
}

TEST(TextEditing, MergingRuns) {
    auto text = makeText("ab*|cd");
    auto sameLook = bold();
    sameLook->ID = 9;  // an identifier alone does not keep runs apart
    text->chops[0]->tString[1]->tStyle = sameLook;
    // A bold hyperString run, which simplify must keep apart from the bold run before it.
    text->chops[0]->tString.push_back(
        std::make_shared<hyperString>("\0p\0"s
                                      "1\0go"s,
                                      bold()));
    // ab and cd merge into one bold run because their looks match.
    text->simplify();
    EXPECT_EQ(describe(*text), "abcd*|go*");

    paragObj first, second;
    first.tString = {std::make_shared<textString>("", bold())};
    second.tString = {std::make_shared<textString>("x", nullptr),
                      std::make_shared<textString>("y", bold())};
    // first starts with only an empty bold run and dirtyAt 0, and merge takes second's runs.
    first.dirtyAt = 0;
    first.merge(second);
    ASSERT_EQ(first.tString.size(), 2u);  // the empty run gave way
    EXPECT_EQ(first.tString[0]->tData(), "x");
    EXPECT_EQ(first.dirtyAt, 1);
}

TEST(TextStyling, ApplyByStylesAndBySets) {
    auto text = makeText("abcd / ef");
    // Positions 2 and 3 are b and c. Applying bold splits the plain run into three.
    text->styleApply(2, 2, nullptr, bold());
    EXPECT_EQ(describe(*text), "a|bc*|d / ef");

    // Positions 4 to 6 are d, the end mark and e, so the range touches both paragraphs.
    auto centred = std::make_shared<paragStyle>();
    centred->align = paragStyle::alignCentre;
    text->styleApply(4, 3, centred, nullptr);  // partly selected paragraphs change whole
    EXPECT_EQ(describe(*text), "<c>a|bc*|d / <c>ef");

    text = makeText("abcd / ef");
    const auto plainParag = text->chops[0]->pStyle;
    // A set with only character keys restyles runs and leaves the paragraph style object in place.
    text->styleApply(1, 2, someParams{"bold", true});
    EXPECT_EQ(describe(*text), "ab*|cd / ef");
    EXPECT_EQ(text->chops[0]->pStyle, plainParag);  // no paragraph key: untouched
    // The range 1 to 5 ends on the first end mark, so only the first paragraph is centred. With
    // noBIU in the set, its bold false leaves ab bold.
    text->styleApply(1, 5, someParams{"align", std::int32_t{2}, "noBIU", true, "bold", false});
    EXPECT_EQ(describe(*text), "<c>ab*|cd / ef");  // a range ending on the end mark

    // Every run the range touches becomes bold as a whole, and the two runs then merge.
    text->wholeTextStyle(2, 2, bold());
    EXPECT_EQ(describe(*text), "<c>abcd* / ef");
    // Position 6 is e, so the second paragraph is centred and all its runs turn bold.
    text->wholeParagStyle(6, someParams{"align", std::int32_t{2}, "bold", true});
    EXPECT_EQ(describe(*text), "<c>abcd* / <c>ef*");

    // Unstyled runs change from the text's defaults; the set comes back as it was.
    textObj plain;
    plain.defaultTextStyle = std::make_shared<textStyle>();
    plain.defaultTextStyle->tFont = "Georgia";
    plain.addQuick("xy", nullptr, nullptr);
    someParams set{"italic", true};
    plain.pasteStyle(1, 1, set);
    // The styled run starts from the default, Georgia, plus italic, while the unselected y keeps
    // its null style.
    EXPECT_EQ(plain.chops[0]->tString[0]->tStyle->tFont, "Georgia");
    EXPECT_TRUE(plain.chops[0]->tString[0]->tStyle->tItalic);
    EXPECT_EQ(plain.chops[0]->tString[1]->tStyle, nullptr);
    // pasteStyle leaves no keys of its own in the caller's set.
    EXPECT_EQ(set.count(), 1u);
}

TEST(TextStyling, ExtractAtBoundaries) {
    auto text = makeText("ab*|cd / e");
    text->chops[1]->pStyle->name = "check:1";
    struct Case {
        std::int32_t at;
        bool bold;
        const char* name;
    };
    // At 1 and 2 the extracted style is b's bold one; at 3 it is c's plain one. -2 clamps to the
    // start, and 99 reads the last paragraph, as 6 does.
    for (const auto& c : std::vector<Case>{{1, true, ""},
                                           {2, true, ""},
                                           {3, false, ""},
                                           {5, false, ""},
                                           {6, false, "check:0"},
                                           {-2, true, ""},
                                           {99, false, "check:0"}}) {
        auto set = text->styleExtract(c.at);
        EXPECT_EQ(set->get("bold").toBool(), c.bold) << c.at;
        EXPECT_EQ(set->get("name").toString(), c.name) << c.at;
        EXPECT_TRUE(set->has("dyLine") && set->has("pageFeed") && set->has("font"));
    }
    // The range starts on bold b and reports bold.
    EXPECT_TRUE(text->styleExtract(2, 3)->get("bold").toBool());

    textObj empty;
    empty.defaultTextStyle = bold();
    auto given = std::make_shared<someParams>();
    // Given a set, styleExtract fills and returns that same pointer. An empty text answers from
    // its defaults, align 1 included.
    EXPECT_EQ(empty.styleExtract(1, given), given);
    EXPECT_TRUE(given->get("bold").toBool());
    EXPECT_EQ(given->get("align").toInt(), 1);
}

TEST(TextStyling, RestrictionsLimitWhatAChangeTouches) {
    const someParams change{"font", "Arial", "size",  std::int32_t{30},
                            "bold", true,    "color", Color{255, 0, 0}};
    struct Case {
        const char* name;
        someParams restrictions;
        const char* font;
        std::int32_t size;
        bool isBold;
        bool red;
    };
    // Font, size and bold that stay untouched read Verdana, 14 and false. lockStyle 1 guards font
    // and size, lockStyle 2 bold as well, a color key only the colour, and ALL every attribute.
    const std::vector<Case> cases = {
        {"none", someParams{}, "Arial", 30, true, true},
        {"lockStyle 1", someParams{"lockStyle", std::int32_t{1}}, "Verdana", 14, true, true},
        {"lockStyle 2", someParams{"lockStyle", std::int32_t{2}}, "Verdana", 14, false, true},
        {"colour key", someParams{"color", true}, "Arial", 30, true, false},
        {"ALL", someParams{"ALL", true}, "Verdana", 14, false, false},
    };
    for (const auto& c : cases) {
        auto text = makeText("ab");
        text->styleRestrictions = std::make_shared<someParams>(c.restrictions);
        text->styleApply(1, 2, change);
        const auto& style = *text->chops[0]->tString[0]->tStyle;
        EXPECT_EQ(style.tFont, c.font) << c.name;
        EXPECT_EQ(style.tSize, c.size) << c.name;
        EXPECT_EQ(style.tBold, c.isBold) << c.name;
        EXPECT_EQ(style.tColor == (Color{255, 0, 0}), c.red) << c.name;
    }

    textObj text;
    text.styleRestrictions = std::make_shared<someParams>(someParams{"ALL", true});
    text.lockStyle(2);
    EXPECT_EQ(text.lockStyle(), 2);
    text.lockStyle(0);
    // lockStyle(0) drops the restrictions altogether, whatever was set before.
    EXPECT_EQ(text.styleRestrictions, nullptr);
    EXPECT_EQ(text.lockStyle(), 0);
}

TEST(TextStyling, RestrictImposesLockedAttributes) {
    auto own = bold();
    own->tFont = "Arial";
    own->ID = 3;
    auto imposing = std::make_shared<textStyle>();
    imposing->tFont = "Georgia";
    imposing->tSpecial = Value(std::int32_t{5});
    const someParams level1{"lockStyle", std::int32_t{1}};
    // ALL counts by being present: even the value 0 imposes the whole style.
    const someParams all{"ALL", 0};
    const someParams nothing{"unrelated", 1};

    // With no restrictions, or none that apply, the own pointer comes back; under ALL, the
    // imposing pointer itself.
    EXPECT_EQ(textStyle::restrict(own, imposing, nullptr), own);
    EXPECT_EQ(textStyle::restrict(own, imposing, &nothing), own);
    EXPECT_EQ(textStyle::restrict(own, imposing, &all), imposing);
    // Level 1 yields a new mix: the imposed font and tSpecial, but the own style's bold and ID.
    auto mixed = textStyle::restrict(own, imposing, &level1);
    EXPECT_EQ(mixed->tFont, "Georgia");
    EXPECT_TRUE(mixed->tBold);
    EXPECT_EQ(mixed->ID, 3);
    EXPECT_EQ(mixed->tSpecial.toInt(), 5);

    auto pOwn = std::make_shared<paragStyle>();
    pOwn->set(1, 2, 3, 4, 5, 6, paragStyle::alignRight, true);
    pOwn->name = "mine";
    auto pImposing = std::make_shared<paragStyle>();
    pImposing->name = "theirs";
    const someParams alignOnly{"align", 1};
    EXPECT_EQ(paragStyle::restrict(pOwn, pImposing, &level1),
              pOwn);  // lock levels are for characters
    // With only align restricted, align comes from the imposing style, left by default, while
    // dyLine 6 stays the own value. The name is taken from the imposing style too.
    auto pMixed = paragStyle::restrict(pOwn, pImposing, &alignOnly);
    EXPECT_EQ(pMixed->align, paragStyle::alignLeft);
    EXPECT_EQ(pMixed->dyLine, 6);
    EXPECT_EQ(pMixed->name, "theirs");
    EXPECT_FALSE(pMixed->pageFeed);

    textStyle target;
    // Under level 1 the target keeps its own font but takes bold from the source.
    target.becomes(*own, &level1);
    EXPECT_EQ(target.tFont, "Verdana");
    EXPECT_TRUE(target.tBold);
}

TEST(TextStyling, SetsBuildStyles) {
    auto base = std::make_shared<textStyle>();
    // A set with no style keys returns the base unchanged, or null when the third argument is
    // true.
    EXPECT_EQ(textUtils::someIntoStyle(someParams{"OK", true}, base), base);
    EXPECT_EQ(textUtils::someIntoStyle(someParams{"OK", true}, base, true), nullptr);
    auto fromDefault =
        textUtils::someIntoStyle(someParams{"size", std::int32_t{20}, "defaultTextStyle", bold()},
                                 std::shared_ptr<textStyle>());
    EXPECT_EQ(fromDefault->tSize, 20);
    EXPECT_TRUE(fromDefault->tBold);

    auto pStyle = textUtils::someIntoStyle(
        someParams{"align", std::int32_t{9}, "dxLeft", 4.5, "name", "chapitre", "pageFeed", true},
        std::shared_ptr<paragStyle>());
    EXPECT_EQ(pStyle->align, paragStyle::alignRight);
    EXPECT_EQ(pStyle->dxLeft, 4.5);
    EXPECT_EQ(pStyle->name, "chapitre");
    EXPECT_TRUE(pStyle->pageFeed);

    someParams out;
    // intoSomeParams writes nine keys, enough to rebuild dxLeft and pageFeed from them.
    pStyle->intoSomeParams(out);
    EXPECT_EQ(out.count(), 9u);
    auto back = textUtils::someIntoStyle(out, std::make_shared<paragStyle>());
    EXPECT_EQ(back->dxLeft, 4.5);
    EXPECT_TRUE(back->pageFeed);

    textObj text;
    // The text is replaced by lines in the set's style, which also becomes the default.
    text.becomesWith("a\rb", someParams{"bold", true, "align", std::int32_t{2}});
    EXPECT_EQ(describe(text), "<c>a* / <c>b*");
    EXPECT_TRUE(text.defaultTextStyle->tBold);
}

TEST(TextStyling, ApplyToSetsTheFacadeAndKeepsTheMetrics) {
    test::startHeadless();
    Picture target(40, 20, 32);
    bGraphics g(Surface::on(target, 1));
    textStyle large;
    large.set("Verdana", 24, true, false, false, Color{0, 0, 255});
    // applyTo sets the fore colour and stores the ascent rounded from textAscent, with a height at
    // least that large.
    large.applyTo(g);
    EXPECT_EQ(g.foreColor(), (Color{0, 0, 255}));
    EXPECT_EQ(large.ascent, static_cast<std::int32_t>(std::round(g.textAscent())));
    EXPECT_GE(large.height, large.ascent);
    textStyle small;
    small.tSize = 8;
    small.applyTo(g);
    EXPECT_GT(small.ascent, 0);
    EXPECT_LT(small.height, large.height);
    // A default style resets the fore colour to Color{} instead of keeping blue.
    EXPECT_EQ(g.foreColor(), Color{});
}

TEST(TextUndoCopies, SparseCopiesRoundTrip) {
    auto text = makeText("ab / cd / ef");
    // One slot per paragraph, filled only for those the range touches; position 4 is c, in the
    // second paragraph.
    auto before = text->undoParagsCopy(4, 1);
    ASSERT_EQ(before->chops.size(), 3u);
    EXPECT_TRUE(before->batardStyleObject);
    EXPECT_EQ(before->chops[0], nullptr);
    EXPECT_NE(before->chops[1], nullptr);
    EXPECT_EQ(before->chops[2], nullptr);

    text->styleApply(4, 1, std::make_shared<paragStyle>(), bold());
    // Copying against the sparse copy captures the same paragraphs after the change, so the two
    // copies work as undo and redo.
    auto after = text->undoParagsCopy(*before);
    text->undoParagsPaste(*before);
    EXPECT_EQ(describe(*text), "ab / cd / ef");
    text->undoParagsPaste(*after);
    EXPECT_EQ(describe(*text), "ab / c*|d / ef");

    // A full copy without the sparse flag changes nothing.
    text->undoParagsPaste(*makeText("zz / zz / zz"));  // not a sparse copy
    EXPECT_EQ(describe(*text), "ab / c*|d / ef");
}

TEST(LowAscii, TableAndHelpers) {
    struct Case {
        const char* name;
        std::string code;
    };
    // Names map to single control characters; unknown or empty names give an empty string.
    for (const auto& c : std::vector<Case>{{"goVIEW", "\x01"},
                                           {"pageTL", "\x09"},
                                           {"chk0", "\x1C"},
                                           {"CHK1", "\x1D"},
                                           {"nothing", ""},
                                           {"", ""}}) {
        EXPECT_EQ(textUtils::getLowAsciiChar(c.name), c.code) << c.name;
    }
    EXPECT_EQ(textUtils::stripLowAscii("a\x01"
                                       "b\x01\x02",
                                       '\x01'),
              "ab\x02");
    // Control codes become spaces, while line feed and carriage return stay.
    EXPECT_EQ(textUtils::replaceAllLowAscii("a\x01\n\r\x1D\x0C"), "a \n\r  ");

    std::vector<std::string> asked;
    // The source is asked for each size by name; a null answer skips that size.
    textUtils::setLowAsciiPictureSource([&](std::string_view name) -> std::shared_ptr<Picture> {
        asked.emplace_back(name);
        if (name == "i goWEB 14") return nullptr;  // a missing size is skipped
        return std::make_shared<Picture>(4, 4);
    });
    const auto* web = textUtils::getLowAsciiImage(3);
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(asked.front(), "i goWEB 10");
    EXPECT_EQ(web->sizes.size(), 4u);
    struct Pick {
        double ascent;
        int size;
    };
    // pick takes the smallest of the sizes 10, 12, 18 and 24 not below the ascent, or the largest
    // when none is: 13 passes over the missing 14 to 18, and 40 gives 24.
    for (const auto& p : std::vector<Pick>{{3, 10}, {10, 10}, {10.5, 12}, {13, 18}, {40, 24}})
        EXPECT_EQ(web->pick(p.ascent)->size, p.size) << p.ascent;
    EXPECT_EQ(web->pick(13)->referenceHeight, 22);
    EXPECT_EQ(textUtils::getLowAsciiImage(10), nullptr);
    EXPECT_EQ(textUtils::getLowAsciiImage(40), nullptr);
    // Once the source is cleared, even the code loaded before has no image.
    textUtils::setLowAsciiPictureSource(nullptr);
    EXPECT_EQ(textUtils::getLowAsciiImage(3), nullptr);
}

}  // namespace
}  // namespace qib

/*
 * Tests for the text layout: line breaking, line widths under alignment, caret movement by lines,
 * click hit-testing, position round trips, incremental relayout, drawing of chapter marks, paging
 * with drawInto, and link drawing. The fixture's helpers lay out a text from carriage-return
 * separated paragraphs, measure strings with the presenter's own measurer, and rebuild each
 * laid-out line's characters from its segment arrays. Many tests lay out at width 1, then call
 * setWidth with the measured width of a "fits" prefix, so that the break falls at a known place.
 * The headless platform is started once for the whole suite, before any text is measured or drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Headless.h"
#include "text/TextLocator.h"
#include "text/TextPresenter.h"

namespace qib {
namespace {

using namespace std::string_literals;

class TextLayout : public ::testing::Test {
  protected:
    // Runs once before the suite's first test, so every test measures and draws on the headless
    // platform.
    static void SetUpTestSuite() { test::startHeadless(); }

    // A text of carriage-return separated paragraphs, laid out.
    static std::shared_ptr<textPresenter> textOf(const std::string& s, double width,
                                                 bool wrap = true,
                                                 std::shared_ptr<paragStyle> style = nullptr) {
        // The paragraphs are chopped with the given style, and wrap and width are set before the
        // layout pass that reads them.
        auto text = std::make_shared<textPresenter>();
        text->chopInParags(s, style);
        text->wrap = wrap;
        text->width = width;
        text->recalcAfter(true);
        return text;
    }

    // Width of s in the default style, as the layout measures it.
    static double widthOf(textPresenter& text, const std::string& s) {
        // The presenter's measurer is switched to the default text style first, so the width
        // matches what the layout itself measured for unstyled runs.
        bGraphics& g = text.measurer();
        g.textSettings(*text.textStyleDefault());
        // codePointOffsets gives the offset after each code point, so its last entry is the width
        // of the whole string.
        return g.codePointOffsets(s).back();
    }

    // The characters of every line of every paragraph.
    static std::vector<std::string> linesOf(const textPresenter& text) {
        std::vector<std::string> lines;
        for (const auto& pg : text.chops) {
            // Each paragraph's presenterData holds its lines as parallel arrays indexed by
            // segment.
            const paragPresenter& layout = *pg->presenterData;
            for (std::int32_t l = 0; l < layout.lineCount(); ++l) {
                std::string line;
                // A line spans the segments from firstSegment(l) through lnWRAP[l], both included.
                for (std::int32_t s = layout.firstSegment(l); s <= layout.lnWRAP[l]; ++s) {
                    // segTS picks the run of the paragraph that the segment draws from.
                    const auto& run = pg->tString[layout.segTS[s]];
                    // segAT is a 1-based code point position in the run, hence the minus one;
                    // segLON is the segment's length in code points.
                    line += utf8Piece(run->tData(), layout.segAT[s] - 1, layout.segLON[s]);
                }
                lines.push_back(line);
            }
        }
        return lines;
    }

    // Cuts len code points starting at code point from out of a UTF-8 string, keeping every byte
    // of each multi-byte character together.
    static std::string utf8Piece(const std::string& s, std::int32_t from, std::int32_t len) {
        std::string out;
        std::int32_t index = -1;
        for (char c : s) {
            // Only a byte that is not a continuation byte (10xxxxxx) starts a new code point.
            // Because the index starts at -1, the first lead byte gets index 0, and its
            // continuation bytes keep that index. For "é" (two bytes) with from 0 and len 1, both
            // bytes are copied.
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++index;
            if (index >= from && index < from + len) out += c;
        }
        return out;
    }
};

TEST_F(TextLayout, BreaksLinesAtAllowedPlaces) {
    struct Case {
        std::string text;
        std::string fits;  // the line is as wide as this, plus half a pixel
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"Bonjour le monde", "Bonjour le mo", {"Bonjour le ", "monde"}},
        // French punctuation stays with the word before it, « with the word after.
        {"aaa bbb !", "aaa bbb ", {"aaa ", "bbb !"}},
        {"aaa bbb ?", "aaa bbb ", {"aaa ", "bbb ?"}},
        {"aaa bbb :", "aaa bbb ", {"aaa ", "bbb :"}},
        {"aaa « bbb »", "aaa « bbb ", {"aaa ", "« bbb »"}},
        {"aaa « bbb", "aaa « b", {"aaa ", "« bbb"}},
        // A compound breaks after its hyphen, which ends the upper line.
        {"porte-monnaie", "porte-mon", {"porte-", "monnaie"}},
        {"et/ou", "et/o", {"et/", "ou"}},
        // Spaces hang past the edge instead of starting the next line.
        {"aaa   bbb", "bbb", {"aaa   ", "bbb"}},
        // Without a break character: what fits, never more.
        {"abcdefgh", "abc", {"abc", "def", "gh"}},
        // Narrower than one character: one grapheme cluster a line, accents kept.
        {"e\u0301e\u0301x", "", {"e\u0301", "e\u0301", "x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Width 1 gives a laid-out text whose measurer and default style widthOf needs. The real
        // width is set on the next line.
        auto text = textOf(c.text, 1);
        // The extra half pixel lets the "fits" prefix fit exactly but nothing longer. For "Bonjour
        // le monde", "Bonjour le mo" fits and "monde" does not, so the break falls at the last
        // space.
        text->setWidth(widthOf(*text, c.fits) + 0.5);
        EXPECT_EQ(linesOf(*text), c.lines);
    }
}

TEST_F(TextLayout, LineWidthsLeaveOutOnlyTrailingSpaces) {
    struct Case {
        std::int32_t align;
        std::string text;
        std::string fits;
        std::string firstLine;  // what the first line's width is measured on
    };
    const std::vector<Case> cases = {
        {paragStyle::alignCentre, "aaa bbb", "aaa b", "aaa"},
        {paragStyle::alignRight, "aaa bbb", "aaa b", "aaa"},
        {paragStyle::alignRight, "porte-monnaie", "porte-monn", "porte-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto style = std::make_shared<paragStyle>();
        style->align = c.align;
        auto text = textOf(c.text, 1, true, style);
        // Two lines are forced, as in the previous test.
        const double width = widthOf(*text, c.fits) + 0.5;
        text->setWidth(width);
        const paragPresenter& layout = *text->chops[0]->presenterData;
        ASSERT_EQ(layout.lineCount(), 2);
        // The first line's width leaves out its trailing space, as measured on firstLine. The
        // hyphen of "porte-" is kept, because it is not a space.
        EXPECT_NEAR(layout.lnW[0], widthOf(*text, c.firstLine), 1e-6);
        textLocator loc;
        // Position 1 is the first line's start, so its x is the room the alignment leaves before
        // the text.
        text->char2Loc(1, loc);
        const double room = width - layout.lnW[0];
        // Right alignment puts all the free room before the line, centring puts half of it, and
        // the result is rounded to whole pixels. For width 50 and lnW 30, x is 20 when
        // right-aligned and 10 when centred.
        EXPECT_EQ(loc.x, std::round(c.align == paragStyle::alignRight ? room : room / 2));
    }
}

TEST_F(TextLayout, UnwrappedParagraphsAreSingleLines) {
    auto style = std::make_shared<paragStyle>();
    style->dyLine = 10;
    const std::string longer = "a much longer paragraph, wider than the text";
    for (bool wrap : {false, true}) {
        SCOPED_TRACE(wrap);
        // Without wrap, or with wrap at width 0.
        auto text = textOf("short\r" + longer, wrap ? 0 : 50, wrap, style);
        EXPECT_EQ(linesOf(*text), (std::vector<std::string>{"short", longer}));
        // Each paragraph has a single line, so the text height should be the sum of the two
        // first-line heights.
        const double lineHeights =
            text->chops[0]->presenterData->lnH[0] + text->chops[1]->presenterData->lnH[0];
        EXPECT_EQ(text->height, lineHeights);
        // biggestWidth follows the widest paragraph, the long one, even when it is wider than the
        // width asked for.
        EXPECT_NEAR(text->biggestWidth, widthOf(*text, longer), 1e-6);
        // Only without wrap does the text's width become that widest paragraph.
        if (!wrap) {
            EXPECT_EQ(text->width, text->biggestWidth);
        }
    }
}

TEST_F(TextLayout, EmptyTextIsOneLineOfItsDefaultStyle) {
    auto text = textOf("", 200);
    // An empty string yields no paragraphs at all, yet the text still gets the height of one line.
    ASSERT_TRUE(text->chops.empty());
    EXPECT_GT(text->height, 0);
    textLocator loc;
    // Any position past the empty text clamps to 1, and the caret is as tall as the text.
    text->char2Loc(5, loc);
    EXPECT_EQ(loc.ch, 1);
    EXPECT_EQ(loc.h, text->height);
}

TEST_F(TextLayout, CaretMovesByLinesKeepingTheColumn) {
    // Unwrapped lines of 6, 2 and 6 characters: positions 1-7, 8-10, 11-17.
    auto text = textOf("abcdef\rab\rabcdef", 0, false);
    struct Case {
        std::int32_t from;
        std::int32_t direction;
        std::int32_t to;
    };
    // A position's column is its offset from its paragraph's first position. For example, 5 is
    // column 4, and the paragraph below covers 8 to 10, so 8+4 is clamped to 10. Then 10 is column
    // 2, and 11+2 gives 13.
    const std::vector<Case> cases = {
        {3, -1, 1},    // up on the first line: the text's start
        {13, +1, 17},  // down on the last line: the text's end
        {5, +1, 10},   // column 4 clamped to the 2 characters below
        {10, +1, 13},  // column 2 kept
        {16, -1, 10},  // column 5 clamped again
        {9, -1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        textLocator loc;
        loc.setCH(c.from);
        // The direction is -1 for up and +1 for down. On the first or last line, the caret goes to
        // the text's start or end.
        text->caretChangeWrapline(loc, c.direction);
        EXPECT_EQ(loc.ch, c.to);
        // The move sets only the character and flags the locator with locationFromChar, so its
        // other fields come from that character.
        EXPECT_EQ(loc.pleaseRefresh, textLocator::locationFromChar);
    }
}

TEST_F(TextLayout, CaretByLinesCrossesWrappedLinesAndKeepsClusters) {
    auto text = textOf("aaaa bbbb cccc", 1);
    // No half pixel here: "aaaa bb" fits exactly, and "bbbb " and "cccc" still go to their own
    // lines.
    text->setWidth(widthOf(*text, "aaaa bb"));
    ASSERT_EQ(linesOf(*text), (std::vector<std::string>{"aaaa ", "bbbb ", "cccc"}));
    textLocator loc;
    // Position 3 is column 2 of "aaaa ", and the second line starts at 6, so the caret lands on 8.
    loc.setCH(3);
    text->caretChangeWrapline(loc, +1);
    EXPECT_EQ(loc.ch, 8);
    // A column that falls inside a cluster goes back to the cluster's start.
    auto accented = textOf("xe\u0301y\rabcd", 0, false);
    // The positions are x 1, e 2, combining accent 3, y 4, end 5, then a 6, b 7, c 8. Position 8
    // is column 2.
    loc.setCH(8);  // after "abc"
    accented->caretChangeWrapline(loc, -1);
    // Column 2 in the line above is position 3, which lies inside the cluster e plus accent. It
    // falls back to the cluster's start at 2.
    EXPECT_EQ(loc.ch, 2);
}

TEST_F(TextLayout, ClicksLandOnPositions) {
    // The lines are "aaaa " (1 to 5), "bbbb" (6 to 10, with 10 after the last b), then "cccc" (11
    // to 15).
    auto text = textOf("aaaa bbbb\rcccc", 1);
    text->setWidth(widthOf(*text, "aaaa bb"));
    const auto& first = *text->chops[0]->presenterData;
    // A y of lineH lies exactly on the boundary between the first two lines.
    const double lineH = first.lnH[0];
    const double far = 1000;
    struct Case {
        double x;
        double y;
        std::int32_t ch;
        std::int32_t wrapLine;
    };
    // Position 6 ends the first line and starts the second, so wrapLine tells which line the caret
    // is on.
    const std::vector<Case> cases = {
        {far, -5, 1, 0},                 // above the text: its start
        {far, text->height + 5, 15, 0},  // below: its end
        {-5, lineH + 1, 6, 1},           // before a line's start: its first position
        {far, lineH, 6, 0},              // on the boundary: the upper line, at its end
        {far, lineH + 1, 10, 1},         // past a line's end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        textLocator loc;
        text->loc2char(c.x, c.y, loc);
        EXPECT_EQ(loc.ch, c.ch);
        EXPECT_EQ(loc.wrapLine, c.wrapLine);
        // A hit test fills the whole locator, so it is flagged upToDate.
        EXPECT_EQ(loc.pleaseRefresh, textLocator::upToDate);
    }
}

TEST_F(TextLayout, PositionsAndPointsRoundTrip) {
    auto style = std::make_shared<paragStyle>();
    style->dxFirst = 7;
    style->dyBefore = 3;
    style->dyLine = 2;
    // An indented first line, space before each paragraph, extra line spacing, an empty paragraph,
    // and combining accents all shift positions.
    auto text =
        textOf("Il était une fois « un roi » !\r\re\u0301le\u0300ve-maître", 1, true, style);
    text->setWidth(widthOf(*text, "Il était une"));
    ASSERT_GT(linesOf(*text).size(), 4u);
    // The last position lies just after the final character, so positions run from 1 to length+1.
    const std::int32_t end = text->length() + 1;
    std::vector<textLocator> locs(static_cast<std::size_t>(end));
    for (std::int32_t ch = 1; ch <= end; ++ch) {
        SCOPED_TRACE(ch);
        textLocator& loc = locs[static_cast<std::size_t>(ch - 1)];
        text->char2Loc(ch, loc);
        EXPECT_EQ(loc.ch, ch);
        textLocator back;
        // The point clicked is halfway down the caret, which keeps it off line boundaries.
        text->loc2char(loc.x, loc.y + loc.h / 2, back);
        // Inside a cluster the caret shows at the cluster's start.
        EXPECT_EQ(back.ch, text->graphemeFloor(ch));
        // pgiNo is the index of the paragraph holding the position.
        EXPECT_EQ(back.pgiNo, loc.pgiNo);
    }
    // The array form gives the same answers in one pass.
    std::vector<textLocator*> pointers;
    // Each locator in the array gets only a character before the single call to char2Loc.
    std::vector<textLocator> again(locs.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        again[i].setCH(static_cast<std::int32_t>(i) + 1);
        pointers.push_back(&again[i]);
    }
    text->char2Loc(pointers);
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].x, locs[i].x);
        EXPECT_EQ(again[i].y, locs[i].y);
    }
    // Beyond the text: its end.
    textLocator past;
    // Any position past the text clamps to its end.
    text->char2Loc(end + 40, past);
    EXPECT_EQ(past.ch, end);
}

TEST_F(TextLayout, OnlyDirtyParagraphsAreLaidOutAgain) {
    std::string s = "premier paragraphe";
    // The result is 50 paragraphs, long enough to wrap at width 150.
    for (int i = 0; i < 49; ++i) s += "\rencore un paragraphe assez long pour passer à la ligne";
    auto text = textOf(s, 150);
    const double height = text->height;
    const auto before = text->paragsLaidOut;
    // The run's text is changed directly, behind the presenter's back, so the next three lines
    // mark the change by hand.
    auto& run = *text->chops[10]->tString[0];
    run.setTData(run.tData() + " et encore bien plus long que tout le reste des autres");
    // dirtyAt non-zero marks paragraph 10 for relayout. The next test expects it to be 0 on every
    // paragraph after an edit.
    text->chops[10]->dirtyAt = 1;
    text->paragsReplaced(10, 1, 1);
    // recalcAfter(false) is expected to lay out the one dirty paragraph only, while the total
    // height still grows with it.
    text->recalcAfter(false);
    EXPECT_EQ(text->paragsLaidOut - before, 1);
    EXPECT_GT(text->height, height);
    // A new width lays out all 50 paragraphs again: 1 + 50 = 51.
    text->setWidth(300);
    EXPECT_EQ(text->paragsLaidOut - before, 51);
    // A zoom change measures everything again; the same zoom does nothing.
    EXPECT_TRUE(text->setCtx(std::make_shared<bGContext>(0, 0, 2.0)));
    // A second context with the same zoom 2.0 returns false and lays out nothing, so the count
    // stays at 51 + 50 = 101.
    EXPECT_FALSE(text->setCtx(std::make_shared<bGContext>(5, 5, 2.0)));
    EXPECT_EQ(text->paragsLaidOut - before, 101);
}

// Edits follow one another on one text; after each, every position and height must
// answer as in a text laid out from scratch with the same content.
TEST_F(TextLayout, PositionsAndHeightsFollowEveryKindOfEdit) {
    // Sets or clears bold on len characters from position at, through pasteStyle.
    auto embolden = [](textPresenter& t, std::int32_t at, std::int32_t len, bool bold) {
        someParams set;
        set.set("bold", bold);
        t.pasteStyle(at, len, set);
    };
    struct Case {
        const char* name;
        std::function<void(textPresenter&)> edit;
    };
    const std::vector<Case> cases = {
        {"typing that adds a line",
         [](textPresenter& t) { t.paste(12, 0, " et encore des mots qui passent à la ligne"); }},
        {"return", [](textPresenter& t) { t.paste(40, 0, "\r"); }},
        {"clearing across paragraphs", [](textPresenter& t) { t.clear(20, 45); }},
        {"pasting paragraphs", [](textPresenter& t) { t.paste(30, 2, "un\rdeux\rtrois"); }},
        {"pasting a styled text", [](textPresenter& t) { t.paste(5, 30, *t.copy(50, 40)); }},
        {"cutting across paragraphs", [](textPresenter& t) { t.cut(3, 60); }},
        {"a style that splits runs", [&](textPresenter& t) { embolden(t, 8, 30, true); }},
        {"a style that merges them again",
         [&](textPresenter& t) { embolden(t, 1, t.length(), false); }},
        {"undoing a style change",
         [&](textPresenter& t) {
             // The copy is taken before the style change, and pasting it back must restore the old
             // layout.
             const auto before = t.undoParagsCopy(10, 50);
             embolden(t, 10, 50, true);
             t.undoParagsPaste(*before);
         }},
        {"taller paragraphs",
         [](textPresenter& t) {
             paragObj spaced;
             spaced.pStyle = std::make_shared<paragStyle>();
             spaced.pStyle->dyBefore = 7;
             t.paragStyleApplyToAll(spaced);
         }},
        {"everything replaced", [](textPresenter& t) { t.becomesWith("un\rdeux", {}); }},
        {"typing into the last paragraph", [](textPresenter& t) { t.paste(8, 0, "\rtrois"); }},
    };
    // The text has 6 paragraphs, and the first one wraps at width 120.
    std::string s = "premier paragraphe assez long pour passer à la ligne";
    for (int i = 0; i < 5; ++i) s += "\rencore un paragraphe, puis un autre";
    // The same text goes through every edit in turn, so each case starts from the previous case's
    // result.
    auto text = textOf(s, 120);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit(*text);
        auto fresh = std::make_shared<textPresenter>();
        // The fresh copy gets the same content but is laid out from scratch, with no incremental
        // state.
        fresh->becomes(*text);
        fresh->wrap = true;
        fresh->width = 120;
        fresh->recalcAfter(true);
        ASSERT_EQ(text->length(), fresh->length());
        EXPECT_EQ(text->height, fresh->height);
        EXPECT_EQ(text->biggestWidth, fresh->biggestWidth);
        for (std::int32_t ch = 1; ch <= text->length() + 1; ++ch) {
            // findChop takes the position by reference and adjusts it, so the copies are compared
            // after the call as well as its result.
            std::int32_t at = ch, freshAt = ch;
            ASSERT_EQ(text->findChop(at), fresh->findChop(freshAt)) << ch;
            EXPECT_EQ(at, freshAt) << ch;
            textLocator loc, freshLoc;
            text->char2Loc(ch, loc);
            fresh->char2Loc(ch, freshLoc);
            EXPECT_EQ(std::tie(loc.x, loc.y, loc.pgiNo, loc.wrapLine),
                      std::tie(freshLoc.x, freshLoc.y, freshLoc.pgiNo, freshLoc.wrapLine))
                << ch;
        }
        // Every 3 pixels from above the text to below its end, clicks must land on the same
        // characters in both texts.
        for (double y = -2; y < text->height + 4; y += 3) {
            textLocator loc, freshLoc;
            text->loc2char(30, y, loc);
            fresh->loc2char(30, y, freshLoc);
            EXPECT_EQ(loc.ch, freshLoc.ch) << y;
        }
    }
}

TEST_F(TextLayout, EditsLayOutWhatTheyTouchAndNothingElse) {
    struct Case {
        const char* name;
        std::function<void(textPresenter&)> edit;
        std::int64_t layouts;
        std::size_t paragraphs;
    };
    // Each case gives the layouts it should cost and the paragraph count after it. A return splits
    // one paragraph into two laid-out ones. Clearing from 30, the first paragraph's end, joins two
    // paragraphs into one. Characters 27 to 29 are "six".
    const std::vector<Case> cases = {
        {"typing", [](textPresenter& t) { t.paste(30, 0, "abc"); }, 1, 10},
        {"return", [](textPresenter& t) { t.paste(30, 0, "\r"); }, 2, 11},
        {"joining", [](textPresenter& t) { t.clear(30, 20); }, 1, 9},
        {"cut", [](textPresenter& t) { EXPECT_EQ(t.cut(27, 3)->xtractData(), "six"); }, 1, 10},
        {"bold",
         [](textPresenter& t) {
             someParams bold;
             bold.set("bold", true);
             t.pasteStyle(27, 3, bold);
         },
         1, 10},
        {"paragraph styles",
         [](textPresenter& t) {
             paragObj centred;
             centred.pStyle = std::make_shared<paragStyle>();
             centred.pStyle->align = paragStyle::alignCentre;
             t.paragStyleApplyToAll(centred);
         },
         10, 10},
    };
    // The text has 10 identical paragraphs of 29 characters each.
    std::string s = "un deux trois quatre cinq six";
    for (int i = 1; i < 10; ++i) s += "\run deux trois quatre cinq six";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh text, so the counts do not depend on the cases before it.
        auto text = textOf(s, 120);
        const auto before = text->paragsLaidOut;
        c.edit(*text);
        EXPECT_EQ(text->paragsLaidOut - before, c.layouts);
        ASSERT_EQ(text->chops.size(), c.paragraphs);
        double height = 0;
        for (const auto& pg : text->chops) {
            // After any edit no paragraph is left dirty, each layout counts its paragraph's
            // characters, and the paragraph heights add up to the text's.
            EXPECT_EQ(pg->dirtyAt, 0);
            EXPECT_EQ(pg->presenterData->charCount + 1, pg->length());
            height += pg->presenterData->height;
        }
        EXPECT_EQ(text->height, height);
    }
}

// A white offscreen view to draw texts on.
struct View {
    // The view draws into a 24-bit picture of w by h pixels.
    std::shared_ptr<Picture> pic;
    bGraphics g;
    View(int w, int h) : pic(std::make_shared<Picture>(w, h, 24)) {
        g.use(pic, std::make_shared<bGContext>());
    }
    std::uint32_t rgb(double x, double y) const {
        // Coordinates are truncated toward zero to the pixel that holds them.
        return g.pixel(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)).toRGB();
    }
    // Pixels of the area whose strongest channel is the colour's and clearly so.
    int pixelsLike(Color c, const bRect& r) const {
        int count = 0;
        for (int y = static_cast<int>(r.y()); y < static_cast<int>(r.y() + r.h()); ++y)
            for (int x = static_cast<int>(r.x()); x < static_cast<int>(r.x() + r.w()); ++x) {
                const Color p = g.pixel(x, y);
                // Only red or blue is recognised, by which of the two channels is larger in the
                // colour. A colour with equal red and blue counts no pixels.
                const bool red = c.r > c.b, blue = c.b > c.r;
                // A pixel matches when its channel beats the other by more than 60, so
                // anti-aliased grey edges are not counted.
                if ((red && p.r > p.b + 60) || (blue && p.b > p.r + 60)) ++count;
            }
        return count;
    }
};

// A new paragraph style named "chapitre" is made on each call.
std::shared_ptr<paragStyle> chapterStyle() {
    auto style = std::make_shared<paragStyle>();
    style->name = "chapitre";
    return style;
}

// A hyperCollector that keeps, in order, every link passed to add, and empties the list on clean.
class Links : public hyperCollector {
  public:
    std::vector<std::shared_ptr<hyperString>> seen;
    void clean() override { seen.clear(); }
    void add(const std::shared_ptr<hyperString>& link) override { seen.push_back(link); }
};

TEST_F(TextLayout, ChapterMarksFollowThePreviousParagraph) {
    auto text = std::make_shared<textPresenter>();
    // The paragraphs are Un and Deux (both chapter style), trois (plain), Quatre (chapter) and a
    // plain paragraph opening with a form feed.
    for (const char* line : {"Un", "Deux"}) text->addQuick(line, chapterStyle(), nullptr);
    text->addQuick("trois", nullptr, nullptr);
    text->addQuick("Quatre", chapterStyle(), nullptr);
    text->addQuick("\fcinq", nullptr, nullptr);
    text->wrap = true;
    text->width = 300;
    text->recalcAfter(true);
    // A mark is due on the first chapter paragraph, not on a chapter paragraph that follows
    // another one, and on a paragraph that begins with a form feed.
    const std::vector<bool> due = {true, false, false, true, true};
    // tops[i] is the y of paragraph i from the text's top, the sum of the heights above it.
    std::vector<double> tops{0};
    for (std::size_t i = 0; i < due.size(); ++i) {
        EXPECT_EQ(text->chapterMarkDue(i), due[i]) << i;
        tops.push_back(tops.back() + text->chops[i]->presenterData->height);
    }
    // Drawn from the top, then scrolled so that the first two paragraphs are gone:
    // the marks stay where their paragraphs are, none appears.
    for (double scroll : {0.0, tops[2]}) {
        SCOPED_TRACE(scroll);
        View view(300, 400);
        // Drawing at 20 - scroll moves the whole text up by the scroll.
        text->draw(view.g, 0, 20 - scroll);
        for (std::size_t i = 0; i < due.size(); ++i) {
            const double y = 20 - scroll + tops[i];
            // Paragraphs scrolled up near or past the view's top are not checked.
            if (y < 5) continue;
            for (double dx : {-12.0, 0.0, 12.0})
                EXPECT_EQ(view.rgb(150 + dx, y) == 0x999999u, due[i]) << i;
        }
    }
    // A page that begins with the second chapter paragraph shows no mark either.
    View page(300, 400);
    textLocator cursor;
    cursor.pgiNo = 1;
    // Drawing starts from paragraph 1 (Deux), at the page top y 20, with room 1000.
    text->drawInto(page.g, 0, 20, 1000, cursor);
    EXPECT_NE(page.rgb(150, 20), 0x999999u);
}

TEST_F(TextLayout, DrawIntoFillsPagesAndAlwaysAdvances) {
    auto text = std::make_shared<textPresenter>();
    text->addQuick("p0", nullptr, nullptr);
    text->addQuick("p1", nullptr, nullptr);
    text->addQuick("aaaa aaaa aaaa", nullptr, nullptr);
    text->addQuick("p3", chapterStyle(), nullptr);
    text->addQuick("p4", nullptr, nullptr);
    auto big = std::make_shared<textStyle>();
    big->tSize = 80;
    text->addQuick("G", nullptr, big);
    text->wrap = true;
    // One pixel more than "aaaa" forces "aaaa aaaa aaaa" onto three lines.
    text->width = widthOf(*text, "aaaa") + 1;
    text->recalcAfter(true);
    ASSERT_EQ(text->chops[2]->presenterData->lineCount(), 3);
    const double lineH = text->chops[0]->presenterData->lnH[0];
    // The 80-size paragraph is taller than three normal lines, so it is taller than a page.
    ASSERT_GT(text->chops[5]->presenterData->height, 3 * lineH);
    // Two lines a page; a chapter starts a page; the tall line gets a page of its own.
    std::vector<std::pair<std::int32_t, std::int32_t>> starts;
    textLocator cursor;
    cursor.pgiNo = 0;
    cursor.wrapLine = 0;
    // The cap of 20 pages stops the loop if drawInto ever fails to move the cursor on.
    while (cursor.pgiNo < 6 && starts.size() < 20) {
        starts.emplace_back(cursor.pgiNo, cursor.wrapLine);
        View page(300, 300);
        // A page 2.5 lines tall takes two normal lines. drawInto advances the cursor to where the
        // next page starts.
        text->drawInto(page.g, 0, 0, 2.5 * lineH, cursor);
        // Each page draws something, even the tall line that cannot fit within the page height.
        EXPECT_GT(cursor.h, 0);
    }
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
        {0, 0}, {2, 0}, {2, 2}, {3, 0}, {5, 0}};
    EXPECT_EQ(starts, expected);
    EXPECT_EQ(cursor.pgiNo, 6);
}

TEST_F(TextLayout, LinksAreDrawnInTheirColourAndRemembered) {
    // Blue and red exercise both branches of pixelsLike.
    for (std::uint32_t colour : {0x4444FFu, 0xFF2222u}) {
        SCOPED_TRACE(colour);
        auto text = std::make_shared<textPresenter>();
        // addPrep starts a paragraph and returns the index that the next two calls fill.
        const auto index = text->addPrep(nullptr);
        text->addQuickStr(index, "plain ", nullptr);
        // The s literals keep their embedded null characters, which a plain C string would cut
        // short.
        auto link = std::make_shared<hyperString>(
            "\0dest\0"s
            "3\0LINK"s,
            nullptr);
        link->hypColor = Color::fromRGB(colour);
        text->addQuickTxt(index, link);
        text->wrap = true;
        text->width = 380;
        text->recalcAfter(true);
        auto spy = std::make_shared<Links>();
        // The spy receives the links met while drawing.
        text->hyperSpy = spy;
        View view(400, 100);
        text->draw(view.g, 10, 10);
        ASSERT_EQ(spy->seen.size(), 1u);
        EXPECT_EQ(spy->seen[0], link);
        const paragPresenter& layout = *text->chops[0]->presenterData;
        // The link's zone is where it was drawn: after "plain " from x 10, as wide as "LINK", and
        // as tall as the line.
        EXPECT_NEAR(link->zone.x(), 10 + widthOf(*text, "plain "), 0.5);
        EXPECT_NEAR(link->zone.w(), widthOf(*text, "LINK"), 1e-6);
        EXPECT_EQ(link->zone.h(), layout.lnH[0]);
        EXPECT_GT(view.pixelsLike(link->hypColor, link->zone), 0);
        // Plain text keeps its own black; the link is underlined below its baseline.
        EXPECT_EQ(view.pixelsLike(link->hypColor, bRect(10, 10, link->zone.x() - 10, 40)), 0);
        // The baseline lies lnASC below the line's top. The underline is searched between it and
        // the zone's bottom.
        const double baseline = 10 + layout.lnASC[0];
        const bRect below(link->zone.x(), baseline + 1, link->zone.w(),
                          link->zone.y() + link->zone.h() - baseline - 1);
        EXPECT_GT(view.pixelsLike(link->hypColor, below), 0);
    }
}

}  // namespace
}  // namespace qib

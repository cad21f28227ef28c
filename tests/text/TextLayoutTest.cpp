#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/Headless.h"
#include "text/TextLocator.h"
#include "text/TextPresenter.h"

namespace qib {
namespace {

using namespace std::string_literals;

class TextLayout : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { test::startHeadless(); }

    // A text of carriage-return separated paragraphs, laid out.
    static std::shared_ptr<textPresenter> textOf(const std::string& s, double width,
                                                 bool wrap = true,
                                                 std::shared_ptr<paragStyle> style = nullptr) {
        auto text = std::make_shared<textPresenter>();
        text->chopInParags(s, style);
        text->wrap = wrap;
        text->width = width;
        text->recalcAfter(true);
        return text;
    }

    // Width of s in the default style, as the layout measures it.
    static double widthOf(textPresenter& text, const std::string& s) {
        bGraphics& g = text.measurer();
        g.textSettings(*text.textStyleDefault());
        return g.codePointOffsets(s).back();
    }

    // The characters of every line of every paragraph.
    static std::vector<std::string> linesOf(const textPresenter& text) {
        std::vector<std::string> lines;
        for (const auto& pg : text.chops) {
            const paragPresenter& layout = *pg->presenterData;
            for (std::int32_t l = 0; l < layout.lineCount(); ++l) {
                std::string line;
                for (std::int32_t s = layout.firstSegment(l); s <= layout.lnWRAP[l]; ++s) {
                    const auto& run = pg->tString[layout.segTS[s]];
                    line += utf8Piece(run->tData(), layout.segAT[s] - 1, layout.segLON[s]);
                }
                lines.push_back(line);
            }
        }
        return lines;
    }

    static std::string utf8Piece(const std::string& s, std::int32_t from, std::int32_t len) {
        std::string out;
        std::int32_t index = -1;
        for (char c : s) {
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
        auto text = textOf(c.text, 1);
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
        const double width = widthOf(*text, c.fits) + 0.5;
        text->setWidth(width);
        const paragPresenter& layout = *text->chops[0]->presenterData;
        ASSERT_EQ(layout.lineCount(), 2);
        EXPECT_NEAR(layout.lnW[0], widthOf(*text, c.firstLine), 1e-6);
        textLocator loc;
        text->char2Loc(1, loc);
        const double room = width - layout.lnW[0];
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
        const double lineHeights =
            text->chops[0]->presenterData->lnH[0] + text->chops[1]->presenterData->lnH[0];
        EXPECT_EQ(text->height, lineHeights);
        EXPECT_NEAR(text->biggestWidth, widthOf(*text, longer), 1e-6);
        if (!wrap) {
            EXPECT_EQ(text->width, text->biggestWidth);
        }
    }
}

TEST_F(TextLayout, EmptyTextIsOneLineOfItsDefaultStyle) {
    auto text = textOf("", 200);
    ASSERT_TRUE(text->chops.empty());
    EXPECT_GT(text->height, 0);
    textLocator loc;
    text->char2Loc(5, loc);
    EXPECT_EQ(loc.ch, 1);
    EXPECT_EQ(loc.h, text->height);
}

}  // namespace
}  // namespace qib

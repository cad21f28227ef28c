#pragma once
// The layout of one paragraph (its lines, each a list of segments, a segment being
// a piece of one run), the line breaker that makes it, and the one walk over the
// lines that draws them, finds a character from a point and a point from a character.
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/Color.h"
#include "graphics/bGraphics.h"
#include "text/TextObj.h"

namespace qib {

class textPresenter;
class textLocator;
class hyperCollector;

class paragPresenter {
  public:
    // Per segment: its run's index, its first character in the run (1-based), its length.
    std::vector<std::int32_t> segTS;
    std::vector<std::int32_t> segAT;
    std::vector<std::int32_t> segLON;
    // Per line: its last segment (a line without segments repeats the previous one),
    // its width without trailing spaces, its height and ascent.
    std::vector<std::int32_t> lnWRAP;
    std::vector<double> lnW;
    std::vector<double> lnH;
    std::vector<double> lnASC;
    double height = 0;
    double widthUnwrap = 0;
    // Characters of the paragraph, end mark left out.
    std::int32_t charCount = 0;
    // The colour of the first segment of the last line drawn.
    Color firstStyleColor;

    std::int32_t lineCount() const { return static_cast<std::int32_t>(lnWRAP.size()); }
    std::int32_t firstSegment(std::int32_t line) const {
        return line == 0 ? 0 : lnWRAP[line - 1] + 1;
    }
    std::int32_t nbCharOneLine(std::int32_t firstSeg, std::int32_t lastSeg) const;
    std::int32_t nbCharOneLine(std::int32_t line) const {
        return nbCharOneLine(firstSegment(line), lnWRAP[line]);
    }
    void clear();

    // The modes of the line walk.
    enum class loopMode { draw, pointToChar, charToPoint, drawInto };
    // One walk: the paragraph drawn or searched at (x, y). In pointToChar (a, b) is
    // the point; in charToPoint `ch` is the position inside the paragraph; in drawInto
    // b is the height left on the page. Answers false when a page is full.
    struct loopCall {
        bGraphics* g = nullptr;
        textPresenter* src = nullptr;
        paragObj* pg = nullptr;
        double x = 0;
        double y = 0;
        double a = 0;
        double b = 0;
        std::int32_t ch = 0;
        textLocator* loc = nullptr;
        loopMode mode = loopMode::draw;
        bool chapterMark = false;
        double clipWidth = 0;
        hyperCollector* spy = nullptr;
    };
    bool BigLoopManyPurposes(loopCall& call);

    // Draws a line from x with its top at `top`; a clip width above 0 crops it there.
    // Links are reported to the spy and remember where they were drawn.
    void drawOneLine(bGraphics& g, textPresenter& src, paragObj& pg, std::int32_t line, double x,
                     double top, double clipWidth, hyperCollector* spy);
    // The character count into the line nearest to dx from its start.
    std::int32_t loc2charOneLine(textPresenter& src, paragObj& pg, std::int32_t line, double dx);
    // The x offset from the line start of the position `count` characters into it.
    double char2locOneLine(textPresenter& src, paragObj& pg, std::int32_t line, std::int32_t count,
                           textLocator& loc);

  private:
    struct lineBox;
    bool visitLine(loopCall& call, const lineBox& box);
    double segmentWidth(textPresenter& src, paragObj& pg, std::int32_t seg) const;
};

// The line breaker shared by the paragraphs of one text.
class paragCalculator {
  public:
    // Measures in the presenter's zoom.
    bGraphics gHelp;
    paragObj* pgo = nullptr;
    textPresenter* src = nullptr;
    paragPresenter* pgi = nullptr;
    double width = 0;
    double height = 0;
    double dxF = 0;
    double dyL = 0;
    std::shared_ptr<textStyle> defsty;

    paragCalculator();
    void calculateFor(paragObj& pg, paragPresenter& layout);
    // A break may follow character k of the paragraph (French rules for spaces).
    static bool breaksAfter(const std::vector<char32_t>& chars, std::size_t k);

  private:
    // The paragraph's characters in one row, with their offsets and cluster starts.
    std::vector<char32_t> chars_;
    std::vector<double> xs_;
    std::vector<bool> boundary_;
    std::vector<std::int32_t> runStart_;

    void phaz0_init();
    void phaz0_noWrap();
    void phazALL();
    void flatten();
    std::size_t lineEnd(std::size_t from, double room) const;
    std::size_t fitEnd(std::size_t from, double room) const;
    double widthWithoutTrailing(std::size_t from, std::size_t to) const;
    void writeLine(std::size_t from, std::size_t to, double lineWidth);
};

}  // namespace qib

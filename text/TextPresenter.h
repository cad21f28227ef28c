#pragma once
// A styled text that lays itself out in a width, draws itself, converts between
// character positions and points, and draws itself page by page. Each paragraph
// keeps its own layout; only paragraphs marked dirty are laid out again.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/bGContext.h"
#include "graphics/bGraphics.h"
#include "text/ParagPresenter.h"
#include "text/TextObj.h"

namespace qib {

class textLocator;

// Collects the links that a drawing of the text showed (the page's link sprite).
class hyperCollector {
  public:
    virtual ~hyperCollector() = default;
    virtual void clean() = 0;
    virtual void add(const std::shared_ptr<hyperString>& link) = 0;
};

class textPresenter : public textObj, public std::enable_shared_from_this<textPresenter> {
  public:
    // Lines wrap at width; without wrap each paragraph is one line.
    bool wrap = false;
    // Pixels at zoom 1; without wrap, after layout, the widest paragraph's width.
    double width = 0;
    double height = 0;
    // Set by every layout, cleared by draw.
    bool needRedraw = false;
    // Of the first line, to set a text on a base line.
    double firstAscent = 0;
    double biggestWidth = 0;
    // The last change announced: position, characters removed, characters inserted.
    std::array<std::int32_t, 3> touchedCHARS{};
    // Stands in for the paragraphs of a text that has none, so that an empty text is
    // one line high in its default style and shows a caret.
    std::shared_ptr<paragObj> emptyParag;
    std::shared_ptr<paragPresenter> emptyStyler;
    // Measurements are made in this context's zoom.
    std::shared_ptr<bGContext> ctx;
    double lastZ = 1;
    bool debogRecalc = false;
    std::shared_ptr<paragCalculator> pCalculator;
    double widthMinimum = 0;
    std::shared_ptr<hyperCollector> hyperSpy;
    // How many paragraph layouts this text has made: the measure of relayout work.
    std::int64_t paragsLaidOut = 0;

    // What the layouts since the last takeChange changed, in the text's coordinates:
    // the band from the top of the first paragraph laid out again to the bottom of the
    // last one; whole when the text's height, width or first ascent changed on the way
    // (everything below may have moved) or every paragraph was laid out.
    struct layoutChange {
        double top = 0;
        double bottom = 0;
        bool whole = false;
        bool any() const { return whole || bottom > top; }
    };
    layoutChange takeChange();

    // Layout.
    void recalcAfter(bool all);
    void recalcBefore(std::int32_t at, std::int32_t removed, std::int32_t inserted);
    void touchChars(std::int32_t at, std::int32_t removed, std::int32_t inserted) {
        touchedCHARS = {at, removed, inserted};
    }
    void touchRESETALL() { touchedCHARS = {}; }
    void paragRecalc(paragObj& pg);
    void setWidth(double w);
    void setWrap(bool b);
    void setWrapAndWidth(double w, bool b);
    void setWidthMinimum(double w);
    // After the width or the wrap mode changed: every paragraph when wrapping or `all`.
    void recalcWrapOrWidth(bool all);
    // Answers whether the text was laid out again (the zoom changed).
    bool setCtx(std::shared_ptr<bGContext> context);
    paragCalculator& getCalculator(paragObj& pg, paragPresenter& layout);
    void prepareEmpty();

    // Editing: each announces the change, edits through the text model and lays out
    // again what the edit touched.
    std::shared_ptr<textObj> cut(std::int32_t at, std::int32_t len);
    void clear(std::int32_t at, std::int32_t len);
    void paste(std::int32_t at, std::int32_t len, std::string_view text,
               const someParams* set = nullptr);
    void paste(std::int32_t at, std::int32_t len, const textObj& text);
    void pasteSpecial(std::int32_t at, std::int32_t len, const textObj& text);
    void pasteStyle(std::int32_t at, std::int32_t len, someParams& set);
    void becomesWith(std::string_view text, const someParams& set);
    void undoParagsPaste(const textObj& copy);
    // The first paragraph, or every one, takes a copy of the paragraph's style.
    void paragStyleApply(const paragObj& paragraph);
    void paragStyleApplyToAll(const paragObj& paragraph);
    // The paragraph holding `at` takes the set's paragraph keys, and every run touched
    // by [from, to) its character keys, whole.
    void wholeStyle(std::int32_t at, std::int32_t from, std::int32_t to, const someParams& set);

    // Drawing. y is the text's top; a clip width above 0 crops lines there.
    void draw(bGraphics& g, double x, double y, double clipWidth = 0);
    // One page from the cursor `loc` (pgiNo, wrapLine); at least one line is placed.
    // Afterwards loc points at what comes next, loc.h is the height used and
    // loc.inactive tells that the page is full; pgiNo is the paragraph count at the end.
    void drawInto(bGraphics& g, double x, double y, double availableHeight, textLocator& loc);
    void drawCaret(bGraphics& g, double x, double y, bool visible, Color colour,
                   const textLocator& loc);
    // rightEdge is in the text's coordinates, like the locators.
    void drawSelection(bGraphics& g, double x, double y, double rightEdge, Color colour,
                       const textLocator& a, const textLocator& b);

    // Positions. Locators hold coordinates relative to the text's top left.
    void char2Loc(std::int32_t ch, textLocator& loc);
    // Every locator asking for a refresh; those locating a character must come in
    // increasing order.
    void char2Loc(const std::vector<textLocator*>& locs);
    void loc2char(double x, double y, textLocator& loc);
    void caretChangeWrapline(textLocator& loc, std::int32_t direction);
    // The plain text of [at, at + len) inside the paragraph holding at.
    std::string peekAt(std::int32_t at, std::int32_t len);

    // Styles used for paragraphs and runs without one.
    const paragStyle& paragStyleOf(const paragObj& pg) const;
    const std::shared_ptr<textStyle>& textStyleDefault() const;
    // A chapter mark goes before a "chapitre" paragraph that does not follow one,
    // and before a paragraph that begins with a form feed.
    bool chapterMarkDue(std::size_t index) const;
    // The largest position not after ch that splits no grapheme cluster.
    std::int32_t graphemeFloor(std::int32_t ch);
    bGraphics& measurer();

  protected:
    void followParags(std::size_t first, std::size_t removed, std::size_t inserted) override;

  private:
    struct paragSpot {
        paragObj* pg = nullptr;
        paragPresenter* layout = nullptr;
        std::int32_t index = 0;
        std::int32_t start = 1;  // global position of its first character
        double top = 0;
    };
    // Where each laid out paragraph stands, so that finding a paragraph by position or
    // by height is a search, and an edit moves the paragraphs below by a shift.
    struct paragRow {
        double top = 0;
        double height = 0;
        double width = 0;  // unwrapped
    };

    // The paragraph holding position ch (1-based, clamped), or the stand-by one.
    paragSpot spotOfChar(std::int32_t ch);
    paragSpot spotOfIndex(std::size_t index);
    // The paragraph whose bottom is the first at or below y.
    paragSpot spotOfHeight(double y);
    paragSpot emptySpot();
    paragPresenter& layoutOf(paragObj& pg);
    // Lays out what is stale and brings the rows up to date; `all` lays out everything.
    void syncRows(bool all);
    void syncRowsIfStale();
    void forgetRows();
    // Lays out paragraph i if stale and sets its row; answers the next paragraph's top.
    double placeRow(std::size_t i, double top, bool all);
    void placePending(bool all);
    void followTotals(const paragRow& before, const paragRow& after);
    void sumRows();
    void checkRows() const;
    double firstParagAscent() const;
    void locateInParag(const paragSpot& spot, std::int32_t ch, textLocator& loc);
    void layOut(paragObj& pg);
    template <class Edit>
    auto edited(std::int32_t at, std::int32_t removed, std::int32_t inserted, Edit edit);
    // Style changes lay out again every paragraph the range reaches.
    void markDirty(std::int32_t at, std::int32_t len);
    void noteRelaid(double top, double bottom);
    void drawParagraph(bGraphics& g, std::size_t index, double x, double top, double clipWidth);
    void reportLinks(const paragObj& pg);
    bool hasParagraphs() const { return !chops.empty(); }

    layoutChange change_;
    std::vector<paragRow> rows_;
    // Rows that an announced change left to lay out again, within the known ones.
    std::size_t pendingFirst_ = kToTheEnd;
    std::size_t pendingLast_ = 0;
    // The height and widest width of the rows, summed again when a row's height
    // changed or rows came and went.
    bool totalsStale_ = true;
    double rowsHeight_ = 0;
    double rowsWidest_ = 0;
};

}  // namespace qib

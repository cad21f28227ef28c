/*
 * Builds the folder panel's lines from the document each time it is drawn. lines() first calls
 * collect(), which copies the path of indexes, the entries of the current index (reversed while
 * its sort direction is negative) and the entries of the top index. The lines are then compared
 * with those last built, and the sprites are made again only when the lines, their count or the
 * panel width differ. Each LineSprite holds a weak reference to the document and one Line, and a
 * click on it shows that Line's page by identity.
 */
#include "document/dvlcFolderNavigPanel.h"

#include <algorithm>

#include "app/GeneralUtils.h"
#include "document/dvlcDocument.h"

namespace qib {

namespace {

constexpr double kTextSize = 12;
constexpr Color kTextColor = Color::fromRGB(0x222255);
constexpr Color kCurrentColor = Color::fromRGB(0xDDE4F8);
constexpr Color kRuleColor = Color::fromRGB(0x9AA8BE);

// The four-iterator std::equal returns false when the lengths differ, so a line added or removed
// also counts as a change, as does any field of any line.
bool sameLines(const std::vector<dvlcFolderNavigPanel::Line>& a,
               const std::vector<dvlcFolderNavigPanel::Line>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.text == y.text && x.depth == y.depth && x.pageID == y.pageID &&
               x.current == y.current && x.separatorAbove == y.separatorAbove;
    });
}

}  // namespace

// A line of the panel: a click shows its page.
class dvlcFolderNavigPanel::LineSprite : public uiSprite {
  public:
    LineSprite(std::weak_ptr<dvlcDocument> document, Line line)
        : document_(std::move(document)), line_(std::move(line)) {}

    bRect area;

    // The finder pass fills the whole line rectangle with this sprite's find colour, so a click
    // anywhere on the line hits it. Text starts at the margin plus depth times kIndent, so depth 2
    // starts 8 + 24 = 32 from the left edge. It is cropped to the width that remains, less the
    // right margin.
    void draw(uiEvent&, bGraphics* view, bGraphics* finder) override {
        if (finder) {
            finder->setFindColor(shared_from_this());
            finder->fillRect(area);
        }
        if (!view) return;
        if (line_.current) {
            view->setForeColor(kCurrentColor);
            view->fillRect(area);
        }
        if (line_.separatorAbove) {
            view->setForeColor(kRuleColor);
            view->drawLine(area.x(), area.y(), area.x() + area.w(), area.y());
        }
        view->setForeColor(kTextColor);
        view->textSettings(generalUtils::theFontWriting, kTextSize, line_.current, false, false);
        const double x = area.x() + kMarginX + line_.depth * kIndent;
        view->drawStringCropped(line_.text, x, area.y() + 2, area.w() - (x - area.x()) - kMarginX,
                                kLineHeight - 2);
    }
    // The click is consumed (true) even when the document is gone and nothing is shown.
    bool mouseDown(uiEvent& e) override {
        if (auto document = document_.lock())
            document->viewActivate(e, line_.pageID, markers::kNone, nullptr, nullptr);
        return true;
    }

  private:
    std::weak_ptr<dvlcDocument> document_;
    Line line_;
};

dvlcFolderNavigPanel::dvlcFolderNavigPanel(std::weak_ptr<dvlcDocument> document)
    : myDoc(std::move(document)) {}

// Clears all three lists first, so a vanished document or a missing top index leaves the panel
// empty.
void dvlcFolderNavigPanel::collect() {
    listOfDeep.clear();
    listOfView.clear();
    listOfTop.clear();
    auto document = myDoc.lock();
    if (!document || !document->AllGroupView()) return;
    const auto top = document->AllGroupView();
    listOfDeep = document->deepViewing;
    // With no path recorded, the top index alone stands as the path.
    if (listOfDeep.empty()) listOfDeep.push_back(top);
    const auto current = document->getCurrentlyDeep();
    listOfView = current->entries();
    listingReversed = current->indexColumnSortedWay < 0;
    if (listingReversed) std::reverse(listOfView.begin(), listOfView.end());
    listOfTop = top->entries();
}

// Lines come in three runs. Path indexes come first at depths 0, 1, 2…. The current index's
// entries follow, one level deeper than the last path line. The top index's entries come last at
// depth 0. For example, a path of top then A gives depths 0 and 1, and A's pages sit at depth 2.
// The first shown line of each entry run carries the separator.
std::vector<dvlcFolderNavigPanel::Line> dvlcFolderNavigPanel::lines() {
    collect();
    std::vector<Line> found;
    auto document = myDoc.lock();
    const auto shown = document ? document->view() : nullptr;
    std::int32_t depth = 0;
    for (const auto& index : listOfDeep) {
        found.push_back({index->shownTitle(), depth++, index->pID()->no, index == shown, false});
    }
    auto entryLines = [&](const std::vector<dvlcViewObjectPtr>& entries, std::int32_t indent) {
        bool first = true;
        for (const auto& entry : entries) {
            // Entries without a page are skipped, and first stays true, so the separator moves to
            // the next entry that has one.
            if (!entry->cocoonedView()) continue;
            found.push_back({entry->cocoonedView()->myKindTitle(), indent, entry->insideID(),
                             entry->cocoonedView() == shown, first});
            first = false;
        }
    };
    entryLines(listOfView, depth);
    entryLines(listOfTop, 0);
    return found;
}

void dvlcFolderNavigPanel::rebuild(const std::vector<Line>& shown) {
    removeAll();
    shown_ = shown;
    // The panel's area supplies width as x and height as y; without an area both are 0.
    const double width = area ? area->x : 0;
    builtWidth_ = width;
    const double height = area ? area->y : 0;
    // The current page's line stays in sight.
    const auto current = std::find_if(shown.begin(), shown.end(),
                                      [](const Line& l) { return l.current && l.depth > 0; });
    const double currentY =
        current == shown.end() ? 0 : static_cast<double>(current - shown.begin() + 1) * kLineHeight;
    const double scroll = std::max(0.0, currentY - height);
    double y = 4 - scroll;
    for (const auto& line : shown) {
        auto sprite = std::make_shared<LineSprite>(myDoc, line);
        sprite->area = bRect(0, y, width, kLineHeight);
        addBlindly(sprite);
        y += kLineHeight;
    }
}

void dvlcFolderNavigPanel::drawVisible(uiEvent& e, bGraphics* view, bGraphics* finder) {
    const auto now = lines();
    const double width = area ? area->x : 0;
    // count() is compared too, so children removed from the panel by other code also force a
    // rebuild.
    if (!sameLines(now, shown_) || count() != now.size() || width != builtWidth_) rebuild(now);
    optionalPanel::drawVisible(e, view, finder);
}

}  // namespace qib

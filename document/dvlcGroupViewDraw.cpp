// Drawing an index: the quick new-page buttons above a sheet centred on the page, the
// sheet's title, its column headers (a click sorts) and its lines. Only the lines in
// sight are drawn, so a long index costs what its visible part costs.
#include <algorithm>

#include "app/GeneralUtils.h"
#include "document/dvlcGroupView.h"
#include "document/dvlcKinds.h"
#include "toolkit/menuAnchor.h"
#include "toolkit/uiBitmapLibrary.h"

namespace qib {

namespace {

// Colours shared by the quick buttons, the sheet and the column headers.
const Color kInkColor{0x22, 0x22, 0x55};
const Color kSheetColor{0xFF, 0xFF, 0xFF};
const Color kSheetBorder{0x9A, 0xA8, 0xBE};
const Color kButtonColor{0xE4, 0xE4, 0xF4};
const Color kSortedColor{0xDD, 0xE4, 0xF8};
// Space between two quick buttons, and the margin on each side of a button's label.
constexpr double kButtonGap = 8;
// Room at a button's left for its picture or its kind character, before the label.
constexpr double kButtonIconRoom = 32;
constexpr double kLabelSize = 13;
constexpr double kIconSize = 22;
constexpr double kSheetPadding = 12;

// The quick buttons: what each adds, the kind whose icon it shows (or a picture), and
// the kinds its pop-up offers.
struct QuickButton {
    // What the button passes to actionQuick: "folder" or a kind code.
    const char* value;
    // A key that generalUtils::MU turns into the shown label.
    const char* label;
    std::string_view iconKind;
    // An empty name means the button loads no picture.
    const char* picture;
    // When not empty, a click pops up these kinds instead of adding a page directly.
    std::vector<std::string_view> menuKinds;
};

// Built on the first call and kept. Only the timeline button and the "choose" button carry menus.
const std::vector<QuickButton>& quickButtons() {
    static const std::vector<QuickButton> buttons = {
        {"folder", "anyv", globDVLC::kIndex, "", {}},
        {"dlDG", "dlDG", globDVLC::kDiagram, "", {}},
        {"dIRC", "dIRC", globDVLC::kCard, "", {}},
        {"dlSH",
         "dlSH",
         globDVLC::kTimeline,
         "",
         {globDVLC::kTimeline, globDVLC::kNumericScale, globDVLC::kSegmentTimeline}},
        {"dIQA", "dIQA", globDVLC::kQuestion, "", {}},
        {"choose",
         "idxChoose",
         "",
         "ico PAGEVIEW new",
         {globDVLC::kIndex, globDVLC::kDiagram, globDVLC::kCard, globDVLC::kTimeline,
          globDVLC::kNumericScale, globDVLC::kSegmentTimeline, globDVLC::kQuestion}},
    };
    return buttons;
}

}  // namespace

// A quick new-page button; one with kinds to offer opens their menu instead.
class dvlcGroupView::BigNewButton : public uiSprite {
  public:
    BigNewButton(const std::shared_ptr<dvlcGroupView>& index, const QuickButton& quick)
        : index_(index),
          value_(quick.value),
          label_(generalUtils::MU(quick.label)),
          iconChar_(globDVLC::viewkind2ascii(quick.iconKind)),
          icon_(*quick.picture ? uiBitmapLibrary::getAppBmpPicture(quick.picture) : nullptr) {
        // A button with no menu kinds acts on the click itself.
        if (quick.menuKinds.empty()) return;
        // The menu's closures hold only a weak pointer, so the menu does not keep the index alive.
        std::weak_ptr<dvlcGroupView> weak = index;
        menu_ = menuBuiltOnOpen::create(
            [weak, kinds = quick.menuKinds](menuAnchor& menu) {
                menu.addStart(nullptr, false);
                // If the index is gone, the menu is left with no kinds.
                auto holder = weak.lock();
                // The menu is built each time it opens, so it offers only the kinds the index
                // takes at that moment.
                for (const auto& kind : kinds)
                    if (holder && holder->takes(kind))
                        menu.addSimple(generalUtils::MU(kind), Value(std::string(kind)));
            },
            [weak](uiEvent& e, const Value& key) {
                // The chosen kind takes the same path as a plain button's value.
                if (auto holder = weak.lock()) holder->actionQuick(e, key.toString());
            });
    }

    bRect area;

    // Places the button at x, measured from 0, and returns where the next one starts. For example,
    // a label 60 wide gives 32 + 60 + 16 = 108, and the next button starts at x + 116.
    double layout(bGraphics& view, double x) {
        view.textSettings(generalUtils::theFontWriting, kLabelSize, true, false, false);
        const double width = kButtonIconRoom + view.stringWidth(label_) + kButtonGap * 2;
        area = bRect(x, kButtonsTop, width, kButtonHeight);
        return x + width + kButtonGap;
    }
    void draw(uiEvent&, bGraphics* view, bGraphics* finder) override {
        // Filling the area with this sprite's find colour lets the finder pass map that area back
        // to this button.
        if (finder) {
            finder->setFindColor(shared_from_this());
            finder->fillRect(area);
        }
        // A finder-only pass draws nothing visible.
        if (!view) return;
        view->setForeColor(kButtonColor);
        view->fillRect(area, 8);
        view->setForeColor(kInkColor);
        view->drawRect(area, 8);
        if (icon_)
            view->drawPicture(icon_.get(), area.x() + 6,
                              area.centerY() - static_cast<double>(icon_->height()) / 2);
        view->textSettings(generalUtils::theFontWriting, kLabelSize, true, false, false);
        view->drawString(label_, area.x() + kButtonIconRoom + kButtonGap, area.centerY() + 5);
        // The kind's icon is its inline character, as the index lines show it.
        view->textSettings(generalUtils::theFontWriting, kIconSize, false, false, false);
        view->drawString(iconChar_, area.x() + 8, area.centerY() + 8);
    }
    // Returns true even when the index is gone, so the click counts as handled either way.
    bool mouseDown(uiEvent& e) override {
        if (menu_) return menu_->popupShow(e, e.mousex, e.mousey);
        if (auto index = index_.lock()) index->actionQuick(e, value_);
        return true;
    }

  private:
    std::weak_ptr<dvlcGroupView> index_;
    std::string value_;
    std::string label_;
    std::string iconChar_;
    std::shared_ptr<Picture> icon_;
    std::shared_ptr<menuBuiltOnOpen> menu_;
};

// A column header: a click sorts by its column, or reverses the column already sorted.
class dvlcGroupView::ColumnHeader : public uiSprite {
  public:
    ColumnHeader(std::weak_ptr<dvlcGroupView> index, std::int32_t column)
        : index_(std::move(index)), column_(column) {}

    bRect area;

    // Once the index is gone, the header draws nothing, not even into the finder.
    void draw(uiEvent&, bGraphics* view, bGraphics* finder) override {
        auto index = index_.lock();
        if (!index) return;
        if (finder) {
            finder->setFindColor(shared_from_this());
            finder->fillRect(area);
        }
        if (!view) return;
        // The sorted column is shaded and its label is bold.
        const bool sorted = index->indexColumnSortedWhich == column_;
        if (sorted) {
            view->setForeColor(kSortedColor);
            view->fillRect(area);
        }
        view->setForeColor(kInkColor);
        view->textSettings(generalUtils::theFontWriting, kLabelSize - 1, sorted, false, false);
        // The check column has an empty key, so it shows no text and MU is never called for it.
        static const char* const kLabels[] = {"idxColKind", "idxColTitle", "idxColDate", ""};
        const auto label = *kLabels[column_] ? generalUtils::MU(kLabels[column_]) : std::string();
        // When sorted, 18 is left at the right for the direction mark; otherwise 6.
        view->drawStringCropped(label, area.x() + 4, area.y() + 3, area.w() - (sorted ? 18 : 6),
                                area.h() - 4);
        if (sorted) drawMark(*view, index->indexColumnSortedWay);
    }
    bool mouseDown(uiEvent& e) override {
        if (auto index = index_.lock()) index->actionColumn(e, column_);
        return true;
    }

  private:
    // A small triangle at the header's right end: up while ascending, down while not.
    void drawMark(bGraphics& view, std::int32_t way) const {
        const double x = area.x() + area.w() - 12;
        const double y = area.centerY();
        // With way 1, d = -4: the base points sit at y + 4 and the tip at y - 4, so the triangle
        // points up.
        const double d = way > 0 ? -4 : 4;
        view.fillPolygon({0, x, y - d, x + 8, y - d, x + 4, y + d});
    }

    std::weak_ptr<dvlcGroupView> index_;
    std::int32_t column_;
};

// The sum of the four column widths. Before the first prepareForDraw the title column is 0, so
// this gives 38 + 0 + 210 + 32 = 280.
double dvlcGroupView::sheetWidth() const {
    double total = 0;
    for (const double w : indexColumnWidths) total += w;
    return total;
}

// sheetLeft plus the widths of the columns before it. A column of 4 or more gives the sheet's
// right edge.
double dvlcGroupView::columnLeft(std::int32_t column) const {
    double x = sheetLeft;
    for (std::int32_t c = 0; c < column && c < 4; ++c) x += indexColumnWidths[std::size_t(c)];
    return x;
}

// With the default columns, the other three make 280, so the layout counts as narrow below 880. A
// 1200-wide layer gives a title column of 1200 - 400 - 280 = 520, a sheet of 800, and a left edge
// of layerLeft + 200. A 700-wide layer gives a title column of 200, a sheet of 480 and a left edge
// of layerLeft + 110. A sheet wider than its layer starts at layerLeft.
bool dvlcGroupView::prepareForDraw(double layerWidth, double layerLeft) {
    const double others = indexColumnWidths[0] + indexColumnWidths[2] + indexColumnWidths[3];
    const bool narrow = layerWidth < others + kNarrowRoom;
    // Never narrower than the quick buttons above it, whose labels differ by language.
    indexColumnWidths[1] =
        std::max(narrow ? kNarrowTitle : layerWidth - kSideRoom - others, quickRowWidth_ - others);
    const double left = layerLeft + std::max(0.0, (layerWidth - sheetWidth()) / 2);
    // The entries are placed again only when the left edge moves. A change of the title width
    // alone returns false.
    if (left == sheetLeft) return false;
    sheetLeft = left;
    layoutEntries();
    return true;
}

// Runs from kSheetTop down past the header, one line height per content object and the padding.
// Ten lines of height h end at 144 + 10h + 12. Without content, the header alone is counted.
bRect dvlcGroupView::sheetBounds() const {
    const double lines = static_cast<double>(content ? content->count() : 0);
    const double bottom = kHeaderHeight + lines * indexLineHeight + kSheetPadding;
    return bRect(sheetLeft - kSheetPadding, kSheetTop, sheetWidth() + 2 * kSheetPadding,
                 bottom - kSheetTop);
}

void dvlcGroupView::recalcBounds() {
    vakView::recalcBounds();
    auto sheet = sheetBounds();
    // Starts at y 0 so that the quick buttons above the sheet fall inside the bounds.
    bounds.addRect(bRect(sheet.x(), 0, sheet.w(), sheet.y() + sheet.h()));
}

void dvlcGroupView::drawSheet(bGraphics& view) {
    const auto sheet = sheetBounds();
    view.setForeColor(kSheetColor);
    view.fillRect(sheet, 6);
    view.setForeColor(kSheetBorder);
    view.drawRect(sheet, 6);
}

void dvlcGroupView::drawTitle(uiEvent& e, bGraphics* view, bGraphics* finder) {
    if (view) view->setForeColor(kInkColor);
    // The top index shows a fixed label and has no title editor.
    if (isTopFolder) {
        if (!view) return;
        view->textSettings(generalUtils::theFontWriting, 24, false, true, false);
        view->drawString(generalUtils::MU("allindex"), sheetLeft, kTitleBaseline);
        return;
    }
    if (view) {
        view->textSettings(generalUtils::theFontWriting, kTitleSize, true, false, false);
        view->drawString(myChar, sheetLeft, kTitleBaseline);
    }
    // The editor is created on first use. It is placed again at every drawing, so it follows
    // sheetLeft and the sheet's width.
    if (!myTitleEditor)
        myTitleEditor = std::make_shared<dvlcTitleEditor>(kTitleSize, true, "hintIndexTitle");
    myTitleEditor->show(self(), self(), bPoint(sheetLeft + kTitleIconRoom, kTitleBaseline),
                        sheetWidth() - kTitleIconRoom);
    myTitleEditor->draw(e, view, finder);
}

void dvlcGroupView::placeLineTitle(const dvlcViewObject& entry) {
    const auto box = entry.titleBounds();
    // The editor sits at the title box's left edge and on the line's baseline, and is narrowed by
    // the line's text inset.
    lineTitleEditor_->show(entry.cocoonedView(), self(), bPoint(box.x(), entry.titleBaseline()),
                           box.w() - dvlcViewObject::kTextInset);
}

void dvlcGroupView::drawLineTitle(uiEvent& e, bGraphics* view, bGraphics* finder) {
    const auto entry = lineTitleEntry_.lock();
    // Drawn only while the remembered line still exists and its title is still being edited.
    if (!entry || !editsTitleOf(*entry)) return;
    // Over the line, which leaves its title out meanwhile.
    placeLineTitle(*entry);
    lineTitleEditor_->draw(e, view, finder);
}

void dvlcGroupView::makeBigNewButtons() {
    // The row is built once and kept for later drawings.
    if (!bigNewButtons.empty()) return;
    for (const auto& quick : quickButtons()) {
        // A plain button is offered when the index takes its value ("folder" counts as the index
        // kind). A menu button is offered when the index takes any of its kinds.
        const bool offered =
            quick.menuKinds.empty()
                ? takes(caseless::equal(quick.value, "folder") ? globDVLC::kIndex : quick.value)
                : std::any_of(quick.menuKinds.begin(), quick.menuKinds.end(),
                              [this](std::string_view k) { return takes(k); });
        if (offered) bigNewButtons.push_back(std::make_shared<BigNewButton>(self(), quick));
    }
}

void dvlcGroupView::measureBigNewButtons(bGraphics& view) {
    makeBigNewButtons();
    double x = 0;
    for (const auto& button : bigNewButtons) x = button->layout(view, x);
    // The loop leaves a trailing gap, which is taken off. For buttons 100 and 120 wide, x ends at
    // 236 and the row measures 228.
    quickRowWidth_ = bigNewButtons.empty() ? 0 : x - kButtonGap;
}

void dvlcGroupView::drawBigNewButtons(uiEvent& e, bGraphics* view, bGraphics* finder) {
    makeBigNewButtons();
    for (const auto& button : bigNewButtons) {
        // Measured from 0 earlier in this drawing: moved to the sheet's left edge.
        if (view) {
            const auto& a = button->area;
            button->area = bRect(a.x() + sheetLeft, a.y(), a.w(), a.h());
        }
        button->draw(e, view, finder);
    }
}

void dvlcGroupView::drawIconSorted(uiEvent& e, bGraphics* view, bGraphics* finder) {
    for (std::int32_t column = 0; column < 4; ++column) {
        auto& header = funky[static_cast<std::size_t>(column)];
        if (!header) header = std::make_shared<ColumnHeader>(self(), column);
        // Headers are created on first use, and their areas are taken from the current column
        // widths at each drawing.
        header->area = bRect(columnLeft(column), kColumnsTop,
                             indexColumnWidths[static_cast<std::size_t>(column)], kColumnsHeight);
        header->draw(e, view, finder);
    }
}

void dvlcGroupView::drawVisible(uiEvent& e, bGraphics* view, bGraphics* finder) {
    const auto area = pageArea();
    const double zoom = ctx ? ctx->z : 1.0;
    // On the first screen drawing, the view scrolls so that the page area's top left shows first.
    // Printing leaves the scroll alone.
    if (!placedOnce_ && ctx && !(view && view->forPrinting)) {
        // The sheet's top left shows first; it is centred from there.
        ctx->sx = static_cast<std::int32_t>(area.x());
        ctx->sy = static_cast<std::int32_t>(area.y());
        placedOnce_ = true;
    }
    // Centred in the page area, wherever the side panels leave it.
    const double areaLeft = ctx ? (area.x() - ctx->sx) / zoom : 0;
    // Measuring needs a view for text widths. A finder-only pass keeps the last row width.
    if (view) measureBigNewButtons(*view);
    // Must follow the measuring, since the title column is widened to the quick row's width.
    // Everything drawn below depends on the sheetLeft set here.
    prepareForDraw(area.w() / zoom, areaLeft);
    if (view) drawSheet(*view);
    drawTitle(e, view, finder);
    drawBigNewButtons(e, view, finder);
    drawIconSorted(e, view, finder);
    // Draws the entry lines. The line title editor comes after, so it lies over its line.
    vakView::drawVisible(e, view, finder);
    drawLineTitle(e, view, finder);
}

}  // namespace qib

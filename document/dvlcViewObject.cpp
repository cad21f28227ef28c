/*
 * Draws one line of an index for the page its entry stands for, with its kind character, title,
 * creation date and check mark laid out in the index's columns, and turns clicks on it into
 * selection, renaming, ticking and opening. Drawing goes to two targets: the view for what is
 * seen, and the finder, where each object paints its hit area in its own find color. The entry
 * finds or makes its page when linked, and from then on every title, date and mark it shows is
 * read from that page. A copied entry carries its source page's content in templateToCopy and
 * templateCtx until absorbTemplate hands them to the copy's new page.
 */
#include "document/dvlcViewObject.h"

#include <algorithm>
#include <utility>

#include "app/GeneralUtils.h"
#include "document/dvlcDocument.h"
#include "document/dvlcGroupView.h"
#include "document/dvlcKinds.h"
#include "toolkit/uiCanvas.h"

namespace qib {

namespace {

const Color kLineColor{0x22, 0x22, 0x55};
const Color kHintColor{0x77, 0x77, 0x77};
const Color kSelectedColor{0xDD, 0xE4, 0xF8};

}  // namespace

// The check box of an entry: a click ticks or unticks the page.
class dvlcViewObject::CheckBox : public uiSprite {
  public:
    explicit CheckBox(std::weak_ptr<dvlcViewObject> entry) : entry_(std::move(entry)) {}

    // Paints only into the finder, over the line's own find area, so that a click in the check
    // column reaches the box instead of the line; the mark itself is drawn by the entry.
    void draw(uiEvent&, bGraphics*, bGraphics* finder) override {
        auto entry = entry_.lock();
        if (!finder || !entry) return;
        finder->setFindColor(shared_from_this());
        finder->fillRect(entry->checkBoxBounds());
    }
    // Refused when the entry is gone or has no page; otherwise the page's mark flips and the line
    // is redrawn.
    bool mouseDown(uiEvent& e) override {
        auto entry = entry_.lock();
        if (!entry || !entry->cocoonedView()) return false;
        entry->cocoonedView()->toggleCheck();
        entry->mustRedraw(e, 0);
        return true;
    }

  private:
    std::weak_ptr<dvlcViewObject> entry_;
};

dvlcViewObject::dvlcViewObject(std::string_view kind, std::string_view groupClass)
    : vakObject(kind), groupClassID(groupClass) {}

// The page comes from the document, and only when the entry lies in an index of a document and its
// kind code is a valid page kind; otherwise cocoonedView_ stays empty and the line draws nothing
// but its find area.
void dvlcViewObject::linkStuff() {
    vakObject::linkStuff();
    auto holder = index();
    auto document = holder ? holder->projectDocument() : nullptr;
    // Without a known kind the entry stands for no page.
    if (!document || !globDVLC::validateDVLCviewKind(kind.k4, false)) return;
    cocoonedView_ = document->pageForEntry(*this);
}

// Zero both when there is no page and when the page has no identity.
std::int32_t dvlcViewObject::insideID() const {
    return cocoonedView_ && cocoonedView_->pID() ? cocoonedView_->pID()->no : 0;
}

bool dvlcViewObject::isIndex() const {
    return std::dynamic_pointer_cast<dvlcGroupView>(cocoonedView_) != nullptr;
}

std::shared_ptr<dvlcGroupView> dvlcViewObject::index() const {
    return std::dynamic_pointer_cast<dvlcGroupView>(myView.lock());
}

// Without a page the entry is named by its kind code.
std::string dvlcViewObject::myName() const {
    return cocoonedView_ ? cocoonedView_->myBetterTitle() : kind.k4;
}

// The copy is built with the same kind and group class, then takes the rest through becomes.
vakObjectPtr dvlcViewObject::clone() const {
    auto copy = std::make_shared<dvlcViewObject>(kind.k4, groupClassID.k4);
    copy->becomes(*this);
    return copy;
}

// Only another dvlcViewObject passes on its template fields; any other object stops after the base
// copy.
void dvlcViewObject::becomes(const vakObject& other) {
    vakObject::becomes(other);
    const auto* entry = dynamic_cast<const dvlcViewObject*>(&other);
    if (!entry) return;
    groupClassID = entry->groupClassID;
    // A copy is a new page of the same kind, titled like its source.
    templateName =
        entry->cocoonedView_ ? entry->cocoonedView_->myInsideTitle() : entry->templateName;
    // The index name is taken only when the source's page is itself an index.
    if (auto source = std::dynamic_pointer_cast<dvlcGroupView>(entry->cocoonedView_))
        templateIndexName = source->groupClassID.k4;
    // The carried content is shared, not copied, since it is only ever read.
    templateToCopy = entry->templateToCopy;
    templateCtx = entry->templateCtx;
}

// Nothing is taken when the source has no page. bindContent runs first because pages bind lazily
// and the content may not exist yet. The nulls that cloning leaves are erased, so the carried list
// holds only real copies.
void dvlcViewObject::templateFrom(uiEvent& e, const dvlcViewObject& source) {
    const auto& page = source.cocoonedView_;
    if (!page) return;
    page->bindContent();
    templateCtx = *page->ctx;
    std::vector<vakObjectPtr> copies;
    // An index that lists one of the indexes being copied (a damaged file) is copied
    // once: the inner mention of it comes out empty.
    const auto sub = std::dynamic_pointer_cast<dvlcGroupView>(page);
    if (!sub || !sub->copying()) copies = page->cloneExtractContent(e, page->content->objects());
    std::erase(copies, nullptr);
    templateToCopy = std::make_shared<const std::vector<vakObjectPtr>>(std::move(copies));
}

// Both carried values are cleared before any check, so the template is absorbed at most once, and
// dropped even when there is no page to receive it.
void dvlcViewObject::absorbTemplate(uiEvent& e) {
    const auto model = std::exchange(templateToCopy, nullptr);
    const auto context = std::exchange(templateCtx, std::nullopt);
    if (!model || !cocoonedView_) return;
    auto& page = *cocoonedView_;
    page.bindContent();
    // The zoom is read back from the new context, so curZoom matches the carried scroll and zoom.
    if (context) {
        *page.ctx = *context;
        page.curZoom = page.zoomDirectGet();
    }
    auto copies = page.cloneExtractContent(e, *model);
    // A sub-index that would lie deeper than the deepest level is left out.
    const auto index = std::dynamic_pointer_cast<dvlcGroupView>(cocoonedView_);
    // Drops nulls and, when the new page is an index, every copy of a kind that index will not
    // take.
    std::erase_if(copies, [&index](const vakObjectPtr& copy) {
        return !copy || (index && !index->takes(copy->myKind()));
    });
    page.cloneAbsorbContent(e, copies, std::nullopt);
}

// The whole line: as wide as the index's sheet, or kLineWidth outside an index, and always
// kLineHeight tall.
std::optional<bRect> dvlcViewObject::getBounds() {
    const auto holder = index();
    return bRect(loc.x, loc.y, holder ? holder->sheetWidth() : kLineWidth, kLineHeight);
}

// Converts the index's column position to the line's coordinates: with columnLeft 200, sheetLeft
// 40 and loc.x 40 the column starts at x 200. The column must be a valid index into
// indexColumnWidths.
bRect dvlcViewObject::columnBounds(std::int32_t column) const {
    const auto holder = index();
    if (!holder) return bRect(loc.x, loc.y, kLineWidth, kLineHeight);
    const double left = holder->columnLeft(column) - holder->sheetLeft + loc.x;
    return bRect(left, loc.y, holder->indexColumnWidths[static_cast<std::size_t>(column)],
                 kLineHeight);
}

bRect dvlcViewObject::titleBounds() const {
    return columnBounds(dvlcGroupView::kTitleColumn);
}

bRect dvlcViewObject::checkBoxBounds() const {
    return columnBounds(dvlcGroupView::kCheckColumn);
}

// Lines outside the index's visible area are skipped for both targets.
void dvlcViewObject::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    const auto line = *getBounds();
    if (auto holder = index(); holder && !holder->lineVisible(line)) return;
    // The line's find area is filled before the check box, so the box's color lies on top in the
    // check column.
    if (finder) {
        finder->setFindColor(shared_from_this());
        finder->fillRect(line);
        if (!funkyCheck)
            funkyCheck = std::make_shared<CheckBox>(
                std::static_pointer_cast<dvlcViewObject>(shared_from_this()));
        funkyCheck->draw(e, view, finder);
    }
    // With no page only the find area is drawn.
    if (!view || !cocoonedView_) return;
    if (isSelected) {
        view->setForeColor(kSelectedColor);
        view->fillRect(line);
    }
    view->setForeColor(kLineColor);
    // A rule along the line's bottom edge separates it from the next line.
    view->drawLine(line.x(), line.y() + line.h(), line.x() + line.w(), line.y() + line.h());
    drawColumns(*view);
}

// Kind, title and check mark share the title baseline; the date is written at its own height and
// cropped to its box. Each part sets its own size: the title size, two points smaller for the
// date, three smaller for the mark.
void dvlcViewObject::drawColumns(bGraphics& view) const {
    const double baseline = titleBaseline();
    view.textSettings(generalUtils::theFontWriting, kTitleSize, false, false, false);
    const auto kindBox = columnBounds(dvlcGroupView::kKindColumn);
    view.drawString(cocoonedView_->myChar, kindBox.x() + kTextInset, baseline);
    drawTitle(view);
    // The date ends a little before its column's right edge.
    const auto dateBox = columnBounds(dvlcGroupView::kDateColumn);
    // A stored date that does not read as a date shows as empty.
    const auto date =
        cocoonedView_->hasCreationDate() ? cocoonedView_->myDate.longDate(true) : std::string();
    view.textSettings(generalUtils::theFontWriting, kTitleSize - 2, false, false, false);
    const double room = dateBox.w() - kTextInset;
    // Right-aligned: with a box at x 500 and 120 wide, room is 112, so an 80-wide date starts at
    // 532 and ends at 612, 8 before the edge. A date wider than the room starts at the box's left
    // edge and is cropped.
    const double dateX = dateBox.x() + std::max(0.0, room - view.stringWidth(date));
    view.drawStringCropped(date, dateX, loc.y + 6, dateBox.x() + dateBox.w() - dateX,
                           kLineHeight - 8);
    view.textSettings(generalUtils::theFontWriting, kTitleSize - 3, false, false, false);
    view.drawString(cocoonedView_->myCheck(), checkBoxBounds().x() + kTextInset, baseline);
}

void dvlcViewObject::drawTitle(bGraphics& view) const {
    const auto holder = index();
    if (holder && holder->editsTitleOf(*this)) return;  // the title's editor shows it
    const auto title = titleBounds();
    auto text = cocoonedView_->myBetterTitle();
    // An empty title shows a hint in the hint color; the line color is set again after drawing, so
    // later text is not grey.
    if (text.empty()) {
        text = generalUtils::MU("hintPageTitle");
        view.setForeColor(kHintColor);
    }
    // On the line's baseline, where the title's editor writes it too.
    view.drawString(view.cropString(text, (title.w() - kTextInset) * view.z()), title.x(),
                    titleBaseline());
    view.setForeColor(kLineColor);
}

// Always reports the click as handled, even outside an index. Any open title editor is closed
// first, so a rename in progress is kept before the selection changes.
bool dvlcViewObject::mouseDown(uiEvent& e) {
    auto holder = index();
    if (!holder) return true;
    auto self = std::static_pointer_cast<dvlcViewObject>(shared_from_this());
    ui::closeFocusedEditor(e);
    // Shift or Command picks several pages (to move them together) as in any list.
    if (e.shiftDown || e.commandDown) {
        if (isSelected)
            holder->selectRemove(e, self);
        else
            holder->selectAdd(e, self);
        return true;
    }
    // Selecting a line is the first click; a later one on its title renames its page.
    const bool alone = isSelected && holder->selection.count() == 1;
    holder->selectAddAlone(e, self);
    const bool onTitle = titleBounds().contains(ui::mouse2world(e, holder->ctx.get()));
    // Only a single click renames; the first click of a double click must not start the editor
    // before the page opens.
    if (alone && onTitle && e.multipleClick == 0) holder->renameEntry(e, self);
    return true;
}

void dvlcViewObject::mouseUpDouble(uiEvent& clickEvent, uiEvent&) {
    // A title being edited is kept before the page opens, not given back on return.
    ui::closeFocusedEditor(clickEvent);
    if (auto holder = index())
        holder->tryToActivateViewBlindly(
            clickEvent, std::static_pointer_cast<dvlcViewObject>(shared_from_this()));
}

}  // namespace qib

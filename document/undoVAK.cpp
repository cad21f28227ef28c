/*
 * Records and restores where on the page an undo record was made, and fills the per-object slots
 * of a drag record.
 */
#include "document/undoVAK.h"

#include "document/vakView.h"

namespace qib {

void undoVAK::snapView(vakView& view) {
    const auto id = view.pID();
    // Zero when the page has no identity; the page number is markers::kNone when the page has none
    // current.
    viewID = id ? id->no : 0;
    pageID = view.currentPage().value_or(markers::kNone);
    ctx = view.ctx ? std::optional<bGContext>(*view.ctx) : std::nullopt;
    sel = view.selection.objects();
}

void undoVAK::snapREDO(const undoVAK& other) {
    viewID = other.viewID;
    pageID = other.pageID;
    ctx = other.ctx;
    sel = other.sel;
}

void undoDrag::snapPrepare(std::size_t n) {
    obj.assign(n, nullptr);
    x.assign(n, 0);
    y.assign(n, 0);
    // A position of −1 marks a slot not yet filled.
    pos.assign(n, -1);
}

void undoDrag::snapThis(std::size_t i, std::int32_t index, const vakObjectPtr& object, double px,
                        double py) {
    // An index beyond the prepared slots is ignored.
    if (i >= obj.size()) return;
    obj[i] = object;
    x[i] = px;
    y[i] = py;
    pos[i] = index;
}

}  // namespace qib

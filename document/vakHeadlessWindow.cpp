#include "document/vakHeadlessWindow.h"

#include <algorithm>

#include "base/Numeric.h"

namespace qib {

namespace {
// A stored window size comes from the file; an offscreen canvas stays of a sane size.
int sideOf(double stored) {
    return std::clamp(saturatingInt32(stored), 1, 8192);
}
}  // namespace

vakHeadlessWindow::vakHeadlessWindow(vakDocument& document, const bPoint& position,
                                     const bPoint& size)
    : host(sideOf(size.x), sideOf(size.y)), title(document.theTitle()), position_(position) {
    host.canvas->owner = std::dynamic_pointer_cast<uiWindowOwner>(document.shared_from_this());
}

void vakHeadlessWindow::makeDocumentsHeadless() {
    setWindowMaker(
        {[] { return std::int32_t{-1}; },
         [](vakDocument& document, const std::string&, const bPoint& position, const bPoint& size) {
             return std::make_shared<vakHeadlessWindow>(document, position, size);
         }});
}

}  // namespace qib

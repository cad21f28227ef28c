#include "document/vakHeadlessWindow.h"

namespace qib {

vakHeadlessWindow::vakHeadlessWindow(vakDocument& document, const bPoint& position,
                                     const bPoint& size)
    : host(static_cast<int>(size.x), static_cast<int>(size.y)),
      title(document.theTitle()),
      position_(position) {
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

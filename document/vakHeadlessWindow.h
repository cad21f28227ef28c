#pragma once
// A document window without a screen: its canvas draws offscreen and takes synthetic
// events. Documents shown this way work exactly as in a window, which is what
// rendering pages for export and measuring the editing operations need.
#include <memory>
#include <string>

#include "document/vakDocument.h"
#include "toolkit/uiHeadlessHost.h"

namespace qib {

class vakHeadlessWindow : public vakDocWindowLink {
  public:
    vakHeadlessWindow(vakDocument& document, const bPoint& position, const bPoint& size);

    // Makes every new document's window a headless one.
    static void makeDocumentsHeadless();

    uiHeadlessHost host;
    bool marked = false;
    std::string title;

    void showModifiedMark(bool modified) override { marked = modified; }
    void showName(const std::string& name) override { title = name; }
    bPoint position() const override { return position_; }
    bPoint dimension() const override { return {double(host.width()), double(host.height())}; }
    std::shared_ptr<uiCanvas> canvas() const override { return host.canvas; }

  private:
    bPoint position_;
};

}  // namespace qib

#pragma once
// A document of pages: the list of its pages (views), the page shown, and showing a
// page on the window's canvas with a given scroll, zoom and selection. A document of
// this class alone is the base document: one empty page that takes notes.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Caseless.h"
#include "document/vakDocument.h"
#include "document/vakView.h"

namespace qib {

class vakInterface;

class mcmtDocument : public vakDocument {
  public:
    using vakDocument::vakDocument;

    // Pages from index 1; index 0 holds none.
    std::vector<vakViewPtr> views{nullptr};
    std::int32_t curViewNumber = 0;
    std::unordered_map<std::string, std::int32_t, caseless::Hash, caseless::Equal> viewNamed;

    void viewRegister(const vakViewPtr& view, const std::string& code);
    // Identity number of the page of that code, −1 when none.
    std::int32_t viewByName(const std::string& code) const;
    // Index in views of the page of that identity number, −1 when none.
    std::int32_t viewID2index(std::int32_t id) const;
    // Makes the page of that identity current (without showing it); none when the
    // document has no such page. Document kinds whose pages are nested in indexes
    // find them there.
    virtual vakViewPtr viewSelect(std::int32_t id);
    vakViewPtr view() const { return currentView_; }
    // Selects the page and shows it on the canvas when it is not shown yet.
    virtual vakViewPtr viewChange(uiEvent& e, std::int32_t id);
    // Shows the page on the canvas, then applies what is given: the page number
    // (markers::kNone keeps it), the zoom and scroll, the selection. False for an unknown page.
    bool viewActivate(uiEvent& e, std::int32_t viewID, std::int32_t pageID, const bGContext* ctx,
                      const std::vector<vakObjectPtr>* selection);
    // The page at an index of views (ignored outside 1 … last).
    void viewOnlyActivate(uiEvent& e, std::int32_t index, std::int32_t page);

    // The window frame places its scroll bars and tells the page its area.
    virtual void synchronizeScrollers(vakView& page, bool withoutMetrics);
    // The zone bar's height of this document kind's window frame.
    virtual std::int32_t bottomPanelHeight() const;
    // The window frame of this document kind.
    virtual std::shared_ptr<vakInterface> makeInterface();

  protected:
    void linkStuffCustom() override;
    void firstViewActivation() override;
    std::int32_t currentPageNumber() const override;

    // The page becomes the current one; index is its place in views (0 for a page
    // that is not listed there).
    void viewMakeCurrent(const vakViewPtr& page, std::int32_t index);
    // Whether the stored current page can be shown again (kinds that nest pages know more
    // pages than the registered ones).
    virtual bool holdsPage(std::int32_t id) const { return viewID2index(id) > 0; }

  private:
    void linkCurrentViewID();
    void installInterface();

    vakViewPtr currentView_;
};

}  // namespace qib

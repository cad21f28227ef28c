#pragma once
// The entry of a page in an index. The entry and its page share one identity, so the
// entry's records are the page's: making the entry makes (or finds) its page.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/dvlcView.h"
#include "document/vakObject.h"
#include "graphics/bGContext.h"

namespace qib {

class dvlcGroupView;

class dvlcViewObject : public vakObject {
  public:
    // One line of an index.
    static constexpr double kLineHeight = 34;
    // The width of a line that belongs to no index.
    static constexpr double kLineWidth = 640;
    static constexpr double kTitleSize = 14;
    // Space left of the text in a column, and right of the title.
    static constexpr double kTextInset = 8;

    dvlcViewObject(std::string_view kind, std::string_view groupClass);

    pClassID groupClassID;
    std::int32_t templateUnnamedNumber = 0;
    std::string templateName;
    std::string templateIndexName;
    // A copy of an entry carries its page's content until the copy's own page is made:
    // free copies of the page's objects and the page's view context. The objects are
    // only ever read (each page made from them absorbs fresh copies), so copies of the
    // copy share them.
    std::shared_ptr<const std::vector<vakObjectPtr>> templateToCopy;
    std::optional<bGContext> templateCtx;
    std::int32_t number = 0;

    // A new entry takes the number its page will be titled with.
    void prepareCreation(std::int32_t newNumber) { templateUnnamedNumber = newNumber; }
    const dvlcViewPtr& cocoonedView() const { return cocoonedView_; }
    // The page's identity number, 0 without a page.
    std::int32_t insideID() const;
    bool isIndex() const;
    std::shared_ptr<dvlcGroupView> index() const;

    std::string myName() const override;
    vakObjectPtr clone() const override;
    void becomes(const vakObject& other) override;
    // This copy takes the content and context of the source's page (bound first when it
    // was not); a free source's were taken with its state.
    void templateFrom(uiEvent& e, const dvlcViewObject& source);
    // The entry's new page takes the carried content and context, once.
    void absorbTemplate(uiEvent& e);
    std::optional<bRect> getBounds() override;
    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    // The title column of the line, and the baseline of its text.
    bRect titleBounds() const;
    double titleBaseline() const { return loc.y + kLineHeight - 11; }

    // Selects the line; a click on the title of the line already selected alone edits
    // the page's title.
    bool mouseDown(uiEvent& e) override;
    void mouseUpDouble(uiEvent& clickEvent, uiEvent& currentEvent) override;

  protected:
    void linkStuff() override;

  private:
    class CheckBox;
    bRect checkBoxBounds() const;
    // A column of the line, as its index lays the columns out.
    bRect columnBounds(std::int32_t column) const;
    void drawColumns(bGraphics& view) const;
    void drawTitle(bGraphics& view) const;

    dvlcViewPtr cocoonedView_;
    std::shared_ptr<CheckBox> funkyCheck;
};

using dvlcViewObjectPtr = std::shared_ptr<dvlcViewObject>;

}  // namespace qib

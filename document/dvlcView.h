#pragma once
// The common part of every page of a project document — content pages, indexes and
// the section pages: its kind, its title and its numbered-title forms, its creation
// date and its check mark, all kept in the page's own records.
//
// Content pages bind lazily: opening a document makes the page and reads its title
// records, while the page's objects are built when it is first shown.
#include <cstdint>
#include <memory>
#include <string>

#include "document/vakView.h"
#include "planner/bDate.h"
#include "store/values/pClassID.h"

namespace qib {

class dvlcDocument;

// The text stored under the key in the records, made with `initial` when absent.
std::shared_ptr<pPlainString> boundText(ddStuff& records, const std::string& key,
                                        const std::string& initial);

class dvlcView : public vakView {
  public:
    // The stored check marks: the inline check-box characters.
    static const std::string& uncheckedMark();
    static const std::string& checkedMark();

    std::int32_t groupID = 0;
    pClassID viewClassID;
    std::string kindName;
    std::string myChar;
    std::string myUntitledPrefix;
    bDate myDate;

    std::shared_ptr<dvlcDocument> projectDocument() const;

    // Binds the title ("defaultTITLE", made from numberText, or "Untitled " and the
    // identity number in the document's language when that is empty), the template code,
    // the creation date (today's, made when absent) and the check mark.
    void ConstructName(const std::string& numberText);

    // The stored title as it is (it may hold icon characters).
    std::string myInsideTitle() const;
    // Without control characters, trimmed.
    std::string myTitle() const;
    // A number title (a new page's "007") is shown with its kind: "Diagram 007".
    std::string myBetterTitle() const;
    std::string myKindTitle() const { return myChar + myBetterTitle(); }
    std::string myOfficialTitle() const { return myChar + myTitle(); }
    std::string myCodedTitle() const;
    void setCodedTitle(const std::string& code);
    // The page is known by its identity number, its coded title or its title.
    bool alsoKnownAs(const std::string& text) const;
    // A new title, written to the record at once.
    void setTitle(const std::string& title);
    // The title is a plain number (what numbering gave it); its value, else -1.
    std::int64_t plainNumberTitle() const;

    std::string myCheck() const;
    bool checked() const { return myCheck() == checkedMark(); }
    // Any mark other than unchecked becomes unchecked; unchecked becomes checked.
    void toggleCheck();
    // The creation date as stored, and whether it reads as a date.
    std::string creationText() const;
    bool hasCreationDate() const { return myDate.validDate(); }

    // The tool-bar tokens of the page's kind.
    std::string buttonTokens() const;

    // Function keys walk the document until its tabs and zone bar exist: F1, F2, F3 the
    // sections, F4 up one index, F5 and F6 the previous and next page of the index.
    bool keyDown(uiEvent& e, const KeyEvent& key) override;
    // A rename made on this page is undone here, as well as every page record.
    undoRecord undo(uiEvent& e, const undoRecord& record) override;

  protected:
    bool bindsLazily() const override { return true; }
    // Page kinds bind their own keys after the title records.
    virtual void linkOtherViewParameters() {}

  private:
    std::shared_ptr<pPlainString> myDefaultTitle, myDateSaved, myCheck_, myTemplateCode;
};

using dvlcViewPtr = std::shared_ptr<dvlcView>;

}  // namespace qib

/*
 * Gives each project page a stored title, a template code, a creation date and a check mark, each
 * bound to a plain string in the page's records so that edits reach the stored data. It derives
 * display forms from them: a trimmed title, a kind-prefixed title for purely numeric titles, and a
 * short code used in lookups. Function keys F1 to F6 drive section, folder and neighbour
 * navigation. Undoing a rename swaps the titles and returns a record that redoes it.
 */
#include "document/dvlcView.h"

#include <algorithm>
#include <cctype>

#include "app/Messages.h"
#include "base/Caseless.h"
#include "document/dvlcDocument.h"
#include "document/dvlcKinds.h"
#include "document/dvlcTitleEditor.h"
#include "toolkit/uiCanvas.h"

namespace qib {

namespace {

// The two marks held in the check record; toggleCheck swaps between them.
constexpr char kUncheckedCode = 28;
constexpr char kCheckedCode = 29;

bool isControl(char c) {
    return static_cast<unsigned char>(c) < 32 || c == 127;
}

// The short code of a title: its letters and digits, in lower case.
std::string shortCode(const std::string& title) {
    std::string code;
    for (const char c : title)
        if (std::isalnum(static_cast<unsigned char>(c)))
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

}  // namespace

const std::string& dvlcView::uncheckedMark() {
    static const std::string mark(1, kUncheckedCode);
    return mark;
}

const std::string& dvlcView::checkedMark() {
    static const std::string mark(1, kCheckedCode);
    return mark;
}

std::shared_ptr<dvlcDocument> dvlcView::projectDocument() const {
    return std::dynamic_pointer_cast<dvlcDocument>(document());
}

std::shared_ptr<pPlainString> boundText(ddStuff& records, const std::string& key,
                                        const std::string& initial) {
    // A string already stored under the key is reused, so the initial text applies only to a new
    // page.
    if (auto stored = records.at(key).as<pPlainString>()) return stored;
    auto made = std::make_shared<pPlainString>(initial);
    records.setAt(key, Value(made));
    return made;
}

void dvlcView::ConstructName(const std::string& numberText) {
    auto title = numberText;
    // Without number text the title becomes the localized "docScreen" word, in the document's
    // language or in English when there is no document, followed by the page's ID number.
    if (title.empty()) {
        const auto document = this->document();
        const auto language = document ? document->documentLanguage() : generalUtils::kEnglish;
        title = generalUtils::MU("docScreen", language) + " " + std::to_string(privID->no);
    }
    myDefaultTitle = boundText(stuff, "defaultTITLE", title);
    myTemplateCode = boundText(stuff, "templateCODE", "");
    myUntitledPrefix = kindName + " ";
    myChar = globDVLC::viewkind2ascii(viewClassID.k4);
    bDate today;
    today.setAsToday();
    myDateSaved = boundText(stuff, "creationDATE", today.compactDate("/"));
    // A stored date is untrusted: one that does not read as a date shows empty.
    myDate = bDate();
    bDate stored;
    stored.parseDate(myDateSaved->text);
    if (stored.validDate()) myDate = stored;
    myCheck_ = boundText(stuff, "isCHECKED", uncheckedMark());
    linkOtherViewParameters();
}

std::string dvlcView::myInsideTitle() const {
    return myDefaultTitle ? myDefaultTitle->text : std::string();
}

std::string dvlcView::myTitle() const {
    auto title = myInsideTitle();
    // Control characters are removed first, then leading and trailing spaces; an all-space title
    // gives an empty string.
    std::erase_if(title, isControl);
    const auto first = title.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = title.find_last_not_of(' ');
    return title.substr(first, last - first + 1);
}

std::int64_t dvlcView::plainNumberTitle() const {
    const auto title = myTitle();
    // Only one to nine digits count, so stoll cannot overflow: "007" gives 7, while "7a" or an
    // empty title gives -1.
    if (title.empty() || title.size() > 9) return -1;
    if (!std::all_of(title.begin(), title.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoll(title);
}

std::string dvlcView::myBetterTitle() const {
    // Example: a diagram titled "007" shows as its kind name, a space and "007".
    return plainNumberTitle() >= 0 ? myUntitledPrefix + myTitle() : myTitle();
}

std::string dvlcView::myCodedTitle() const {
    // A non-empty template code wins over the title's short code.
    if (myTemplateCode && !myTemplateCode->text.empty()) return myTemplateCode->text;
    return shortCode(myTitle());
}

void dvlcView::setCodedTitle(const std::string& code) {
    if (!myTemplateCode) return;
    // An empty code resets the template code to the title's short code.
    myTemplateCode->text = code.empty() ? shortCode(myTitle()) : code;
    touch();
}

bool dvlcView::alsoKnownAs(const std::string& text) const {
    if (text.empty()) return false;
    // Matches the page's ID as decimal text, or its coded or trimmed title compared without regard
    // to case.
    if (privID && text == std::to_string(privID->no)) return true;
    return caseless::equal(text, myCodedTitle()) || caseless::equal(text, myTitle());
}

void dvlcView::setTitle(const std::string& title) {
    if (!myDefaultTitle || myDefaultTitle->text == title) return;
    myDefaultTitle->text = title;
    touch();
}

std::string dvlcView::myCheck() const {
    return myCheck_ ? myCheck_->text : uncheckedMark();
}

void dvlcView::toggleCheck() {
    if (!myCheck_) return;
    myCheck_->text = myCheck_->text == uncheckedMark() ? checkedMark() : uncheckedMark();
    touch();
}

std::string dvlcView::creationText() const {
    return myDateSaved ? myDateSaved->text : std::string();
}

bool dvlcView::keyDown(uiEvent& e, const KeyEvent& key) {
    auto document = projectDocument();
    // F1 to F6 map to 1 to 6: the first three show the section with that number, F4 goes up a
    // folder, and F5 and F6 step back and forward; other keys go to the base view.
    const auto n = key.code - keys::kF1 + 1;
    if (!document || n < 1 || n > 6) return vakView::keyDown(e, key);
    if (n <= 3) document->showSection(e, n);
    if (n == 4) document->selectOneLessDeep(e);
    if (n >= 5) document->showNeighbour(e, n == 5 ? -1 : 1);
    return true;
}

undoRecord dvlcView::undo(uiEvent& e, const undoRecord& record) {
    const auto* rename = dynamic_cast<const undoTitle*>(record.get());
    if (!rename || !rename->page) return vakView::undo(e, record);
    // Any open title editor is closed before the page is activated and its title replaced.
    ui::closeFocusedEditor(e);
    doViewActivate(e, *rename);
    // The returned record redoes the rename: it holds the title being replaced, for the same page
    // and index.
    auto back = std::make_shared<undoTitle>(rename->undoResp, rename->undoDescription);
    back->snapREDO(*rename);
    back->page = rename->page;
    back->title = rename->page->myInsideTitle();
    rename->page->setTitle(rename->title);
    if (auto document = projectDocument()) document->titleChanged(*rename->page);
    mustRedraw(e, 0);
    return back;
}

std::string dvlcView::buttonTokens() const {
    return globDVLC::globBtnReference(globDVLC::buttonSetOf(viewClassID.k4));
}

}  // namespace qib

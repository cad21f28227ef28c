/*
 * Builds project documents for tests on top of PageFixture. SetUp fills the project messages,
 * registers the page kinds and tools, and installs a dialog responder that counts beeps, keeps
 * note texts in alerts and answers save-file requests with saveTo, so save() writes wherever a
 * test chooses. Helpers create, open, and save-then-reopen documents, add entries through an
 * index's own add action, and render an index tree as outline text for comparison. TearDown clears
 * the tools and sets the language back to English, so a test that switches language leaves the
 * next one unaffected.
 */
#pragma once
// Project documents on a headless canvas, with every page kind registered, the
// catalogue of both tables filled and the alerts kept.
#include <string>
#include <vector>

#include "PageFixture.h"
#include "document/dvlcDocument.h"
#include "document/dvlcKinds.h"
#include "pages/PageKinds.h"
#include "store/ddFile.h"

namespace qib::test {

class ProjectFixture : public PageFixture {
  protected:
    void SetUp() override {
        PageFixture::SetUp();
        generalUtils::fillProjectMessages();
        pageKinds::registerPageKinds();
        vakToolUtils::initTheTools();
        dialogs::setDialogResponder([this](const dialogs::Request& r) {
            if (r.kind == dialogs::Kind::Beep) ++beeps;
            if (r.kind == dialogs::Kind::Note) alerts.push_back(r.text);
            if (r.kind == dialogs::Kind::SaveFile) return dialogs::Answer{-1, saveTo};
            // Every other request, including any that offers a choice, is answered with its cancel
            // button.
            return dialogs::Answer{r.cancelButton, {}};
        });
    }
    void TearDown() override {
        theTools::clear();
        vakToolUtils::theToolNULL.reset();
        generalUtils::theApplicationLanguage = generalUtils::kEnglish;
        PageFixture::TearDown();
    }

    static dvlcDocumentPtr newProject(dvlcDocument::Creation creation = {}) {
        return vakDocument::createNew<dvlcDocument>(1, vakDocument::kProject, std::move(creation));
    }
    static dvlcDocumentPtr openProject(const std::filesystem::path& file) {
        return vakDocument::open<dvlcDocument>(file);
    }
    // Saves the document to the file and opens it again.
    dvlcDocumentPtr saveAndReopen(dvlcDocument& document, const std::filesystem::path& file) {
        saveTo = file;
        // Marked changed before saving, so the save happens whether or not the test edited the
        // document.
        document.changed(true);
        EXPECT_TRUE(document.save());
        return openProject(file);
    }
    static dvlcViewObjectPtr add(dvlcDocument& document, dvlcGroupView& index,
                                 std::string_view kind) {
        auto e = document.canvasEvent();
        // Adds through the index's own action, so the index's refusals apply; the result is null
        // when the kind or depth is refused.
        return index.actionViewAdd(e, kind, false);
    }
    static dvlcGroupViewPtr indexOf(const dvlcViewObjectPtr& entry) {
        return std::dynamic_pointer_cast<dvlcGroupView>(entry->cocoonedView());
    }
    // The tree as text: "title[entry,entry[…]]", every index once.
    static std::string outline(dvlcGroupView& index) {
        dvlcGroupView::Visited visited;
        return outline(index, visited);
    }
    // visited stops the recursion: an index met a second time prints only its title, so a looped
    // tree still yields finite text. A missing page prints "?", and a ticked page gets "+", as in
    // "Index 001[Diagram 001+,?]".
    static std::string outline(dvlcGroupView& index, dvlcGroupView::Visited& visited) {
        visited.insert(&index);
        std::string text = index.myBetterTitle() + "[";
        for (const auto& entry : index.entries()) {
            if (text.back() != '[') text += ",";
            const auto& page = entry->cocoonedView();
            if (auto sub = std::dynamic_pointer_cast<dvlcGroupView>(page);
                sub && !visited.count(sub.get()))
                text += outline(*sub, visited);
            else
                text += page ? page->myBetterTitle() + (page->checked() ? "+" : "") : "?";
        }
        return text + "]";
    }

    // Texts of every note dialog raised since the last clear, in order.
    std::vector<std::string> alerts;
};

}  // namespace qib::test

/*
 * Prints a project document's outline as JSON on standard output and collects the index entries it
 * cannot show. outlineDocument reads and checks the store, then prepares messages, the English
 * language, the version, the page kinds and a dialog responder that never waits. It opens the
 * document without a window only when the store names an identity ending in DVLC_ALL_VIEW; other
 * stores print an empty base outline. Outliner writes the work plan, the content index tree and
 * the quiz in that order, recursing into nested indexes. While listing each index it compares the
 * stored CONTENT list with the entries shown, so problems() is complete only after document()
 * returns.
 */
#include "Outline.h"

#include <iostream>
#include <sstream>
#include <vector>

#include "Json.h"
#include "app/GeneralUtils.h"
#include "app/InitCentral.h"
#include "app/Messages.h"
#include "document/dvlcDocument.h"
#include "document/dvlcKinds.h"
#include "pages/PageKinds.h"
#include "platform/Dialogs.h"
#include "store/ddFile.h"

namespace qib {

namespace {

class Outliner {
  public:
    Outliner(dvlcDocument& document, std::ostream& out) : document_(document), out_(out) {}

    void document(const std::string& kind) {
        out_ << "{\n  \"kind\": " << json::quote(kind)
             << ",\n  \"name\": " << json::quote(document_.schoolworkName())
             << ",\n  \"type\": " << json::quote(document_.schoolworkType())
             << ",\n  \"dueDate\": " << json::quote(document_.schoolworkDueDate())
             << ",\n  \"sections\": [\n    ";
        // A missing work plan or quiz view prints null in its slot.
        section("workPlan", document_.projectView());
        out_ << ",\n    ";
        if (auto top = document_.AllGroupView()) index(*top, 4, "content");
        out_ << ",\n    ";
        section("quiz", document_.gameGroupView());
        out_ << "\n  ]\n}\n";
    }
    const std::vector<std::string>& problems() const { return problems_; }

  private:
    std::int32_t objectCount(const dvlcView& page) {
        ddStuff records;
        // gather needs the ID of a non-const view, hence the cast. A page whose record has no
        // CONTENT array counts 0 objects.
        records.gather(const_cast<dvlcView&>(page).pID());
        auto list = records.at("CONTENT").as<ddArray>();
        return list ? static_cast<std::int32_t>(list->aPRIV.size()) : 0;
    }
    void section(const char* name, const dvlcViewPtr& page) {
        if (!page) return void(out_ << "null");
        out_ << "{\"section\": " << json::quote(name) << ", \"id\": " << page->pID()->no
             << ", \"title\": " << json::quote(page->myTitle())
             << ", \"objects\": " << objectCount(*page) << "}";
    }
    void page(const dvlcView& view, std::size_t number) {
        out_ << "{\"id\": " << const_cast<dvlcView&>(view).pID()->no
             << ", \"kind\": " << json::quote(view.viewClassID.k4)
             << ", \"title\": " << json::quote(view.myBetterTitle()) << ", \"number\": " << number
             << ", \"created\": " << json::quote(view.creationText())
             << ", \"checked\": " << (view.checked() ? "true" : "false")
             << ", \"objects\": " << objectCount(view) << "}";
    }
    // pad is indent spaces: entries sit at indent + 2 and nested indexes recurse with indent + 2.
    // For example, the top index at 4 puts its entries at column 6 and its closing bracket at 4.
    void index(dvlcGroupView& group, int indent, const char* sectionName = nullptr) {
        const std::string pad(static_cast<std::size_t>(indent), ' ');
        out_ << "{";
        if (sectionName) out_ << "\"section\": " << json::quote(sectionName) << ", ";
        out_ << "\"id\": " << group.pID()->no
             << ", \"title\": " << json::quote(group.myBetterTitle())
             << ", \"family\": " << json::quote(group.groupClassID.k4) << ", \"entries\": [";
        // Checked before listing, so an index's problems come before those of the indexes nested
        // inside it.
        checkStoredEntries(group);
        const auto entries = group.entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            out_ << (i ? ",\n" : "\n") << pad << "  ";
            const auto& view = entries[i]->cocoonedView();
            // Numbers count from 1 by position among all entries of this index, nested indexes
            // included, so a page after one sub-index is number 2.
            if (auto sub = std::dynamic_pointer_cast<dvlcGroupView>(view))
                index(*sub, indent + 2);
            else if (view)
                page(*view, i + 1);
            else
                out_ << "null";
        }
        // An empty index closes on the same line, as "entries": []}.
        out_ << (entries.empty() ? "]}" : "\n" + pad + "]}");
    }
    // The stored list, entry by entry: what the index could not show is a problem.
    void checkStoredEntries(dvlcGroupView& group) {
        ddStuff records;
        records.gather(group.pID());
        const auto stored = records.at("CONTENT").as<ddArray>();
        const auto depot = document_.theDepot();
        if (!stored) return;
        std::vector<std::int32_t> shown;
        // shown holds the inside IDs the index lists; each stored ID is matched against them only
        // after the kind checks pass.
        for (const auto& entry : group.entries()) shown.push_back(entry->insideID());
        for (const auto id : stored->aPRIV) {
            ddStuff entry;
            entry.gather(depot->toID(Value(id)));
            const auto kind = entry.at("CLASS").as<pClassID>();
            std::ostringstream problem;
            problem << "index " << group.pID()->no << ", entry " << id << ": ";
            // The checks run in this order and the first that fails names the problem. For
            // example, a kind the family accepts but does not take, because of depth, is reported
            // as too deeply nested. An entry passing all four checks adds nothing.
            if (!kind || !globDVLC::validateDVLCviewKind(kind->k4, false))
                problem << "no page of a known kind";
            else if (!group.accepts(kind->k4))
                problem << "kind " << kind->k4 << " not taken by family " << group.groupClassID.k4;
            else if (!group.takes(kind->k4))
                problem << "index nested more than " << dvlcGroupView::kMaxLevel
                        << " levels deep, not shown";
            else if (std::find(shown.begin(), shown.end(), id) == shown.end())
                problem << "page already listed earlier in the tree";
            else
                continue;
            problems_.push_back(problem.str());
        }
    }

    dvlcDocument& document_;
    std::ostream& out_;
    std::vector<std::string> problems_;
};

bool hasNamed(ddDepot& depot, std::string_view name) {
    for (const auto& id : depot.namedIdentities())
        if (id->nm.size() >= name.size() && id->nm.ends_with(name)) return true;
    return false;
}

}  // namespace

int outlineDocument(const files::Path& path) {
    StoreReadResult result;
    auto depot = readStoreFile(path, result);
    // Values are checked only when the read succeeded; either failure ends with status 1 before
    // anything reaches standard output.
    if (result.ok()) result = depot->checkAllValues();
    if (!result.ok()) {
        std::cerr << result.describe() << "\n";
        return 1;
    }
    generalUtils::fillCoreMessages();
    generalUtils::fillProjectMessages();
    // Kind names in numbered titles: the outline is in English whatever the locale.
    generalUtils::theApplicationLanguage = generalUtils::kEnglish;
    initCentral::computeVersion(QIB_VERSION_MAJOR, QIB_VERSION_MINOR, QIB_VERSION_BUGFIX, "");
    // Registered before the document is opened below.
    pageKinds::registerPageKinds();
    // Nothing is shown: notices go to the error output and questions take their first button.
    dialogs::setDialogResponder([](const dialogs::Request& r) {
        if (!r.text.empty()) std::cerr << r.text << "\n";
        return dialogs::Answer{0, {}};
    });
    const bool isProject = hasNamed(*depot, "DVLC_ALL_VIEW");
    if (!isProject) {
        std::cout << "{\n  \"kind\": \"base\",\n  \"sections\": []\n}\n";
        return 0;
    }
    auto document = vakDocument::openShowing<dvlcDocument>(path, vakDocument::Showing::windowless);
    if (!document) {
        std::cerr << "not a document that opens\n";
        return 1;
    }
    Outliner outliner(*document, std::cout);
    outliner.document(document->isKnowledgeBase ? "knowledgeBase" : "project");
    for (const auto& problem : outliner.problems()) std::cerr << problem << "\n";
    // Status 1 whenever any entry was reported, even though the outline was printed in full.
    return outliner.problems().empty() ? 0 : 1;
}

}  // namespace qib

#pragma once
// A project document: the book a pupil keeps for one assignment (or the Knowledge
// Base), in three sections — the work plan, the content pages filed in nested indexes
// under one top index, and the quiz. It numbers pages per kind with counters kept in
// the file, finds pages by identity and by path, and keeps the path of indexes down to
// the page shown.
//
// Opening binds the sections and every index entry with its page's title records; a
// content page builds its objects when it is first shown, or through bindAllPages for
// operations over the whole document.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/dvlcGroupView.h"
#include "document/mcmtDocument.h"

namespace qib {

class menuAnchor;

class dvlcDocument : public mcmtDocument {
  public:
    // What a new project document is made with; the defaults are the catalogue's.
    struct Creation {
        std::optional<std::string> name, type;
        // Given: the document belongs to an assignment with that due date.
        std::optional<bDate> dueDate;
    };

    explicit dvlcDocument(std::int32_t type = kProject, Creation creation = {});

    // The root's key of the top index: a store that never named it holds no project.
    static constexpr std::string_view kTopIndexKey = "DVLC_ALL_VIEW";

    // Told after every successful save of a project document (the Planner listens).
    using SaveListener = std::function<void(dvlcDocument& saved)>;
    static void setSaveListener(SaveListener listener);

    bool isKnowledgeBase = false;
    bool isCreatedWithDueDate = false;
    bool isLinkedToAgenda = false;
    // The path of indexes from the top index down to the one holding the page shown.
    dvlcGroupView::Path deepViewing;

    std::string schoolworkName() const { return text(workName_); }
    std::string schoolworkType() const { return text(workType_); }
    std::string schoolworkDueDate() const { return text(workDueDate_); }
    void setAsKnowledgeBase(bool flag);

    dvlcViewPtr projectView() const { return projectView_; }
    dvlcViewPtr gameGroupView() const { return gameGroupView_; }
    dvlcGroupViewPtr AllGroupView() const { return allGroupView_; }
    // The first index listed in the top index.
    dvlcGroupViewPtr getFirstAvailableGroup() const;

    // The next page number of a kind, from the counter kept in the file.
    std::int32_t nextNumber(const std::string& kind);

    // The page of an index entry: the one already made for that identity, else a new one
    // (an index one level below the entry's).
    dvlcViewPtr pageForEntry(const dvlcViewObject& entry);
    // Makes the page view of a kind bound to the identity (globDVLC's newAnyDVLCview); an
    // index is made at that level below the top index.
    dvlcViewPtr newAnyDVLCview(const IDPtr& id, const std::string& kind, const std::string& family,
                               std::int32_t number, const std::string& name,
                               const std::string& indexFamily = {}, std::int32_t level = 0);
    // A page was renamed: the index listing it keeps its catalogue in order.
    void titleChanged(const dvlcView& page);
    bool isPageBound(std::int32_t id) const;
    // Every page made for this document, each once, sections first then in tree order.
    std::vector<dvlcViewPtr> allPages() const;
    // Binds the objects of every page (search, quiz, print, export).
    void bindAllPages();

    vakViewPtr viewSelect(std::int32_t id) override;
    using mcmtDocument::viewActivate;
    // Shows the page a path designates: "-N" (or "-N#page") by identity, else names
    // resolved by the work plan, the quiz and the top index in turn. Unresolved: a beep
    // and the "VIEWpgNotFound" alert; false.
    bool viewActivate(uiEvent& e, const std::vector<std::string>& path);

    dvlcGroupViewPtr getCurrentlyDeep() const;
    void selectOneLessDeep(uiEvent& e);
    void selectAnyDeep(uiEvent& e, std::int32_t level);
    // Previous (-1) or next (+1) page of the current index, wrapping at the ends.
    void showNeighbour(uiEvent& e, std::int32_t step);
    // The section pages by place: 1 work plan, 2 content pages, 3 quiz.
    void showSection(uiEvent& e, std::int32_t section);

    // The menu that moves pages: every index of the tree, the current one marked, each
    // with its identity as the key.
    void initMenuTransfert(menuAnchor& menu, const dvlcGroupView* current);
    // The index of that identity in the tree, none when it is not there.
    dvlcGroupViewPtr getTransfertGroup(std::int32_t id);
    // Moves the entries selected in the index shown into the index of that identity.
    bool transferSelection(uiEvent& e, std::int32_t targetID);
    // The folder menu: the entries of the current index, each with its page's identity.
    void initMenuFolder(menuAnchor& menu);
    // The page kinds the current index takes (indexes aside), each under its name.
    void initMenuKinds(menuAnchor& menu);
    // The index shown, none when the page shown is not an index.
    dvlcGroupViewPtr shownIndex() const;

  protected:
    void linkStuffCustom() override;
    void documentSaved() override;
    std::shared_ptr<vakInterface> makeInterface() override;
    bool holdsPage(std::int32_t id) const override { return isPageBound(id); }

  private:
    static std::string text(const std::shared_ptr<pPlainString>& value) {
        return value ? value->text : std::string();
    }
    std::shared_ptr<pPlainString> rootText(const std::string& key, const std::string& initial);
    void linkSchoolwork();
    dvlcViewPtr sectionPage(const std::string& name, const std::string& code,
                            const std::string& titleKey);
    std::int32_t counterValue(const std::string& kind, const std::string& counter) const;
    // The page of the entry the current index last opened, when it has that identity.
    vakViewPtr pageOfCurrentEntry(std::int32_t id);

    Creation creation_;
    std::shared_ptr<pPlainString> workType_, workName_, workDueDate_;
    std::unordered_map<std::string, std::shared_ptr<pPlainString>> viewObjCounters;
    std::unordered_map<std::int32_t, std::weak_ptr<dvlcView>> boundPages_;
    std::vector<std::weak_ptr<dvlcView>> boundOrder_;
    dvlcViewPtr projectView_, gameGroupView_;
    dvlcGroupViewPtr allGroupView_;
};

using dvlcDocumentPtr = std::shared_ptr<dvlcDocument>;

}  // namespace qib

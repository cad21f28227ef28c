#pragma once
// An index: a page whose objects are the entries of other pages (dvlcViewObject),
// indexes among them, so that a project document's content forms a tree under its top
// index. It accepts the page kinds of its family, keeps its catalogue sorted by one of
// four columns, finds pages in its tree, and adds, moves and pastes entries.
//
// Every walk of the tree keeps the indexes it has visited: a damaged file whose index
// lists itself or an ancestor is walked once, never in a loop. Indexes nest at most
// kMaxLevel levels below the top index: the sub-indexes a deeper file lists there stay
// in the file as they are, unbound and unshown, so that no walk (nor the binding
// itself) runs as deep as a hostile file would make it.
//
// The index's title and the titles of the pages it lists are edited in place
// (dvlcTitleEditor): the title on the header, a page's title by a click on the title of
// its line once that line is selected alone.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "document/dvlcTitleEditor.h"
#include "document/dvlcView.h"
#include "document/dvlcViewObject.h"

namespace qib {

class dvlcGroupView : public dvlcView {
  public:
    using Path = std::vector<std::shared_ptr<dvlcGroupView>>;
    using Visited = std::unordered_set<const dvlcGroupView*>;

    // Column of the catalogue: kind, title, creation date, check mark.
    enum Column : std::int32_t {
        kKindColumn = 0,
        kTitleColumn = 1,
        kDateColumn = 2,
        kCheckColumn = 3
    };
    // The sheet's rows, in world units: the new-page buttons above the sheet, then its
    // title, the column headers and the entries.
    static constexpr double kButtonsTop = 8;
    static constexpr double kButtonHeight = 40;
    static constexpr double kSheetTop = 60;
    static constexpr double kTitleBaseline = 104;
    static constexpr double kColumnsTop = 118;
    static constexpr double kColumnsHeight = 22;
    static constexpr double kHeaderHeight = 144;
    // The layer's width less this is the sheet's; below the other columns + kNarrowRoom
    // the title column keeps kNarrowTitle.
    static constexpr double kSideRoom = 400;
    static constexpr double kNarrowRoom = 600;
    static constexpr double kNarrowTitle = 200;
    // Room for the kind character before the index's title on the header.
    static constexpr double kTitleIconRoom = 44;
    static constexpr double kTitleSize = 31;
    // The deepest level of an index below the top index (level 0).
    static constexpr std::int32_t kMaxLevel = 64;

    explicit dvlcGroupView(std::string_view family);

    pClassID groupClassID;
    std::weak_ptr<dvlcViewObject> currentlyViewed;
    std::vector<std::string> viewAcceptable;
    std::int32_t indexColumnSortedWhich = kTitleColumn;
    std::int32_t indexColumnSortedWay = 1;
    bool isTopFolder = false;
    std::array<std::weak_ptr<dvlcViewObject>, 10> tenLastViewObj;
    std::array<std::string, 10> tenLastViewDate;
    std::int32_t indexLineHeight = static_cast<std::int32_t>(dvlcViewObject::kLineHeight);
    // Column 1 (the title) gets its width at each drawing.
    std::array<double, 4> indexColumnWidths{38, 0, 210, 32};
    std::array<std::int32_t, 4> indexColumnCode{kKindColumn, kTitleColumn, kDateColumn,
                                                kCheckColumn};
    double sheetLeft = 20;
    std::int32_t level = 0;
    // The index's own title, on the header (none on the top index).
    std::shared_ptr<dvlcTitleEditor> myTitleEditor;

    bool accepts(std::string_view kind) const;
    // The name menus and panels give the index: the top index is "All Indexes", not its number.
    std::string shownTitle() const;
    // Whether an entry of the kind can be listed here: the family takes it, and a
    // sub-index is not nested deeper than kMaxLevel.
    bool takes(std::string_view kind) const;
    std::vector<dvlcViewObjectPtr> entries() const;
    std::shared_ptr<dvlcGroupView> self();

    // The page of that identity in this index's tree, with the path of indexes that
    // leads to it appended to `path`; every index on the way remembers the entry taken.
    dvlcViewPtr selectActiveCocooned(Path& path, std::int32_t id);
    // Place of the page's entry in this index, -1 when it has none.
    std::int32_t indexOf(const dvlcView& page) const;
    // The page to show for this index: the one last opened from it, else its last page.
    dvlcViewObjectPtr getSubViewToActivate();
    // The entry `step` places after the one last opened, wrapping at both ends.
    dvlcViewObjectPtr neighbour(std::int32_t step) const;
    // Opens the entry's page in the document's window.
    void tryToActivateViewBlindly(uiEvent& e, const dvlcViewObjectPtr& entry);

    // A quick new-page button: "folder" adds an index, a kind code a page of that
    // kind; neither is opened.
    void actionQuick(uiEvent& e, const std::string& value);
    // A new page of the kind, numbered, as one undo step; opened when asked. None when
    // this index does not take the kind.
    dvlcViewObjectPtr actionViewAdd(uiEvent& e, std::string_view kind, bool open);
    // A new page copied from a model entry (of any index, of any document): the model's
    // content and context, numbered as a new page, as one undo step; opened when asked.
    // None when this index does not take the kind.
    dvlcViewObjectPtr actionViewClone(uiEvent& e, const dvlcViewObjectPtr& model, bool open);
    // Sorts by the column, or flips the direction of the column already sorted.
    void actionColumn(uiEvent& e, std::int32_t column);
    void recalcCatalog();
    // Moves the entries into the target index as one undo step. Refused (with a beep)
    // when the target does not take one of their kinds or lies inside a moved index.
    bool actionTransfert(uiEvent& e, const std::vector<dvlcViewObjectPtr>& moved,
                         const std::shared_ptr<dvlcGroupView>& target);
    // True when the index is this one or lies in this one's tree.
    bool holdsInTree(const dvlcGroupView& index) const;
    // Every index of this one's tree, this one first, each once.
    std::vector<std::shared_ptr<dvlcGroupView>> indexesInTree();

    // How many levels of sub-indexes this index holds below it.
    std::int32_t treeHeight();

    // Opens the title of the line's page for editing, for the click in e.
    bool renameEntry(uiEvent& e, const dvlcViewObjectPtr& entry);
    // The title of this line's page is being edited.
    bool editsTitleOf(const dvlcViewObject& entry) const;
    // After a page listed here was renamed: the catalogue stays sorted by title.
    void titleChanged();

    // Identity of the page a path of names leads to from this index (0: none).
    std::int32_t viewIDfromName(const std::vector<std::string>& path);
    // The entry of a page known by the name, anywhere in the tree.
    dvlcViewObjectPtr findThisView(const std::string& name);

    bool clipPaste(uiEvent& e, bClipboard& clipboard) override;
    // Copied entries carry the content of their pages (copied in turn for indexes).
    void contentCloneUpdate(uiEvent& e) override;
    // The index is copying its entries' pages.
    bool copying() const { return copying_; }
    vakObjectPtr newAnyObject(const std::string& classID) override;
    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    // Whether a line lies in the part of the page shown by the drawing under way: a
    // long index draws only what can be seen.
    bool lineVisible(const bRect& line) const;
    // The sheet's width and its columns for a layer that wide starting at layerLeft;
    // true when the entries moved.
    bool prepareForDraw(double layerWidth, double layerLeft = 0);
    double sheetWidth() const;
    // Left edge of a column on the sheet.
    double columnLeft(std::int32_t column) const;
    void drawVisible(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    // The sheet and its buttons count with the lines, so the page scrolls over all.
    void recalcBounds() override;

  protected:
    bool bindsLazily() const override { return false; }
    bool loadable(const ddID& id) override;
    void loadContent() override;
    void contentPostProcessing(uiEvent& e, const std::vector<vakObjectPtr>& objects) override;
    void contentObjectInsertPostProcessing(uiEvent& e, const vakObjectPtr& object) override;

  private:
    class BigNewButton;
    class ColumnHeader;

    bRect sheetBounds() const;
    void drawSheet(bGraphics& view);
    void makeBigNewButtons();
    // The row's width in the language shown, which the sheet takes at least.
    void measureBigNewButtons(bGraphics& view);
    void drawBigNewButtons(uiEvent& e, bGraphics* view, bGraphics* finder);
    void drawIconSorted(uiEvent& e, bGraphics* view, bGraphics* finder);
    void drawTitle(uiEvent& e, bGraphics* view, bGraphics* finder);
    void drawLineTitle(uiEvent& e, bGraphics* view, bGraphics* finder);
    void placeLineTitle(const dvlcViewObject& entry);
    // A walk goes on into this index: not seen before, and not below the deepest level.
    bool enter(Visited& visited, std::size_t depth) const {
        return depth <= static_cast<std::size_t>(kMaxLevel) && visited.insert(this).second;
    }
    dvlcViewPtr selectActiveCocooned(Path& path, std::int32_t id, Visited& visited);
    std::int32_t viewIDfromName(const std::vector<std::string>& path, std::size_t from,
                                Visited& visited);
    dvlcViewObjectPtr findThisView(const std::string& name, Visited& visited, std::size_t depth);
    void collectIndexes(std::vector<std::shared_ptr<dvlcGroupView>>& found, Visited& visited,
                        std::size_t depth);
    std::int32_t treeHeight(Visited& visited, std::size_t depth);
    // The index and its tree take their levels below an index at level - 1.
    void relevel(std::int32_t newLevel, Visited& visited);
    // Places the entries one per line, in catalogue order or reversed.
    void layoutEntries();
    void fillTenLast();
    bool transferAcceptable(const std::vector<dvlcViewObjectPtr>& moved,
                            const dvlcGroupView& target) const;
    // Numbers the new entry, inserts it as one undo step and opens it when asked.
    void addNumbered(uiEvent& e, const dvlcViewObjectPtr& entry, bool open);

    std::vector<std::shared_ptr<BigNewButton>> bigNewButtons;
    std::array<std::shared_ptr<ColumnHeader>, 4> funky;
    // The title of one line's page while it is edited, and that line.
    std::shared_ptr<dvlcTitleEditor> lineTitleEditor_;
    std::weak_ptr<dvlcViewObject> lineTitleEntry_;
    std::optional<bRect> visibleWorld_;
    bool placedOnce_ = false;
    double quickRowWidth_ = 0;
    bool copying_ = false;
};

using dvlcGroupViewPtr = std::shared_ptr<dvlcGroupView>;

}  // namespace qib

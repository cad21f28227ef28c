#pragma once
// The folder panel of project documents, a side panel of the window: the path of
// indexes down to the current one, the pages of the current index (from the last to
// the first while the index is sorted downwards) and the entries of the top index.
// Choosing a line shows that page or index. The lines are made again only when what
// they show changes, and the list scrolls so that the current page stays in sight.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/dvlcViewObject.h"
#include "toolkit/btnPanel.h"

namespace qib {

class dvlcDocument;

class dvlcFolderNavigPanel : public optionalPanel {
  public:
    static constexpr double kLineHeight = 20;
    static constexpr double kMarginX = 8;
    static constexpr double kIndent = 12;

    explicit dvlcFolderNavigPanel(std::weak_ptr<dvlcDocument> document);

    std::weak_ptr<dvlcDocument> myDoc;
    std::vector<std::shared_ptr<dvlcGroupView>> listOfDeep;
    std::vector<dvlcViewObjectPtr> listOfView;
    std::vector<dvlcViewObjectPtr> listOfTop;
    bool listingReversed = false;

    // One line: its text, its indentation and the page it shows.
    struct Line {
        std::string text;
        std::int32_t depth = 0;
        std::int32_t pageID = 0;
        bool current = false;
        bool separatorAbove = false;
    };
    // The lines for the document as it is now.
    std::vector<Line> lines();

    void drawVisible(uiEvent& e, bGraphics* view, bGraphics* finder) override;

  private:
    class LineSprite;
    void collect();
    void rebuild(const std::vector<Line>& shown);

    std::vector<Line> shown_;
    double builtWidth_ = -1;
};

}  // namespace qib

/*
 * Builds and drives the frame of a project document: the tool panel gets a new-index button,
 * folder and transfer menus and a folder panel button, the zone bar gets previous, next, new page
 * and up buttons, and section tabs go on the tool bar. Navigation buttons sit in an array indexed
 * by their Navigation value and carry that value as decimal text, which action parses back to
 * dispatch through navigate. Each menu holds only a weak reference to the document, so its
 * callbacks do nothing once the document is gone. Every drawing first calls followShownPage, which
 * recomputes button activity and tab lighting from the page being shown.
 */
#include "document/dvlcInterface.h"

#include "app/GeneralUtils.h"
#include "document/dvlcDocument.h"
#include "document/dvlcFolderNavigPanel.h"
#include "document/dvlcKinds.h"
#include "store/Value.h"

namespace qib {

using generalUtils::MU;

namespace {

// Each section tab's text button takes its minimum width and its margin from these two values.
constexpr std::int32_t kTabMinWidth = 120;
constexpr std::int32_t kTabMargin = 14;
// The folder panel's width, passed to constructorFinish together with kFolderPanelSide.
constexpr std::int32_t kFolderPanelWidth = 260;
// The folder panel sits on the left of the page.
constexpr std::int32_t kFolderPanelSide = 2;

// One zone-bar button: its navigation slot, its picture name and the catalogue key of its tip,
// which goes through MU before use.
struct NavButton {
    dvlcInterface::Navigation place;
    const char* picture;
    const char* tip;
};

constexpr NavButton kZoneButtons[] = {
    {dvlcInterface::kPrevious, "ico PAGEVIEW Prev", "ro PrevSheet"},
    {dvlcInterface::kNext, "ico PAGEVIEW Next", "ro NextSheet"},
};

}  // namespace

// ---- dvlcViewNavigator ----

dvlcViewNavigator::dvlcViewNavigator(const std::shared_ptr<dvlcDocument>& document,
                                     const std::shared_ptr<dvlcView>& page,
                                     const std::string& label)
    : btnText({}, "tab", label, label, kTabMinWidth, kTabMargin), myView(page), myDoc(document) {}

// Zero when the page is gone or has no private ID, otherwise that ID's number, which showView
// passes to viewActivate.
std::int32_t dvlcViewNavigator::identity() const {
    auto page = myView.lock();
    return page && page->pID() ? page->pID()->no : 0;
}

void dvlcViewNavigator::showView(uiEvent& e) {
    auto document = myDoc.lock();
    auto page = myView.lock();
    if (!document || !page) return;
    // The all-indexes tab does not open its own page but asks the document for a section; any
    // other tab activates its page by number.
    if (page == document->AllGroupView()) {
        // The content pages come back to the page last shown in the deepest index.
        document->showSection(e, 2);
        firstShow = false;
        return;
    }
    document->viewActivate(e, identity(), markers::kNone, nullptr, nullptr);
}

void dvlcViewNavigator::checkInactive(const dvlcView* shown) {
    auto page = myView.lock();
    auto document = myDoc.lock();
    bool lit = false;
    if (page && shown && document) {
        // Content pages (indexes among them) belong to the content tab.
        const bool isSection =
            shown == document->projectView().get() || shown == document->gameGroupView().get();
        // Example: while a card page is shown only the all-indexes tab is lit, since that page is
        // neither the project nor the game page; while the project page is shown only the project
        // tab is lit.
        lit = page.get() == shown || (page == document->AllGroupView() && !isSection);
    }
    state = lit ? 1 : 0;
}

void dvlcViewNavigator::action(uiEvent& e, uiSprite*, const Value&) {
    showView(e);
    mustRedraw(e, 0);
}

// ---- btnToolMenu ----

btnToolMenu::btnToolMenu(std::shared_ptr<menuAnchor> anchor, const std::string& iconName,
                         std::shared_ptr<rollOverDisplay> display, std::string tip)
    : btnTool({}, "tool", iconName, Toggling::acts, InactiveIcon::faded, std::nullopt,
              std::move(display), std::move(tip)),
      menu(std::move(anchor)) {}

// A disabled button, or one without a menu, lets the event go on; otherwise the rollover tip is
// closed before the popup opens at the pointer.
bool btnToolMenu::mouseDown(uiEvent& e) {
    if (inactif || !menu) return false;
    if (rollover) rollover->leaveSprite(e, true);
    return menu->popupShow(e, e.mousex, e.mousey);
}

// ---- dvlcInterface ----

std::shared_ptr<dvlcInterface> dvlcInterface::create(const std::shared_ptr<dvlcDocument>& document,
                                                     std::int32_t bottomHeight) {
    auto frame = std::make_shared<dvlcInterface>();
    frame->myDoc = document;
    // init runs only after the shared_ptr exists, because the button builders it reaches call
    // shared_from_this.
    frame->init(bottomHeight);
    return frame;
}

// Registers the button in the navigation array at its place's slot and stores the place as decimal
// text: kUp gives "5", which action turns back into a number for navigate.
uiButtonPtr dvlcInterface::navButton(btnGroup& group, Navigation place, const std::string& picture,
                                     const std::string& tip,
                                     std::shared_ptr<rollOverDisplay> display) {
    auto self = std::dynamic_pointer_cast<ActionnABLE>(shared_from_this());
    auto button =
        group.createButton(self, "tool", picture, Toggling::acts, std::move(display), tip);
    button->doThisPlease = std::to_string(place);
    navigation[static_cast<std::size_t>(place)] = button;
    return button;
}

void dvlcInterface::initToolpanel(btnGroup& left, btnGroup& right) {
    vakInterface::initToolpanel(left, right);
    navButton(left, kNewIndex, "ico PAGEVIEW newFolder", MU("ro NEW!folder"), topTips);
    // The menu callbacks capture a weak reference so they never keep the document alive; a choice
    // made after it is gone is ignored.
    auto weak = myDoc;
    auto folders = menuBuiltOnOpen::create(
        [weak](menuAnchor& menu) {
            if (auto document = weak.lock()) document->initMenuFolder(menu);
        },
        [weak](uiEvent& e, const Value& key) {
            if (auto document = weak.lock())
                document->viewActivate(e, key.toInt(), markers::kNone, nullptr, nullptr);
        });
    folderButton =
        std::make_shared<btnToolMenu>(folders, "ico FOLDERMENU", topTips, MU("ro folders"));
    left.addButton(folderButton, true);
    folderPanelButton = std::make_shared<btnToolOfPanel>(
        std::dynamic_pointer_cast<ActionnABLE>(shared_from_this()), "tool", "ico FOLDERPANEL",
        Toggling::acts, btnTool::InactiveIcon::faded, std::nullopt, topTips, MU("ro folderPanel"));
    // The folder navigation panel is attached before constructorFinish sets the width, side and
    // name.
    folderPanelButton->stylesPanel = std::make_shared<dvlcFolderNavigPanel>(myDoc);
    folderPanelButton->constructorFinish(kFolderPanelWidth, kFolderPanelSide, {}, "folder");
    left.addButton(folderPanelButton, true);
    // The transfer menu is filled from the deepest current index each time it opens, and the
    // chosen key's number goes to transferSelection.
    auto transfer = menuBuiltOnOpen::create(
        [weak](menuAnchor& menu) {
            if (auto document = weak.lock())
                document->initMenuTransfert(menu, document->getCurrentlyDeep().get());
        },
        [weak](uiEvent& e, const Value& key) {
            if (auto document = weak.lock()) document->transferSelection(e, key.toInt());
        });
    transferButton =
        std::make_shared<btnToolMenu>(transfer, "ico menuTRANSFER", topTips, MU("ro menuTRANSFER"));
    left.addButton(transferButton, true);
}

void dvlcInterface::initZonePanel(btnGroup& zones, btnGroup& tools) {
    vakInterface::initZonePanel(zones, tools);
    for (const auto& [place, picture, tip] : kZoneButtons)
        navButton(zones, place, picture, MU(tip), bottomTips);
    auto weak = myDoc;
    // Choosing a kind adds a page with that kind code to the deepest current index; with no
    // document or no index the choice does nothing.
    auto kinds = menuBuiltOnOpen::create(
        [weak](menuAnchor& menu) {
            if (auto document = weak.lock()) document->initMenuKinds(menu);
        },
        [weak](uiEvent& e, const Value& key) {
            auto document = weak.lock();
            auto index = document ? document->getCurrentlyDeep() : nullptr;
            if (index) index->actionViewAdd(e, key.toString(), true);
        });
    auto newPage =
        std::make_shared<btnToolMenu>(kinds, "ico PAGEVIEW new", bottomTips, MU("ro NEW!sheet"));
    zones.addButton(newPage, true);
    // The new-page button is put in its navigation slot by hand so updateNavigator can disable it;
    // it gets no doThisPlease value, and navigate has no case for it.
    navigation[kNewPage] = newPage;
    zones.addSpace(newPage->width);
    navButton(zones, kUp, "ico PAGEVIEW up", MU("ro up!folder"), bottomTips);
}

void dvlcInterface::initInstallAllParts(uiList&) {
    auto document = myDoc.lock();
    if (!document) return;
    grpViewNav = std::make_shared<btnGroup>(0, 0, 2, 3);
    const std::pair<dvlcViewPtr, const char*> sections[] = {
        {document->projectView(), "z 01"},
        {document->AllGroupView(), "z ANY"},
        {document->gameGroupView(), "z 07"},
    };
    // Tabs are made in the order project, all indexes, game; a section page the document lacks
    // gets no tab.
    for (const auto& [page, label] : sections) {
        if (!page) continue;
        auto tab = std::make_shared<dvlcViewNavigator>(document, page, MU(label));
        tabs.push_back(tab);
        grpViewNav->addButton(tab, true);
    }
    toolbarPanel->add(grpViewNav);
}

void dvlcInterface::updateNavigator(bool allOff) {
    auto document = myDoc.lock();
    const auto index = document ? document->getCurrentlyDeep() : nullptr;
    // With no current index both flags hold, so every navigation button but the new-index one goes
    // inactive.
    const bool atTop = !index || index->isTopFolder;
    const bool noCurrent = !index || !index->currentlyViewed.lock();
    const std::pair<Navigation, bool> rules[] = {
        {kPrevious, noCurrent}, {kNext, noCurrent}, {kNewPage, atTop},
        {kUp, atTop},           {kNewIndex, false},
    };
    // Slots without a button are skipped. Example: at the top folder with a page open, previous
    // and next stay active while new page and up go inactive.
    for (const auto& [place, off] : rules)
        if (const auto& button = navigation[static_cast<std::size_t>(place)])
            button->inactif = allOff || off;
    // Moving needs a selection of entries in the index shown.
    const auto shown = document ? document->shownIndex() : nullptr;
    // The transfer button ignores allOff: it depends only on a selection existing in the shown
    // index.
    if (transferButton) transferButton->inactif = !shown || shown->selection.count() == 0;
}

void dvlcInterface::followShownPage(const dvlcView* shown) {
    auto document = myDoc.lock();
    // No page, no document, or the project or game page counts as a section, which switches all
    // navigation off.
    const bool section = !shown || !document || shown == document->projectView().get() ||
                         shown == document->gameGroupView().get();
    updateNavigator(section);
    for (const auto& tab : tabs) tab->checkInactive(shown);
}

void dvlcInterface::navigate(uiEvent& e, std::int32_t place) {
    auto document = myDoc.lock();
    if (!document) return;
    const auto index = document->getCurrentlyDeep();
    switch (place) {
        case kPrevious:
        case kNext:
            // Previous steps by -1 and next by +1 through the document's neighbours.
            document->showNeighbour(e, place == kPrevious ? -1 : 1);
            break;
        case kNewIndex:
            if (index) index->actionViewAdd(e, globDVLC::kIndex, true);
            break;
        case kUp:
            document->selectOneLessDeep(e);
            break;
        default:
            break;
    }
}

void dvlcInterface::action(uiEvent& e, uiSprite* source, const Value& value) {
    // Only clicks from a navigation button that carry a string value are handled here; everything
    // else goes to the base frame.
    const bool ours = std::any_of(navigation.begin(), navigation.end(),
                                  [source](const uiButtonPtr& b) { return b.get() == source; });
    if (!ours || !value.isString()) return vakInterface::action(e, source, value);
    navigate(e, std::stoi(value.toString()));
    mustRedraw(e, 0);
}

void dvlcInterface::drawVisible(uiEvent& e, bGraphics* view, bGraphics* finder) {
    // Button and tab states are recomputed for the page shown on this event before each drawing,
    // so they cannot lag a page change.
    followShownPage(dynamic_cast<const dvlcView*>(vakView::shownOn(e).get()));
    vakInterface::drawVisible(e, view, finder);
}

}  // namespace qib

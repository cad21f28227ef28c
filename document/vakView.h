#pragma once
// A page of a document as it is shown and edited: a layer of the canvas holding the
// page's objects, its selection, its zoom and scroll, and the page operations —
// selection, dragging with snap guides and drop targets, keys, the object clipboard,
// insertion and removal with undo, zoom, scrolling, and export as a picture.
//
// A page is bound to its identity in the document's depot: "GCONTEXT" (zoom and
// scroll), "PRINTSETTINGS_OSX", "CONTENT" and "SELECTION" (identities of its objects).
// Page kinds derive from it and override the hooks (loadContent, newAnyObject, the
// post-processing of insertions and removals, clipPasteSpecial, the drawing hooks).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/undoVAK.h"
#include "document/vakList.h"
#include "graphics/gridSystem.h"
#include "graphics/values/pGeometry.h"
#include "platform/Picture.h"
#include "store/values/pPlainString.h"
#include "toolkit/rollOverDisplay.h"
#include "toolkit/uiLayer.h"

namespace qib {

class bClipboard;
class mcmtDocument;

// One drag of the selection, from the press to the release: the page holds it only
// while the drag lasts.
struct vakDrag {
    vakList objects;
    // Where each dragged object was when the drag began, in the order of objects.
    std::vector<bPoint> origins;
    // Objects that accept the dragged ones; told while the pointer flies over them.
    vakList dropRecipients;
    // The undo record of the whole drag, filled as objects join it.
    std::shared_ptr<undoDrag> cancel;
    // The grabbed object's index in objects (−1 when it is not dragged) and its snap
    // points, which snap to the guides of the other objects.
    std::int32_t pickIndex = -1;
    gridSystem pickGrid;
    // Axis locked by Shift: 0 horizontal, 1 vertical, −1 not chosen yet.
    std::int32_t shiftAxis = -1;
};

class vakView : public uiLayer,
                public clipABLE,
                public framedABLE,
                public scrollABLE,
                public undoABLE,
                public ddSerialNoticable {
  public:
    static constexpr std::array<double, 5> zoomScale{0.75, 0.875, 1.0, 7.0 / 6.0, 4.0 / 3.0};
    static constexpr std::int32_t margeDragOut = 24;
    static constexpr double kSnapDistance = 10;

    // A page bound to its identity; none without one.
    template <class V = vakView, class... Args>
    static std::shared_ptr<V> create(const std::shared_ptr<mcmtDocument>& document, const IDPtr& id,
                                     Args&&... args) {
        if (!id) return nullptr;
        auto view = std::make_shared<V>(std::forward<Args>(args)...);
        view->bind(document, id);
        return view;
    }
    // Binds a page made elsewhere (by a kind's maker) to its identity; once.
    void bind(const std::shared_ptr<mcmtDocument>& document, const IDPtr& id);

    // Pages that bind lazily keep their objects in the file until they are first shown
    // or a whole-document operation asks: binding reads the page's own records and
    // builds its objects, once, without marking the document modified.
    void bindContent();
    bool contentBound() const { return contentBound_; }

    vakView() = default;

    // The page shown on the event's canvas, if its world layer is a page.
    static std::shared_ptr<vakView> shownOn(const uiEvent& e);

    std::shared_ptr<vakList> content;
    vakList selection;
    // The drag under way, if any.
    std::unique_ptr<vakDrag> drag;
    bool autoCentered = false;
    bool isMultilayered = false;
    bool dontSelectWithRectTool = false;
    Color backgroundColor{255, 255, 255};
    bRect bounds;
    std::int32_t interfaceTopHeight = 0, interfaceBotHeight = 0;
    std::int32_t interfaceLeftWidth = 0, interfaceRightWidth = 0;
    std::int32_t curZoom = 2;
    bool didCenteringOnce = false;
    uiSpritePtr lastTool;
    // The editor that had the focus when the page was left, given it back on return.
    std::weak_ptr<focusABLE> patchLostFocusEditor;
    bool wasSpecialTool = false;

    // Identity, kind and titles.
    std::shared_ptr<ddID> pID() override { return privID; }
    std::string nameOfView() const { return PRIVnameOfView; }
    void nameOfView(std::string name) { PRIVnameOfView = std::move(name); }
    std::optional<std::int32_t> currentPage() override { return currentPage_; }
    void currentPage(std::int32_t page) { currentPage_ = page; }
    std::shared_ptr<mcmtDocument> document() const { return myDocument.lock(); }
    std::string printSettingsText() const { return printerSettingsSaved->text; }
    std::int32_t interfaceTop() const override { return interfaceTopHeight; }
    std::int32_t interfaceBottom() const override { return interfaceBotHeight; }

    // Shown and left.
    virtual void viewEntering(uiEvent& e);
    virtual void viewLeaving(uiEvent& e);

    // The tool of an event: the one the user chose on this page, or a temporary one
    // while modifier keys are held (space: pan; space and Command: zoom; Command: the
    // select and edit tools swap). It becomes the application's current tool.
    uiSpritePtr tool(uiEvent& e) override;
    virtual uiSpritePtr toolWhileModifiers(uiEvent& e);
    // The tool becomes this page's chosen tool and the current one at once.
    void toolForce(uiEvent& e, const uiSpritePtr& tool);
    void toolJustChangedByUser(uiEvent& e, const uiSpritePtr& tool);
    // A double click with the select or edit tool.
    virtual void toolDoubleClicEdit(uiEvent& e);
    void selectAndOpenEditor(uiEvent& e, const vakObjectPtr& object);
    // The object's text editor takes the focus; false when it has none or refuses.
    bool openEditor(uiEvent& e, const vakObjectPtr& object);
    void gotFocusLostEditor(uiEvent& e);

    // Selection.
    virtual vakObjectPtr respConcerned(const vakObjectPtr& object);
    virtual bool isThisObjectSelectable(const vakObject& object) const;
    void selectAdd(uiEvent& e, const vakObjectPtr& object);
    void selectAddAlone(uiEvent& e, const vakObjectPtr& object);
    void selectRemove(uiEvent& e, const vakObjectPtr& object);
    void selectReplace(uiEvent& e, const std::vector<vakObjectPtr>& objects);
    void selectionToFront(uiEvent& e);
    void selectAll(uiEvent& e) override;
    void selectClear(uiEvent& e) override;
    bool isSomethingSelected() override { return selection.count() > 0; }
    bool isSomethingThere() override { return content && content->count() > 0; }

    // Insertion and removal; the action forms make one undo step.
    void contentObjectInsert(uiEvent& e, const vakObjectPtr& object, std::int32_t index);
    void contentObjectInsertThere(uiEvent& e, const vakObjectPtr& object, double x, double y,
                                  std::int32_t index);
    void contentObjectRemove(uiEvent& e, const vakObjectPtr& object);
    void actionInsert(uiEvent& e, const vakObjectPtr& object, const std::string& undoText = {});
    void actionInsertMany(uiEvent& e, const std::vector<vakObjectPtr>& objects,
                          const std::string& undoText);
    void actionRemove(uiEvent& e, const vakObjectPtr& object, const std::string& undoText = {});
    void actionRemoveMany(uiEvent& e, const std::vector<vakObjectPtr>& objects,
                          const std::string& undoText);
    // An identity of this document for the object (a new one for a free object or one
    // that belongs to another document).
    void newIDforObject(const vakObjectPtr& object);
    // The world point under the centre of the visible page.
    bPoint getDefaultLocationForObject() const;
    // A new note at the point, as one undo step.
    std::shared_ptr<vakObject> noteCreate(uiEvent& e, double x, double y);
    virtual vakObjectPtr newAnyObject(const std::string& classID);

    // Dragging the selection (the select tool drives these).
    void toolSelectDragBegin(uiEvent& e, const vakObjectPtr& grabbed);
    void toolSelectDragAddObject(const vakObjectPtr& object);
    void toolSelectPrepareGridlock(uiEvent& e, const vakObjectPtr& grabbed,
                                   std::optional<bPoint> point);
    // dx, dy in world units from where the drag began.
    virtual void toolSelectDragDuring(uiEvent& e, double dx, double dy, const vakObjectPtr& under);
    virtual void toolSelectDragEnd(uiEvent& e);
    virtual void toolSelectDrop(uiEvent& e);
    // Scrolls towards the pointer near the edges; answers whether it scrolled.
    bool scrollForDragging(uiEvent& e);
    // Scrolls by the least amount that brings the world rectangle into the page area
    // (its top-left corner when it is larger than the area).
    void scrollToShow(uiEvent& e, const bRect& world);
    static gridSystem& theSnapSystem();

    // Keys.
    bool keyDown(uiEvent& e, const KeyEvent& key) override;
    virtual bool keyDown1013return(uiEvent& e);
    virtual bool keyDown27esc(uiEvent& e);
    virtual bool keyDown08127delete(uiEvent& e);
    virtual bool keyDown1_4_11_12scroll(uiEvent& e, int code);
    // A digit without an editor goes to the current tool.
    virtual bool keyDown48to57numbers(uiEvent& e, const KeyEvent& key);
    virtual bool keyDownUnmanaged(uiEvent& e, const KeyEvent& key);

    // The object clipboard.
    bool clipOK() const;
    bool clipCopy(uiEvent& e, bClipboard& clipboard) override;
    bool clipCut(uiEvent& e, bClipboard& clipboard) override;
    bool clipPaste(uiEvent& e, bClipboard& clipboard) override;
    bool clipDuplicate(uiEvent& e) override;
    void clipClear(uiEvent& e) override;
    // Content of another kind than this page's own objects; false refuses it.
    virtual bool clipPasteSpecial(uiEvent& e, bClipboard& clipboard);

    // Copying objects together. Copy, duplicate and paste make their copies through
    // the clone map (source → copy), so that objects that refer to each other (a
    // connector and its two boxes) are copied together and the copies refer to the
    // copies.
    using CloneMap = std::unordered_map<const vakObject*, vakObjectPtr>;
    void contentClonePrepare() { contentCloning.clear(); }
    void contentCloneRegister(const vakObject& source, const vakObjectPtr& copy);
    // The copy made of the source in the copying under way; none when it was not copied.
    vakObjectPtr contentCloneReplace(const vakObject* source) const;
    const CloneMap& contentClones() const { return contentCloning; }
    // Once every copy is made: page kinds re-attach copies to copies (nothing in the base).
    virtual void contentCloneUpdate(uiEvent& e);
    // Free copies of the objects, in their order (none where an object cannot be copied).
    std::vector<vakObjectPtr> cloneExtractContent(uiEvent& e,
                                                  const std::vector<vakObjectPtr>& sources);
    // Copies become objects of this page. With an undo text they are one undo step and the
    // selection; without one they fill a page being made, whose making is the step.
    void cloneAbsorbContent(uiEvent& e, const std::vector<vakObjectPtr>& copies,
                            const std::optional<std::string>& undoText);
    // Objects of this page or of any page of any document become new objects of this
    // page: copied together, each put where `place` says, as one undo step named by the
    // key and the count ("undoObPas" …). Answers the copies.
    using Placement = std::function<bPoint(std::size_t index, const vakObject& source)>;
    std::vector<vakObjectPtr> importStuff(uiEvent& e, const std::vector<vakObjectPtr>& sources,
                                          const Placement& place, const std::string& undoKey);
    // A new object made by a tool: an identity of this document and one undo step.
    virtual void placeNewObject(uiEvent& e, const vakObjectPtr& object);

    // Undo: replays a page record and answers its opposite.
    undoRecord undo(uiEvent& e, const undoRecord& record) override;
    // Page parameters for undoProp (nothing in the base).
    virtual std::shared_ptr<someParams> propViewExtract();
    virtual void propViewApply(uiEvent& e, const someParams& params);

    // Zoom and scrolling.
    void zoomDirectSet(uiEvent& e, std::int32_t level);
    std::int32_t zoomDirectGet() const;
    bool mouseWheel(uiEvent& e, double dx, double dy) override;
    void scrollDeltaLine(uiEvent& e, double lines, int axis);
    void scrollDeltaPage(uiEvent& e, double pages, int axis);
    // The window's scroll bars: in page pixels, the content (with half a page area of
    // room on every side, and never less than the page's home area) and the page area.
    void getScrollData(scrollMetrics& metrics, int axis) override;
    void scrollDirectThumb(uiEvent& e, double position, int axis) override;
    // A line is 16 pixels, a page a quarter of the page area, both moved through the
    // bar's thumb (at least one pixel of it).
    void scrollDeltaLine(uiEvent& e, scrollMetrics& metrics, double lines, int axis) override;
    void scrollDeltaPage(uiEvent& e, scrollMetrics& metrics, double pages, int axis) override;
    void adjustCentered(uiEvent& e, bool first, bool animated);
    void adjustResized(uiEvent& e) override;
    void animScroll(uiEvent& e, double x, double y);
    void animStop() { panAnimated = false; }
    bool animating() const { return panAnimated; }
    void nextFrame(uiEvent& e) override;
    // Scrolls so that the world point comes to the centre of the page area.
    void scrollCentered(uiEvent& e, const bPoint& point, bool animated);

    // The page's objects as a picture at zoom 1, with a margin of 40 units; none for an
    // empty page or one too large to picture (objects far apart).
    std::optional<Picture> exportAsPNG(uiEvent& e);

    // Drawing: only inside the page area, the world area the window frame leaves.
    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    void drawBackground(uiEvent& e, bGraphics* view, bGraphics* finder, bool flag) override;
    void drawOverlay(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    void recalcBounds() override;
    std::optional<bRect> getBounds() override;

    void prepareSerialize(ddSerializable& value) override;
    // Scrolling, zooming and selecting change what the page stores without touching it.
    bool mirrorsChanged() override;

    // The document's current page shows this record's snapshot.
    void doViewActivate(uiEvent& e, const undoVAK& record, bool withSelection = true);

  protected:
    // Builds the objects of "CONTENT"; page kinds add their own.
    virtual void loadContent();
    virtual void loadSelection();
    // True: the page's objects are built at the first bindContent, not when it is made.
    virtual bool bindsLazily() const { return false; }
    // Whether a stored object of this identity joins the content (an index skips pages
    // already shown elsewhere); a refused one stays in the file where it was.
    virtual bool loadable(const ddID& id) {
        (void)id;
        return true;
    }
    virtual void contentObjectInsertPostProcessing(uiEvent& e, const vakObjectPtr& object);
    virtual void contentObjectRemovePreProcessing(uiEvent& e, const vakObjectPtr& object);
    virtual void contentPostProcessing(uiEvent& e, const std::vector<vakObjectPtr>& objects);
    // After copies became objects of this page (nothing in the base).
    virtual void contentPostAbsorbing(uiEvent& e, const std::vector<vakObjectPtr>& copies);
    // Puts the object back at its content index (undo of a drag).
    void contentObjectReorder(const vakObjectPtr& object, std::int32_t index);

  public:
    // The area inside the window's interface, in canvas pixels.
    bRect pageArea() const;

  protected:
    void pushUndo(uiEvent& e, const std::shared_ptr<undoVAK>& record);
    void touch() { stuff.touch(); }

    IDPtr privID;
    ddStuff stuff;
    std::weak_ptr<mcmtDocument> myDocument;

  private:
    void bindContext();
    void bindStoredLists();
    std::vector<vakObjectPtr> clipSelection() const;
    std::shared_ptr<undoInsert> insertRecord(uiEvent& e, const std::vector<vakObjectPtr>& objects,
                                             bool inserted, const std::string& text);
    void insertObjects(uiEvent& e, const std::vector<vakObjectPtr>& objects,
                       const std::vector<std::int32_t>& positions);
    std::vector<std::int32_t> removeObjects(uiEvent& e, const std::vector<vakObjectPtr>& objects);
    void pasteClones(uiEvent& e, const bClipboard& clipboard);
    CloneMap contentCloning;
    undoRecord undoDRG(uiEvent& e, const undoDrag& record);
    undoRecord undoINS(uiEvent& e, const undoInsert& record);
    undoRecord undoSTY(uiEvent& e, const undoStyle& record);
    undoRecord undoPRP(uiEvent& e, const undoProp& record);
    undoRecord undoRSZ(uiEvent& e, const undoResize& record);
    void lockShiftAxis(double& dx, double& dy, double zoom);
    void snapDelta(uiEvent& e, double& dx, double& dy);
    void tellDropRecipients(uiEvent& e, const vakObjectPtr& under);
    void stepAnimation(uiEvent& e);

    std::shared_ptr<pGContext> storedCtx;
    std::shared_ptr<pPlainString> printerSettingsSaved = std::make_shared<pPlainString>();
    std::shared_ptr<ddArray> contentID;
    std::shared_ptr<ddArray> selectionID;
    std::string PRIVnameOfView;
    std::optional<std::int32_t> currentPage_;
    // Objects of "CONTENT" this page does not make (unknown class, or refused), kept
    // for the file at their place: (index in the stored list, identity number).
    std::vector<std::pair<std::int32_t, std::int32_t>> unknownContent_;
    // The revisions of the content and of the selection that their records hold. An
    // object's identity only changes as it joins the list, so a list of the same
    // revision stores the same numbers.
    std::optional<std::uint64_t> contentStoredAt_, selectionStoredAt_;
    // The context as the page's records last held it.
    bGContext ctxStoredAs_;
    bool contentBound_ = false;
    bool panAnimated = false;
    // Animated scroll: per-axis steps and the step reached.
    struct Animation {
        std::array<std::int32_t, 7> avanceX{}, avanceY{};
        bPoint destination;
        std::size_t avanceI = 0;
        bool animX = false, animY = false;
    } animCTX;
    bPoint lastAvailableSize;
};

using vakViewPtr = std::shared_ptr<vakView>;

}  // namespace qib

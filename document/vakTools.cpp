/*
 * Implements the page's mouse tools and the shared tool buttons. Each tool finds the page under
 * the event with vakView::shownOn, keeps it weakly in curView from mouseDown through mouseDrag to
 * mouseUp, and works through the page's selection, scroll and zoom calls. initTheTools builds the
 * tools once and registers them with their accelerators. newBtnForTool and the globDVLC functions
 * turn registered tools and text tokens into toolbar buttons, whose clicks go through one shared
 * delegateToolChanger to chooseTool.
 */
#include "document/vakTools.h"

#include <algorithm>
#include <cmath>

#include "app/GeneralUtils.h"
#include "base/Caseless.h"
#include "document/vakView.h"
#include "platform/Dialogs.h"
#include "toolkit/btnToolKinds.h"
#include "toolkit/theCursorUTILS.h"
#include "toolkit/theTools.h"
#include "toolkit/uiCanvas.h"
#include "toolkit/uiTextEditor.h"

namespace qib {

namespace {

using namespace theCursorUTILS;

void showCursor(const uiEvent& e, Cursor cursor) {
    // Events without a canvas leave the cursor as it is.
    if (auto canvas = e.canvas()) canvas->cursor(cursor);
}

std::shared_ptr<vakObject> concernedObject(vakView& view, const uiEvent& e) {
    auto object = std::dynamic_pointer_cast<vakObject>(e.sp);
    // A text part is clicked for the object it belongs to.
    if (auto editor = std::dynamic_pointer_cast<uiTextEditor>(e.sp); editor && !object)
        object = std::dynamic_pointer_cast<vakObject>(editor->resp.lock());
    // The page decides which object the click concerns; with no object the result is null.
    return object ? view.respConcerned(object) : nullptr;
}

// The focused editor when the click is on it: it takes the click whatever the tool.
std::shared_ptr<uiTextEditor> openEditorUnder(const uiEvent& e) {
    auto canvas = e.canvas();
    if (!canvas || !canvas->theEditor) return nullptr;
    auto editor = std::dynamic_pointer_cast<uiTextEditor>(canvas->theEditor);
    // Only the canvas's focused editor, and only when the event's sprite is that very editor.
    return editor && editor == e.sp ? editor : nullptr;
}

}  // namespace

// ---- select -------------------------------------------------------------------------

void toolSelect::mouseEnter(uiEvent& e) {
    auto object = std::dynamic_pointer_cast<vakObject>(e.sp);
    // Selected objects show cursMain, other objects and the empty page cursFleche; any other
    // sprite keeps its cursor.
    if (object && object->selected())
        showCursor(e, cursMain);
    else if (object || !e.sp)
        showCursor(e, cursFleche);
}

bool toolSelect::mouseDown(uiEvent& e) {
    auto view = vakView::shownOn(e);
    if (!view) return false;
    // The page is held weakly for the rest of the gesture; drag and release do nothing once it is
    // gone.
    curView = view;
    pickObj.reset();
    onNothing = !e.sp;
    addSelect = e.shiftDown;
    // xy starts in screen coordinates; dragRectangle and dragObjects convert it to world
    // coordinates on the first drag step.
    xy = xy2 = bPoint(e.mousex, e.mousey);
    dragOnce = false;
    // An open editor under the pointer takes the press first and becomes the event's target, so
    // the selection is left alone.
    if (auto editor = openEditorUnder(e); editor && editor->mouseDown(e)) {
        e.target = editor;
        return true;
    }
    const bool taken = onNothing ? pressOnNothing(e) : pressOnObject(e, concernedObject(*view, e));
    if (taken) mustRedraw(e, 0);
    return taken;
}

bool toolSelect::pressOnNothing(uiEvent& e) {
    auto view = curView.lock();
    // A page that forbids rubber-band selection lets the press fall through.
    if (view->dontSelectWithRectTool) return false;
    if (view->mouseDown(e)) return true;  // a page kind may use background clicks itself
    // Shift keeps the selection, so the rectangle adds to it.
    if (!addSelect) view->selectClear(e);
    ui::closeFocusedEditor(e);
    // The page holds the tool as its floating sprite during the rectangle drag, until mouseUp
    // clears it.
    view->spriteFlotting = shared_from_this();
    return true;
}

bool toolSelect::pressOnObject(uiEvent& e, const std::shared_ptr<vakObject>& object) {
    auto view = curView.lock();
    if (!object) return false;
    // A locked object is never selected, but it still becomes the picked object, so a drag on it
    // reaches dragObjects.
    if (object->dont(vakObject::Restriction::select)) {
        if (!addSelect) view->selectClear(e);
        pickObj = object;
        ui::closeFocusedEditor(e);
        return true;
    }
    if (addSelect && object->selected()) {
        // Shift-clicking a selected object drops it from the selection and ends the gesture, so no
        // drag follows.
        view->selectRemove(e, object);
        return false;
    }
    if (!object->selected()) {
        // An unselected object clicked without shift becomes the only selection; clicking one
        // already selected keeps the whole selection for dragging.
        if (!addSelect) view->selectClear(e);
        view->selectAdd(e, object);
        ui::closeFocusedEditor(e);
    }
    pickObj = object;
    view->selectionToFront(e);
    return true;
}

void toolSelect::mouseDrag(uiEvent& clickEvent, uiEvent& currentEvent) {
    auto view = curView.lock();
    if (!view || currentEvent.still) return;
    // While the click may still become a double click, no drag starts; once a drag has begun it
    // goes on.
    if (clickEvent.toleranceForDblClick && !dragOnce) return;
    view->scrollForDragging(currentEvent);
    if (onNothing)
        dragRectangle(currentEvent, currentEvent);
    else if (pickObj)
        dragObjects(currentEvent, currentEvent);
}

void toolSelect::dragRectangle(uiEvent& e, const uiEvent& current) {
    auto view = curView.lock();
    showCursor(e, cursGrid);
    xy2 = bPoint(current.mousex, current.mousey);
    if (!dragOnce) {
        // The first corner stays on the page point it was pressed on, even when the
        // page scrolls under the pointer.
        const auto start = ui::mouse2world(xy, view->ctx.get());
        startx = start.x;
        starty = start.y;
        dragOnce = true;
    }
    const auto end = ui::mouse2world(xy2, view->ctx.get());
    // Dragging from world (10, 40) to (4, 20) gives width -6 and height -20 before normalize.
    selRect = bRect(startx, starty, end.x - startx, end.y - starty);
    selRect.normalize();
    // The selection is rebuilt on every drag step, so without shift objects leave it again when
    // the rectangle shrinks off them.
    if (!addSelect) view->selectClear(e);
    for (const auto& object : view->content->objects())
        if (object->isTouchedBy(selRect)) view->selectAdd(e, object);
    mustRedraw(e, 0);
}

void toolSelect::dragObjects(uiEvent& e, const uiEvent& current) {
    auto view = curView.lock();
    if (pickObj->dont(vakObject::Restriction::drag) && !pickObj->selected()) return;
    showCursor(e, cursTraine);
    xy2 = ui::mouse2world(bPoint(current.mousex, current.mousey), view->ctx.get());
    if (!dragOnce) {
        // xy becomes world coordinates once, at the first step; later offsets are measured from
        // it, so the objects follow the pointer even while the page scrolls.
        xy = ui::mouse2world(xy, view->ctx.get());
        view->toolSelectDragBegin(e, pickObj);
        dragOnce = true;
    }
    // The offset is the total since the press, not since the last step.
    view->toolSelectDragDuring(e, xy2.x - xy.x, xy2.y - xy.y, pickObj);
    mustRedraw(e, 0);
}

void toolSelect::mouseUp(uiEvent&, uiEvent& currentEvent) {
    auto view = curView.lock();
    if (!view) return;
    // Only the tool's own floating mark is cleared; another sprite the page floats stays.
    if (view->spriteFlotting.get() == this) view->spriteFlotting.reset();
    // The page ends a drag only when one was begun on a picked object.
    if (!onNothing && dragOnce && pickObj) view->toolSelectDragEnd(currentEvent);
    pickObj.reset();
    dragOnce = false;
    onNothing = false;
    view->mustRedraw(currentEvent, 0);
}

void toolSelect::mouseUpDouble(uiEvent&, uiEvent& currentEvent) {
    if (auto view = curView.lock()) view->toolDoubleClicEdit(currentEvent);
}

std::optional<bRect> toolSelect::selectionRect() const {
    // A rectangle exists only while dragging on empty page space.
    if (!onNothing || !dragOnce) return std::nullopt;
    return selRect;
}

void toolSelect::draw(uiEvent&, bGraphics* view, bGraphics*) {
    auto page = curView.lock();
    if (!view || !page || !onNothing || !dragOnce) return;
    // Through the page's context: what is drawn is what gets selected.
    view->setForeColor(Color::fromRGB(0xEE2200));
    // The pen width is divided by the zoom so the line stays one pixel wide: at zoom 2 it is 0.5
    // world units.
    view->setPen(1 / view->z());
    view->drawRect(selRect);
}

// ---- text editing -------------------------------------------------------------------

void toolTextedit::mouseEnter(uiEvent& e) {
    // The text cursor shows over the empty page and over objects; over other sprites the cursor
    // stays.
    if (!e.sp || std::dynamic_pointer_cast<vakObject>(e.sp)) showCursor(e, cursTexte);
}

bool toolTextedit::mouseDown(uiEvent& e) {
    auto view = vakView::shownOn(e);
    if (!view) return false;
    if (auto object = concernedObject(*view, e)) {
        // Objects without an editor refuse the press, so it goes no further with this tool.
        if (!object->hasEditor()) return false;
        // The object becomes the only selection and comes to the front before it sees the press.
        view->selectAddAlone(e, object);
        view->selectionToFront(e);
        // The object may hand the click on to its text part.
        if (object->mouseDown(e) && e.target.get() == this) e.target = object;
        return true;
    }
    // A press on no object clears the selection and closes any open editor.
    view->selectClear(e);
    ui::closeFocusedEditor(e);
    return true;
}

void toolTextedit::mouseUpDouble(uiEvent&, uiEvent& currentEvent) {
    if (auto view = vakView::shownOn(currentEvent)) view->toolDoubleClicEdit(currentEvent);
}

// ---- panning ------------------------------------------------------------------------

void toolPan::mouseEnter(uiEvent& e) {
    showCursor(e, cursPrends);
}

bool toolPan::mouseDown(uiEvent& e) {
    auto view = vakView::shownOn(e);
    if (!view || !view->ctx) return false;
    curView = view;
    // The scroll at the press; each drag step measures from it, so rounding never adds up.
    ox = view->ctx->sx;
    oy = view->ctx->sy;
    justStarting = true;
    showCursor(e, cursPris);
    return true;
}

void toolPan::mouseDrag(uiEvent& clickEvent, uiEvent& currentEvent) {
    auto view = curView.lock();
    if (!view || currentEvent.still) return;
    // Pressed at x 100 with scroll 30 and now at 140, the scroll becomes 70.
    const double x = ox + std::round(currentEvent.mousex - clickEvent.mousex);
    const double y = oy + std::round(currentEvent.mousey - clickEvent.mousey);
    // justStarting is true only on the first step of a drag.
    view->scrollTo(currentEvent, x, y, justStarting);
    justStarting = false;
    mustRedraw(currentEvent, 0);
}

void toolPan::mouseUp(uiEvent&, uiEvent& currentEvent) {
    showCursor(currentEvent, cursPrends);
}

// ---- zooming ------------------------------------------------------------------------

void toolZoom::mouseEnter(uiEvent& e) {
    showCursor(e, e.optionDown ? cursZoomOut : cursZoomIn);
}

bool toolZoom::mouseDown(uiEvent& e) {
    auto view = vakView::shownOn(e);
    if (!view || !view->ctx) return false;
    curView = view;
    zoomOUT = e.optionDown;
    return true;
}

void toolZoom::mouseUp(uiEvent&, uiEvent& currentEvent) {
    auto view = curView.lock();
    if (!view) return;
    auto& ctx = *view->ctx;
    const double x = currentEvent.mousex, y = currentEvent.mousey, z = ctx.z;
    // Each click changes the zoom by kStep, kept between kMin and kMax; option zooms out.
    const double zoomed = zoomOUT ? std::max(kMin, z - kStep) : std::min(kMax, z + kStep);
    // Keeps the page point under the pointer in place: with x 200, scroll 0 and zoom 1 going to
    // 1.5, sx becomes 200 - 1.5 * 200 = -100, and the point once at 200 is again at 200 * 1.5 -
    // 100 = 200.
    const double sx = std::round(x - zoomed * (x - ctx.sx) / z);
    const double sy = std::round(y - zoomed * (y - ctx.sy) / z);
    ctx.z = zoomed;
    // The page recomputes its zoom level once the zoom has changed.
    view->curZoom = view->zoomDirectGet();
    view->scrollTo(currentEvent, sx, sy, false);
    view->mustRedraw(currentEvent, 0);
}

// ---- centring -----------------------------------------------------------------------

void toolCenter::mouseEnter(uiEvent& e) {
    showCursor(e, cursCenter);
}

bool toolCenter::mouseDown(uiEvent& e) {
    auto view = vakView::shownOn(e);
    auto canvas = e.canvas();
    if (!view || !view->ctx || !canvas) return false;
    curView = view;
    const auto& ctx = *view->ctx;
    const bPoint middle = view->pageArea().center();
    bPoint target(e.mousex, e.mousey);
    if (auto object = concernedObject(*view, e)) {
        const auto bounds = object->getBounds();
        // The target is the centre of the object's bounds, or its loc when it has none, in screen
        // coordinates.
        const auto point = bounds ? bounds->center() : object->loc;
        target.becomes(point.x * ctx.z + ctx.sx, point.y * ctx.z + ctx.sy);
    }
    // Scrolls so the target lands in the middle of the page area: with middle x 400, target x 100
    // and scroll 20, the scroll becomes 320, moving the target by 300 to 400.
    view->animScroll(e, std::round(middle.x - target.x + ctx.sx),
                     std::round(middle.y - target.y + ctx.sy));
    // The tool floats while the scroll animates; draw drops it once the animation is over.
    view->spriteFlotting = shared_from_this();
    mustRedraw(e, 0);
    return true;
}

void toolCenter::draw(uiEvent&, bGraphics*, bGraphics*) {
    auto view = curView.lock();
    if (view && !view->animating() && view->spriteFlotting.get() == this)
        view->spriteFlotting.reset();
}

// ---- notes --------------------------------------------------------------------------

void toolNotetaker::mouseEnter(uiEvent& e) {
    showCursor(e, cursNote);
}

bool toolNotetaker::mouseDown(uiEvent& e) {
    // Any press on a page is accepted; the note is made on release.
    if (vakView::shownOn(e)) return true;
    dialogs::beep();
    return false;
}

void toolNotetaker::mouseUp(uiEvent& clickEvent, uiEvent& currentEvent) {
    auto view = vakView::shownOn(currentEvent);
    if (!view) return;
    // The note goes where the button went down, in world coordinates, not where it came up.
    const auto at = ui::mouse2world(clickEvent, view->ctx.get());
    // The pupil writes in the new note at once; the tool stays for the next one.
    view->openEditor(currentEvent, view->noteCreate(currentEvent, at.x, at.y));
}

// ---- the tool set -------------------------------------------------------------------

namespace vakToolUtils {

uiSpritePtr theToolNULL;
uiSpritePtr theToolCentering;
uiSpritePtr theToolNotetaking;

void initTheTools() {
    // When theToolNULL is already registered at index 0, the tools exist and are kept.
    if (theToolNULL && theTools::isToolRegistered(theToolNULL.get()) == 0) return;
    theTools::clear();
    theToolNULL = std::make_shared<toolClick>();
    theToolNotetaking = std::make_shared<toolNotetaker>();
    theTools::theToolSelecting = std::make_shared<toolSelect>();
    theTools::theToolEditing = std::make_shared<toolTextedit>();
    theToolCentering = std::make_shared<toolCenter>();
    theTools::theToolZooming = std::make_shared<toolZoom>();
    theTools::theToolPanning = std::make_shared<toolPan>();
    // Places 1 and 3 belong to views this build does not have; place 6 was never made.
    const std::pair<uiSpritePtr, const char*> places[] = {
        {theToolNULL, ""},
        {nullptr, "e"},
        {theToolNotetaking, "n"},
        {nullptr, "p"},
        {theTools::theToolSelecting, "01s"},
        {theTools::theToolEditing, "2t"},
        {nullptr, "4b"},
        {std::make_shared<toolClick>(), "3l"},
        {std::make_shared<toolClick>(), "8"},
        {std::make_shared<toolClick>(), "ca"},
        {theToolCentering, "x"},
        {theTools::theToolZooming, "z"},
        {theTools::theToolPanning, "v"},
    };
    // Entries are registered in this order with their accelerator letters, the ones without a tool
    // included.
    for (const auto& [tool, accelerator] : places) theTools::registerTool(tool, accelerator);
    // These names are what toolNamed looks up for the toolbar tokens.
    theTools::nameTool("select", theTools::theToolSelecting);
    theTools::nameTool("edit", theTools::theToolEditing);
    theTools::nameTool("note", theToolNotetaking);
}

void chooseTool(uiEvent& e, std::int32_t toolIndex) {
    // The registry changes the tool first; the page then hears which tool is now current.
    theTools::setUnsetTool(toolIndex);
    if (auto view = vakView::shownOn(e)) view->toolJustChangedByUser(e, theTools::curTool());
}

void delegateToolChanger::action(uiEvent& e, uiSprite* source, const Value&) {
    // Only buttons that stand for a registered tool (index 0 or more) change the tool.
    if (auto* button = dynamic_cast<btnTool*>(source); button && button->toolRepresented >= 0)
        chooseTool(e, button->toolRepresented);
}

const std::shared_ptr<delegateToolChanger>& delegateChanger() {
    // One changer shared by every tool button, made on first use.
    static const auto changer = std::make_shared<delegateToolChanger>();
    return changer;
}

std::shared_ptr<btnTool> newBtnForTool(const std::string& picture, const uiSpritePtr& tool,
                                       std::shared_ptr<rollOverDisplay> display, std::string tip) {
    const auto index = theTools::isToolRegistered(tool.get());
    // A tool missing from the registry gives no button; callers skip the null.
    if (index < 0) return nullptr;
    auto button = std::make_shared<btnTool>(delegateChanger(), "tool", picture, Toggling::acts,
                                            btnTool::InactiveIcon::faded, std::nullopt,
                                            std::move(display), std::move(tip));
    // The registry index, which the changer reads back on click.
    button->toolRepresented = index;
    return button;
}

}  // namespace vakToolUtils

namespace globDVLC {

namespace {

constexpr std::int32_t kSpace = 16;
constexpr std::int32_t kSeparatorLine = 28;

// One toolbar token, matched caselessly, with the button's picture and the tip key passed to MU.
struct ToolToken {
    std::string_view token;
    const char* picture;
    const char* tip;
    // The tool's name in the registry (page kinds provide theirs); none for a plain
    // button, whose action goes to the page shown.
    const char* tool;
};

// Tokens with a tool name appear only when that name is registered; the others always give a
// button.
const ToolToken kToolTokens[] = {
    {"TEXT", "mode TEXT", "ro text", "edit"},
    {"SELECT", "mode SELECT", "ro select", "select"},
    {"note+", "ico ADDNOTEdrab", "ro note", "note"},
    {"linkbox+", "ico ADDLINKBOX", "ro +boxlink", "linkbox"},
    {"box+", "ico ADDBOX", "ro +box", "box"},
    {"link+", "mode ADDLNK", "ro +link", "link"},
    {"flag+", "ico ADDFLAG", "ro +item", "flag"},
    {"fld+", "ico NEWFIELD", "ro fld", nullptr},
    {"fldima+", "ico NEWFIELDIMA", "ro +imafld", nullptr},
    {"image+", "ico INSERTIMAGE", "ro +image", nullptr},
    {"zone+", "ico ADDZONE", "ro +zone", nullptr},
};

std::shared_ptr<btnTool> buttonOf(const ToolToken& entry,
                                  const std::shared_ptr<rollOverDisplay>& display) {
    auto tip = generalUtils::MU(entry.tip);
    if (entry.tool)
        return vakToolUtils::newBtnForTool(entry.picture, theTools::toolNamed(entry.tool), display,
                                           std::move(tip));
    return std::make_shared<btnTool>(std::weak_ptr<ActionnABLE>{}, "tool", entry.picture,
                                     Toggling::acts, btnTool::InactiveIcon::faded, std::nullopt,
                                     display, std::move(tip));
}

}  // namespace

void createSharedButton(btnGroup& bar, std::string_view token,
                        const std::shared_ptr<rollOverDisplay>& display) {
    // SPACE and _ add a gap of kSpace, and ! adds a separator of kSeparatorLine.
    if (token == "SPACE" || token == "_") return bar.addSpace(kSpace);
    if (token == "!") return bar.addButton(std::make_shared<btnSeparTool>(kSeparatorLine), true);
    for (const auto& entry : kToolTokens) {
        if (!caseless::equal(entry.token, token)) continue;
        if (auto button = buttonOf(entry, display)) bar.addButton(button, true);
        // The first matching entry decides; a token that matches nothing adds nothing.
        return;
    }
}

void createSharedButtons(btnGroup& bar, std::string_view tokens,
                         const std::shared_ptr<rollOverDisplay>& display) {
    while (!tokens.empty()) {
        // Tokens are split at each space: "SELECT TEXT ! note+ !" gives SELECT, TEXT, a separator,
        // note+ and another separator; two spaces in a row give an empty token, which adds
        // nothing.
        const auto blank = tokens.find(' ');
        createSharedButton(bar, tokens.substr(0, blank), display);
        if (blank == std::string_view::npos) break;
        tokens.remove_prefix(blank + 1);
    }
}

}  // namespace globDVLC
}  // namespace qib

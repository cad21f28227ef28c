/*
 * Runs a document canvas. A timer beacon calls nextFrame, which advances the sprites and then
 * redraws either everything or only a pending area into the view and finder buffers. Pointer input
 * is resolved by reading the finder pixel under the pointer into eventClic, eventOver or
 * eventDraw; the world's tool can take over as the target, and a press is kept in wasClicked until
 * its release. Removal counts from ui::contentRemovals are compared with the counts noted at the
 * last full redraw and at the press, so that a stale finder is redrawn before it is read and a
 * removed click sprite is dropped. init needs shared_from_this, so the canvas must already be
 * owned by a shared_ptr, which create ensures.
 */
#include "toolkit/uiCanvas.h"

#include <algorithm>
#include <initializer_list>

#include "graphics/drawingUtils.h"
#include "toolkit/uiSettings.h"

namespace qib {
namespace {

// A position that locateInFinder rejects, used for synthetic events that must hit nothing.
constexpr int kOutside = -1000;

// The first of the sprites whose handler takes the event.
template <class Handler>
bool offerInTurn(std::initializer_list<uiSpritePtr> sprites, Handler handler) {
    // Null entries are skipped. With a null popup, for example, the dialog is the first sprite
    // asked.
    for (const auto& sprite : sprites)
        if (sprite && handler(sprite)) return true;
    return false;
}

}  // namespace

std::shared_ptr<uiCanvas> uiCanvas::create(Window* window) {
    std::shared_ptr<uiCanvas> canvas(new uiCanvas(window));
    // weak_from_this is empty until the shared_ptr exists, which is why init runs here and not in
    // the protected constructor.
    canvas->init();
    return canvas;
}

uiCanvas::uiCanvas(Window* window) : window_(window) {}

uiCanvas::~uiCanvas() {
    // Detaches from the window so that the window no longer calls into a destroyed canvas.
    if (window_) window_->setEvents(nullptr);
}

void uiCanvas::init() {
    std::weak_ptr<uiBeaconable> self = shared_from_this();
    // The beacon holds the canvas only weakly. Its last argument is true when there is no window.
    beacon = std::make_unique<uiTimer>(self, kFramePeriodMs, window_ == nullptr);
    // Handed out before any input or frame (an editor activated while a document
    // opens), an event must already lead back to its canvas.
    for (uiEvent* e : {&eventClic, &eventOver, &eventDraw, &wasOverThis})
        e->stage = weak_from_this();
    BFG.initIDALL();
    // The first frame draws everything.
    forceRedraw = justResized = iHaveTheFocus = true;
    // Both counts start at the current removal count, so no removal is seen as pending.
    finderRemovals_ = clickRemovals_ = ui::contentRemovals();
    if (window_) {
        window_->setEvents(this);
        windowX_ = window_->x();
        windowY_ = window_->y();
    }
    // The beacon is started last, once the window is attached.
    beacon->start();
}

// ---- Redrawing ----

void uiCanvas::pleaseRedraw(int frames) {
    redrawNeeded = true;
    // Keeps the longer request: with 3 frames pending, pleaseRedraw(1) leaves 3. A negative count
    // acts as 0, which gives one frame.
    emptyRefresh = std::max(emptyRefresh, std::max(frames, 0) + 1);
}

void uiCanvas::pleaseRedrawArea(int x, int y, int w, int h) {
    // Empty or negative areas are ignored.
    if (w <= 0 || h <= 0) return;
    SurfaceRect area{x, y, w, h};
    // Merges with the pending area into their bounding box. Pending (10,10,20,20) and new
    // (25,5,10,10) give right max(35,30) = 35 and bottom max(15,30) = 30, so the result is
    // (10,5,25,25).
    if (const auto& pending = areaToRedraw_) {
        const int right = std::max(x + w, pending->x + pending->w);
        const int bottom = std::max(y + h, pending->y + pending->h);
        area.x = std::min(x, pending->x);
        area.y = std::min(y, pending->y);
        area.w = right - area.x;
        area.h = bottom - area.y;
    }
    areaToRedraw_ = area;
}

void uiCanvas::refresh(bool now) {
    if (!window_) return;
    if (now)
        window_->repaintNow();
    else
        window_->requestRepaint();
}

// The window repaints whole: copying the view buffer costs little.
void uiCanvas::refreshRect(int, int, int, int, bool now) {
    refresh(now);
}

void uiCanvas::drawRemote() {
    drawInternal(true);
    refresh(true);
}

void uiCanvas::checkWindowResize(int newWidth, int newHeight, double ratio) {
    // When both buffers already fit, they and their contents are kept.
    if (bufferView.fits(newWidth, newHeight, ratio) && bufferFinder.fits(newWidth, newHeight, 1.0))
        return;
    // If either buffer fails, both are dropped, and drawInternal and drawArea then skip until a
    // later resize succeeds.
    if (!bufferView.make(newWidth, newHeight, ratio, 24, false) ||
        !bufferFinder.make(newWidth, newHeight, 1.0, 24, true)) {
        bufferView.drop();
        bufferFinder.drop();
    }
    // Rebinding keeps the finder's registry.
    BVG.use(bufferView.surface, nullptr);
    BFG.use(bufferFinder.surface, nullptr);
    // After a change of buffer, the next paint redraws everything.
    redrawNeeded = forceRedraw = justResized = true;
}

void uiCanvas::drawInternal(bool snap) {
    // drawing_ blocks a second draw started from inside a draw, such as a sprite asking for a
    // redraw while it paints.
    if (drawing_ || !bufferView || !bufferFinder) return;
    drawing_ = true;
    // A full redraw covers any pending area.
    areaToRedraw_.reset();
    // The finder now reflects every removal so far; ensureFinderCurrent and drawArea compare
    // against this count.
    finderRemovals_ = ui::contentRemovals();
    finderStale_ = false;
    // Reopens the live style so that the first liveStyleUpdate during this redraw wins.
    liveStyleChecked = false;
    liveStyleParams = someParams();
    if (snap) snapEventDraw();
    BVG.clearAll();
    BFG.clearAll();
    drawLayers();
    ++countOfRedraws;
    forceRedraw = redrawNeeded = justResized = false;
    // The high-contrast map is applied to the whole view picture after drawing, so drawArea cannot
    // do it for part of the picture.
    if (uiSettings::usedWithAProjector) {
        const auto& map = mathAndGraphics::hiContrastMap();
        bufferView.picture->transformChannels(map, map, map);
    }
    drawing_ = false;
}

// The finder keeps its registry: sprites outside the area keep their pixels there. A
// removal since the last full redraw, or the projector's colour change over the whole
// picture, needs a full one.
void uiCanvas::drawArea(const SurfaceRect& area) {
    // The pending area is cleared even when nothing can be drawn.
    areaToRedraw_.reset();
    if (drawing_ || !bufferView || !bufferFinder) return;
    if (finderRemovals_ != ui::contentRemovals() || uiSettings::usedWithAProjector)
        return drawInternal(false);
    drawing_ = true;
    liveStyleChecked = false;
    liveStyleParams = someParams();
    for (bGraphics* g : {&BVG, &BFG}) {
        // Clipping both buffers keeps sprites that cross the area from painting outside it.
        g->graphics()->setClip(area.x, area.y, area.w, area.h);
        g->clearArea(area.x, area.y, area.w, area.h);
    }
    drawLayers();
    // The clip is removed so that the next full redraw is not limited by it.
    for (bGraphics* g : {&BVG, &BFG}) g->graphics()->removeClip();
    drawing_ = false;
}

void uiCanvas::drawLayers() {
    uiEvent& e = eventDraw;
    // Later layers paint over earlier ones in both buffers, so the popup's colour wins a finder
    // pixel over the dialog's, and so on down to the world.
    if (auto world = theWorld_) {
        drawingDocument = true;
        world->draw(e, &BVG, &BFG);
        drawingDocument = false;
    }
    if (auto interface = theInterface_) interface->draw(e, &BVG, &BFG);
    if (auto dialog = theDialog_) dialog->draw(e, &BVG, &BFG);
    // Never hit: a tip must not hide what lies under it from the pointer.
    if (auto rollOver = theRollOver) rollOver->draw(e, &BVG, nullptr);
    if (auto popup = thePopup_) popup->draw(e, &BVG, &BFG);
}

void uiCanvas::nextFrame() {
    // While asleep, nothing is advanced or drawn.
    if (havingBadDreams) return;
    // A popup canvas does nothing while its window is hidden.
    if (IAmThePopup && window_ && !window_->isVisible()) return;
    if (iHaveTheFocus || animateInBackground) {
        snapEventDraw();
        eventDraw.still = true;
        if (auto editor = theEditor) editor->nextBlinking(eventDraw, iHaveTheFocus);
        for (const auto& sprite : {thePopup_, theDialog_, uiSpritePtr(theInterface_),
                                   uiSpritePtr(theWorld_), theRollOver})
            if (sprite) sprite->nextFrame(eventDraw);
    }
    // Each frame uses up one requested redraw, so pleaseRedraw(2) redraws on three frames.
    if (emptyRefresh > 0) {
        redrawNeeded = true;
        --emptyRefresh;
    }
    // A full redraw takes precedence over the pending area, which drawInternal clears.
    if (redrawNeeded) {
        drawInternal(false);
        refresh(false);
    } else if (const auto area = areaToRedraw_) {
        drawArea(*area);
        refresh(false);
    }
}

// ---- Slots ----

void uiCanvas::showWorld(const uiLayerPtr& layer) {
    theWorld_ = layer;
    // The old finder colours could lead back to sprites that are no longer shown, so the finder is
    // cleared and marked stale; the next pointer lookup redraws first.
    clearFinder();
    redrawNeeded = true;
}

void uiCanvas::showInterface(const uiLayerPtr& layer) {
    theInterface_ = layer;
    clearFinder();
    redrawNeeded = true;
}

void uiCanvas::showDialog(const uiSpritePtr& sprite) {
    theDialog_ = sprite;
    clearFinder();
    pleaseRedraw(0);
}

void uiCanvas::showPopup(const uiSpritePtr& sprite) {
    thePopup_ = sprite;
    clearFinder();
    pleaseRedraw(0);
}

void uiCanvas::showRollOver(const uiSpritePtr& sprite) {
    theRollOver = sprite;
    // The roll-over is never drawn in the finder, so the finder is left as it is.
    pleaseRedraw(0);
}

void uiCanvas::removeRollOver() {
    if (!theRollOver) return;
    theRollOver.reset();
    pleaseRedraw(0);
}

void uiCanvas::activateEditor(uiEvent& e, const std::shared_ptr<focusABLE>& editor,
                              bool temporary) {
    // Asking for the editor that is already active does nothing.
    if (editor && editor == theEditor) return;
    // A temporary editor takes over. The current editor loses the focus and is put on hold unless
    // it is temporary itself, so a chain of temporary editors always returns to the last permanent
    // one.
    if (temporary && editor) {
        if (auto current = std::move(theEditor)) {
            current->focusLoosing(e);
            if (!current->isTemporary()) theEditorOnHold = current;
        }
        // If the new editor refuses the focus, the held editor is asked to take it back, and the
        // hold is released either way.
        if (editor->focusGetting(e)) {
            theEditor = editor;
        } else if (auto held = std::move(theEditorOnHold)) {
            if (held->focusGetting(e)) theEditor = held;
        }
        return;
    }
    // Moved-from pointers are empty: the focus and the hold are released here.
    if (auto current = std::move(theEditor)) current->focusLoosing(e);
    // Two cases reach the next test: a temporary request with no editor, which restores the held
    // editor, and a request for the held editor itself. Neither case calls focusGetting.
    auto held = std::move(theEditorOnHold);
    if (temporary || (editor && editor == held)) {
        // The editor on hold takes the focus back as it was.
        theEditor = temporary ? held : editor;
        return;
    }
    // A null editor here just closes: no editor stays active.
    if (editor && editor->focusGetting(e)) theEditor = editor;
}

// ---- Hit testing and events ----

uiSpritePtr uiCanvas::locateInFinder(int x, int y) const {
    // Row 0, column 0, and anything off the buffer, including kOutside, hit nothing.
    if (!bufferFinder || x < 1 || y < 1 || x >= width() || y >= height()) return nullptr;
    // The alpha byte is masked off, so only the RGB value identifies a sprite.
    const Color colour = Color::fromRGB(bufferFinder.picture->pixel(x, y) & 0xFFFFFFu);
    return std::dynamic_pointer_cast<uiSprite>(BFG.findColor(colour));
}

void uiCanvas::ensureFinderCurrent() {
    // Redraws only when the finder was cleared or content was removed since the last full redraw,
    // and never while a draw is in progress.
    if (drawing_ || (!finderStale_ && finderRemovals_ == ui::contentRemovals())) return;
    drawInternal(false);
    refresh(false);
}

bool uiCanvas::isShown(const uiSpritePtr& sprite) const {
    // A sprite is shown only if its colour still maps back to it after the latest redraw.
    return BFG.findColor(sprite->CLKcolor).get() == static_cast<CLKIDactivable*>(sprite.get());
}

void uiCanvas::dropRemovedClickSprite() {
    ensureFinderCurrent();
    // Each removal count is examined only once, so later drag events do not check again.
    if (clickRemovals_ == ui::contentRemovals()) return;
    clickRemovals_ = ui::contentRemovals();
    auto sprite = eventClic.sp;
    if (!sprite || isShown(sprite)) return;
    eventClic.sp.reset();
    if (wasClicked == sprite) wasClicked.reset();
    // A tool target survives the removal; only a target that is the removed sprite itself is
    // cleared.
    if (eventClic.target == sprite) {
        eventClic.target.reset();
        eventClic.isBAD = true;
    }
}

uiEvent::Input uiCanvas::inputState(const Modifiers& modifiers, bool buttonDown, bool contextual) {
    lastModifiers_ = modifiers;
    // Without a window the space key always reads as not held.
    const bool space = window_ && isKeyHeld(keys::kSpace);
    return {modifiers, space, contextual, buttonDown, windowX_, windowY_};
}

uiEvent::Input uiCanvas::currentInput() {
    // Without a window, the modifiers of the last event stand in for the live keyboard state.
    return inputState(window_ ? currentModifiers() : lastModifiers_, buttonDown_, false);
}

void uiCanvas::snapThisEvent(uiEvent& e, int x, int y) {
    snapAt(e, x, y, currentInput());
}

void uiCanvas::snapEventDraw() {
    snapThisEvent(eventDraw, pointerX_, pointerY_);
}

void uiCanvas::snapAt(uiEvent& e, int x, int y, const uiEvent::Input& input) {
    e.snap(weak_from_this(), x, y, input);
    // Without the focus, and unless input is enabled in the background, the event only takes the
    // position; no hit test is made.
    if (!iHaveTheFocus && !enableInBackground) return;
    e.sp = locateInFinder(x, y);
    uiSpritePtr tool;
    // The world's tool is consulted only when nothing was hit, or the hit sprite has toolSheep
    // set, and neither a dialog nor a popup is shown.
    if ((!e.sp || e.sp->toolSheep) && !theDialog_ && !thePopup_ && theWorld_)
        tool = theWorld_->tool(e);
    snapTargets(e, tool);
}

void uiCanvas::snapTargets(uiEvent& e, const uiSpritePtr& tool) {
    // A tool wins over the hit sprite; the event is bad only when there is neither.
    e.target = tool ? tool : e.sp;
    e.isBAD = !e.target;
}

void uiCanvas::clearFinder() {
    if (BFG.idALL) BFG.idALL->clear();
    // finderStale_ makes the next pointer lookup redraw before it reads a pixel.
    finderStale_ = true;
}

void uiCanvas::notePointer(int x, int y) {
    pointerX_ = x;
    pointerY_ = y;
}

bool uiCanvas::onMouseDown(const MouseEvent& m) {
    wake();
    removeRollOver();
    notePointer(m.x, m.y);
    // A new press while an earlier one was never released first delivers that release.
    if (wasClicked) mouseUpInternal(m.x, m.y, m.modifiers);
    ensureFinderCurrent();
    buttonDown_ = true;
    snapAt(eventClic, m.x, m.y, inputState(m.modifiers, true, m.contextual));
    // Removals are noted at the press, so dropRemovedClickSprite reacts only to removals made
    // later.
    clickRemovals_ = ui::contentRemovals();
    auto target = eventClic.target;
    // When nothing is under the pointer, the click is offered to the overlays and layers in turn.
    if (!target) return offerClick();
    if (!target->mouseDown(eventClic)) return refuseClick();
    // The handler may have handed the rest of the click to another target.
    wasClicked = eventClic.target ? eventClic.target : target;
    return true;
}

bool uiCanvas::offerClick() {
    // Cleared so that the candidates get a valid event even though no target was found.
    eventClic.isBAD = false;
    const bool taken =
        offerInTurn({thePopup_, theDialog_, uiSpritePtr(theInterface_), uiSpritePtr(theWorld_)},
                    [this](const uiSpritePtr& candidate) {
                        if (!candidate->mouseDown(eventClic)) return false;
                        eventClic.target = candidate;
                        return true;
                    });
    return taken || refuseClick();
}

bool uiCanvas::refuseClick() {
    // A refused click leaves no target, no pending press and no held button, so no drag or release
    // follows.
    eventClic.chrono = 0;
    eventClic.target.reset();
    wasClicked.reset();
    eventOver.isBAD = true;
    buttonDown_ = false;
    return false;
}

void uiCanvas::onMouseDrag(const MouseEvent& m) {
    notePointer(m.x, m.y);
    if (!eventClic.target) return;
    dropRemovedClickSprite();
    auto target = eventClic.target;
    // Checked again, because dropRemovedClickSprite can clear the target.
    if (!target) return;
    duringDragging = true;
    snapAt(eventOver, m.x, m.y, inputState(m.modifiers, true, false));
    eventClic.possibleMultiple(eventOver);
    target->mouseDrag(eventClic, eventOver);
}

void uiCanvas::onMouseUp(const MouseEvent& m) {
    notePointer(m.x, m.y);
    buttonDown_ = false;
    duringDragging = false;
    if (wasClicked) mouseUpInternal(m.x, m.y, m.modifiers);
}

void uiCanvas::mouseUpInternal(int x, int y, const Modifiers& modifiers) {
    dropRemovedClickSprite();
    // wasClicked is emptied before any call out, so the release reaches its target only once.
    auto target = std::move(wasClicked);
    snapAt(eventOver, x, y, inputState(modifiers, false, false));
    duringDragging = false;
    eventClic.possibleMultiple(eventOver);
    if (target) {
        target->mouseUp(eventClic, eventOver);
        // After the plain release, multipleClick 1 also sends a double release and 2 a triple
        // release.
        if (eventClic.multipleClick == 1) target->mouseUpDouble(eventClic, eventOver);
        if (eventClic.multipleClick == 2) target->mouseUpTriple(eventClic, eventOver);
    }
    eventClic.isBAD = true;
    // Forced, so that the sprite under the pointer hears a leave and then an enter again even when
    // it has not changed.
    enterLeave(true);
}

// A press still held when the focus goes would never hear its release (the window in
// front gets it): it ends here, released out of reach of every sprite, so that nothing
// stays suspended for it (a held tool button leaves the null tool in place until its
// release), and no drag follows.
void uiCanvas::finishPendingClick() {
    buttonDown_ = false;
    if (!wasClicked) return;
    mouseUpInternal(kOutside, kOutside, lastModifiers_);
    eventClic.target.reset();
}

void uiCanvas::enterLeave(bool force) {
    const uiEvent& previous = wasOverThis;
    uiEvent& current = eventOver;
    // When the pointer is over the same sprite, its target hears a move, or a leave and then an
    // enter when forced.
    if (current.sp == previous.sp) {
        if (auto target = current.target) {
            if (force) {
                target->mouseLeave(current);
                target->mouseEnter(current);
            } else {
                target->mouseMove(current);
            }
        }
    } else {
        auto oldTarget = previous.target, oldSprite = previous.sp;
        auto newTarget = current.target, newSprite = current.sp;
        if (oldTarget) oldTarget->mouseLeave(current);
        // A sprite that is also its own target is told only once.
        if (oldSprite && oldSprite != oldTarget) oldSprite->mouseLeave(current);
        if (newTarget) newTarget->mouseEnter(current);
        if (newSprite && newSprite != newTarget) newSprite->mouseEnter(current);
    }
    // Kept for comparison with the next pointer event.
    wasOverThis = eventOver;
}

void uiCanvas::onMouseMove(const MouseEvent& m) {
    notePointer(m.x, m.y);
    // Without the focus, only the pointer position is recorded.
    if (!iHaveTheFocus && !enableInBackground) return;
    ensureFinderCurrent();
    snapAt(eventOver, m.x, m.y, inputState(m.modifiers, false, false));
    enterLeave(false);
}

void uiCanvas::onMouseEnter(const MouseEvent& m) {
    onMouseMove(m);
}

void uiCanvas::onMouseExit() {
    // A move to kOutside hits nothing, so the sprite under the pointer hears a leave.
    onMouseMove(MouseEvent{kOutside, kOutside, lastModifiers_, false});
}

bool uiCanvas::onMouseWheel(const WheelEvent& w) {
    removeRollOver();
    notePointer(w.x, w.y);
    ensureFinderCurrent();
    // Uses eventDraw so that hover state in eventOver is not disturbed.
    snapAt(eventDraw, w.x, w.y, inputState(w.modifiers, buttonDown_, false));
    const double dx = w.dx, dy = w.dy;
    offerInTurn({eventDraw.sp, uiSpritePtr(theWorld_)},
                [&](const uiSpritePtr& s) { return s->mouseWheel(eventDraw, dx, dy); });
    return true;
}

bool uiCanvas::onKeyDown(const KeyEvent& k) {
    wake();
    removeRollOver();
    lastModifiers_ = k.modifiers;
    ensureFinderCurrent();
    snapEventDraw();
    auto offer = [&](const uiSpritePtr& s) { return s->keyDown(eventDraw, k); };
    // The popup and dialog come before the editor, and the editor before the interface and the
    // world.
    if (offerInTurn({thePopup_, theDialog_}, offer)) return true;
    if (auto editor = theEditor; editor && editor->keyDown(eventDraw, k)) {
        if (window_) window_->hideCursorUntilMoved();
        return true;
    }
    offerInTurn({uiSpritePtr(theInterface_), uiSpritePtr(theWorld_)}, offer);
    // The key is reported as handled even when nothing took it.
    return true;
}

// ---- Focus, activity, cursor ----

void uiCanvas::onFocusGot() {
    iHaveTheFocus = true;
    snapEventDraw();
    if (auto world = theWorld_) world->gettingFocus(eventDraw);
    if (auto interface = theInterface_) interface->gettingFocus(eventDraw);
}

void uiCanvas::onFocusLost() {
    finishPendingClick();
    iHaveTheFocus = false;
    if (auto world = theWorld_) world->loosingFocus(eventDraw);
    if (auto interface = theInterface_) interface->loosingFocus(eventDraw);
}

void uiCanvas::sleep() {
    havingBadDreams = true;
    // wake restarts the beacon only when it is not running.
    if (beacon) beacon->stop();
}

void uiCanvas::wake() {
    havingBadDreams = false;
    if (beacon && !beacon->isRunning()) beacon->start();
}

void uiCanvas::bringIntoFocus() {
    if (!window_) return;
    window_->show();
    window_->bringToFront();
}

void uiCanvas::cursor(Cursor c) {
    flyCursor = c;
    // flyCursor keeps the requested cursor while the arrow is shown instead.
    if ((!iHaveTheFocus && !enableInBackground) || noCursorChange) c = Cursor::Arrow;
    // An unchanged cursor is not sent to the window again.
    if (c == lastCursor) return;
    lastCursor = c;
    if (window_) window_->setCursor(c);
}

void uiCanvas::liveStyleUpdate(const textStyle& text, const paragStyle& parag) {
    // drawInternal and drawArea reset liveStyleChecked, so the first report after a redraw begins
    // is the one kept.
    if (liveStyleChecked) return;
    liveStyleChecked = true;
    liveStyleText = text;
    liveStyleParag = parag;
}

void uiCanvas::liveStyleUpdate(const someParams& params) {
    if (liveStyleChecked) return;
    liveStyleChecked = true;
    liveStyleParams = params;
}

// ---- Window ----

void uiCanvas::onPaint(PaintTarget& target) {
    checkWindowResize(target.width(), target.height(), target.devicePixelRatio());
    // The forced redraw also snaps eventDraw to the current pointer position.
    if (forceRedraw) drawInternal(true);
    // The view buffer is drawn at its own ratio, so a high-density buffer covers the logical size.
    if (bufferView) target.drawPicture(*bufferView.picture, 0, 0, bufferView.ratio());
}

void uiCanvas::onResize(int newWidth, int newHeight) {
    // Without a window the buffer's current ratio is kept.
    const double ratio = window_ ? window_->devicePixelRatio() : bufferView.ratio();
    checkWindowResize(newWidth, newHeight, ratio);
    if (auto o = owner.lock()) o->windowResized(newWidth, newHeight);
    refresh(false);
}

void uiCanvas::onMoved(int x, int y) {
    windowX_ = x;
    windowY_ = y;
    if (auto o = owner.lock()) o->windowMoved(x, y);
}

void uiCanvas::onActivate() {
    if (auto o = owner.lock()) o->windowActivated(true);
}

void uiCanvas::onDeactivate() {
    if (auto o = owner.lock()) o->windowActivated(false);
}

bool uiCanvas::onCloseRequest() {
    auto o = owner.lock();
    // With no owner, the window may close.
    return !o || o->windowCloseRequest();
}

void uiCanvas::onClosed() {
    if (auto o = owner.lock()) o->windowClosed();
    // The owner hears the close before the canvas lets go of its state.
    cleanUpAfterClose();
}

void uiCanvas::cleanUpAfterClose() {
    if (beacon) beacon->stop();
    beacon.reset();
    havingBadDreams = true;
    BVG.useNil();
    BFG.useNil();
    bufferView.drop();
    bufferFinder.drop();
    // The events are replaced by new ones with the same names, which releases any sprites they
    // held.
    eventClic = uiEvent("CLIC", true);
    eventOver = uiEvent("OVER", false);
    eventDraw = uiEvent("DRAW", false);
    wasOverThis = uiEvent("OVER", false);
    theWorld_.reset();
    theInterface_.reset();
    theDialog_.reset();
    thePopup_.reset();
    theRollOver.reset();
    theEditor.reset();
    theEditorOnHold.reset();
    wasClicked.reset();
    liveStyleText = textStyle();
    liveStyleParams = someParams();
    owner.reset();
    // The window is detached and forgotten, so the destructor has nothing left to detach.
    if (window_) window_->setEvents(nullptr);
    window_ = nullptr;
}

bool ui::closeFocusedEditor(uiEvent& e) {
    auto canvas = e.canvas();
    if (!canvas || !canvas->theEditor) return false;
    // A null, non-temporary request removes the focus from the editor and drops the editor on
    // hold.
    canvas->activateEditor(e, nullptr, false);
    return true;
}

}  // namespace qib

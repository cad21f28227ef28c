/*
 * Builds, runs and draws a modal dialog whose answers travel in a shared parameter set. It is
 * built in a fixed order: sizes, then the title metrics, then the optional pictures, then the
 * kind's panel. askUser opens a window that shows the dialog as its world layer, stores the
 * caller's set in dlogData and blocks in runModal. Keys, clicks and button actions all go through
 * action, which writes "OK" and "Continue" through answer and closes the window through closeWith.
 * After the window closes, askUser hands the set back and drops both the window and the set.
 */
#include "app/dialogControler.h"

#include <chrono>
#include <thread>

#include "app/GeneralUtils.h"
#include "app/Messages.h"
#include "app/vakDialogWindow.h"
#include "base/Caseless.h"
#include "graphics/drawingUtils.h"
#include "store/Value.h"
#include "toolkit/btnSpriteKinds.h"
#include "toolkit/btnToolKinds.h"
#include "toolkit/uiBitmapLibrary.h"
#include "toolkit/uiCanvas.h"

namespace qib {

namespace {

constexpr double kTitleHue = 120, kTitleSaturation = 80, kTitleBrightness = 50;
constexpr double kOKCaptionSize = 12;

// A missing picture and a null picture are treated alike, so a veil or title line whose picture
// fails to load stays unset and is never drawn.
bool nonEmpty(const std::shared_ptr<Picture>& picture) {
    return picture && !picture->isNull();
}

}  // namespace

// ---- construction -------------------------------------------------------------------

void dialogControler::construct(std::string title) {
    // Both bounds are reset here so that the first draw always finds oldBounds undefined and calls
    // adaptWindowResized once.
    oldBounds = bRect();
    intoBounds = bRect();
    winTitle = std::move(title);
    // The sizes must come before the title and the title line, because those use margBorderTop and
    // margHeaderH. The panel comes last, so a kind's groups see the final sizes.
    constructGridlines();
    constructBigTitle();
    if (auto veil = uiBitmapLibrary::getAppBmpPicture("fond panelGrilleLT v"); nonEmpty(veil))
        bgVeil.emplace(veil, false, false);
    if (auto line = uiBitmapLibrary::getAppBmpPicture("handle toolbar vd"); nonEmpty(line)) {
        titLigne = line;
        // With the base sizes this is 10 + 64 - h - 10, so a title-line picture 4 pixels high sits
        // at y 60, just above the end of the header.
        yLine = margBorderTop + margHeaderH - line->height() - 10;
    }
    constructPanel();
    fondTOP = uiBitmapLibrary::getAppBmpPicture("fond dialogTOP");
    fondBOT = uiBitmapLibrary::getAppBmpPicture("fond dialogBOT");
}

void dialogControler::constructGridlines() {
    winWidth = 450;
    winHeight = 280;
    margBorderW = margBorderH = 20;
    margBorderTop = margBorderH / 2;
    margHeaderH = 64;
    margInfoW = 120;
}

void dialogControler::constructBigTitle() {
    infoTitle.font = generalUtils::theFontWriting;
    infoTitle.size = kTitleSize;
    infoTitle.colour = mathAndGraphics::HSB(kTitleHue, kTitleSaturation, kTitleBrightness);
    infoTitle.measure(winTitle);
    // The title is drawn on this y, which is its measured height rounded plus the top margin; a
    // 40.4-pixel height gives 50.
    Ytitle = static_cast<std::int32_t>(std::lround(infoTitle.height)) + margBorderTop;
}

std::weak_ptr<ActionnABLE> dialogControler::asResponder() {
    return std::dynamic_pointer_cast<ActionnABLE>(shared_from_this());
}

void dialogControler::addOKgroup() {
    auto ok =
        std::make_shared<btnJumbo>(asResponder(), "JumbOK+", "ico CHECKED 1", "OK", kOKCaptionSize);
    ok->doThisPlease = "OK";
    auto group = std::make_shared<btnGroup>(0, 0, 3, 3);
    group->addButton(ok, true);
    group->setMarges(margBorderW, margBorderH);
    add(group);
    // margActionW becomes the width of the OK group, and addCancelGroup uses it as the Cancel
    // button's width. This makes addOKgroup a precondition: if it has not run, the Cancel button
    // is made 0 wide.
    defaultOKbtn = ok;
    margActionW = group->width();
}

void dialogControler::addCancelGroup() {
    auto cancel = std::make_shared<btnText>(asResponder(), "wtxtred", generalUtils::MU("B annul"),
                                            "cancel", margActionW, 0);
    auto group = std::make_shared<btnGroup>(0, 0, 3, 1);
    group->addButton(cancel, true);
    // The Cancel group's top margin is 10 + 64 = 74 with the base sizes, which places it just
    // under the header.
    group->setMarges(margBorderW, margBorderTop + margHeaderH);
    add(group);
    defaultCancelBtn = cancel;
}

std::shared_ptr<uiField> dialogControler::addOneField(btnGroup& group, const someParams& style,
                                                      std::int32_t width, std::int32_t height,
                                                      std::shared_ptr<textMetrics> label,
                                                      bool select) {
    auto field =
        std::make_shared<uiField>(asResponder(), style, width, height, 0, label, kFieldHue);
    field->selectOnOpeningStyle = select ? 1 : 0;
    if (label) field->codeName = label->text;
    // Tab order is the order of addOneField calls, because actionNextFLD walks tabNavig as it
    // stands.
    tabNavig.push_back(field);
    group.addField(field);
    group.newLine(0);
    return field;
}

bPoint dialogControler::placement(const std::optional<host::ScreenArea>& over, std::int32_t width,
                                  std::int32_t height) {
    const host::ScreenArea area = over ? *over : host::availableScreenArea();
    // The dialog is centred over the area. For an area at x 100 and 1000 wide, a 450-wide dialog
    // goes to 100 + 275 = 375; integer division drops half pixels.
    return bPoint(area.x + (area.width - width) / 2, area.y + (area.height - height) / 2);
}

// ---- running ------------------------------------------------------------------------

std::shared_ptr<someParams> dialogControler::askUser(uiEvent* e, std::shared_ptr<someParams> data) {
    std::optional<host::ScreenArea> over;
    // With no event, or an event whose canvas has no window, over stays empty and placement falls
    // back to the screen's available area.
    if (auto canvas = e ? e->canvas() : nullptr; canvas && canvas->window()) {
        const Window& w = *canvas->window();
        over = host::ScreenArea{w.x(), w.y(), w.width(), w.height()};
    }
    const bPoint at = placement(over, winWidth, winHeight);
    dlogWin = vakDialogWindow::create(winTitle, at.xi(), at.yi(), winWidth, winHeight);
    // A caller that passes no set still gets a fresh one back, so the returned set is never null.
    dlogData = data ? std::move(data) : std::make_shared<someParams>();
    auto layer = std::make_shared<uiLayer>();
    layer->setSpriteVisible(shared_from_this());
    const auto& canvas = dlogWin->canvas();
    canvas->showWorld(layer);
    // The close box is Cancel; the answer holds "OK" and "Continue" whatever ends it.
    dlogWin->onCloseBox = [weak = weak_from_this()] {
        if (auto self = std::static_pointer_cast<dialogControler>(weak.lock()))
            self->answer(false, false);
        return true;
    };
    // Both answers start out false, so a window that closes without any action still returns a set
    // holding "OK" and "Continue".
    answer(false, false);
    canvas->snapEventDraw();
    focusToEditor(canvas->eventDraw);
    dlogWin->runModal();
    // After the modal run, the layer is cleared of this dialog. Moving dlogData out leaves the
    // dialog without the caller's set, so late events fall into the !dlogData guards.
    layer->setSpriteVisible(nullptr);
    auto answered = std::move(dlogData);
    dlogWin.reset();
    return answered;
}

void dialogControler::answer(bool ok, bool goOn) {
    if (!dlogData) return;
    dlogData->set("OK", ok);
    dlogData->set("Continue", goOn);
}

void dialogControler::closeWith(bool ok, bool goOn) {
    answer(ok, goOn);
    if (dlogWin) dlogWin->close();
}

void dialogControler::action(uiEvent& e, uiSprite* source, const Value& value) {
    // Actions that arrive once the window is closed, or once the set has been handed back, or that
    // carry a value that is not a string, are ignored.
    if (!dlogWin || !dlogWin->isOpen() || !dlogData || !value.isString()) return;
    const std::string name = value.toString();
    if (caseless::equal(name, "OK") || caseless::equal(name, "ENTER")) {
        // A disabled default OK button blocks both the OK button and the Return key.
        if (defaultOKbtn && defaultOKbtn->inactif) return;
        // The kind writes its answers before closeWith, while dlogData still holds the caller's
        // set.
        answersIntoTransitData();
        closeWith(true, true);
    } else if (caseless::equal(name, "cancel") || caseless::equal(name, "ESC")) {
        closeWith(false, false);
    } else if (caseless::equal(name, "dont&continue")) {
        closeWith(false, true);
    } else if (caseless::equal(name, "TAB")) {
        actionNextFLD(e, source);
    } else {
        actionSpecific(e, source, name);
    }
}

void dialogControler::actionNextFLD(uiEvent& e, uiSprite* sprite) {
    const auto count = static_cast<std::ptrdiff_t>(tabNavig.size());
    // A sprite that is not in tabNavig leaves at = -1, and then step 1 picks index (-1 + 1 + n) %
    // n = 0, the first field.
    std::ptrdiff_t at = -1;
    for (std::ptrdiff_t i = 0; i < count; ++i)
        if (tabNavig[static_cast<std::size_t>(i)].get() == sprite) at = i;
    // One round at most: with every field inactive, nothing opens.
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        // Adding count keeps the index non-negative; with 3 fields and the third current, step 1
        // gives (2 + 1 + 3) % 3 = 0. With no fields the loop never runs, so no modulo by zero
        // happens.
        const auto& field = tabNavig[static_cast<std::size_t>((at + step + count) % count)];
        if (field->inactif) continue;
        if (auto canvas = e.canvas()) canvas->activateEditor(e, field, false);
        field->selectOnOpening(e);
        mustRedraw(e, 0);
        return;
    }
}

// ---- keys and pointer ---------------------------------------------------------------

void dialogControler::showPressed(uiEvent& e, const uiButtonPtr& button, const char* actionName) {
    // Without a button, or with an inactive one, the action is still sent, but no pressed state is
    // shown.
    const bool shown = button && !button->inactif;
    if (shown) {
        button->pressed = true;
        button->mOver = 1;
        if (auto canvas = e.canvas()) canvas->drawRemote();
        // The pressed look is drawn at once and held for kPressedShowMs (150 ms) before the action
        // runs; the action may close the window.
        std::this_thread::sleep_for(std::chrono::milliseconds(kPressedShowMs));
    }
    // The action string is matched caselessly, so "Cancel" reaches the same branch as the button's
    // "cancel".
    action(e, this, Value(actionName));
    if (!shown) return;
    button->pressed = false;
    button->mOver = 0;
    mustRedraw(e, 0);
}

void dialogControler::keyOK(uiEvent& e) {
    showPressed(e, defaultOKbtn, "OK");
}

void dialogControler::keyCancel(uiEvent& e) {
    showPressed(e, defaultCancelBtn, "Cancel");
}

bool dialogControler::keyDown(uiEvent& e, const KeyEvent& key) {
    switch (key.code) {
        case keys::kReturn:
        case '\n':
            keyOK(e);
            break;
        case keys::kEscape:
            keyCancel(e);
            break;
        case '.':
            // Command-period cancels; a plain period does nothing here.
            if (key.modifiers.command) keyCancel(e);
            break;
        case keys::kTab:
            action(e, this, Value("TAB"));
            break;
        default:
            break;
    }
    // Every key is reported as handled, including keys this switch ignores.
    return true;
}

bool dialogControler::mouseDown(uiEvent& e) {
    // Only a click on the dialog's own background, not on one of its children, closes the field
    // being edited.
    if (e.sp.get() != this) return false;
    ui::closeFocusedEditor(e);
    return true;
}

void dialogControler::mouseUp(uiEvent& clickEvent, uiEvent&) {
    // A dialog with no children, or one whose set is gone, is cancelled by any click.
    if (count() == 0 || !dlogData) action(clickEvent, this, Value("Cancel"));
}

// ---- drawing ------------------------------------------------------------------------

void dialogControler::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    if (!view) return;
    intoBounds = bRect(0, 0, view->width(), view->height());
    // adaptWindowResized runs on the first draw and then again only when the view's width or
    // height changes.
    if (oldBounds.undefined() || oldBounds.w() != intoBounds.w() ||
        oldBounds.h() != intoBounds.h()) {
        oldBounds = intoBounds;
        adaptWindowResized(intoBounds);
    }
    if (finder) {
        finder->setFindColor(shared_from_this());
        // The whole area is filled with this dialog's find colour before the children draw, so any
        // place no child covers is found as the dialog.
        finder->fillRect(intoBounds);
    }
    drawBackground(e, *view);
    drawHeader(e, *view);
    // The children are drawn last, over the background and the header.
    uiList::draw(e, view, finder);
}

void dialogControler::drawBackground(uiEvent&, bGraphics& view) {
    const double w = intoBounds.w(), h = intoBounds.h();
    if (bgVeil) bgVeil->draw(view, intoBounds);
    // The top and bottom bands are stretched to the full width but keep their own heights; the
    // bottom one is aligned to the lower edge.
    if (fondTOP) view.drawPicture(fondTOP.get(), 0, 0, w, fondTOP->height());
    if (fondBOT) view.drawPicture(fondBOT.get(), 0, h - fondBOT->height(), w, fondBOT->height());
}

void dialogControler::drawHeader(uiEvent&, bGraphics& view) {
    if (titLigne) view.drawPicture(titLigne.get(), 0, yLine, intoBounds.w(), titLigne->height());
    infoTitle.apply(view);
    view.setForeColor(infoTitle.colour);
    // The title starts 4 pixels in from the left border margin, at x 24 with the base sizes, on
    // the baseline Ytitle.
    view.drawString(infoTitle.text, margBorderW + 4, Ytitle);
}

}  // namespace qib

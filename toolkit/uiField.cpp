/*
 * Builds the one-line field on a text editor: the frame is derived from the text's box plus
 * margins, and drawing layers frame, label and text. Keys the editor does not take become words
 * sent to the boss, after a focused field hands the canvas's editing back. The menu variant
 * records the offset it was drawn at, so a press can be mapped into its button zone, and registers
 * as the popup's trigger so a choice returns through popupSelect.
 */
#include "toolkit/uiField.h"

#include <cmath>

#include "graphics/bGraphics.h"
#include "graphics/drawingUtils.h"
#include "store/Value.h"
#include "toolkit/menuPopupItems.h"
#include "toolkit/uiBitmapLibrary.h"
#include "toolkit/uiCanvas.h"

namespace qib {

namespace {

constexpr Color kEditingHalo = Color::fromRGB(0xFFFFFF);
constexpr Color kArrowColour = Color::fromRGB(0x2A5DB0);

// Single line only, wrapped at maxWidth, starting empty in the given style.
std::shared_ptr<textPresenter> fieldText(const someParams& style, std::int32_t maxWidth) {
    auto text = std::make_shared<textPresenter>();
    text->singleLineOnly = true;
    text->becomesWith("", style);
    text->setWrapAndWidth(maxWidth, true);
    text->recalcAfter(true);
    return text;
}

// Uses the align entry that the itHas lookup leaves in itis, or 1 without one.
std::int32_t alignOf(someParams style) {
    return style.itHas("align") ? style.itis.toInt() : 1;
}

// Shrinks by k on every side: a 100 × 24 rect inset by 2 becomes 96 × 20.
bRect inset(const bRect& r, double k) {
    return bRect(r.x() + k, r.y() + k, r.w() - 2 * k, r.h() - 2 * k);
}

void fill(bGraphics& view, const bRect& r, Color colour) {
    view.setForeColor(colour);
    view.fillRect(r);
}

}  // namespace

// ---- uiField ------------------------------------------------------------------------

uiField::uiField(std::weak_ptr<ActionnABLE> fieldBoss, const someParams& style,
                 std::int32_t maxWidth, std::int32_t height, std::int32_t maxLength,
                 std::shared_ptr<textMetrics> fieldLabel, double hue)
    : uiTextEditor(fieldText(style, maxWidth), bPoint(0, 0), alignOf(style)),
      boss(std::move(fieldBoss)),
      fldHeight(height),
      label(std::move(fieldLabel)) {
    singleLineOnly = true;
    selectOnOpeningStyle = 1;
    fieldMaximumWidth = maxWidth;
    fieldMaximumLength = maxLength;
    setHue(hue);
    moveTo(0, 0);
}

double uiField::verticalPad() const {
    // Example: fldHeight 24, topH 14 and marge 3 give floor((24 − 14 − 6) / 2) = 2.
    return std::floor((fldHeight - topH - 2.0 * marge) / 2);
}

bRect uiField::bounds() const {
    // The frame starts marge left of the text and pad plus marge above it, and is always fldHeight
    // tall.
    return bRect(topX - marge, topY - verticalPad() - marge, topW + 2.0 * marge, fldHeight);
}

void uiField::moveTo(double x, double y) {
    // Recomputes the text box first because verticalPad depends on topH; topA is then added since
    // the editor is anchored on its first line's baseline.
    recalcIntern();
    uiTextEditor::moveTo(x + marge, y + verticalPad() + marge + topA);
}

void uiField::setHue(double hue) {
    using mathAndGraphics::HSB;
    // Four colours follow the hue at set saturation and brightness; the error colour has a fixed
    // hue.
    colors = {HSB(hue, 20, 50), HSB(hue, 20, 80), HSB(hue, 3, 97), HSB(hue, 20, 20),
              HSB(10, 30, 100)};
    // Without a label, the label colours fall back to the editing frame and frame colours.
    colors[labelColour] = colors[editingFrameColour];
    colors[labelInactiveColour] = colors[frameColour];
    if (!label) return;
    // A label brings its own colour and a variant derived from it for the inactive state.
    colors[labelColour] = label->colour;
    colors[labelInactiveColour] = HSB(label->colour, 0, -30, 30);
}

void uiField::inactivate(uiEvent& e, bool flag) {
    auto canvas = e.canvas();
    // The focused, editing field hands the canvas's editor back before it goes inactive.
    if (flag && inEdition && canvas && canvas->theEditor.get() == this)
        canvas->activateEditor(e, nullptr, true);
    inactif = flag;
    mustRedraw(e, 0);
}

void uiField::tellBoss(uiEvent& e, const char* word) {
    if (auto receiver = boss.lock()) receiver->action(e, this, Value(word));
}

void uiField::keyTab(uiEvent& e) {
    tellBoss(e, "TAB");
}

bool uiField::keyDown(uiEvent& e, const KeyEvent& key) {
    // The editor would end the editing on Enter and keep it from the boss.
    const bool enter = key.code == keys::kEnter;
    if (!enter && uiTextEditor::keyDown(e, key)) return true;
    // With dontPropagate set, keys the editor left are reported as not handled and the boss hears
    // nothing.
    if (dontPropagate) return false;
    // Shortcuts (Command-period cancels a dialog) belong to the field's owner.
    if (key.modifiers.command || key.modifiers.control) return false;
    auto canvas = e.canvas();
    const bool focused = canvas && canvas->theEditor.get() == this;
    switch (key.code) {
        case keys::kTab:
            keyTab(e);
            break;
        case keys::kEnter:
        case keys::kReturn:
        case '\n':
            // The focused field gives up the canvas's editor before the boss is told, for Return,
            // Enter and newline alike.
            if (focused) canvas->activateEditor(e, nullptr, true);
            tellBoss(e, "ENTER");
            break;
        case keys::kEscape:
            if (focused) canvas->activateEditor(e, nullptr, true);
            tellBoss(e, "ESC");
            break;
        default:
            break;
    }
    // Any other unmodified key is reported handled even when nothing used it.
    return true;
}

bool uiField::focusGetting(uiEvent& e) {
    // Inactive and static fields refuse the focus; a field that takes it starts with all its text
    // selected.
    if (inactif || beStaticText || !uiTextEditor::focusGetting(e)) return false;
    selectAll(e);
    return true;
}

// ---- drawing ------------------------------------------------------------------------

void uiField::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    // Printing draws only the text, with no frame, label or hit area.
    if (view && view->forPrinting) {
        uiTextEditor::draw(e, view, nullptr);
        return;
    }
    // A click is mapped back through the offset the field was drawn with.
    if (const bGraphics* drawn = view ? view : finder) {
        // inButtonZone and openMenu use these offsets to map between canvas and field coordinates.
        lastCx = drawn->sx();
        lastCy = drawn->sy();
    }
    const bRect frame = bounds();
    if (view) drawBorder(*view, frame);
    // An inactive field shows its frame and label but no text, and cannot be hit.
    if (!inactif) drawInside(e, view, finder, frame);
}

void uiField::drawBorder(bGraphics& view, const bRect& frame) {
    if (beStaticText) {
        view.setForeColor(colors[labelInactiveColour]);
        view.drawRect(frame);
    } else if (!withoutBorder) {
        // Layered fills: outer frame, inner frame one pixel in, background two in, and for errors
        // a block four in; a 100 × 24 frame gives a 92 × 16 error block.
        fill(view, frame, colors[inEdition ? editingFrameColour : frameColour]);
        fill(view, inset(frame, 1), colors[innerFrameColour]);
        fill(view, inset(frame, 2), inEdition ? kEditingHalo : colors[backgroundColour]);
        if (withErrors) fill(view, inset(frame, 4), colors[errorColour]);
    }
    drawInfo(view, frame);
    drawLabel(view, frame);
}

void uiField::drawInfo(bGraphics& view, const bRect& frame) const {
    if (!infopic) return;
    view.drawPicture(infopic.get(), frame.x() - 1 - infopic->width(),
                     std::round(frame.centerY() - infopic->height() / 2.0));
}

void uiField::drawLabel(bGraphics& view, const bRect& frame) const {
    if (!label || label->text.empty()) return;
    label->apply(view);
    view.setForeColor(colors[inactif ? labelInactiveColour : labelColour]);
    view.drawString(label->text, frame.x(), frame.y() - kLabelGap);
}

void uiField::drawInside(uiEvent& e, bGraphics* view, bGraphics* finder, const bRect& frame) {
    // A static text is never hit.
    if (finder && !beStaticText) {
        // The whole frame is filled in the field's find colour, so a press on the margins also
        // finds the field.
        finder->setFindColor(shared_from_this());
        finder->fillRect(frame);
    }
    if (view) uiTextEditor::draw(e, view, nullptr);
}

// ---- uiFieldWithMenu ----------------------------------------------------------------

uiFieldWithMenu::uiFieldWithMenu(std::weak_ptr<ActionnABLE> fieldBoss, const someParams& style,
                                 std::int32_t maxWidth, std::int32_t height, std::int32_t maxLength,
                                 menuAnchorPtr anchor, std::shared_ptr<textMetrics> fieldLabel)
    : uiField(std::move(fieldBoss), style, maxWidth, height, maxLength, std::move(fieldLabel),
              kHue),
      menu(std::move(anchor)),
      popArrow(uiBitmapLibrary::getAppBmpPicture("popArrow")) {
    // Without the picture, 0.75 of the height: a 24-pixel field gets an 18-pixel button.
    btnWidth = popArrow ? popArrow->width() + kPictureMargin
                        : static_cast<std::int32_t>(std::lround(0.75 * height));
}

bRect uiFieldWithMenu::buttonZone() const {
    const bRect frame = bounds();
    return bRect(frame.x() + frame.w() - btnWidth, frame.y(), btnWidth, frame.h());
}

void uiFieldWithMenu::changeMenuOnTheFly(menuAnchorPtr anchor) {
    menu = std::move(anchor);
}

void uiFieldWithMenu::forceData(uiEvent& e, const std::string& text, bool select) {
    changeSrcData(text);
    recalc(e);
    if (select && !dontEdit)
        selectAll(e);
    else
        moveCaret(e, src->length() + 1);
    mustRedraw(e, 0);
}

bool uiFieldWithMenu::inButtonZone(const uiEvent& e) const {
    // Removes the drawing offset so the event position is in the frame's coordinates.
    return buttonZone().contains(e.mousex - lastCx, e.mousey - lastCy);
}

bool uiFieldWithMenu::mouseDown(uiEvent& e) {
    if (inactif) return false;
    if (dontEdit || inButtonZone(e)) return openMenu(e, true);
    return uiField::mouseDown(e);
}

bool uiFieldWithMenu::popupShow(uiEvent& e, double, double) {
    return openMenu(e, true);
}

bool uiFieldWithMenu::openMenu(uiEvent& e, bool pressed) {
    if (!menu || !menu->menu) return false;
    popSystem::hidePop(e);
    auto self = std::static_pointer_cast<uiFieldWithMenu>(shared_from_this());
    const bRect frame = bounds();
    auto popup = menu->menu;
    // The field registers as trigger, so the choice comes back through popupSelect.
    popup->prepare(menu->items, nullptr, std::weak_ptr<menuPopupTriggable>(self));
    // Shown at the frame's bottom-left, moved back to canvas coordinates by the drawing offset.
    popup->show(e, bPoint(frame.x() + lastCx, frame.y() + frame.h() + lastCy));
    if (!pressed) {
        // Opened from the keyboard: the menu waits for a click or the arrow keys.
        popup->mouseDown(e);
        popup->mouseUp(e, e);
        return true;
    }
    // The popup becomes target and sprite of the record, then handles the press itself.
    e.target = e.sp = popup;
    return popup->mouseDown(e);
}

void uiFieldWithMenu::popupSelect(uiEvent& e, menuPopup&, const uiSpritePtr& chosen) {
    const auto* item = dynamic_cast<const menuPopupText*>(chosen.get());
    // Only text items are accepted; their key goes into the field, selected, before the boss hears
    // MENU.
    if (!item) return;
    forceData(e, item->myKey.toString(), true);
    tellBoss(e, "MENU");
}

bool uiFieldWithMenu::focusGetting(uiEvent& e) {
    if (inactif) return false;
    // Reached when Tab brings the focus to a field that cannot be typed in: the menu opens without
    // a press and the focus is refused.
    if (dontEdit) {
        openMenu(e, false);
        return false;
    }
    if (!uiField::focusGetting(e)) return false;
    cancelPrepare(e, selectionStart());
    return true;
}

void uiFieldWithMenu::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    uiField::draw(e, view, finder);
    if (view && !inactif) drawArrow(*view);
}

void uiFieldWithMenu::drawArrow(bGraphics& view) const {
    const bRect zone = buttonZone();
    if (popArrow) {
        view.drawPicture(popArrow.get(), zone.x() + 1,
                         zone.y() + zone.h() - 1 - popArrow->height());
        return;
    }
    // A small triangle pointing down, in the lower half of the zone.
    const double w = std::max(4.0, std::floor(zone.w() / 2)), h = std::floor(w / 2);
    // Example: an 18-wide zone gives a triangle 9 wide and 4 tall, its left edge at zone.x() +
    // 4.5.
    const double x = zone.x() + (zone.w() - w) / 2, y = zone.centerY() - h / 2;
    view.setForeColor(kArrowColour);
    view.fillPolygon({0, x, y, x + w, y, x + w / 2, y + h});
}

}  // namespace qib

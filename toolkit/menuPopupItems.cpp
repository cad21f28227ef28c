/*
 * Lays out and draws the two kinds of menu entries. `menuItemStyle::from` reads optional style
 * parameters. `recycling` measures a text item with the shared helper graphics and stores its
 * bounds relative to the items area. `deltaDraw`, called by the menu at each drawing with the
 * menu's current bounds, turns those into canvas pixels: it fills the finder band that makes a
 * text item choosable, then the highlight, picture and text. Separators only draw a line.
 */
#include "toolkit/menuPopupItems.h"

#include <algorithm>
#include <cmath>

#include "graphics/bGraphics.h"
#include "graphics/drawingUtils.h"
#include "graphics/someParams.h"

namespace qib {
namespace {

constexpr Color kLitText{255, 255, 255};

}  // namespace

menuItemStyle menuItemStyle::from(const someParams& params) {
    menuItemStyle s;
    // A key with a value of the wrong type keeps the default; `size` and `interln` accept integers
    // or doubles.
    if (auto v = params.get("font"); v.isString()) s.font = v.toString();
    if (auto v = params.get("size"); v.isInt() || v.isDouble()) s.size = v.toDouble();
    if (auto v = params.get("bold"); !v.isNone()) s.bold = v.toBool();
    if (auto v = params.get("interln"); v.isInt() || v.isDouble()) s.interln = v.toDouble();
    if (auto v = params.get("color"); v.isColor()) s.color = v.toColor();
    if (auto v = params.get("colorInactif"); v.isColor()) s.colorInactif = v.toColor();
    return s;
}

// ---- Text item ----

void menuPopupText::recycling(std::shared_ptr<Picture> picture, std::string text, double y,
                              Value key, const menuItemStyle& style) {
    myImage = std::move(picture);
    myText = std::move(text);
    myY = y;
    myKey = std::move(key);
    sty = style;
    // Clears the state left by the item's previous contents.
    wasSelected = false;
    inactif = false;
    auto& g = mathAndGraphics::bGraphicsHelper();
    g.textSettings(sty.font, sty.size, sty.bold, false, false);
    double width = g.stringWidth(myText), height = g.textHeight();
    // Half the extra spacing goes above the text. Example: y=20, ascent 10, interln 2 gives a base
    // line at 31.
    myYtxt = myY + g.textAscent() + sty.interln / 2;
    if (myImage) {
        // A picture widens the item by its width plus the gap; the height is the taller of picture
        // and text.
        width += myImage->width() + kImageGap;
        height = std::max<double>(myImage->height(), height);
    }
    bounds = bRect(0, myY, width, height + sty.interln);
}

double menuPopupText::imageTop() const {
    const double h = myImage->height();
    switch (myImaAlign) {
        case top:
            return myY;
        case bottom:
            return myY + bounds.h() - h;
        case onBaseLine:
            // The picture's bottom sits one pixel below the base line.
            return myYtxt + 1 - h;
        default:
            // Centred is also the fallback. Example: item height 18 and picture height 10 give
            // `myY`+4.
            return myY + (bounds.h() - h) / 2;
    }
}

// The finder band spans the margins too, so that the whole width of the menu chooses.
void menuPopupText::deltaDraw(uiEvent& e, bGraphics* view, bGraphics* finder,
                              const bRect& menuBounds, const bPoint& margins, Color selectColor,
                              bool selected) {
    const bRect band(menuBounds.x() - margins.x, menuBounds.y() + myY,
                     menuBounds.w() + 2 * margins.x, bounds.h());
    // An empty area leaves the item out of the finder, so the pointer can never choose it.
    area = inactif ? bRect() : band;
    // Only the finder is drawn here; the view is passed as null.
    btnFantom::draw(e, nullptr, finder);
    if (!view) return;
    const bool lit = selected || wasSelected;
    if (lit) {
        // An item that is not current but was the earlier choice is lit in its own fixed colour.
        view->setForeColor(selected ? selectColor : mathAndGraphics::HSB(58, 69, 90));
        // Inset one pixel on each side so the menu's outline stays visible.
        view->fillRect(band.x() + 1, band.y(), band.w() - 2, band.h());
    }
    double x = menuBounds.x();
    if (myImage) {
        view->drawPicture(myImage.get(), x, menuBounds.y() + imageTop());
        x += myImage->width() + kImageGap;
    }
    view->textSettings(sty.font, sty.size, sty.bold, false, false);
    view->setForeColor(lit ? kLitText : inactif ? sty.colorInactif : sty.color);
    view->drawString(myText, x, menuBounds.y() + myYtxt);
}

// ---- Separator ----

void menuPopupSection::deltaDraw(uiEvent&, bGraphics* view, bGraphics*, const bRect& menuBounds,
                                 const bPoint& margins, Color selectColor, bool) {
    // Nothing goes into the finder, so the pointer over a separator finds the menu and selects
    // none.
    if (!view) return;
    const double left = menuBounds.x() - margins.x + 1;
    // The line is floored to a whole pixel row.
    const double lineY = std::floor(menuBounds.y() + y);
    view->setForeColor(selectColor);
    view->fillRect(left, lineY, menuBounds.w() + 2 * margins.x - 2, 1);
}

}  // namespace qib

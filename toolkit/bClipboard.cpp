/*
 * Implements the run's single clipboard: emptying it, opening a copy together with the view the
 * copy came from, and reading text back out of whatever was copied. open() empties every field and
 * counts the copy, and the caller then fills in the content; the getters read the fields in a
 * fixed order of preference.
 */
#include "toolkit/bClipboard.h"

#include "platform/Dialogs.h"
#include "store/ddID.h"
#include "toolkit/uiCanvas.h"

namespace qib {

const std::shared_ptr<bClipboard>& bClipboard::application() {
    // A function-local static, so it is made on the first call and every later call returns the
    // same shared pointer.
    static const auto clipboard = std::make_shared<bClipboard>();
    return clipboard;
}

void bClipboard::clean() {
    cText.reset();
    cViewCtx.reset();
    cPic.reset();
    cEditor.reset();
    cStyle.reset();
    cString.clear();
    cViewCode.clear();
    cObj.clear();
    cX.clear();
    cY.clear();
    cViewID = 0;
    cViewPG = kNoPage;
    closeNeeded = true;
}

void bClipboard::open(std::int32_t viewID, std::int32_t page, const std::string& code,
                      const std::optional<bGContext>& ctx) {
    open();
    copyView(viewID, page, code, ctx);
}

void bClipboard::open(uiEvent& e) {
    open();
    auto canvas = e.canvas();
    if (!canvas) return copyView(0, kNoPage, "??", std::nullopt);
    // Held as a weak_ptr, so the clipboard does not keep the editor alive.
    cEditor = canvas->theEditor;
    auto world = canvas->theWorld();
    if (!world) return copyView(0, kNoPage, "??", std::nullopt);
    auto id = world->pID();
    // A world without an ID gives view 0, no current page gives kNoPage, and the world's context
    // is copied only when it has one.
    copyView(id ? id->no : 0, world->currentPage().value_or(kNoPage), world->codeOfView(),
             world->ctx ? std::optional<bGContext>(*world->ctx) : std::nullopt);
}

void bClipboard::copyView(std::int32_t viewID, std::int32_t page, const std::string& code,
                          const std::optional<bGContext>& ctx) {
    cViewID = viewID;
    cViewPG = page;
    cViewCode = code;
    cViewCtx = ctx;
}

bool bClipboard::hasText() const {
    return cText != nullptr || !cString.empty();
}

bool bClipboard::isSomethingAvailable() const {
    return hasObjects() || hasPicture() || cText != nullptr || !cString.empty();
}

std::string bClipboard::getAnyText() const {
    // The plain string wins over styled text, which wins over objects; with both cString and cText
    // set, cString is returned.
    if (!cString.empty()) return cString;
    if (cText) return cText->xtractData();
    if (hasObjects()) return getTextFromObjects();
    return {};
}

std::string bClipboard::getTextFromObjects() const {
    // Reached through getAnyText only when objects exist; called directly with nothing copied, it
    // beeps and returns an empty string.
    if (cObj.empty()) {
        dialogs::beep();
        return {};
    }
    std::string joined;
    for (const auto& object : cObj) {
        // Objects that offer no text, or an empty text, are skipped without a separator: texts
        // "a", "" and "b" give "a\rb".
        auto* source = dynamic_cast<const textExtractAble*>(object.get());
        if (!source) continue;
        auto text = source->extractText();
        if (text.empty()) continue;
        if (!joined.empty()) joined += '\r';
        joined += text;
    }
    return joined;
}

}  // namespace qib

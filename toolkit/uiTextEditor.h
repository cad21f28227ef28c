#pragma once
// Edits a styled text in place: caret and selection, keys turned into editing of the
// text, styles applied and reported through parameter sets, the application clipboard,
// length limits, lock levels, a grey hint while the text is empty, a blinking caret.
//
// Positions are the text's character positions (code points), but the caret never
// stops inside a grapheme cluster. Mouse positions become text positions through
// textPoint, which a page's editor overrides with the page's zoom and scroll.
//
// The responder hears internalChange with the editor's caret position (an int) after a
// caret move, and with no value after every layout (its box may have changed).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "graphics/someParams.h"
#include "text/TextLocator.h"
#include "text/TextPresenter.h"
#include "toolkit/textMetrics.h"
#include "toolkit/uiEditor.h"
#include "toolkit/uiInterfaces.h"

namespace qib {

class textObj;

class uiTextEditor : public uiEditor, public focusABLE, public clipABLE, public styleABLE {
  public:
    enum SelectMode : int { selectWord = 0, selectParagraph = 1 };
    // What closes an undo record, and the name it then takes.
    enum CloseKind : int {
        closeAny = 0,
        closeCut = 1,
        closePaste = 3,
        closeKeep = 4,
        closeDelete = 5,
        closeStyle = 6,
    };

    textLocator chBegin;
    textLocator chEnd;
    std::shared_ptr<textPresenter> src;
    std::int32_t chBeforeClic = 1;
    std::int32_t align = 1;
    bool singleLineOnly = false;
    bool showRegpoint = false;
    double mx0 = 0;
    // 1 select all when editing opens, 2 caret at the end, otherwise the caret stays.
    std::int32_t selectOnOpeningStyle = 0;
    bool showPassiveSelect = false;
    Color colorCaret = Color::fromRGB(0x2244BB);
    Color colorSelection = Color::fromRGB(0xAACCFF);
    Color colorSelectionPassive = Color::fromRGB(0xE5DDCE);
    bool specialKeepCaretCenteredY = false;
    // The style the next typed characters take (a style chosen with a caret only).
    std::shared_ptr<someParams> ephemereStyle;
    std::int32_t fieldMaximumLength = 0;
    std::int32_t fieldMaximumWidth = 0;
    std::int32_t srcLength = 0;
    std::int32_t lastCx = 0;
    std::int32_t lastCy = 0;
    std::shared_ptr<someParams> styleRestrictions;
    // None without a hint.
    std::shared_ptr<textMetrics> explicText;
    std::int32_t explicAlign = 1;
    bool iHaveShyExpliqText = false;

    uiTextEditor(std::shared_ptr<textPresenter> text, bPoint anchor, std::int32_t alignment);

    void changeSrc(std::shared_ptr<textPresenter> text);
    // Nothing when the plain text is already that.
    void changeSrcData(const std::string& text);

    // Sprite events.
    bool mouseDown(uiEvent& e) override;
    void mouseDrag(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void mouseUp(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void mouseUpDouble(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void mouseUpTriple(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;

    // focusABLE.
    bool focusGetting(uiEvent& e) override;
    void focusLoosing(uiEvent& e) override;
    bool keyDown(uiEvent& e, const KeyEvent& key) override;
    void nextBlinking(uiEvent& e, bool hasFocus) override;
    bool mouseWheel(uiEvent& e, double dx, double dy) override;
    bool isTemporary() override { return false; }

    // Selection.
    bool isSomethingSelected() override;
    bool isSomethingThere() override;
    void selectAll(uiEvent& e) override;
    void selectClear(uiEvent& e) override;
    void selectCaretAtEnd(uiEvent& e);
    void selectOnOpening(uiEvent& e);
    void selectText(uiEvent& e, std::int32_t from, std::int32_t to);
    void extendSelection(uiEvent& e, std::int32_t at, SelectMode mode);
    // The caret, or the moving end of the selection.
    std::int32_t caret() const { return chBegin.ch; }
    void moveCaret(uiEvent& e, std::int32_t at);
    // The selected range, ordered; an empty range at the caret without selection.
    std::int32_t selectionStart() const;
    std::int32_t selectionLength() const;

    // clipABLE.
    bool clipCopy(uiEvent& e, bClipboard& clipboard) override;
    bool clipCut(uiEvent& e, bClipboard& clipboard) override;
    bool clipPaste(uiEvent& e, bClipboard& clipboard) override;
    void clipClear(uiEvent& e) override;
    bool clipDuplicate(uiEvent&) override { return false; }
    std::shared_ptr<textObj> directCopy() const;
    // Replaces the selection by the text as one undo step; false when refused.
    bool directInsertReplace(uiEvent& e, const textObj& text, bool special);

    // styleABLE.
    void styleApply(uiEvent& e, const someParams& params) override;
    std::shared_ptr<someParams> styleExtract(uiEvent& e,
                                             std::shared_ptr<someParams> params) override;
    void styleForce(uiEvent& e, const someParams& params, bool whole);

    // Layout.
    void recalc(uiEvent& e);
    void recalcIntern();
    // Places the anchor (the left end of the first line's baseline).
    virtual void moveTo(double x, double y);
    double maxWidth() const;

    // The grey hint shown while the text is empty.
    void changeExplicText(const std::string& text, const std::string& font, double size,
                          std::int32_t alignment);
    void adaptExplictextLikeSrc();

    // Undo hooks: a page's editor records its changes; a plain editor keeps no history.
    virtual void cancelPrepare(uiEvent& e, std::int32_t at);
    virtual void cancelClose(uiEvent& e, CloseKind kind);
    virtual void cancelCloseInsert(uiEvent& e, std::int32_t at);
    virtual void cancelCloseDelete(uiEvent& e, std::int32_t at);
    virtual void cancelKeyAdd(uiEvent& e, std::int32_t at, std::int32_t length);
    virtual void cancelKeyDel(uiEvent& e, std::int32_t at, std::shared_ptr<textObj> removed);
    virtual void cancelSetDeleted(uiEvent& e, std::shared_ptr<textObj> removed);
    virtual void cancelSetInserted(uiEvent& e, std::shared_ptr<textObj> inserted);

  protected:
    // The event's pointer in text coordinates (the text's top-left corner at 0, 0).
    virtual bPoint textPoint(const uiEvent& e) const;
    // A drag may scroll the page toward the pointer first.
    virtual void dragScroll(uiEvent&) {}
    // After an edit or a caret move by key, the page may scroll to show the caret.
    virtual void revealCaret(uiEvent&) {}
    void notifyCaretMoved(uiEvent& e);
    void notifyLayout(uiEvent& e);
    // The text changed: lay out what is dirty, caret to `at`, no selection, and redraw
    // what changed.
    void afterEdit(uiEvent& e, std::int32_t at);
    bool hasSelection() const { return !chEnd.inactive && chEnd.ch != chBegin.ch; }
    void dropSelection() { chEnd.inactive = true; }
    void locate(textLocator& locator, std::int32_t at);
    bool exceedsLength(std::int32_t removed, std::int32_t added) const;
    // Cuts the selection as a recorded deletion (in a record prepared at its start);
    // answers what was cut.
    std::shared_ptr<textObj> cutSelectionRecorded(uiEvent& e);

  private:
    std::int32_t positionAt(bPoint p);
    bool keyArrow(uiEvent& e, const KeyEvent& key);
    bool keyLineEnd(uiEvent& e, const KeyEvent& key);
    void anchorSelection();
    void caretMovedByKey(uiEvent& e);
    bool keyErase(uiEvent& e, int code);
    bool keyReturn(uiEvent& e, const KeyEvent& key);
    bool keyText(uiEvent& e, std::string text);
    void composeWithCharacterBefore(std::string& text);
    bool passToResponder(uiEvent& e, const KeyEvent& key);
    void endEditing(uiEvent& e);
    bool clipCutOrClear(uiEvent& e, bClipboard* clipboard);
    // The range a style change touches: a link is changed whole.
    std::pair<std::int32_t, std::int32_t> styleRange(bool whole) const;
    void applyStyleRange(uiEvent& e, const someParams& params, std::int32_t at, std::int32_t len);
    std::shared_ptr<textObj> textForPaste(uiEvent& e, bClipboard& clipboard);
    void drawEditing(uiEvent& e, bGraphics& view);
    void drawHint(uiEvent& e, bGraphics& view);
    // Only the band of the canvas that the edit changed is drawn again when the text
    // kept its height, width and first ascent; otherwise everything.
    void redrawEdited(uiEvent& e);
    // The vertical extent of the caret and selection, in text coordinates.
    std::pair<double, double> marksBand() const;
    void reportStyle(uiEvent& e);
    bool hintShows(uiEvent& e);

    // Where the last drawing on screen went, to know which pixels an edit changes.
    const Surface* drawnOn_ = nullptr;
    bGContext drawnWith_;
    std::pair<double, double> drawnMarks_;
    bool drawnHint_ = false;
};

// Text coming into the model from the keyboard or a paste: composed (NFC), without
// U+0000, which would read back as something else.
std::string cleanIncomingText(std::string_view text);

}  // namespace qib

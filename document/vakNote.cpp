/*
 * Implements the sticky note, a page object with two states that each keep their own position.
 * When open it shows a header, a wrapped text editor and a round opener button; when folded it is
 * a small tab showing the start of its text. The state and both positions are bound to the stored
 * record in linkStuff, and moves and toggles write them back. Mouse events go to the text editor
 * only while the note is open. The header and the opener each claim their clicks through their own
 * find color.
 */
#include "document/vakNote.h"

#include <algorithm>

#include "app/GeneralUtils.h"
#include "document/vakView.h"
#include "graphics/bGraphics.h"
#include "toolkit/theTools.h"
#include "toolkit/uiCanvas.h"
#include "toolkit/uiEvent.h"
#include "toolkit/uiTool.h"

namespace qib {

namespace {

std::int32_t& noteCounter() {
    // One counter shared by all notes in the program, so note numbers start at 1 and never repeat
    // within a run.
    static std::int32_t counter = 0;
    return counter;
}

// The first characters of the first line (whole UTF-8 characters).
std::string firstWords(const std::string& text) {
    // Only the first line counts: for "Hello\rworld" the extract is "Hello".
    const auto line = text.substr(0, text.find('\r'));
    std::size_t end = 0;
    for (std::size_t count = 0; end < line.size() && count < globNotes::extractLength; ++count) {
        ++end;
        while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) ++end;
    }
    return line.substr(0, end);
}

constexpr Color kHaloOuter = Color::fromRGB(0xFFC040);
constexpr Color kHaloInner = Color::fromRGB(0x996600);
constexpr double kOpenerSize = 13;

std::shared_ptr<vakTextObjectPart> newNoteEditor() {
    using namespace globNotes;
    someParams look;
    look.set("font", generalUtils::theFontWriting);
    look.set("size", textSize);
    look.set("color", textColor);
    look.set("align", std::int32_t{1});
    look.set("dyLine", lineSpacing);
    auto editor = std::make_shared<vakTextObjectPart>(look, bPoint());
    // The editor wraps at the note's inner width, so long text makes the note taller rather than
    // wider.
    editor->src->setWrapAndWidth(startWidth, true);
    return editor;
}

}  // namespace

// The round button in the header that folds and opens the note.
class vakNote::Opener : public uiSprite {
  public:
    explicit Opener(std::weak_ptr<vakNote> note) : note_(std::move(note)) {}

    bool mouseDown(uiEvent&) override { return true; }
    void mouseUp(uiEvent&, uiEvent& current) override {
        auto note = note_.lock();
        // The fold only happens when the button is released over the opener, so dragging off it
        // cancels the click.
        if (note && current.sp.get() == this) note->toggle(current);
    }
    void draw(uiEvent&, bGraphics* view, bGraphics* finder) override {
        auto note = note_.lock();
        if (!note) return;
        const auto r = note->openerBounds();
        if (finder) {
            finder->setFindColor(shared_from_this());
            finder->fillOval(r.x(), r.y(), r.w(), r.h());
        }
        if (!view) return;
        view->setForeColor(globNotes::borderColor);
        view->setPen(1);
        view->drawOval(r.x(), r.y(), r.w(), r.h());
        const double mid = r.centerY();
        view->drawLine(r.x() + 3, mid, r.x() + r.w() - 3, mid);
        // Open shows a minus; folded adds the vertical stroke, making a plus.
        if (!note->maximized)
            view->drawLine(r.centerX(), r.y() + 3, r.centerX(), r.y() + r.h() - 3);
    }

  private:
    // A click may outlive the note it began on.
    std::weak_ptr<vakNote> note_;
};

void vakNote::registerNotes() {
    vakObject::registerClass(kClassID, [] { return std::make_shared<vakNote>(); });
}

vakNote::vakNote() : vakObject(kClassID), myEditor(newNoteEditor()) {
    // Category 5 places notes in layer 5 of a layered list, drawn above layers 0 to 4.
    category = kCategory;
    toolSheep = true;
    recalcBounds();
}

void vakNote::prepareNew(double x, double y) {
    miniLoc.becomes(x, y);
    noteLoc.becomes(x, y);
    maximized = true;
    uniqueNote = ++noteCounter();
    setDont(Restriction::question, true);
    // Both positions are already set, so only the base move is needed; the note's own moveTo would
    // also try to store them.
    vakObject::moveTo(x, y);
    recalcBounds();
}

void vakNote::linkStuff() {
    vakObject::linkStuff();
    // The current positions are only the defaults; when the record already holds them, the stored
    // values replace noteLoc and miniLoc below.
    storedNoteLoc = bindValue("NOTELOC", std::make_shared<pPoint>(noteLoc.x, noteLoc.y));
    storedMiniLoc = bindValue("MINILOC", std::make_shared<pPoint>(miniLoc.x, miniLoc.y));
    noteLoc = *storedNoteLoc;
    miniLoc = *storedMiniLoc;
    storedState = bindValue("NOTESTATE", std::make_shared<ddArray>());
    // An empty state record is new and gets the current state; otherwise the stored state wins.
    if (storedState->isNotEmpty())
        maximized = storedState->a(0, 1) != 0;
    else
        storedState->setA(0, maximized);
    myEditor->linkStuff(stuff, "NOTETEXT", "", std::nullopt);
    // Notes saved before they had an editor carry no look of their own.
    if (!myEditor->src->defaultTextStyle) {
        const auto look = newNoteEditor()->src;
        myEditor->src->defaultTextStyle = look->defaultTextStyle;
        myEditor->src->defaultParagStyle = look->defaultParagStyle;
    }
    myEditor->src->setWrapAndWidth(globNotes::startWidth, true);
    myEditor->recalcIntern();
    // A folded note draws its extract, so the extract has to exist as soon as the note is loaded.
    if (!maximized) extract = firstWords(text());
    if (uniqueNote == 0) uniqueNote = ++noteCounter();
    recalcBounds();
}

void vakNote::storePositions() {
    // Before linkStuff there is nothing to write into.
    if (!storedNoteLoc) return;
    static_cast<bPoint&>(*storedNoteLoc) = noteLoc;
    static_cast<bPoint&>(*storedMiniLoc) = miniLoc;
    touch();
}

void vakNote::moveTo(double x, double y) {
    vakObject::moveTo(x, y);
    (maximized ? noteLoc : miniLoc).becomes(x, y);
    storePositions();
    recalcBounds();
}

void vakNote::toggle(uiEvent& e) {
    // A running edit is closed before the text is read for the extract.
    if (myEditor->inEdition) ui::closeFocusedEditor(e);
    if (maximized) extract = firstWords(text());
    maximized = !maximized;
    const auto& to = maximized ? noteLoc : miniLoc;
    vakObject::moveTo(to.x, to.y);
    if (storedState) storedState->setA(0, maximized);
    touch();
    recalcBounds();
    // The note's size changes, so the page must recompute its own extent.
    if (auto view = myView.lock()) view->recalcBounds();
    mustRedraw(e, 0);
}

void vakNote::setText(uiEvent* e, const std::string& newText) {
    myEditor->changeSrcData(newText);
    touch();
    recalcBounds();
    // An open note gets its extract when it is folded, in toggle.
    if (!maximized) extract = firstWords(newText);
    if (e) mustRedraw(*e, 0);
}

void vakNote::recalcBounds() {
    using namespace globNotes;
    // The tab is centred on miniLoc: at (100, 100) it covers (74, 87) to (126, 113).
    bounds[0] = bRect(miniLoc.x - miniW / 2, miniLoc.y - miniH / 2, miniW, miniH);
    const double textHeight = std::max(startHeight, myEditor ? myEditor->topH : 0);
    bounds[1] =
        bRect(noteLoc.x, noteLoc.y, startWidth + 2 * margeXY, margeHead + textHeight + 2 * margeXY);
    placeEditor();
}

void vakNote::placeEditor() {
    using namespace globNotes;
    if (!myEditor) return;
    // The text starts inside the margins and below the header, lowered by the editor's topA.
    myEditor->moveTo(noteLoc.x + margeXY, noteLoc.y + margeHead + margeXY + myEditor->topA);
}

void vakNote::attachEditor() {
    auto view = myView.lock();
    // setView only runs when the editor is on another page.
    if (view && myEditor->curView.lock() != view) myEditor->setView(view);
    // The note becomes the editor's responder, which is how internalChange reaches it.
    myEditor->resp = weak_from_this();
}

std::shared_ptr<uiTextEditor> vakNote::textEditor() {
    // A folded note has no editor, so clicks on the tab never reach the text.
    if (!maximized) return nullptr;
    attachEditor();
    return myEditor;
}

void vakNote::openEditor(uiEvent& e) {
    auto editor = textEditor();
    auto canvas = e.canvas();
    if (!editor || !canvas) return;
    canvas->activateEditor(e, myEditor, false);
    // The text is selected only if activation did put the editor into edition.
    if (myEditor->inEdition) myEditor->selectOnOpening(e);
}

bool vakNote::mouseDown(uiEvent& e) {
    auto editor = textEditor();
    // Returns false when the note is folded or the editor declined the click, leaving it to other
    // handling.
    if (!editor || !editor->mouseDown(e)) return false;
    e.target = editor;
    return true;
}

void vakNote::mouseDrag(uiEvent& clickEvent, uiEvent& currentEvent) {
    if (auto editor = textEditor()) editor->mouseDrag(clickEvent, currentEvent);
}

void vakNote::mouseUp(uiEvent& clickEvent, uiEvent& currentEvent) {
    if (auto editor = textEditor()) editor->mouseUp(clickEvent, currentEvent);
}

void vakNote::mouseUpDouble(uiEvent& clickEvent, uiEvent& currentEvent) {
    if (auto editor = textEditor()) editor->mouseUpDouble(clickEvent, currentEvent);
}

void vakNote::mouseUpTriple(uiEvent& clickEvent, uiEvent& currentEvent) {
    if (auto editor = textEditor()) editor->mouseUpTriple(clickEvent, currentEvent);
}

void vakNote::internalChange(uiEvent& e, const Value& value) {
    if (!value.isNone()) return;  // a caret move changes nothing of the note
    touch();
    const double before = bounds[1].h();
    recalcBounds();
    // The editor redraws its own text; the note has to only when it grew or shrank.
    if (bounds[1].h() == before) return;
    if (auto view = myView.lock()) view->recalcBounds();
    mustRedraw(e, 0);
}

std::optional<bRect> vakNote::getBounds() {
    return bounds[maximized ? 1 : 0];
}

bRect vakNote::openerBounds() const {
    const auto& b = bounds[maximized ? 1 : 0];
    // Folded, the button is 26 - 8 = 18 square; on the tab at (74, 87, 52, 26) it sits at (106,
    // 91), 4 units from the bottom.
    const double size = maximized ? kOpenerSize : globNotes::miniH - 8;
    return bRect(b.x() + b.w() - size - 2, b.y() + (maximized ? 2 : 4), size, size);
}

vakObjectPtr vakNote::clone() const {
    auto copy = std::make_shared<vakNote>();
    copy->becomes(*this);
    return copy;
}

void vakNote::becomes(const vakObject& other) {
    vakObject::becomes(other);
    const auto* note = dynamic_cast<const vakNote*>(&other);
    if (!note) return;
    maximized = note->maximized;
    if (storedState) storedState->setA(0, maximized);
    noteLoc = note->noteLoc;
    miniLoc = note->miniLoc;
    extract = note->extract;
    // A fresh editor keeps the copy from sharing its editor with the original; only the text
    // source is copied.
    myEditor = newNoteEditor();
    myEditor->src->becomes(*note->myEditor->src);
    myEditor->src->setWrapAndWidth(globNotes::startWidth, true);
    myEditor->changeSrc(myEditor->src);
    recalcBounds();
}

void vakNote::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    const auto& b = bounds[maximized ? 1 : 0];
    if (finder) {
        finder->setFindColor(shared_from_this());
        // The whole note answers to the note itself; the header is painted over it next, so header
        // clicks go to the select tool instead.
        finder->fillRect(b);
        if (!funkyHeader)
            funkyHeader =
                std::make_shared<btnHandOverToTool>(weak_from_this(), theTools::theToolSelecting);
        finder->setFindColor(funkyHeader);
        // The header is the top strip when open, the whole tab when folded.
        finder->fillRect(b.x(), b.y(), b.w(), maximized ? globNotes::margeHead : b.h());
    }
    if (view) {
        view->setForeColor(Color{255, 255, 255});
        view->fillRect(b);
        if (maximized)
            drawOpen(*view);
        else
            drawFolded(*view);
        view->setForeColor(globNotes::borderColor);
        view->setPen(1);
        view->drawRect(b);
        if (showsSelectionOn(*view))
            view->drawHalo(b.x(), b.y(), b.w(), b.h(), kHaloOuter, kHaloInner);
    }
    if (maximized) {
        attachEditor();
        // The editor draws only when open, after the body, so its text lies over the white fill.
        myEditor->draw(e, view, finder);
    }
    if (!opener)
        opener = std::make_shared<Opener>(std::static_pointer_cast<vakNote>(shared_from_this()));
    // The opener draws last, in the finder too, so its hit area wins over the header underneath.
    opener->draw(e, view, finder);
}

void vakNote::drawOpen(bGraphics& view) {
    using namespace globNotes;
    const auto& b = bounds[1];
    view.setForeColor(headerColor);
    view.fillRect(b.x(), b.y(), b.w(), margeHead);
}

void vakNote::drawFolded(bGraphics& view) {
    using namespace globNotes;
    const auto& b = bounds[0];
    view.setForeColor(headerColor);
    view.fillRect(b);
    // The extract font is 14 × 0.6 × 1.5 = 12.6.
    view.textSettings(generalUtils::theFontWriting, textSize * fontSizeRatio * 1.5, false, false,
                      false);
    view.setForeColor(textColor);
    // The text area leaves room on the right: on a 52-wide tab it is 52 - 13 - 6 = 33 wide.
    view.drawStringCropped(extract, b.x() + 3, b.y() + 3, b.w() - kOpenerSize - 6, b.h() - 6);
}

}  // namespace qib

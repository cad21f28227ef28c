#pragma once
// The sticky note every page can hold: a header strip that drags it, a text, and an
// opener button that folds it to a small tab showing the beginning of its text.
//
// Stored: "NOTELOC" and "MINILOC" (open and folded positions), "NOTESTATE" (element 0:
// open), "NOTETEXT" (the text) and the text part's own records under that prefix. The
// text wraps at the note's width and the note grows downwards with it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "document/vakObject.h"
#include "document/vakTextObjectPart.h"
#include "toolkit/bClipboard.h"

namespace qib {

namespace globNotes {
constexpr double margeXY = 8;
constexpr double margeHead = 17;
constexpr double startWidth = 184;
constexpr double startHeight = 133;
constexpr double miniW = 52;
constexpr double miniH = 26;
constexpr double fontSizeRatio = 0.6;
constexpr std::int32_t textSize = 14;
constexpr Color textColor = Color::fromRGB(0x111177);
constexpr double lineSpacing = 1;
constexpr Color headerColor = Color::fromRGB(0xE4E4F4);
constexpr Color borderColor = Color::fromRGB(0x222299);
constexpr std::size_t extractLength = 15;
}  // namespace globNotes

class vakNote : public vakObject, public textExtractAble {
  public:
    static constexpr std::string_view kClassID = "NOTE";
    static constexpr std::int32_t kCategory = 5;
    // Makes notes known to the pages that load them.
    static void registerNotes();

    vakNote();

    std::array<bRect, 2> bounds;  // [0] folded, [1] open
    bool maximized = true;
    bPoint miniLoc, noteLoc;
    std::string extract;
    std::int32_t uniqueNote = 0;
    std::shared_ptr<vakTextObjectPart> myEditor;

    // A new note at the point: open, both positions there, the next note number.
    void prepareNew(double x, double y);
    // Folds or opens the note.
    void toggle(uiEvent& e);
    std::string text() const { return myEditor->src->xtractData(); }
    // A copy of the note pasted into a text gives its text.
    std::string extractText() const override { return text(); }
    void setText(uiEvent* e, const std::string& text);
    // The editor shows on the note's page, and takes the focus.
    void openEditor(uiEvent& e);

    void moveTo(double x, double y) override;
    void recalcBounds() override;
    std::optional<bRect> getBounds() override;
    bool hasEditor() const override { return true; }
    std::shared_ptr<uiTextEditor> textEditor() override;
    bool mouseDown(uiEvent& e) override;
    void mouseDrag(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void mouseUp(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void mouseUpDouble(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void mouseUpTriple(uiEvent& clickEvent, uiEvent& currentEvent) override;
    // The editor laid its text out again, or moved its caret.
    void internalChange(uiEvent& e, const Value& value) override;
    vakObjectPtr clone() const override;
    void becomes(const vakObject& other) override;
    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;

    // The button's area in world units.
    bRect openerBounds() const;

  protected:
    void linkStuff() override;

  private:
    class Opener;

    void storePositions();
    void placeEditor();
    // The editor knows the note's page (its zoom, scroll and undo history).
    void attachEditor();
    void drawOpen(bGraphics& view);
    void drawFolded(bGraphics& view);

    std::shared_ptr<Opener> opener;
    // The header hands its clicks to the select tool, so that it drags the note.
    std::shared_ptr<uiSprite> funkyHeader;
    std::shared_ptr<pPoint> storedNoteLoc, storedMiniLoc;
    std::shared_ptr<ddArray> storedState;
};

}  // namespace qib

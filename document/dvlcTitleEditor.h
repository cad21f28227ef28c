#pragma once
// The title of a page edited in place on an index: on the index's header for the index
// itself, on a line for a page it lists. While it is not being edited it shows the
// title as the index shows it (a numbered title with its kind: "Diagram 007"). What is
// typed goes to the page's stored title at once, so the lines, menus and panels that
// show the title follow it; Return, Enter or a click elsewhere keep the new title,
// Escape puts back the old one, and the whole edit is one undo step of the index.
#include <memory>
#include <string>

#include "document/undoVAK.h"
#include "toolkit/uiTextEditor.h"

namespace qib {

class dvlcView;
class vakView;

// A rename undone: the page takes back the title it had.
class undoTitle : public undoVAK {
  public:
    using undoVAK::undoVAK;

    std::shared_ptr<dvlcView> page;
    std::string title;
};

class dvlcTitleEditor : public uiTextEditor {
  public:
    // The title's size and weight, and the catalogue key of the hint shown when empty.
    dvlcTitleEditor(double size, bool bold, const std::string& hintKey);

    // The page whose title it shows on the index, its first baseline starting at the
    // anchor, clipped to the width. Outside editing the text follows the page's title.
    void show(const std::shared_ptr<dvlcView>& page, const std::shared_ptr<vakView>& index,
              bPoint anchor, double width);
    std::shared_ptr<dvlcView> page() const { return page_.lock(); }
    // Takes the focus for a click on the opener (an index line), the caret where the
    // click is. A double click of the same series is the opener's: it opens the page.
    bool openByClick(uiEvent& e, const std::shared_ptr<uiSprite>& opener);

    bool focusGetting(uiEvent& e) override;
    void focusLoosing(uiEvent& e) override;
    bool keyDown(uiEvent& e, const KeyEvent& key) override;
    void mouseUpDouble(uiEvent& clickEvent, uiEvent& currentEvent) override;
    // The text was laid out again: the typed title becomes the page's.
    void internalChange(uiEvent& e, const Value& value) override;
    // Titles take no style from the style panel.
    bool isTemporary() override { return true; }

  protected:
    bPoint textPoint(const uiEvent& e) const override;

  private:
    // The title the page is shown with when it is not being edited.
    std::string shownTitle() const;
    void registerRename(uiEvent& e);

    std::weak_ptr<dvlcView> page_;
    std::weak_ptr<vakView> index_;
    std::weak_ptr<uiSprite> opener_;
    // The stored title when editing began, and the text the editor showed then.
    std::string before_, shownBefore_;
};

}  // namespace qib

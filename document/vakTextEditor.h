#pragma once
// The text editor of a page: mouse positions go through the page's zoom and scroll, a
// drag scrolls the page toward the pointer, and every change is an undo record of the
// document, which brings the page back as it was when undone.
#include <memory>

#include "document/undoTextEdit.h"
#include "graphics/bGContext.h"
#include "toolkit/uiTextEditor.h"
#include "toolkit/undoStack.h"

namespace qib {

class vakView;

class vakTextEditor : public uiTextEditor, public undoABLE {
  public:
    // The open undo record, none between records.
    std::shared_ptr<undoTextEdit> cancel;
    // The page's zoom and scroll.
    std::shared_ptr<bGContext> ctx;
    std::weak_ptr<vakView> curView;

    vakTextEditor(std::shared_ptr<textPresenter> text, bPoint anchor, std::int32_t alignment);

    // Shows the editor on a page: its zoom and scroll, its undo records.
    void setView(const std::shared_ptr<vakView>& view);

    void cancelPrepare(uiEvent& e, std::int32_t at) override;
    void cancelClose(uiEvent& e, CloseKind kind) override;
    void cancelCloseInsert(uiEvent& e, std::int32_t at) override;
    void cancelCloseDelete(uiEvent& e, std::int32_t at) override;
    void cancelKeyAdd(uiEvent& e, std::int32_t at, std::int32_t length) override;
    void cancelKeyDel(uiEvent& e, std::int32_t at, std::shared_ptr<textObj> removed) override;
    void cancelSetDeleted(uiEvent& e, std::shared_ptr<textObj> removed) override;
    void cancelSetInserted(uiEvent& e, std::shared_ptr<textObj> inserted) override;
    void cancelRegister(uiEvent& e);
    undoRecord undo(uiEvent& e, const undoRecord& record) override;

  protected:
    bPoint textPoint(const uiEvent& e) const override;
    void dragScroll(uiEvent& e) override;
    void revealCaret(uiEvent& e) override;

  private:
    // The open record, made when there is none (or the newest one was finished).
    undoTextEdit& openRecord(uiEvent& e, std::int32_t at);
    // The open record for a key, closed first after a pause.
    undoTextEdit& keyRecord(uiEvent& e, std::int32_t at);
};

}  // namespace qib

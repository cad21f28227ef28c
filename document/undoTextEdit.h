#pragma once
// The undo record of a text edit: what was inserted and what was removed at one
// position. Typing and erasing extend the newest record while the same kind of action
// goes on without a pause and within one paragraph, so that a burst of typing, or a run
// of backspaces, undoes in one step.
#include <cstdint>
#include <memory>

#include "document/undoVAK.h"
#include "text/TextObj.h"

namespace qib {

class undoTextEdit : public undoVAK {
  public:
    using undoVAK::undoVAK;

    std::shared_ptr<textObj> added = std::make_shared<textObj>();
    std::int32_t ch = 1;
    // Removed characters in text order; a sparse copy of paragraphs for a style change.
    std::shared_ptr<textObj> deled = std::make_shared<textObj>();
    bool registered = false;
    // When the record last grew (the clock's microseconds).
    std::int64_t lastKeyAt = 0;
    // No longer the newest record: the editor starts a new one instead of extending it.
    bool finished = false;

    bool isStyleChange() const { return deled->batardStyleObject; }
    bool holdsInsert() const { return isStyleChange() || added->length() > 0; }
    bool holdsDelete() const { return isStyleChange() || deled->length() > 0; }

    void lastChance(uiEvent&) override { finished = true; }
};

}  // namespace qib

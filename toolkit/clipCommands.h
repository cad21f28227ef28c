#pragma once
// The clipboard commands of a canvas, wherever they come from (the Edit menu, the
// buttons of the window frame): they go to the focused editor when it takes them,
// else to the page shown.
#include <memory>
#include <string_view>

#include "toolkit/bClipboard.h"
#include "toolkit/uiCanvas.h"

namespace qib::ui {

struct ClipTargets {
    std::shared_ptr<clipABLE> editor;
    std::shared_ptr<clipABLE> page;
    const std::shared_ptr<clipABLE>& target() const { return editor ? editor : page; }
};

ClipTargets clipTargetsOf(const uiCanvas& canvas);
// An event at the pointer, bound to the canvas.
uiEvent& commandEvent(uiCanvas& canvas);
// "cut", "copy", "paste", "dup" or "clear". A paste goes to the focused editor alone
// when there is one, which beeps when it refuses; a page that refuses it beeps too.
// The clipboard is the application's unless given.
void clipboardCommand(uiCanvas& canvas, std::string_view command, bClipboard* clipboard = nullptr);

}  // namespace qib::ui

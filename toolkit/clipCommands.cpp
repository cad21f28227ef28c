#include "toolkit/clipCommands.h"

#include "platform/Dialogs.h"

namespace qib::ui {

namespace {
// The text being edited has the paste, or refuses it (and beeps) for the page too: what
// it cannot take never lands on the page behind it.
void paste(const ClipTargets& targets, uiEvent& e, bClipboard& clipboard) {
    if (targets.editor)
        targets.editor->clipPaste(e, clipboard);
    else if (!targets.page->clipPaste(e, clipboard))
        dialogs::beep();
}
}  // namespace

ClipTargets clipTargetsOf(const uiCanvas& canvas) {
    return {std::dynamic_pointer_cast<clipABLE>(canvas.theEditor),
            std::dynamic_pointer_cast<clipABLE>(canvas.theWorld())};
}

uiEvent& commandEvent(uiCanvas& canvas) {
    canvas.snapEventDraw();
    return canvas.eventDraw;
}

void clipboardCommand(uiCanvas& canvas, std::string_view command, bClipboard* clipboard) {
    const auto targets = clipTargetsOf(canvas);
    const auto& target = targets.target();
    if (!target) return;
    auto& board = clipboard ? *clipboard : *bClipboard::application();
    auto& e = commandEvent(canvas);
    if (command == "clear")
        target->clipClear(e);
    else if (command == "dup")
        target->clipDuplicate(e);
    else if (command == "copy")
        target->clipCopy(e, board);
    else if (command == "cut")
        target->clipCut(e, board);
    else if (command == "paste")
        paste(targets, e, board);
}

}  // namespace qib::ui

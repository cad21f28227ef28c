#include "toolkit/clipCommands.h"

#include "platform/Dialogs.h"

namespace qib::ui {

namespace {
bool pasteTo(const ClipTargets& targets, uiEvent& e, bClipboard& clipboard) {
    return (targets.editor && targets.editor->clipPaste(e, clipboard)) ||
           (targets.page && targets.page->clipPaste(e, clipboard));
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
    else if (command == "paste" && !pasteTo(targets, e, board))
        dialogs::beep();
}

}  // namespace qib::ui

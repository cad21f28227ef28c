/*
 * Answers lock queries, with the global unlock overriding every level, reports the text box as the
 * bounds, and advances the caret's blink counter.
 */
#include "toolkit/uiEditor.h"

namespace qib {

bool APPfullUnlockEdit = false;

bool uiEditor::isLocked(Lock level) const {
    if (APPfullUnlockEdit) return false;
    switch (level) {
        case lockNoEdit:
            return dontEdit;
        case lockNoChange:
            return dontChange;
        case lockAny:
            return dontEdit || dontChange;
    }
    return false;
}

std::optional<bRect> uiEditor::getBounds() {
    return bRect(topX, topY, topW, topH);
}

bool uiEditor::blinkTick() {
    // With blinkCycle 2, the phase flips on every third tick.
    if (++blink <= blinkCycle) return false;
    blink = 0;
    blinkVisible = !blinkVisible;
    return true;
}

}  // namespace qib

#pragma once
// The base of the sprites that edit something in place on a canvas: a box anchored on
// the baseline of its first line, a responder that hears about focus, changes and the
// keys the editor leaves alone, the caret's blinking, and three lock levels.
#include <cstdint>
#include <memory>
#include <optional>

#include "graphics/bPoint.h"
#include "toolkit/uiSprite.h"

namespace qib {

// Template authoring lifts every lock of every editor; off in every build without it.
extern bool APPfullUnlockEdit;

class uiEditor : public uiSprite {
  public:
    enum Lock : int {
        // The editor cannot take the focus and reports no style.
        lockNoEdit = 0,
        // The text can be selected and copied, not changed.
        lockNoChange = 1,
        // Either of them.
        lockAny = 2,
    };

    // The text's box in the owner's coordinates.
    double topH = 0;
    double topW = 0;
    double topX = 0;
    double topY = 0;
    // Hears about focus, layout and caret moves, and gets the keys the editor leaves.
    std::weak_ptr<uiSprite> resp;
    // The left end of the first line's baseline.
    bPoint loc;
    // Its y is the minimum height.
    bPoint minDim;
    std::int32_t blink = 0;
    std::int32_t blinkCycle = 2;
    bool blinkVisible = true;
    bool inEdition = false;
    double topA = 0;
    bool dontPropagate = false;
    bool dontEdit = false;
    bool dontChange = false;

    double heightMinimum() const { return minDim.y > 0 ? minDim.y : 0; }
    void setHeightMinimum(double h) { minDim.y = h; }
    bool isLocked(Lock level) const;
    std::optional<bRect> getBounds() override;

  protected:
    // The caret shows at once and stays a full phase.
    void restartBlink() {
        blink = 0;
        blinkVisible = true;
    }
    // One blink tick; true when the caret changed phase.
    bool blinkTick();
};

}  // namespace qib

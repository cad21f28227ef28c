#pragma once
// The small interfaces that sprites and layers may provide besides their sprite
// operations. The canvas and the widgets find them with dynamic casts.
#include <memory>
#include <optional>

#include "graphics/bPoint.h"
#include "graphics/bRect.h"
#include "platform/Window.h"

namespace qib {

class Value;
class bClipboard;
class scrollMetrics;
class someParams;
class uiEvent;
class uiSprite;

// Receives the actions of the sprites it owns (a button's click, a field's "ENTER").
class ActionnABLE {
  public:
    virtual ~ActionnABLE() = default;
    virtual void action(uiEvent& e, uiSprite* source, const Value& value) = 0;
};

// Called by a beacon at every frame.
class uiBeaconable {
  public:
    virtual ~uiBeaconable() = default;
    virtual void nextFrame() = 0;
};

// What can hold the keyboard focus of a canvas.
class focusABLE {
  public:
    virtual ~focusABLE() = default;
    // False refuses the focus.
    virtual bool focusGetting(uiEvent& e) = 0;
    virtual void focusLoosing(uiEvent& e) = 0;
    virtual bool keyDown(uiEvent& e, const KeyEvent& key) = 0;
    // Every frame, for the caret.
    virtual void nextBlinking(uiEvent& e, bool hasFocus) = 0;
    virtual bool mouseWheel(uiEvent& e, double dx, double dy) = 0;
    // A temporary editor (a field of a panel) puts the regular one on hold instead of
    // closing it.
    virtual bool isTemporary() = 0;
};

// What a scroll bar moves. Axis 0 is horizontal, 1 vertical.
class scrollABLE {
  public:
    virtual ~scrollABLE() = default;
    virtual void scrollDirectThumb(uiEvent& e, double position, int axis) = 0;
    virtual void getScrollData(scrollMetrics& metrics, int axis) = 0;
    virtual void scrollDeltaLine(uiEvent& e, scrollMetrics& metrics, double lines, int axis) = 0;
    virtual void scrollDeltaPage(uiEvent& e, scrollMetrics& metrics, double pages, int axis) = 0;
};

// The clipboard commands of the Edit menu.
class clipABLE {
  public:
    virtual ~clipABLE() = default;
    virtual bool clipCopy(uiEvent& e, bClipboard& clipboard) = 0;
    virtual bool clipCut(uiEvent& e, bClipboard& clipboard) = 0;
    virtual bool clipPaste(uiEvent& e, bClipboard& clipboard) = 0;
    virtual bool isSomethingSelected() = 0;
    virtual bool isSomethingThere() = 0;
    virtual void clipClear(uiEvent& e) = 0;
    virtual bool clipDuplicate(uiEvent& e) = 0;
    virtual void selectAll(uiEvent& e) = 0;
    virtual void selectClear(uiEvent& e) = 0;
};

// Takes and reports style through parameter sets (absent keys leave attributes alone).
class styleABLE {
  public:
    virtual ~styleABLE() = default;
    virtual void styleApply(uiEvent& e, const someParams& params) = 0;
    // Fills the given set, or a new one when none is given, and answers it.
    virtual std::shared_ptr<someParams> styleExtract(uiEvent& e,
                                                     std::shared_ptr<someParams> params) = 0;
};

// What the user can resize with handles.
class resizABLE {
  public:
    virtual ~resizABLE() = default;
    virtual std::optional<bRect> getBounds() = 0;
    virtual void adjustDimensions(uiEvent& e, const bRect& rect) = 0;
    virtual bPoint getMinimalDimensions() = 0;
    virtual bool isSquare() = 0;
};

}  // namespace qib

#pragma once
// Undo records of page changes. Each keeps a snapshot of the page when the change was
// made (which page, its scroll and zoom, its selection), so that undoing brings the
// pupil back to where the change happened, and what it needs to replay the change.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/Markers.h"
#include "document/vakObject.h"
#include "graphics/bGContext.h"
#include "graphics/someParams.h"
#include "toolkit/undoStack.h"

namespace qib {

class vakView;

class undoVAK : public undoContext {
  public:
    using undoContext::undoContext;

    std::optional<bGContext> ctx;
    std::vector<vakObjectPtr> sel;
    std::int32_t viewID = 0;
    std::int32_t pageID = markers::kNone;

    void snapView(vakView& view);
    void snapREDO(const undoVAK& other);
};

class undoDrag : public undoVAK {
  public:
    using undoVAK::undoVAK;

    std::vector<vakObjectPtr> obj;
    std::vector<double> x, y;       // positions before
    std::vector<std::int32_t> pos;  // content indexes before

    void snapPrepare(std::size_t n);
    void snapThis(std::size_t i, std::int32_t index, const vakObjectPtr& object, double px,
                  double py);
};

class undoInsert : public undoVAK {
  public:
    using undoVAK::undoVAK;

    std::vector<vakObjectPtr> obj;
    // True: the change inserted the objects; false: it removed them.
    bool wasInsertAction = true;
    std::vector<std::int32_t> pos;
};

class undoStyle : public undoVAK {
  public:
    using undoVAK::undoVAK;

    std::vector<vakObjectPtr> obj;
    std::vector<std::shared_ptr<someParams>> objStyles;  // each object's style before
};

class undoProp : public undoVAK {
  public:
    using undoVAK::undoVAK;

    std::shared_ptr<someParams> objProp;  // the page's parameters before
};

class undoResize : public undoVAK {
  public:
    using undoVAK::undoVAK;

    bRect lastBounds;
    bRect presentBound;
    std::shared_ptr<resizABLE> theResizer;
    bool beenResized = false;
};

}  // namespace qib

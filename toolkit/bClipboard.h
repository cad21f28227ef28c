#pragma once
// The application's own clipboard, one for the run. Every copy inside the application
// goes through it: styled text, a picture, page objects with their offsets and the page
// they came from, or a style set. Each copy empties it first, so it holds one kind of
// content at a time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Markers.h"
#include "graphics/bGContext.h"
#include "graphics/someParams.h"
#include "platform/Picture.h"
#include "text/TextObj.h"
#include "toolkit/uiSprite.h"

namespace qib {

class focusABLE;
class uiEvent;

class bClipboard {
  public:
    static constexpr std::int32_t kNoPage = markers::kNone;

    std::shared_ptr<textObj> cText;
    std::optional<bGContext> cViewCtx;
    // Clones of the copied page objects: the clipboard owns them and pastes clones of them.
    std::vector<uiSpritePtr> cObj;
    std::optional<Picture> cPic;
    // Offsets of the copied objects from the centre of the copied selection.
    std::vector<std::int32_t> cX, cY;
    std::int32_t cViewID = 0;
    std::string cViewCode;
    std::weak_ptr<focusABLE> cEditor;
    std::string cString;
    bool closeNeeded = true;
    std::shared_ptr<someParams> cStyle;
    std::int32_t cViewPG = kNoPage;

    // The run's clipboard, made on first use.
    static const std::shared_ptr<bClipboard>& application();

    // Empties it without counting a copy (what comes in from the system clipboard).
    void clean();
    // Every copy starts with an open form: it empties the clipboard and counts the copy.
    void open() {
        clean();
        ++copies_;
    }
    void open(std::int32_t viewID, std::int32_t page, const std::string& code,
              const std::optional<bGContext>& ctx);
    // The canvas's focused editor and the page shown in it, if any.
    void open(uiEvent& e);
    void copyView(std::int32_t viewID, std::int32_t page, const std::string& code,
                  const std::optional<bGContext>& ctx);
    void close() {}

    bool hasObjects() const { return !cObj.empty(); }
    bool hasText() const;
    bool hasPicture() const { return cPic.has_value(); }
    bool hasViewContext() const { return cViewCtx.has_value(); }
    bool hasStyle() const { return cStyle != nullptr; }
    bool isSomethingAvailable() const;

    // The plain string, else the styled text's paragraphs joined by carriage returns,
    // else what the copied objects offer as text.
    std::string getAnyText() const;
    std::string getTextFromObjects() const;
    std::uint64_t copies() const { return copies_; }

  private:
    std::uint64_t copies_ = 0;
};

// A page object that can offer its text to a text paste.
class textExtractAble {
  public:
    virtual ~textExtractAble() = default;
    virtual std::string extractText() const = 0;
};

}  // namespace qib

#include "app/SystemClipboard.h"

#include "app/GeneralUtils.h"
#include "platform/Clipboard.h"
#include "platform/TextEncoding.h"
#include "text/LowAscii.h"
#include "toolkit/bClipboard.h"

namespace qib::systemClipboard {
namespace {
std::weak_ptr<Holder> holderOfRun;
}

void setHolder(std::shared_ptr<Holder> holder) {
    holderOfRun = holder;
}

namespace {

// What goes out is the text or the picture the clipboard holds; page objects stay ours.
class ApplicationHolder : public Holder {
  public:
    std::optional<std::string> plainText() const override {
        const auto& c = *bClipboard::application();
        if (!c.cString.empty()) return c.cString;
        if (c.cText) return c.cText->xtractData();
        return std::nullopt;
    }
    std::optional<Picture> picture() const override { return bClipboard::application()->cPic; }
    void empty() override { bClipboard::application()->open(); }
    void takeText(const std::string& text) override { bClipboard::application()->cString = text; }
    void takePicture(const Picture& picture) override { bClipboard::application()->cPic = picture; }
};

}  // namespace

void useApplicationClipboard() {
    static const auto holder = std::make_shared<ApplicationHolder>();
    setHolder(holder);
}

void setSystemClipboard() {
    auto holder = holderOfRun.lock();
    if (!holder) return;
    clipboard::Content content;
    content.marker = true;
    if (auto text = holder->plainText())
        content.text = encoding::toPlatformLineEndings(textUtils::replaceAllLowAscii(*text));
    content.picture = holder->picture();
    clipboard::put(content);
}

void getSystemClipboard() {
    auto holder = holderOfRun.lock();
    if (!holder || clipboard::hasMarker()) return;
    holder->empty();
    if (auto picture = clipboard::picture()) holder->takePicture(*picture);
    if (auto text = clipboard::text())
        holder->takeText(textUtils::replaceAllLowAscii(encoding::toCarriageReturns(*text)));
}

}  // namespace qib::systemClipboard

namespace qib::systemClipboard {

void animationTick() {
    auto& counter = generalUtils::OS9clipboardCheck;
    if (counter <= 0) return;
    if (--counter == 0) getSystemClipboard();
}

}  // namespace qib::systemClipboard

#include "app/SystemClipboard.h"

#include "app/GeneralUtils.h"
#include "platform/Clipboard.h"
#include "platform/TextEncoding.h"

namespace qib::systemClipboard {
namespace {
std::weak_ptr<Holder> holderOfRun;
}

void setHolder(std::shared_ptr<Holder> holder) { holderOfRun = holder; }

std::string replaceAllLowAscii(std::string_view text) {
    std::string out(text);
    for (auto& c : out) {
        auto code = static_cast<unsigned char>(c);
        if (code < 32 && code != 10 && code != 13) c = ' ';
    }
    return out;
}

void setSystemClipboard() {
    auto holder = holderOfRun.lock();
    if (!holder) return;
    clipboard::Content content;
    content.marker = true;
    if (auto text = holder->plainText())
        content.text = encoding::toPlatformLineEndings(replaceAllLowAscii(*text));
    content.picture = holder->picture();
    clipboard::put(content);
}

void getSystemClipboard() {
    auto holder = holderOfRun.lock();
    if (!holder || clipboard::hasMarker()) return;
    holder->empty();
    if (auto picture = clipboard::picture()) holder->takePicture(*picture);
    if (auto text = clipboard::text())
        holder->takeText(replaceAllLowAscii(encoding::toCarriageReturns(*text)));
}

}  // namespace qib::systemClipboard

namespace qib::systemClipboard {

void animationTick() {
    auto& counter = generalUtils::OS9clipboardCheck;
    if (counter <= 0) return;
    if (--counter == 0) getSystemClipboard();
}

}  // namespace qib::systemClipboard

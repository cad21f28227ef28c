#include "app/SystemClipboard.h"

#include "app/GeneralUtils.h"
#include "platform/Clipboard.h"
#include "platform/TextEncoding.h"
#include "text/LowAscii.h"

namespace qib::systemClipboard {
namespace {
std::weak_ptr<Holder> holderOfRun;
}

void setHolder(std::shared_ptr<Holder> holder) { holderOfRun = holder; }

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

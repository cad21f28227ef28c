/*
 * Keeps the application clipboard and the system clipboard in step. It uses a weakly held Holder,
 * the holder's copy count at the last export, and a snapshot of what the system held when last
 * seen. setSystemClipboard exports only when the copy count has moved since the last export,
 * tagging the content with the marker. getSystemClipboard imports only when the system content
 * differs from the snapshot and carries no marker. Without a live holder, set by setHolder or
 * useApplicationClipboard, both calls do nothing.
 */
#include "app/SystemClipboard.h"

#include "platform/Clipboard.h"
#include "platform/TextEncoding.h"
#include "text/LowAscii.h"
#include "toolkit/bClipboard.h"

namespace qib::systemClipboard {
namespace {
// Weak, so the exchange stops once no one owns the holder; the one made by useApplicationClipboard
// lives in a static.
std::weak_ptr<Holder> holderOfRun;

// What the system clipboard held when the application last looked at it or wrote it.
struct Seen {
    std::optional<std::string> text;
    std::optional<Picture> picture;
    bool operator==(const Seen&) const = default;
};
std::optional<Seen> lastSeen;
std::uint64_t copiesExported = 0;

Seen systemContent() {
    return Seen{clipboard::text(), clipboard::picture()};
}
}  // namespace

// The holder's current count counts as already exported, so copies made before this call never go
// out; the snapshot is forgotten, so the next import compares with nothing.
void setHolder(std::shared_ptr<Holder> holder) {
    holderOfRun = holder;
    copiesExported = holder ? holder->copies() : 0;
    lastSeen.reset();
}

namespace {

// What goes out is the text or the picture the clipboard holds; page objects stay ours
// and go out as their text.
class ApplicationHolder : public Holder {
  public:
    std::optional<std::string> plainText() const override {
        const auto& c = *bClipboard::application();
        if (!c.cString.empty()) return c.cString;
        if (c.cText) return c.cText->xtractData();
        if (c.hasObjects()) return c.getTextFromObjects();
        return std::nullopt;
    }
    std::optional<Picture> picture() const override { return bClipboard::application()->cPic; }
    std::uint64_t copies() const override { return bClipboard::application()->copies(); }
    void empty() override { bClipboard::application()->clean(); }
    void takeText(const std::string& text) override { bClipboard::application()->cString = text; }
    void takePicture(const Picture& picture) override { bClipboard::application()->cPic = picture; }
};

}  // namespace

void useApplicationClipboard() {
    // One holder for the run, kept alive by the static while the module keeps only a weak pointer.
    static const auto holder = std::make_shared<ApplicationHolder>();
    setHolder(holder);
    clipboard::onChanged(getSystemClipboard);
}

void setSystemClipboard() {
    auto holder = holderOfRun.lock();
    // No copy or cut since the last export: leaving the application keeps what another program put
    // on the system clipboard.
    if (!holder || holder->copies() == copiesExported) return;
    copiesExported = holder->copies();
    clipboard::Content content;
    content.marker = true;
    if (auto text = holder->plainText())
        content.text = encoding::toPlatformLineEndings(textUtils::replaceAllLowAscii(*text));
    content.picture = holder->picture();
    clipboard::put(content);
    // Snapshot taken after writing, so the next import sees our own content as unchanged.
    lastSeen = systemContent();
}

void getSystemClipboard() {
    auto holder = holderOfRun.lock();
    if (!holder) return;
    auto seen = systemContent();
    // The snapshot is replaced even when nothing is imported, so each change is taken once: if
    // another program copies "abc", the first call imports it and the next finds it equal to the
    // snapshot.
    const bool unchanged = lastSeen && *lastSeen == seen;
    lastSeen = std::move(seen);
    if (unchanged || clipboard::hasMarker()) return;
    holder->empty();
    if (auto picture = clipboard::picture()) holder->takePicture(*picture);
    if (auto text = clipboard::text())
        holder->takeText(textUtils::replaceAllLowAscii(encoding::toCarriageReturns(*text)));
}

}  // namespace qib::systemClipboard

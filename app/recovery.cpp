/*
 * Keeps recovery copies of the open documents during a run, and at start-up offers back the copies
 * left by earlier runs. A Running pair holds the RecoveryCopies keeper and a repeating timer;
 * startKeeping makes both, and the timer calls checkOpenDocuments every 250 ms. Each forwarding
 * function checks keeper() on every call, so all of them do nothing when keeping never started or
 * has stopped. startOfRun starts keeping before offering, so each restored document can be handed
 * to the keeper.
 */
#include "app/recovery.h"

#include <chrono>
#include <ctime>

#include "app/GeneralUtils.h"
#include "app/docManagement.h"
#include "app/winFactory.h"
#include "platform/Dialogs.h"
#include "platform/Host.h"
#include "platform/Timer.h"

namespace qib::recovery {
namespace {

// 250 ms gives four looks a second.
constexpr int kLookPeriodMs = 250;

using generalUtils::MU;

// The timer is declared after the copies, so at exit it is destroyed before them and no tick
// reaches a keeper being destroyed.
struct Running {
    std::unique_ptr<RecoveryCopies> copies;
    std::unique_ptr<RepeatingTimer> timer;
};

Running& running() {
    static Running run;
    return run;
}

// A left copy as the question shows it, and how it will open.
struct Offer {
    LeftCopy left;
    bool asUntitled = false;
    std::string note;  // why it opens untitled, "" otherwise
};

// Whole seconds are compared, truncated toward zero: a copy made at 1000 and a file written at
// 1000.7 count as the same second, so not after.
bool savedAfter(const files::Path& file, std::int64_t madeAt) {
    if (!files::exists(file)) return false;
    const auto written = std::chrono::file_clock::to_sys(files::lastModified(file));
    return std::chrono::duration_cast<std::chrono::seconds>(written.time_since_epoch()).count() >
           madeAt;
}

// An untitled copy opens as itself, with no note. For a titled one, the "already open" note takes
// precedence over "newer"; either note makes it open as an untitled document.
Offer offerOf(LeftCopy left) {
    Offer offer{std::move(left)};
    const auto& original = offer.left.copy->header.original;
    if (!original) return offer;
    if (docManagement::documentIsRegistered(*original))
        offer.note = MU("recAlreadyOpen");
    else if (savedAfter(*original, offer.left.copy->header.madeAt))
        offer.note = MU("recNewer");
    offer.asUntitled = !offer.note.empty();
    return offer;
}

// If localtime_r fails, or the translated format does not fit 64 bytes (strftime answers 0), the
// time is empty and the line is still shown.
std::string timeOf(std::int64_t seconds) {
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    char text[64] = {};
    if (!::localtime_r(&when, &local) ||
        std::strftime(text, sizeof text, MU("recTimeFormat").c_str(), &local) == 0)
        return {};
    return text;
}

// An untitled document's name was made in the language of the run that made the copy:
// it is said again in this run's language, with its number.
std::string nameOf(const CopyHeader& header) {
    if (header.original) return header.original->filename().string();
    // English is tried first. For example, a copy named "Untitled-3" in English becomes this run's
    // "Untitled-" text followed by "3".
    for (const std::int32_t language : {generalUtils::kEnglish, generalUtils::kFrench}) {
        const auto prefix = MU("Untitled-", language);
        if (header.name.starts_with(prefix))
            return MU("Untitled-") + header.name.substr(prefix.size());
    }
    // A name that matches neither language is shown as it is.
    return header.name;
}

std::string listOf(const std::vector<Offer>& offers) {
    std::string lines;
    for (const auto& offer : offers) {
        const auto& header = offer.left.copy->header;
        lines +=
            "• " + nameOf(header) + MU("recCopyOf") + timeOf(header.madeAt) + offer.note + "\n";
    }
    return lines;
}

void reportUnreadable(const std::vector<files::Path>& setAside) {
    // No alert when nothing was set aside; otherwise each path follows the message on a line of
    // its own.
    if (setAside.empty()) return;
    std::string places;
    for (const auto& file : setAside) places += "\n" + file.string();
    dialogs::alertCaution(MU("recDamaged") + places);
}

void restore(const Offer& offer) {
    const auto& copy = *offer.left.copy;
    const auto& header = copy.header;
    // Opens under the original's path when there is one, otherwise under the copy's own file, with
    // the copy's bytes.
    auto document = docManagement::docGetContent(header.original.value_or(offer.left.file),
                                                 copy.content, header.typeCode);
    if (!document) return;  // refused, the pupil was told: the copy stays for later
    // An untitled copy takes a fresh untitled number; one that must open untitled takes the
    // original's stem plus the "recovered" text; any other keeps the original's path.
    if (!header.original)
        document->convertToTemplate(docManagement::untitledNumber(), true);
    else if (offer.asUntitled)
        document->convertToTemplate(header.original->stem().string() + MU("recRecovered"), true);
    // Marked as changed, so the restored content counts as unsaved.
    document->changed(true);
    docManagement::documentRegister(document);
    // The keeper goes on with the left copy's file for this document.
    if (keeper()) keeper()->adopt(document, offer.left.file);
}

void showStatusLine(vakDocument& document, const std::string& line) {
    auto window = std::dynamic_pointer_cast<vakDocWindow>(document.theWindow());
    if (!window) return;
    // An empty line gives back the plain title.
    winFactory::updateTitle(
        *window, line.empty() ? document.theTitle() : document.theTitle() + "  —  " + line);
}

}  // namespace

std::optional<files::Path> folderOfRun() {
    const auto root = host::userDataRoot();
    if (root.empty()) return std::nullopt;
    return generalUtils::preferencesFolderIn(root) / "recovery";
}

bool startKeeping(const files::Path& folder, Writer writer) {
    auto& run = running();
    // The old timer goes first, so it cannot tick while the copies are replaced. When start fails,
    // the copies are null and no new timer is made.
    run.timer.reset();
    run.copies = RecoveryCopies::start(folder, std::move(writer));
    if (!run.copies) return false;
    run.copies->setStatusDisplay(showStatusLine);
    run.timer = std::make_unique<RepeatingTimer>(kLookPeriodMs, checkOpenDocuments);
    run.timer->start();
    return true;
}

void stopKeeping() {
    running().timer.reset();
    running().copies.reset();
}

RecoveryCopies* keeper() {
    return running().copies.get();
}

void checkOpenDocuments() {
    if (keeper()) keeper()->check(docManagement::documentList);
}

void documentSaved(const vakDocument& document) {
    if (keeper()) keeper()->saved(document);
}

void documentClosed(const vakDocument& document) {
    if (keeper()) keeper()->closed(document);
}

int offerLeftCopies(const files::Path& folder) {
    // A readable copy becomes an offer; an unreadable one is moved aside at once and reported
    // before the question.
    auto left = LeftCopies::claim(folder);
    std::vector<Offer> offers;
    std::vector<files::Path> setAside;
    for (auto& each : left.copies) {
        if (each.copy)
            offers.push_back(offerOf(std::move(each)));
        else
            setAside.push_back(LeftCopies::setAside(each.file));
    }
    reportUnreadable(setAside);
    if (offers.empty()) return 0;
    enum Answer { restoreThem = 0, discardThem = 1, later = 2 };
    // The last field makes "later" the default answer; the Answer values follow the button order.
    const int answer = dialogs::askQuestion({MU("recQuestion"),
                                             listOf(offers) + "\n" + MU("recExplain"),
                                             {MU("B restore"), MU("B discard"), MU("B later")},
                                             later});
    if (answer == discardThem)
        for (const auto& offer : offers) files::remove(offer.left.file);
    // After "later" the files stay where they are, to be offered again.
    if (answer != restoreThem) return 0;
    const auto before = docManagement::documentList.size();
    for (const auto& offer : offers) restore(offer);
    // Counts the documents actually added. For example, if 3 offers are restored and one is
    // refused, the list grows by 2 and the answer is 2.
    return static_cast<int>(docManagement::documentList.size() - before);
}

bool startOfRun() {
    const auto folder = folderOfRun();
    // Without a folder, or when keeping cannot start, nothing is offered.
    if (!folder || !startKeeping(*folder)) return false;
    return offerLeftCopies(*folder) > 0;
}

}  // namespace qib::recovery

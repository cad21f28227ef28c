// Recovery copies: when they are written, when they go, and how the copies of a run
// that ended abnormally come back at the next start.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "ShellFixture.h"
#include "app/recovery.h"
#include "platform/Timer.h"

namespace qib::test {
namespace {

// The test clock counts microseconds, so one second is a million units.
constexpr std::int64_t kSecond = 1'000'000;

// Gives "" when NOTE is missing or is not a plain string.
std::string noteOf(vakDocument& document) {
    auto note = document.rootStuff().at("NOTE").as<pPlainString>();
    return note ? note->text : "";
}

void write(vakDocument& document, const std::string& text) {
    document.rootStuff().setAt("NOTE", Value(std::make_shared<pPlainString>(text)));
}

// Gives nullopt when the file cannot be read or its bytes do not decode as a copy.
std::optional<recovery::DecodedCopy> readCopy(const fs::path& file) {
    auto bytes = files::readAll(file);
    return bytes ? recovery::decodeCopy(ByteView(*bytes)) : std::nullopt;
}

class RecoveryTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Recovery reads this clock instead of real time, so only lookAfter moves time forward.
        setClockForTests([this] { return now; });
    }
    void TearDown() override {
        // The keeper is stopped before the clock is reset, so no keeper runs on after the
        // fixture's clock is gone.
        recovery::stopKeeping();
        setClockForTests({});
        ShellTest::TearDown();
    }
    // A change, seen by the next look.
    void type(vakDocument& document, const std::string& text) {
        write(document, text);
        // The keeper sees the change at the current time, with no time passing.
        lookAfter(0);
    }
    // The next look at the open documents, `seconds` later, once the worker is done.
    void lookAfter(double seconds) {
        // Seconds become microseconds, truncated: 0.1 gives 100000. The flush waits for the worker
        // so the copy is on disk before the test checks it.
        now += static_cast<std::int64_t>(seconds * kSecond);
        recovery::checkOpenDocuments();
        recovery::keeper()->flush();
    }
    fs::path copyOf(const vakDocument& document) const {
        return recovery::keeper()->copyFileOf(document);
    }
    // A copy as a run that is gone (no lock held) would have left it.
    fs::path leaveCopy(const std::string& name, const recovery::CopyHeader& header,
                       const Bytes& content) {
        fs::create_directories(folder);
        // The file is named like the keeper's own copies, but no lock file is written for it.
        const auto file = folder / (name + ".copy");
        EXPECT_TRUE(files::writeAtomically(file, recovery::encodeCopy(header, content)).ok);
        return file;
    }
    Bytes contentWith(const std::string& text) {
        // A windowless document exists here only to produce content bytes with the given note.
        auto document = vakDocument::createNewShowing(99, vakDocument::Showing::windowless);
        write(*document, text);
        return *document->contentSnapshot();
    }
    const Request* question() const {
        // Returns the first request of kind Question, or nullptr if none was asked.
        for (const auto& r : asked)
            if (r.kind == Kind::Question) return &r;
        return nullptr;
    }

    std::int64_t now = 1000 * kSecond;
    fs::path folder = dir / "recovery";
};

TEST_F(RecoveryTest, ACopyComesAfterTwoQuietSecondsOrAMinuteAfterTheFirstChange) {
    struct Case {
        double changeEvery;  // seconds between changes, 0: a single change
        double copyAfter;    // seconds from the first change to the copy
    };
    // A single change is copied after 2 quiet seconds. Changes every 1 or 1.9 seconds never leave
    // 2 quiet seconds, so the copy comes 60 seconds after the first change.
    for (const auto& c : {Case{0, 2}, Case{1, 60}, Case{1.9, 60}}) {
        SCOPED_TRACE(c.changeEvery);
        ASSERT_TRUE(recovery::startKeeping(folder));
        auto document = docManagement::docGetNew(vakDocument::kProject);
        // The new document is seen once unchanged, so that "change 0" is the first change and
        // counts from elapsed 0.
        lookAfter(0);
        double elapsed = 0;
        int changes = 0;
        write(*document, "change 0");
        while (!fs::exists(copyOf(*document))) {
            ASSERT_LT(elapsed, c.copyAfter + 1) << "no copy yet";
            const double step = 0.1;
            lookAfter(step);
            elapsed += step;
            // A new change is written each time elapsed passes the next multiple of changeEvery.
            // With 1.9, changes fall near 1.9, 3.8, 5.7 seconds and so on.
            if (c.changeEvery > 0 && elapsed >= (changes + 1) * c.changeEvery)
                write(*document, "change " + std::to_string(++changes));
        }
        // The tolerance allows for the 0.1 step and for the rounding of the summed doubles.
        EXPECT_NEAR(elapsed, c.copyAfter, 0.15);
        const auto copy = readCopy(copyOf(*document));
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy->header.original);
        EXPECT_EQ(copy->header.name, document->theTitle());
        // The copy's bytes are opened under a placeholder path to show they hold the same note as
        // the live document.
        auto reopened = vakDocument::openBytes(dir / "x.stu", copy->content);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(noteOf(*reopened), noteOf(*document));
        windowOf(document)->window().close();
        // Each case closes its window and stops the keeper, so the next case starts with a fresh
        // one.
        recovery::stopKeeping();
    }
}

TEST_F(RecoveryTest, SavingClosingWithoutSavingAndANormalEndRemoveTheCopies) {
    enum class End { save, closeWithoutSaving, quit };
    for (const auto end : {End::save, End::closeWithoutSaving, End::quit}) {
        SCOPED_TRACE(static_cast<int>(end));
        ASSERT_TRUE(recovery::startKeeping(folder));
        auto document = docManagement::docGetNew(vakDocument::kProject);
        type(*document, "unsaved");
        // Two quiet seconds after the change produce the copy.
        lookAfter(2);
        const auto copy = copyOf(*document);
        ASSERT_TRUE(fs::exists(copy));
        switch (end) {
            case End::save:
                saveTo = dir / "saved.stu";
                ASSERT_TRUE(document->save());
                break;
            case End::closeWithoutSaving:
                buttons = {2};  // "Close"
                ASSERT_TRUE(windowOf(document)->requestClose());
                break;
            case End::quit:
                // Stopping the keeper stands for a normal end. keeper() is then null, so no
                // further look is made below.
                recovery::stopKeeping();
                break;
        }
        if (recovery::keeper()) lookAfter(2);
        EXPECT_FALSE(fs::exists(copy));
        if (end == End::quit) {
            EXPECT_TRUE(fs::is_empty(folder)) << "the run's lock stays";
        }
        if (end == End::save) {
            // After a save, later changes are written again to the same copy path.
            type(*document, "changed after the save");
            lookAfter(2);
            EXPECT_EQ(noteOf(*vakDocument::openBytes(dir / "x.stu", readCopy(copy)->content)),
                      "changed after the save");
        }
        for (const auto& window : winFactory::documentWindows()) window->window().close();
        recovery::stopKeeping();
    }
}

TEST_F(RecoveryTest, NoCopyIsMadeWhileTheDocumentIsBeingSaved) {
    ASSERT_TRUE(recovery::startKeeping(folder));
    auto document = docManagement::docGetNew(vakDocument::kProject);
    type(*document, "unsaved");
    // The progress window of a save lets the run's timers tick.
    bool lookedWhileSaving = false;
    bool copiedWhileSaving = false;
    // A save calls the progress display. Inside it the document must report busy, and even a
    // 5-second look must not write a copy.
    setProgressDisplay([&](const std::string&, const std::string&) {
        lookedWhileSaving = document->busy();
        lookAfter(5);
        copiedWhileSaving = fs::exists(copyOf(*document));
        return std::shared_ptr<void>();
    });
    saveTo = dir / "saved.stu";
    ASSERT_TRUE(document->save());
    setProgressDisplay({});
    EXPECT_TRUE(lookedWhileSaving);
    EXPECT_FALSE(copiedWhileSaving);
}

TEST_F(RecoveryTest, AKilledRunsWorkComesBackAtTheNextStart) {
    const auto original = dir / "homework.stu";
    writeDocumentFile(original);
    const auto savedBytes = files::readAll(original);

    // The child holds the document with a change and reports once its copy is written.
    int reports[2];
    ASSERT_EQ(::pipe(reports), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child keeps its copy with its own RecoveryCopies and checks twice, 2 seconds apart. It
    // reports over the pipe, then waits to be killed, so no normal end removes the copy. _exit
    // skips the test framework's exit handlers in the child.
    if (child == 0) {
        ::close(reports[0]);
        auto keeper = recovery::RecoveryCopies::start(folder);
        auto document = vakDocument::openShowing(original, vakDocument::Showing::windowless);
        if (!keeper || !document) ::_exit(1);
        write(*document, "typed before the crash");
        keeper->check({document});
        now += 2 * kSecond;
        keeper->check({document});
        keeper->flush();
        if (!fs::exists(keeper->copyFileOf(*document)) || ::write(reports[1], "c", 1) != 1)
            ::_exit(1);
        for (;;) ::pause();
    }
    ::close(reports[1]);
    pollfd report{reports[0], POLLIN, 0};
    char done = 0;
    // The parent waits up to 120 seconds for the report. SIGKILL ends the child without any
    // cleanup, and waitpid collects it.
    const bool copied = ::poll(&report, 1, 120'000) == 1 && ::read(reports[0], &done, 1) == 1;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(reports[0]);
    ASSERT_TRUE(copied) << "the child never wrote its copy";

    useLanguage(generalUtils::kFrench);
    buttons = {0};  // "Restaurer"
    ASSERT_TRUE(recovery::startKeeping(folder));
    // offerLeftCopies returns how many copies were restored. Button 0 chooses to restore.
    EXPECT_EQ(recovery::offerLeftCopies(folder), 1);
    ASSERT_NE(question(), nullptr);
    EXPECT_EQ(question()->buttons, (Texts{"Restaurer", "Supprimer", "Plus tard"}));
    EXPECT_NE(question()->explanation.find("homework.stu"), std::string::npos);
    ASSERT_EQ(docManagement::documentList.size(), 1u);
    auto restored = docManagement::documentList.front();
    EXPECT_EQ(restored->file().vf, original);
    EXPECT_TRUE(restored->changed());
    EXPECT_EQ(noteOf(*restored), "typed before the crash");
    EXPECT_EQ(files::readAll(original), savedBytes) << "nothing is overwritten before a save";

    // The copy is now this run's: it is not offered again, and it goes with a save.
    asked.clear();
    // The copy now belongs to this run's lock, so a second offer neither asks nor restores
    // anything.
    EXPECT_EQ(recovery::offerLeftCopies(folder), 0);
    EXPECT_TRUE(asked.empty());
    lookAfter(2);
    ASSERT_TRUE(fs::exists(copyOf(*restored)));
    ASSERT_TRUE(restored->save());
    // The look after the save removes the copy, and the saved file holds the recovered note.
    lookAfter(0);
    EXPECT_EQ(noteOf(*vakDocument::openShowing(original, vakDocument::Showing::windowless)),
              "typed before the crash");
    EXPECT_FALSE(fs::exists(copyOf(*restored)));
}

TEST_F(RecoveryTest, ACopyOpensBoundToItsFileUnlessTheFileIsOpenOrNewer) {
    ASSERT_TRUE(recovery::startKeeping(folder));
    const auto original = dir / "homework.stu";
    writeDocumentFile(original);
    // The file's modification time in whole seconds since the epoch is compared with the copy's
    // madeAt.
    const auto saved =
        std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::file_clock::to_sys(fs::last_write_time(original)).time_since_epoch())
            .count();
    struct Case {
        const char* what;
        std::optional<fs::path> file;
        std::int64_t madeAt;
        bool openFirst;
        std::string note;  // key of the question's remark, "" for none
        bool bound;
        std::string title;
    };
    // A copy newer than a file that is not open is bound to that file. An already open file or a
    // newer file makes it open unbound, with "(recovered)" and a remark. An untitled copy stays
    // unbound.
    const Case cases[] = {
        {"older file", original, saved + 60, false, "", true, "homework"},
        {"untitled", std::nullopt, saved, false, "", false, "Untitled-"},
        {"file open", original, saved + 60, true, "recAlreadyOpen", false, "homework (recovered)"},
        {"file newer", original, saved - 60, false, "recNewer", false, "homework (recovered)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        asked.clear();
        if (c.openFirst) docManagement::docGetOpen(original, -1);
        // The header holds the file, the stored name, 0 and the time the copy was made. Every case
        // reuses the same copy name, since each restore removes the copy.
        leaveCopy("12_34-1", {c.file, "Untitled-7", 0, c.madeAt}, contentWith("recovered text"));
        buttons = {0};
        EXPECT_EQ(recovery::offerLeftCopies(folder), 1);
        ASSERT_NE(question(), nullptr);
        if (!c.note.empty()) {
            EXPECT_NE(question()->explanation.find(generalUtils::MU(c.note)), std::string::npos);
        }
        auto restored = docManagement::documentList.back();
        EXPECT_EQ(restored->file().vf.has_value(), c.bound);
        // rfind with position 0 tests only whether the title starts with the expected text.
        EXPECT_EQ(restored->theTitle().rfind(c.title, 0), 0u) << restored->theTitle();
        EXPECT_TRUE(restored->changed());
        EXPECT_EQ(noteOf(*restored), "recovered text");
        EXPECT_FALSE(fs::exists(folder / "12_34-1.copy")) << "no copy is offered twice";
        for (const auto& window : winFactory::documentWindows()) window->window().close();
    }
}

TEST_F(RecoveryTest, AnUntitledCopyIsNamedInTheLanguageOfTheRunThatOffersIt) {
    useLanguage(generalUtils::kFrench);
    leaveCopy("12_34-1", {std::nullopt, "Untitled-7", 0, 0}, contentWith("x"));
    buttons = {2};  // later
    recovery::offerLeftCopies(folder);
    ASSERT_NE(question(), nullptr);
    // The stored name "Untitled-7" is shown with the offering run's word for untitled and the
    // number kept.
    EXPECT_NE(question()->explanation.find("Sans titre 7"), std::string::npos);
    EXPECT_EQ(question()->explanation.find("Untitled"), std::string::npos);
}

TEST_F(RecoveryTest, DiscardRemovesTheCopiesAndLaterKeepsThemForTheNextStart) {
    fs::create_directories(folder);
    // A lock with no copies stands for a run that ended while holding nothing.
    ASSERT_TRUE(files::writeAtomically(folder / "56_78.lock", {}).ok);  // a run gone without copies
    // Answer 2 (later) keeps the copy for the next start. Answer 1 (discard) deletes it. Neither
    // restores a document, so both return 0.
    for (const int answer : {2, 1}) {
        SCOPED_TRACE(answer);
        const auto copy =
            leaveCopy("12_34-1", {std::nullopt, "Untitled-1", 0, 0}, contentWith("x"));
        buttons = {answer};
        EXPECT_EQ(recovery::offerLeftCopies(folder), 0);
        EXPECT_TRUE(docManagement::documentList.empty());
        EXPECT_EQ(fs::exists(copy), answer == 2);
    }
    EXPECT_TRUE(fs::is_empty(folder)) << "a gone run's lock goes with its last copy";
}

TEST_F(RecoveryTest, ACopyThatCannotBeReadIsReportedAndSetAside) {
    auto good = contentWith("readable");
    auto cut = recovery::encodeCopy({std::nullopt, "Untitled-2", 0, 0}, good);
    // Three bytes are cut off the end, so the copy can no longer be decoded.
    cut.resize(cut.size() - 3);
    fs::create_directories(folder);
    const auto damaged = folder / "12_34-1.copy";
    ASSERT_TRUE(files::writeAtomically(damaged, cut).ok);

    EXPECT_EQ(recovery::offerLeftCopies(folder), 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, Kind::Caution);
    const auto aside = folder / "12_34-1.copy.damaged";
    // The caution names the path the damaged copy was moved to.
    EXPECT_NE(asked[0].text.find(aside.string()), std::string::npos) << asked[0].text;
    EXPECT_FALSE(fs::exists(damaged));
    EXPECT_EQ(files::readAll(aside), cut) << "set aside as it was, never deleted";

    asked.clear();
    EXPECT_EQ(recovery::offerLeftCopies(folder), 0);
    // The renamed file no longer ends in ".copy", so the next offer does not see it.
    EXPECT_TRUE(asked.empty()) << "reported once";
}

TEST_F(RecoveryTest, ASecondRunningInstanceDoesNotTakeTheFirstOnesCopies) {
    auto first = recovery::RecoveryCopies::start(folder);
    ASSERT_TRUE(first);
    auto document = vakDocument::createNewShowing(1, vakDocument::Showing::windowless);
    write(*document, "the first instance's work");
    first->check({document});
    now += 2 * kSecond;
    first->check({document});
    first->flush();
    const auto copy = first->copyFileOf(*document);
    ASSERT_TRUE(fs::exists(copy));

    // The first keeper still holds its lock, so this run's offer leaves its copy alone.
    EXPECT_EQ(recovery::offerLeftCopies(folder), 0);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(fs::exists(copy));
    first.reset();  // the first instance ends normally
    EXPECT_FALSE(fs::exists(copy));
}

TEST_F(RecoveryTest, AFullDiskKeepsThePreviousCopyAndShowsOnlyAStatusLine) {
    bool full = false;
    int writes = 0;
    // The writer counts every attempt and fails with ENOSPC while full is set. Otherwise it writes
    // the file atomically.
    ASSERT_TRUE(recovery::startKeeping(folder, [&](const files::Path& file, ByteView bytes) {
        ++writes;
        if (full) return files::IoResult{false, ENOSPC, "No space left on device"};
        return files::writeAtomically(file, bytes);
    }));
    auto document = docManagement::docGetNew(vakDocument::kProject);
    const auto title = windowOf(document)->window().title();
    type(*document, "first");
    lookAfter(2);
    const auto copy = copyOf(*document);
    const auto previous = files::readAll(copy);
    ASSERT_TRUE(previous);

    full = true;
    type(*document, "second");
    lookAfter(2);
    lookAfter(0);  // the worker's answer is seen at the next look
    const auto line = generalUtils::MU("recFailedFull");
    // During the failure the window title gets two spaces, a dash, two spaces and the status line.
    EXPECT_EQ(windowOf(document)->window().title(), title + "  —  " + line);
    type(*document, "third");
    // These twenty looks add 40 seconds, still under a minute since the failed write, so no third
    // attempt is made and the first copy stays.
    for (int i = 0; i < 20; ++i) lookAfter(2);  // no retry before a minute has passed
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(files::readAll(copy), previous);
    EXPECT_TRUE(document->changed());
    EXPECT_EQ(noteOf(*document), "third");
    EXPECT_TRUE(asked.empty()) << "no alert while the pupil works";

    full = false;
    // The extra 30 seconds bring the time since the failure past a minute. The third write then
    // stores "third", and the title loses its status line.
    lookAfter(30);
    lookAfter(0);
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(windowOf(document)->window().title(), title);
    EXPECT_EQ(noteOf(*vakDocument::openBytes(dir / "x.stu", readCopy(copy)->content)), "third");
}

}  // namespace
}  // namespace qib::test

/*
 * Runs the whole application loop headless, with test controllers of AppEvents, and checks the
 * order of events. onOpen comes first. Then onOpenDocument runs for each command-line file, or
 * onNewDocument if there is none, and then onStarted. On quit, onCancelClose runs before onClose.
 * Timers started in onOpen drive each run from inside the loop by asking to quit or by throwing,
 * so every run ends by itself. An exception that escapes a timer goes to onUnhandledException; if
 * the controller declines it, a stop alert shows the message and the run returns 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Headless.h"
#include "platform/Dialogs.h"
#include "platform/Host.h"
#include "platform/Timer.h"

namespace qib::host {
namespace {

// Records the events; once started, a timer tick asks to quit twice (the first quit
// is refused by onCancelClose) unless onOpen already quit.
class Recorder : public AppEvents {
  public:
    std::vector<std::string> log;
    bool quitDuringOpen = false;
    // onCancelClose returns this once and then false, so only the first quit is refused.
    bool refuseNextQuit = true;
    std::vector<bool> quitResults;

    void onOpen() override {
        log.push_back("open");
        if (quitDuringOpen) {
            quitResults.push_back(quitApplication());
            return;
        }
        // The timer stops itself first, so the two quit calls happen only once.
        ticker = std::make_unique<RepeatingTimer>(1, [this] {
            ticker->stop();
            quitResults.push_back(quitApplication());
            quitResults.push_back(quitApplication());
        });
        ticker->start();
    }
    void onOpenDocument(const files::Path& file) override {
        log.push_back("document " + file.filename().string());
    }
    void onNewDocument() override { log.push_back("new"); }
    void onStarted() override { log.push_back("started"); }
    bool onCancelClose() override {
        log.push_back("cancelClose");
        // Returns the current value and clears it.
        return std::exchange(refuseNextQuit, false);
    }
    void onClose() override {
        log.push_back(isQuitting() ? "close while quitting" : "close");
        ticker.reset();
    }

    std::unique_ptr<RepeatingTimer> ticker;
};

// argv points into args, which lives until runApplication returns. The trailing null follows the C
// rule that argv[argc] is null.
int run(AppEvents& events, std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return runApplication(static_cast<int>(args.size()), argv.data(), events);
}

TEST(Host, StartsWithTheFilesAskedForAndQuitsUnlessCancelled) {
    test::startHeadless();
    Recorder withFiles;
    EXPECT_EQ(run(withFiles, {"qib", "/tmp/a.stu", "b.agda"}), 0);
    // The first quit is refused through onCancelClose and returns false. The second is allowed, so
    // the close comes while quitting.
    EXPECT_EQ(withFiles.log,
              (std::vector<std::string>{"open", "document a.stu", "document b.agda", "started",
                                        "cancelClose", "cancelClose", "close while quitting"}));
    EXPECT_EQ(withFiles.quitResults, (std::vector<bool>{false, true}));
    // The quitting state ends with the run, so the next run starts fresh.
    EXPECT_FALSE(isQuitting());

    Recorder noFile;
    EXPECT_EQ(run(noFile, {"qib"}), 0);
    EXPECT_EQ(noFile.log, (std::vector<std::string>{"open", "new", "started", "cancelClose",
                                                    "cancelClose", "close while quitting"}));

    Recorder quitsAtOnce;
    quitsAtOnce.quitDuringOpen = true;
    quitsAtOnce.refuseNextQuit = false;
    EXPECT_EQ(run(quitsAtOnce, {"qib"}), 0);
    // Quitting inside onOpen skips the document events and onStarted.
    EXPECT_EQ(quitsAtOnce.log,
              (std::vector<std::string>{"open", "cancelClose", "close while quitting"}));
    EXPECT_EQ(quitsAtOnce.quitResults, std::vector<bool>{true});
}

class Failing : public AppEvents {
  public:
    explicit Failing(bool handles) : handles(handles) {}
    bool handles;
    std::vector<std::string> errors;
    int ticks = 0;

    void onOpen() override {
        ticker = std::make_unique<RepeatingTimer>(1, [this] {
            // Only the first tick throws. The second tick stops the timer and quits, so ticks
            // reaches 2 only if the run went on after the throw.
            if (++ticks == 1) throw std::runtime_error("boom");
            ticker->stop();
            quitApplication();
        });
        ticker->start();
    }
    bool onUnhandledException(const std::string& what) override {
        errors.push_back(what);
        return handles;
    }
    void onClose() override { ticker.reset(); }

    std::unique_ptr<RepeatingTimer> ticker;
};

TEST(Host, AnEscapedErrorGoesToTheControllerThenToTheDefaultHandling) {
    test::startHeadless();
    std::vector<std::string> alerts;
    dialogs::setDialogResponder([&](const dialogs::Request& r) {
        if (r.kind == dialogs::Kind::Stop) alerts.push_back(r.text);
        return dialogs::Answer{};
    });

    Failing handled(true);
    EXPECT_EQ(run(handled, {"qib"}), 0);
    EXPECT_EQ(handled.errors, std::vector<std::string>{"boom"});
    EXPECT_EQ(handled.ticks, 2);  // the run went on
    EXPECT_TRUE(alerts.empty());

    Failing notHandled(false);
    // A declined error ends the run with status 1 and shows its message in a stop alert.
    EXPECT_EQ(run(notHandled, {"qib"}), 1);
    EXPECT_EQ(notHandled.errors, std::vector<std::string>{"boom"});
    EXPECT_EQ(alerts, std::vector<std::string>{"boom"});
    notHandled.ticker.reset();
    dialogs::setDialogResponder({});
}

TEST(Host, WaitingForTheEventLoopEndsAtTheTimeout) {
    test::startHeadless();
    auto before = microseconds();
    EXPECT_FALSE(runEventsUntil([] { return false; }, 30));
    // With a condition that never holds, runEventsUntil returns false. The elapsed time is
    // measured in microseconds and allows some slack below the 30 passed in.
    EXPECT_GE(microseconds() - before, 25'000);
}

}  // namespace
}  // namespace qib::host

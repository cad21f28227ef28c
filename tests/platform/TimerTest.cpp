/*
 * Runs RepeatingTimer under the headless event loop: ticks must not re-enter a callback still
 * running, a stopped timer stays quiet, and a callback may stop or destroy its own timer. The
 * microseconds clock must be replaceable and then restorable.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Headless.h"
#include "platform/Timer.h"

namespace qib {
namespace {

TEST(RepeatingTimer, TicksNeverOverlapEvenWhenTheCallbackRunsTheEventLoop) {
    test::startHeadless();
    int ticks = 0;
    bool inCallback = false;
    bool overlapped = false;
    // On the first tick the callback runs a nested event loop for 40, far longer than the period
    // of 2; inCallback catches any tick that arrives during it.
    RepeatingTimer timer(2, [&] {
        overlapped = overlapped || inCallback;
        inCallback = true;
        if (++ticks == 1) host::runEventsUntil([] { return false; }, 40);  // like a modal dialog
        inCallback = false;
    });
    timer.start();
    ASSERT_TRUE(host::runEventsUntil([&] { return ticks >= 3; }, 5000));
    EXPECT_FALSE(overlapped);
    EXPECT_TRUE(timer.isRunning());

    timer.stop();
    EXPECT_FALSE(timer.isRunning());
    int stoppedAt = ticks;
    // Running events for 30 after stop must bring no further tick.
    host::runEventsUntil([] { return false; }, 30);
    EXPECT_EQ(ticks, stoppedAt);
}

TEST(RepeatingTimer, CallbackMayStopOrDestroyItsTimer) {
    test::startHeadless();
    int stopTicks = 0;
    std::unique_ptr<RepeatingTimer> stopper;
    // The callbacks capture the pointers by reference, so they reach the timer once assigned; the
    // second one frees its own timer in the middle of its call.
    stopper = std::make_unique<RepeatingTimer>(1, [&] {
        ++stopTicks;
        stopper->stop();
    });
    int destroyTicks = 0;
    std::unique_ptr<RepeatingTimer> destroyed;
    destroyed = std::make_unique<RepeatingTimer>(1, [&] {
        ++destroyTicks;
        destroyed.reset();
    });
    stopper->start();
    destroyed->start();
    ASSERT_TRUE(host::runEventsUntil([&] { return stopTicks > 0 && !destroyed; }, 5000));
    // Running events a while longer shows each callback ran only once.
    host::runEventsUntil([] { return false; }, 30);
    EXPECT_EQ(stopTicks, 1);
    EXPECT_EQ(destroyTicks, 1);
    EXPECT_FALSE(stopper->isRunning());
}

TEST(Clock, MicrosecondsIsMonotonicAndReplaceable) {
    // While replaced, microseconds returns the given function's value; an empty function brings
    // back the real clock, which must exceed 42 and not go backwards.
    setClockForTests([] { return std::int64_t{42}; });
    EXPECT_EQ(microseconds(), 42);
    setClockForTests({});
    auto first = microseconds();
    auto second = microseconds();
    EXPECT_GT(first, 42);
    EXPECT_GE(second, first);
}

}  // namespace
}  // namespace qib

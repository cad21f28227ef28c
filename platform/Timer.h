#pragma once
// Repeating timers on the user-interface thread, and the microsecond clock used for
// click timing.
#include <cstdint>
#include <functional>
#include <memory>

namespace qib {

// Calls its callback every period while running. The timer is off while the callback
// runs and restarts after it, so ticks never overlap even when the callback lets the
// event loop run (a modal dialog). The callback may stop, restart or destroy the timer.
class RepeatingTimer {
  public:
    RepeatingTimer(int periodMs, std::function<void()> callback);
    ~RepeatingTimer();
    RepeatingTimer(const RepeatingTimer&) = delete;
    RepeatingTimer& operator=(const RepeatingTimer&) = delete;

    void start();
    void stop();
    // True from start() to stop(), including while the callback runs.
    bool isRunning() const;
    void setPeriod(int periodMs);
    int period() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Monotonic time in microseconds.
std::int64_t microseconds();
// Replaces the clock behind microseconds(); an empty function restores the real one.
void setClockForTests(std::function<std::int64_t()> clock);

}  // namespace qib

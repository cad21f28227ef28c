#pragma once
// Repeating timers on the user-interface thread, and the microsecond clock used for
// click timing.
#include <functional>
#include <memory>

#include "platform/Clock.h"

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

}  // namespace qib

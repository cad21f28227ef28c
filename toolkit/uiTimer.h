#pragma once
// A frame beacon: calls its caller's nextFrame every period and measures the frames.
// A beacon on a platform timer ticks by itself once started; a manual beacon (for a
// canvas without a window, and for tests) ticks only when fired, and only while
// started, as the platform timer would.
#include <cstdint>
#include <memory>

#include "platform/Timer.h"
#include "toolkit/uiInterfaces.h"

namespace qib {

class uiTimer {
  public:
    uiTimer(std::weak_ptr<uiBeaconable> beaconCaller, int periodMs, bool manual);
    ~uiTimer();
    uiTimer(const uiTimer&) = delete;
    uiTimer& operator=(const uiTimer&) = delete;

    std::weak_ptr<uiBeaconable> caller;
    double cycle = 0;    // milliseconds between the last two ticks
    std::int64_t t = 0;  // microsecond time of the last tick
    double appTime = 0;  // milliseconds spent in the last call

    void start();
    void stop();
    bool isRunning() const;
    // One tick of a manual beacon; ignored while stopped or already ticking.
    void fire();

  private:
    void tick();

    std::unique_ptr<RepeatingTimer> platformTimer_;
    bool running_ = false;
    bool ticking_ = false;
    // Cleared by the destructor: the caller may drop its beacon during a frame.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qib

/*
 * Drives a uiBeaconable's frames, from a RepeatingTimer or from fire() for a manual beacon. Each
 * tick times the frame and calls nextFrame. The shared alive_ flag lets a tick notice that
 * nextFrame destroyed the beacon.
 */
#include "toolkit/uiTimer.h"

namespace qib {

uiTimer::uiTimer(std::weak_ptr<uiBeaconable> beaconCaller, int periodMs, bool manual)
    : caller(std::move(beaconCaller)) {
    if (!manual) platformTimer_ = std::make_unique<RepeatingTimer>(periodMs, [this] { tick(); });
}

uiTimer::~uiTimer() {
    *alive_ = false;
}

void uiTimer::start() {
    running_ = true;
    if (platformTimer_) platformTimer_->start();
}

void uiTimer::stop() {
    running_ = false;
    if (platformTimer_) platformTimer_->stop();
}

bool uiTimer::isRunning() const {
    return running_;
}

void uiTimer::fire() {
    if (running_ && !ticking_ && !platformTimer_) tick();
}

void uiTimer::tick() {
    // The platform timer is off while this runs; a manual one is guarded here.
    ticking_ = true;
    const std::int64_t now = microseconds();
    // There is no cycle on the first tick, while t is 0; ticks at 1,000,000 and 1,016,000 µs give
    // 16.0 ms.
    if (t != 0) cycle = static_cast<double>(now - t) / 1000.0;
    t = now;
    if (auto beaconable = caller.lock()) {
        auto alive = alive_;
        beaconable->nextFrame();
        if (!*alive) return;
    }
    appTime = static_cast<double>(microseconds() - now) / 1000.0;
    ticking_ = false;
}

}  // namespace qib

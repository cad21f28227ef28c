#include "platform/Timer.h"

#include <QTimer>

#include "platform/Host.h"

namespace qib {

struct RepeatingTimer::Impl {
    QTimer* timer = new QTimer;
    std::function<void()> callback;
    bool running = false;
    bool inTick = false;
    // Cleared when the owner goes away, so a tick whose callback destroyed the timer
    // touches nothing afterwards.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    void tick() {
        timer->stop();
        // Copies: the callback may destroy this object, captures included.
        auto stillAlive = alive;
        auto call = callback;
        inTick = true;
        host::runGuarded(call);
        if (!*stillAlive) return;
        inTick = false;
        if (running) timer->start();
    }
};

RepeatingTimer::RepeatingTimer(int periodMs, std::function<void()> callback)
    : impl_(std::make_unique<Impl>()) {
    impl_->callback = std::move(callback);
    impl_->timer->setInterval(periodMs);
    Impl* impl = impl_.get();
    QObject::connect(impl->timer, &QTimer::timeout, [impl] { impl->tick(); });
}

RepeatingTimer::~RepeatingTimer() {
    *impl_->alive = false;
    impl_->timer->stop();
    // Destroyed from its own callback: the framework is still delivering the tick.
    if (impl_->inTick)
        impl_->timer->deleteLater();
    else
        delete impl_->timer;
}

void RepeatingTimer::start() {
    impl_->running = true;
    if (!impl_->inTick) impl_->timer->start();
}

void RepeatingTimer::stop() {
    impl_->running = false;
    impl_->timer->stop();
}

bool RepeatingTimer::isRunning() const {
    return impl_->running;
}

void RepeatingTimer::setPeriod(int periodMs) {
    impl_->timer->setInterval(periodMs);
}

int RepeatingTimer::period() const {
    return impl_->timer->interval();
}

}  // namespace qib

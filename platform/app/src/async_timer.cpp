#include "platform/app/async_timer.h"

#include <stdexcept>

namespace platform {

TAsyncTimer::TAsyncTimer(const Clock& clock) : clock_(clock) {}

void TAsyncTimer::setInterval(double seconds) {
  if (!(seconds > 0.0)) throw std::invalid_argument("timer interval must be positive");
  interval_ = seconds;
  if (enabled_) due_ = clock_.now() + interval_;
}

void TAsyncTimer::setEnabled(bool on) {
  if (on && !enabled_) due_ = clock_.now() + interval_;
  enabled_ = on;
}

bool TAsyncTimer::poll() {
  if (!enabled_ || inEvent_) return false;
  const double now = clock_.now();
  const double eps = interval_ * 1e-6;
  if (now + eps < due_) return false;
  due_ += interval_;
  if (due_ + eps <= now) due_ = now + interval_;  // missed ticks are not made up
  inEvent_ = true;
  struct Leave {
    bool& f;
    ~Leave() { f = false; }
  } leave{inEvent_};
  if (onTimer_) onTimer_();
  return true;
}

}  // namespace platform

#include "platform/app/cadencer.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

TGLCadencer::TGLCadencer(const Clock& clock) : clock_(clock), timeBase_(clock.now()) {}

int TGLCadencer::addProgressHandler(ProgressStage stage, ProgressHandler handler) {
  const int id = nextId_++;
  // Keep the list ordered by stage, registration order within a stage.
  auto pos = std::find_if(handlers_.begin(), handlers_.end(), [stage](const Entry& e) { return e.stage > stage; });
  handlers_.insert(pos, Entry{id, stage, std::move(handler)});
  return id;
}

void TGLCadencer::removeProgressHandler(int id) {
  std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

void TGLCadencer::setFixedDeltaTime(double dt) {
  if (!(dt > 0.0)) throw std::invalid_argument("cadencer delta time must be positive");
  fixedDeltaTime_ = dt;
}

void TGLCadencer::setMaxStepsPerTick(int n) { maxStepsPerTick_ = std::max(1, n); }

void TGLCadencer::setEnabled(bool on) {
  if (on && !enabled_) timeBase_ = clock_.now();
  enabled_ = on;
}

int TGLCadencer::tick() {
  if (!enabled_ || depth_ > 0) return 0;
  const double now = clock_.now();
  // A small tolerance so that exactly one delta of elapsed time is one step
  // despite rounding in the clock's arithmetic.
  const double eps = fixedDeltaTime_ * 1e-6;
  int due = static_cast<int>((now - timeBase_ + eps) / fixedDeltaTime_);
  if (due <= 0) return 0;
  if (due > maxStepsPerTick_) {
    due = maxStepsPerTick_;
    timeBase_ = now;  // drop what the cap leaves over
  } else {
    timeBase_ += due * fixedDeltaTime_;
  }
  int ran = 0;
  for (; ran < due && enabled_; ++ran) runStep(true);
  return ran;
}

void TGLCadencer::progress() { runStep(depth_ == 0); }

void TGLCadencer::runStep(bool withFrameStage) {
  ++depth_;
  struct Leave {
    int& d;
    ~Leave() { --d; }
  } leave{depth_};
  currentTime_ += fixedDeltaTime_;
  // Copy: a handler may add or remove handlers while it runs.
  const std::vector<Entry> snapshot = handlers_;
  for (const Entry& e : snapshot) {
    if (!withFrameStage && e.stage == ProgressStage::Frame) continue;
    e.handler(fixedDeltaTime_, currentTime_);
  }
}

}  // namespace platform

#pragma once
// Time sources for the cadencer and the timer. The game runs on the steady
// clock; tests hand in a ManualClock and move time themselves.

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since an arbitrary fixed origin; never decreases.
  virtual double now() const = 0;
};

// Monotonic wall time (std::chrono::steady_clock).
class SteadyClock final : public Clock {
 public:
  double now() const override;
};

// The process-wide steady clock.
const Clock& steadyClock();

// A clock that only moves when told to.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(double start = 0.0) : time_(start) {}
  double now() const override { return time_; }
  void set(double t) { time_ = t; }
  void advance(double dt) { time_ += dt; }

 private:
  double time_;
};

}  // namespace platform

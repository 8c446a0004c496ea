#pragma once
// The interval timer of the game (100 ms). Its event runs on the main thread:
// the main loop polls it between frames, so a tick never runs inside a frame.
// Ticks never pile up: after a stall one tick fires and the schedule restarts
// from the present time.

#include <functional>

#include "platform/app/clock.h"

namespace platform {

class TAsyncTimer {
 public:
  static constexpr double kDefaultInterval = 0.1;

  explicit TAsyncTimer(const Clock& clock = steadyClock());

  void setOnTimer(std::function<void()> handler) { onTimer_ = std::move(handler); }
  double interval() const { return interval_; }
  void setInterval(double seconds);
  bool enabled() const { return enabled_; }
  // Enabling schedules the first tick one interval from now.
  void setEnabled(bool on);

  // Fires the event once when a tick is due; returns whether it fired.
  // A poll from inside the event itself does nothing.
  bool poll();

  // Clock time of the next tick (for the main loop's wait).
  double nextDue() const { return due_; }

 private:
  const Clock& clock_;
  std::function<void()> onTimer_;
  double interval_ = kDefaultInterval;
  bool enabled_ = false;
  bool inEvent_ = false;
  double due_ = 0.0;
};

}  // namespace platform

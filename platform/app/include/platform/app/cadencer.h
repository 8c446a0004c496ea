#pragma once
// The scene cadencer: turns elapsed real time into progress steps of a fixed
// delta time (0.025 s by default). Each tick runs as many steps as the time
// since the previous tick holds; within a step the registered handlers run by
// stage (scene objects, then the cadenced managers, then the frame handler)
// and, within a stage, in the order they were added.

#include <functional>
#include <vector>

#include "platform/app/clock.h"

namespace platform {

enum class ProgressStage {
  Scene = 0,     // the scene's objects
  Managers = 1,  // sound and particle managers
  Frame = 2,     // the frame handler
};

// deltaTime: the step's delta; newTime: the cadencer time after the step.
using ProgressHandler = std::function<void(double deltaTime, double newTime)>;

class TGLCadencer {
 public:
  static constexpr double kDefaultFixedDeltaTime = 0.025;
  // After a stall (loading, a blocking dialog) at most this many steps
  // catch up; the rest of the lost time is dropped.
  static constexpr int kDefaultMaxStepsPerTick = 8;

  explicit TGLCadencer(const Clock& clock = steadyClock());

  // Returns an id for removeProgressHandler.
  int addProgressHandler(ProgressStage stage, ProgressHandler handler);
  void removeProgressHandler(int id);

  double fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(double dt);
  int maxStepsPerTick() const { return maxStepsPerTick_; }
  void setMaxStepsPerTick(int n);

  bool enabled() const { return enabled_; }
  // Enabling (again) restarts the time base at the clock's present time,
  // so the time spent disabled is not caught up.
  void setEnabled(bool on);

  // Called by the main loop: runs the steps due since the last tick and
  // returns their count. Does nothing while disabled or while a step runs.
  int tick();

  // One step now, whether enabled or not (used while a level loads). A call
  // from inside a running step runs only the scene and manager stages, so
  // the frame handler never nests in itself.
  void progress();

  // Clock time at which the next step falls due (for the main loop's wait).
  double nextStepTime() const { return timeBase_ + fixedDeltaTime_; }

  // Cadencer time: the sum of all step deltas so far.
  double currentTime() const { return currentTime_; }
  bool progressing() const { return depth_ > 0; }

 private:
  struct Entry {
    int id;
    ProgressStage stage;
    ProgressHandler handler;
  };
  void runStep(bool withFrameStage);

  const Clock& clock_;
  std::vector<Entry> handlers_;
  int nextId_ = 1;
  double fixedDeltaTime_ = kDefaultFixedDeltaTime;
  int maxStepsPerTick_ = kDefaultMaxStepsPerTick;
  bool enabled_ = false;
  double timeBase_ = 0.0;  // clock time up to which steps have been run
  double currentTime_ = 0.0;
  int depth_ = 0;
};

}  // namespace platform

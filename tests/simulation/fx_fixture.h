#pragma once
// A flat test level for projectiles, obstacles and effects: a main form double
// that records sounds and has a game camera and rocket target, an empty world
// with a static ground slab (kind 5, top at z = 0), and helpers for tagged
// targets and fake cars.

#include <string>
#include <vector>

#include "sim_fixture.h"

namespace fxtest {

class SoundForm : public simtest::TestForm {
 public:
  SoundForm();
  struct Sound {
    std::string name;
    TGLBaseSceneObject* object;
    float volume;
    int loops;
  };
  std::vector<Sound> sounds;
  TGLCamera* camera = nullptr;
  TGLDummyCube* rocketTarget = nullptr;
  void playSound(const std::string& name, TGLBaseSceneObject* object, float volume, int loops) override {
    sounds.push_back({name, object, volume, loops});
  }
};

// A car as the contact rules see it: five part bodies with their health.
class FakeCar : public TCarBase {
 public:
  dBodyID bodies[5] = {};
  float health[5] = {100, 20, 20, 20, 20};
  void progress(double) override {}
  dBodyID partBody(int part) const override { return bodies[part]; }
  float& partHealth(int part) override { return health[part]; }
};

struct FlatWorld {
  FlatWorld();
  SoundForm form;
  TODE* w = nullptr;
  TGLDummyCube* groundObject = nullptr;
  double time = 0;

  // Physics sub-steps at 90 per second.
  void steps(int n);
  // Scene frames of 0.025 s.
  void frames(int n);
  // A static sphere carrying a scene object of that kind and health.
  TGLBaseSceneObject* taggedTarget(const glm::vec3& at, float radius, int kind, float health);
  // A car whose chassis is a kinematic sphere at `at` (wheels far away); listed in cars.
  FakeCar* fakeCar(const glm::vec3& at);
  // Children of GLDCFX of type T.
  template <class T>
  std::vector<T*> effects() const {
    std::vector<T*> found;
    for (int i = 0; i < form.GLDCFX->Count(); ++i)
      if (auto* e = dynamic_cast<T*>(form.GLDCFX->Children(i))) found.push_back(e);
    return found;
  }
  int soundsNamed(const std::string& prefix) const;
};

glm::vec3 bodyPosition(dBodyID body);

}  // namespace fxtest

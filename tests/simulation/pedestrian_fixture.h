#pragma once
// Walkers and ragdolls on a small level: a main form double with a camera, the
// pedestrian actor and the part models of the program folder (when built), a
// sound log, and a frame loop like the shell's (scene, then physics sub-steps).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim_fixture.h"
#include "simulation/ragdoll.h"
#include "simulation/walker.h"

namespace pedtest {

class PedestrianForm : public simtest::TestForm {
 public:
  PedestrianForm();
  TGLCamera* camera = nullptr;
  struct Sound {
    std::string name;
    TGLBaseSceneObject* object;
    float volume;
    int loops;
  };
  std::vector<Sound> sounds;
  void playSound(const std::string& name, TGLBaseSceneObject* object, float volume, int loops) override {
    sounds.push_back({name, object, volume, loops});
  }
};

// A 3 x 3 city with no blocks whose ground is raised to a plateau
// (plateauHeight) over x 0..30, y 5..40.
class PedestrianLevel : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // One 0.025 s frame: the scene's progress, then the physics sub-steps.
  void frame() {
    progressScene();
    stepPhysics();
  }
  void progressScene();
  // The physics sub-steps of one frame.
  void stepPhysics();
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  TODE& world() { return *ODEWorld; }
  // A dynamic box at p with zero gravity; kind < 0: no object as user data.
  dGeomID obstacle(const glm::vec3& p, int kind);
  int countProxiesOf(const std::string& masterName) const;

  simtest::CityFixture fx;
  PedestrianForm form;
  float plateauHeight = 0;
  double accumulator = 0, time = 0;
};

}  // namespace pedtest

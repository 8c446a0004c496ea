// One physics sub-step: the world advances three sub-steps, then the lists
// progress in their order, each from last to first, then the blocks re-check.

#include <gtest/gtest.h>

#include "sim_fixture.h"

namespace {

using simtest::TestForm;

std::vector<std::string> g_log;

class Logged : public TStepObject {
 public:
  Logged(std::string name, std::vector<TStepObject*>* list = nullptr) : name_(std::move(name)), list_(list) {}
  void progress(double dt) override {
    g_log.push_back(name_);
    lastDelta = dt;
    // Removes itself, as a spent projectile does.
    if (list_) {
      list_->erase(std::find(list_->begin(), list_->end(), this));
      delete this;
    }
  }
  double lastDelta = 0;

 private:
  std::string name_;
  std::vector<TStepObject*>* list_;
};

class LoggedCar : public TCarBase {
 public:
  explicit LoggedCar(std::string name) : name_(std::move(name)) {}
  void progress(double) override { g_log.push_back(name_); }
  dBodyID partBody(int) const override { return nullptr; }
  float& partHealth(int) override { return h_; }

 private:
  std::string name_;
  float h_ = 0;
};

TEST(Step, ListsProgressInOrderFromLastToFirst) {
  TestForm form;
  form.citySize = 3;
  ODEWorld = new TODE();
  TODE& w = *ODEWorld;
  g_log.clear();
  std::vector<TStepObject*>* lists[] = {&w.barriers, &w.boxes,  &w.bullets,    &w.mortars,
                                        &w.rockets,  &w.shells, &w.pedestrians};
  const char* names[] = {"barrier", "box", "bullet", "mortar", "rocket", "shell", "ragdoll"};
  for (int i = 0; i < 7; ++i) {
    lists[i]->push_back(new Logged(std::string(names[i]) + "0"));
    lists[i]->push_back(new Logged(std::string(names[i]) + "1"));
  }
  // A spent bullet that removes itself while the list runs.
  w.bullets.insert(w.bullets.begin() + 1, new Logged("bullet-spent", &w.bullets));
  w.cars.push_back(new LoggedCar("car0"));
  w.cars.push_back(new LoggedCar("car1"));

  w.step(1.0 / 90);
  const std::vector<std::string> expected = {"barrier1", "barrier0", "box1",     "box0",    "bullet1", "bullet-spent",
                                             "bullet0",  "mortar1",  "mortar0",  "rocket1", "rocket0", "shell1",
                                             "shell0",   "ragdoll1", "ragdoll0", "car1",    "car0"};
  EXPECT_EQ(g_log, expected);
  EXPECT_EQ(w.bullets.size(), 2u);
  EXPECT_DOUBLE_EQ(static_cast<Logged*>(w.bullets[0])->lastDelta, 1.0 / 90);
}

TEST(Step, TheWorldAdvancesThreeSubSteps) {
  TestForm form;
  form.citySize = 3;
  ODEWorld = new TODE();
  TODE& w = *ODEWorld;
  dBodyID b = dBodyCreate(w.world);
  dBodySetPosition(b, 20, 20, 50);
  const double h = 1.0 / 90;
  w.step(h);
  const float advance = 3.0f * float(h);
  EXPECT_NEAR(dBodyGetLinearVel(b)[2], -0.981 * advance, 1e-9);
  EXPECT_FALSE(form.gameRunning);
}

}  // namespace

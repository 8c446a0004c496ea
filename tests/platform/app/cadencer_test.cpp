#include "platform/app/cadencer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ManualClock;
using platform::ProgressStage;
using platform::TGLCadencer;

struct CadencerFixture : ::testing::Test {
  ManualClock clock{100.0};
  TGLCadencer cadencer{clock};
  std::vector<double> deltas;
  std::vector<double> times;

  void SetUp() override {
    cadencer.addProgressHandler(ProgressStage::Frame, [this](double dt, double t) {
      deltas.push_back(dt);
      times.push_back(t);
    });
    cadencer.setEnabled(true);
  }
};

TEST_F(CadencerFixture, RunsAsManyFixedStepsAsTheElapsedTimeHolds) {
  clock.advance(0.06);
  EXPECT_EQ(cadencer.tick(), 2);
  // 0.01 s is left over and counts toward the next step.
  clock.advance(0.015);
  EXPECT_EQ(cadencer.tick(), 1);
  clock.advance(0.02);
  EXPECT_EQ(cadencer.tick(), 0);
  ASSERT_EQ(deltas.size(), 3u);
  for (double dt : deltas) EXPECT_DOUBLE_EQ(dt, 0.025);
  EXPECT_NEAR(times[0], 0.025, 1e-12);
  EXPECT_NEAR(times[2], 0.075, 1e-12);
}

TEST_F(CadencerFixture, ExactMultiplesOfTheDeltaAreNotLostToRounding) {
  for (int i = 0; i < 400; ++i) {
    clock.advance(0.025);
    ASSERT_EQ(cadencer.tick(), 1) << "tick " << i;
  }
}

TEST_F(CadencerFixture, CatchUpAfterAStallIsCappedAndTheRestDropped) {
  clock.advance(10.0);
  EXPECT_EQ(cadencer.tick(), TGLCadencer::kDefaultMaxStepsPerTick);
  clock.advance(0.025);
  EXPECT_EQ(cadencer.tick(), 1);
}

TEST_F(CadencerFixture, TimeSpentDisabledIsNotCaughtUp) {
  cadencer.setEnabled(false);
  clock.advance(5.0);
  EXPECT_EQ(cadencer.tick(), 0);
  cadencer.setEnabled(true);
  EXPECT_EQ(cadencer.tick(), 0);
  clock.advance(0.03);
  EXPECT_EQ(cadencer.tick(), 1);
}

TEST_F(CadencerFixture, DisablingInsideAStepStopsTheRemainingSteps) {
  cadencer.addProgressHandler(ProgressStage::Frame, [this](double, double) { cadencer.setEnabled(false); });
  clock.advance(0.1);
  EXPECT_EQ(cadencer.tick(), 1);
}

TEST_F(CadencerFixture, ManualStepRunsWhileDisabledAndNeverNestsTheFrameStage) {
  cadencer.setEnabled(false);
  cadencer.progress();
  EXPECT_EQ(deltas.size(), 1u);

  int sceneSteps = 0;
  cadencer.addProgressHandler(ProgressStage::Scene, [&](double, double) { ++sceneSteps; });
  bool nested = false;
  cadencer.addProgressHandler(ProgressStage::Frame, [&](double, double) {
    if (!nested) {
      nested = true;
      cadencer.progress();  // as a level build does to show its progress
    }
  });
  cadencer.progress();
  // Outer step: scene + frame handlers; nested step: scene only.
  EXPECT_EQ(sceneSteps, 2);
  EXPECT_EQ(deltas.size(), 2u);
}

TEST(Cadencer, HandlersRunByStageThenInRegistrationOrder) {
  ManualClock clock;
  TGLCadencer cadencer(clock);
  std::vector<std::string> calls;
  auto record = [&](std::string name) { return [&calls, name](double, double) { calls.push_back(name); }; };
  cadencer.addProgressHandler(ProgressStage::Frame, record("frame"));
  cadencer.addProgressHandler(ProgressStage::Managers, record("sound"));
  cadencer.addProgressHandler(ProgressStage::Scene, record("scene"));
  cadencer.addProgressHandler(ProgressStage::Managers, record("particles"));
  const int removed = cadencer.addProgressHandler(ProgressStage::Scene, record("gone"));
  cadencer.removeProgressHandler(removed);
  cadencer.setEnabled(true);
  clock.advance(0.025);
  cadencer.tick();
  EXPECT_EQ(calls, (std::vector<std::string>{"scene", "sound", "particles", "frame"}));
}

}  // namespace

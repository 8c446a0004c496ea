// The frame handler's adaptive physics rate and the timer's keys, on a form
// that has not started up (no assets needed).

#include <gtest/gtest.h>

#include "headless_host.h"

using shelltest::Shell;

TEST(ShellFrameLoop, PhysicsRateFallsOnSlowFramesAndClimbsBackWithoutHighDetail) {
  Shell s(shelltest::tempFolder("rate"));
  game::TFormMain& f = *s.form;
  f.highPoly = false;
  f.GLCadencerProgress(0.05, 0);
  EXPECT_DOUBLE_EQ(f.physicsRate, 80);
  for (int i = 0; i < 10; ++i) f.GLCadencerProgress(0.05, 0);
  EXPECT_DOUBLE_EQ(f.physicsRate, 40);
  f.GLCadencerProgress(0.025, 0);
  EXPECT_DOUBLE_EQ(f.physicsRate, 41);
  f.highPoly = true;
  f.GLCadencerProgress(0.05, 0);
  EXPECT_DOUBLE_EQ(f.physicsRate, 41);
}

TEST(ShellFrameLoop, RadarKeyTogglesEveryThirdTickAndTheMapKeyNotInTheSingleMission) {
  Shell s(shelltest::tempFolder("keys"));
  game::TFormMain& f = *s.form;
  f.keys[5] = 'R';
  f.keys[6] = 'M';
  f.cityName = "SingleCity";
  f.AsyncTimer->setEnabled(true);
  s.host.press('R');
  std::vector<bool> states;
  for (int i = 0; i < 9; ++i) {
    f.AsyncTimerTimer();
    states.push_back(f.radarVisible);
  }
  EXPECT_EQ(states, (std::vector<bool>{false, false, true, true, true, false, false, false, true}));
  s.host.release('R');
  s.host.press('M');
  for (int i = 0; i < 6; ++i) f.AsyncTimerTimer();
  EXPECT_FALSE(f.moonMapVisible);
  f.cityName = "Plato";
  for (int i = 0; i < 3; ++i) f.AsyncTimerTimer();
  EXPECT_TRUE(f.moonMapVisible);
}

TEST(ShellFrameLoop, OnlyTheLastCommandOfAFrameIsCarriedOut) {
  Shell s(shelltest::tempFolder("commands"));
  game::TFormMain& f = *s.form;
  f.screenCommand = "ACTION_Quit";
  f.screenCommand = "NONE";
  f.GLCadencerProgress(0.025, 0);
  EXPECT_FALSE(s.host.quit);
  EXPECT_TRUE(f.screenCommand.empty());
  f.screenCommand = "ACTION_Quit";
  f.GLCadencerProgress(0.025, 0);
  EXPECT_TRUE(s.host.quit);
}

TEST(ShellFrameLoop, RightClickTogglesMouseLookOnlyInARunningLevel) {
  Shell s(shelltest::tempFolder("mouse"));
  game::TFormMain& f = *s.form;
  f.screenCenterX = 400;
  f.screenCenterY = 300;
  f.GLViewerMouseDown(2, {false, true, false}, 10, 10);
  EXPECT_TRUE(f.rightButtonDown);
  f.GLViewerMouseUp(2, {}, 10, 10);
  EXPECT_FALSE(f.rightButtonDown);
  EXPECT_FALSE(f.mouseLook);
  f.gameRunning = true;
  f.GLViewerMouseUp(2, {}, 10, 10);
  EXPECT_TRUE(f.mouseLook);
  EXPECT_EQ(s.host.cursor, glm::ivec2(400, 300));
  f.GLViewerMouseUp(2, {}, 10, 10);
  EXPECT_FALSE(f.mouseLook);
}

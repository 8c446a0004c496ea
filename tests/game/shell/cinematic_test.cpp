// The cinematic player: key frames, the end, looping, a failed load and the
// orientation of the models.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <glm/gtc/quaternion.hpp>

#include "game/shell/cinematic.h"
#include "headless_host.h"

namespace fs = std::filesystem;
using shelltest::Shell;

namespace {

// A program folder with the script data/test.txt: static camera, one moving
// model "logo" on keys at x = 10 k, and a second static one.
fs::path scriptFolder(int frames, const std::string& name = "test") {
  const fs::path folder = shelltest::tempFolder("cinematic-" + name);
  fs::create_directories(folder / "data");
  for (const char* f : {"logo.3ds", "logo.jpg"})
    fs::create_symlink(shelltest::distFolder() / "data" / f, folder / "data" / f);
  std::ofstream out(folder / "data" / (name + ".txt"), std::ios::binary);
  out << "test\r\ncomment\r\n2\r\n--\r\n" << frames << "\r\n--\r\nstatic\r\n1\r\n2\r\n3\r\n0\r\n0\r\n0\r\n";
  out << "logo\r\nmoving\r\n";
  for (int k = 0; k < frames; ++k) out << 10 * k << "\r\n0,5\r\n0\r\n0\r\n0\r\n0\r\n1\r\n";
  out << "logo\r\nstatic\r\n7\r\n7\r\n7\r\n0\r\n0\r\n0\r\n1\r\n";
  return folder;
}

}  // namespace

TEST(ShellCinematic, PlaysKeysFromTheSecondAndEndsWhenTheCounterReachesTheCount) {
  Shell s(scriptFolder(5));
  game::TFormMain& f = *s.form;
  f.playCinematic("test", "SHOW_MainMenu", false, true, glm::vec3(0, 0, 1));
  ASSERT_NE(game::cinematic, nullptr);
  EXPECT_TRUE(f.cinematicPlaying);
  EXPECT_EQ(f.GLDCCinematic->Count(), 3);  // blur and two models
  TGLBaseSceneObject* model = game::cinematic->objects[1].model;
  EXPECT_EQ(model->Position.asVector(), glm::vec3(0, 0.5f, 1));
  EXPECT_EQ(f.GLCamCinematic->Position.asVector(), glm::vec3(1, 2, 4));
  for (int step = 0; step < 3; ++step) {
    game::cinematic->progress(0.07f);
    ASSERT_TRUE(f.cinematicPlaying);
    EXPECT_FLOAT_EQ(model->Position.X(), 10.0f * (step + 2));  // key 1 is never shown
  }
  EXPECT_EQ(f.GLCamCinematic->Position.asVector(), glm::vec3(1, 2, 4));
  game::cinematic->progress(0.07f);
  EXPECT_FALSE(f.cinematicPlaying);
  EXPECT_EQ(game::cinematic, nullptr);
  EXPECT_EQ(f.GLDCCinematic->Count(), 0);
  EXPECT_TRUE(f.GLHUDcursor->Visible);
}

TEST(ShellCinematic, ALoopingCinematicRunsUntilEscape) {
  Shell s(scriptFolder(5));
  game::TFormMain& f = *s.form;
  f.playCinematic("test", "SHOW_MainMenu", true, false, glm::vec3(0));
  TGLBaseSceneObject* model = game::cinematic->objects[1].model;
  std::vector<float> xs;
  for (int i = 0; i < 7; ++i) {
    game::cinematic->progress(0.07f);
    xs.push_back(model->Position.X());
  }
  EXPECT_EQ(xs, (std::vector<float>{20, 30, 40, 20, 30, 40, 20}));
  s.host.press(platform::vk::Escape);
  f.GLCadencerProgress(0.025, 0);
  EXPECT_FALSE(f.cinematicPlaying);
  EXPECT_EQ(f.pendingCommand, "SHOW_MainMenu");
}

TEST(ShellCinematic, AScriptThatCannotBeLoadedLeavesTheGameRunning) {
  Shell s(shelltest::tempFolder("cinematic-missing"));
  game::TFormMain& f = *s.form;
  EXPECT_THROW(f.playCinematic("title", "addplayer", false, true, glm::vec3(0)), std::exception);
  EXPECT_FALSE(f.cinematicPlaying);
  EXPECT_EQ(game::cinematic, nullptr);
  EXPECT_TRUE(f.GLCadencer->enabled());
  EXPECT_EQ(f.GLDCCinematic->Count(), 0);
  EXPECT_TRUE(f.GLHUDcursor->Visible);
  EXPECT_EQ(f.pendingCommand, "addplayer");  // runs on the next frame
  f.GLCadencerProgress(0.025, 0);
  EXPECT_TRUE(f.pendingCommand.empty());
}

TEST(ShellCinematic, AnglesFromAQuaternionGiveItsOrientation) {
  const glm::quat cases[] = {
      glm::quat(1, 0, 0, 0),
      glm::angleAxis(0.7f, glm::vec3(0, 0, 1)),
      glm::angleAxis(-1.2f, glm::vec3(1, 0, 0)),
      glm::angleAxis(2.5f, glm::normalize(glm::vec3(1, -2, 0.5f))),
      glm::angleAxis(1.5707963f, glm::vec3(0, 1, 0)),  // turned straight up: gimbal lock
  };
  for (const glm::quat& q : cases) {
    TGLDummyCube object;
    game::orientByAngles(object, game::quaternionToAngles({q.x, q.y, q.z, q.w}));
    const glm::mat3 want = glm::mat3_cast(q);
    const glm::mat3 got(object.LocalMatrix());
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r) EXPECT_NEAR(got[c][r], want[c][r], 1e-4) << "q " << q.w << " col " << c;
  }
  EXPECT_EQ(game::quaternionToAngles({0, 0, 0, 1}), glm::vec3(0));
}

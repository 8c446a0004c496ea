// The first minute of a new player, headless through the game's own start-up:
// a first start on a display without the 800 x 600 mode, a start-up that
// fails half-way, instant taps and clicks, one press acting on one menu, the
// key capture, and where the cursor points.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/profile_file.h"
#include "game/hud/icons.h"
#include "headless_host.h"
#include "platform/app/full_screen.h"
#include "platform/app/virtual_keys.h"
#include "scene/material.h"

namespace fs = std::filesystem;
using shelltest::Shell;

namespace {

game::TMenuLine* lineWithCommand(Shell& s, const std::string& menu, const std::string& command) {
  game::TMenu* m = s.form->getMenu(menu);
  for (int i = 0; m && i < m->Count(); ++i)
    if (game::TMenuLine* l = m->line(i); l && l->command == command) return l;
  return nullptr;
}

glm::ivec2 centre(const game::TMenuLine& l) {
  return {(l.hitRect.left + l.hitRect.right) / 2, (l.hitRect.top + l.hitRect.bottom) / 2};
}

}  // namespace

TEST(FirstStart, WithoutTheModeTheChosenLayoutFillsTheDesktopOrAWindow) {
  for (const bool canFill : {true, false}) {
    SCOPED_TRACE(canFill ? "desktop fill" : "no desktop fill");
    Shell s(shelltest::distFolder());  // no config.ini: 800 x 600, full screen
    s.host.unsupportedWidths = {800};
    s.host.canFillDesktop = canFill;
    ASSERT_TRUE(s.form->FormCreate());
    game::TFormMain& f = *s.form;
    ASSERT_EQ(s.host.errors.size(), 1u);
    EXPECT_EQ(s.host.errors[0], platform::kModeNotSupportedText);
    EXPECT_EQ(f.GLHUDmessage->Text, platform::kModeNotSupportedText);
    EXPECT_EQ(f.FullScr->active(), canFill);
    EXPECT_EQ(s.host.filled.has_value(), canFill);
    EXPECT_EQ(s.host.place.width, 800);
    EXPECT_EQ(f.windowWidth, 800);
    EXPECT_EQ(f.windowHeight, 600);
    // The title plays, then the main menu.
    EXPECT_TRUE(f.cinematicPlaying);
    s.host.tap(platform::vk::Escape);
    s.run(0.1);
    EXPECT_TRUE(s.isOpen("MainMenu"));
    // The setting stays as chosen.
    f.FormClose();
    const common::ProfileFile config(s.configPath);
    EXPECT_TRUE(config.readBool("General", "Fullscreen", false));
    EXPECT_EQ(config.readInteger("General", "Resolution", 0), 800);
  }
}

TEST(FirstStart, AFailedStepLeavesTheWindowRunningAndShowsTheError) {
  const fs::path folder = shelltest::linkedProgramFolder("no-logo", {"logo.3ds"});
  Shell s(folder);
  EXPECT_FALSE(s.form->FormCreate());
  ASSERT_EQ(s.host.errors.size(), 1u);
  EXPECT_NE(s.host.errors[0].find("logo.3ds"), std::string::npos) << s.host.errors[0];
  EXPECT_TRUE(s.form->GLCadencer->enabled());
  EXPECT_TRUE(s.form->AsyncTimer->enabled());
  s.run(0.5);
  EXPECT_GE(s.host.frames, 15);
  EXPECT_NE(s.form->GLHUDmessage->Text.find("logo.3ds"), std::string::npos);
  s.form->FormClose();
}

class FirstMinute : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
    s.run(0.1);
    // A tap, pressed and released between two frames.
    s.host.tap(platform::vk::Escape);
    s.run(0.1);
    ASSERT_TRUE(s.isOpen("MainMenu"));
    s.run(1.0);  // the lines slide in
  }
  game::TFormMain& f() { return *s.form; }
  // Clicks the line of `command` in `menu`, in one event pump.
  void click(const std::string& menu, const std::string& command) {
    game::TMenuLine* l = lineWithCommand(s, menu, command);
    ASSERT_NE(l, nullptr) << menu << " " << command;
    const glm::ivec2 at = centre(*l);
    s.host.click(at.x, at.y);
    s.run(0.05);
    s.run(1.0);  // the next menu slides in
  }
  // From the main menu through "Options" to one of its menus, by clicks.
  void openOptionsMenu(const std::string& name) {
    click("MainMenu", "SHOW_Options");
    click("Options", "SHOW_" + name);
    ASSERT_TRUE(s.isOpen(name));
  }
  void holdLeft(const std::string& menu, const std::string& command, double seconds) {
    game::TMenuLine* l = lineWithCommand(s, menu, command);
    ASSERT_NE(l, nullptr) << menu << " " << command;
    s.host.cursor = centre(*l);
    s.run(0.05);
    s.host.onMouseDown(platform::vk::LButton, {.left = true}, s.host.cursor.x, s.host.cursor.y);
    s.run(seconds);
    s.host.onMouseUp(platform::vk::LButton, {}, s.host.cursor.x, s.host.cursor.y);
    s.run(0.05);
  }
  Shell s{shelltest::distFolder()};
};

TEST_F(FirstMinute, TheTappedEscapeActedOnceAndAnInstantClickOpensTheMenu) {
  s.run(0.5);
  EXPECT_TRUE(s.isOpen("MainMenu"));  // not on to "Exit"
  s.host.cursor = {0, 0};
  s.run(0.05);
  click("MainMenu", "SHOW_Single");
  EXPECT_TRUE(s.isOpen("CarSelect"));
}

TEST_F(FirstMinute, AHeldClickActsOnTheMenuItWasMadeInOnly) {
  openOptionsMenu("Controls");
  holdLeft("Controls", "SHOW_Options", 0.5);
  EXPECT_TRUE(s.isOpen("Options"));
  EXPECT_FALSE(s.isOpen("MainMenu"));
  // The next press acts on the menu it is made in.
  s.run(1.0);
  click("Options", "SHOW_MainMenu");
  EXPECT_TRUE(s.isOpen("MainMenu"));
}

TEST_F(FirstMinute, AHeldVolumeLineStillRepeats) {
  openOptionsMenu("Sound");
  const float before = f().soundVolume();
  holdLeft("Sound", "SET_Sound_Minus", 0.25);
  EXPECT_LT(f().soundVolume(), before - 0.05f);
}

TEST_F(FirstMinute, TheKeyCaptureShowsItsPromptAndEscapeEndsItInControls) {
  openOptionsMenu("Controls");
  game::TMenuLine* forward = lineWithCommand(s, "Controls", "SET_Key_Forward");
  ASSERT_NE(forward, nullptr);
  const glm::ivec2 at = centre(*forward);
  const int index = forward->Tag;
  auto capturing = [&] {
    game::TMenuLine* l = f().getMenu("Controls")->line(index);
    return l && l->Text == "press new key";
  };
  bool promptDrawn = false;
  int pumps = 0;
  s.host.onRender = [&] { promptDrawn = promptDrawn || capturing(); };
  s.host.onProcessMessages = [&] {
    if (capturing() && ++pumps == 3) s.host.press(platform::vk::Escape);
  };
  s.host.click(at.x, at.y);
  s.run(0.05);
  EXPECT_TRUE(promptDrawn);
  EXPECT_EQ(pumps, 3);
  EXPECT_EQ(f().keys[0], 87);  // Escape keeps the binding
  // Still held for a while: the capture had this press, the menus do not.
  s.run(0.5);
  s.host.release(platform::vk::Escape);
  s.run(0.2);
  EXPECT_TRUE(s.isOpen("Controls"));
  EXPECT_FALSE(s.isOpen("Options"));
  s.host.onRender = nullptr;
  s.host.onProcessMessages = nullptr;
}

TEST_F(FirstMinute, TheArrowsTipIsWhereThePointerIs) {
  s.host.cursor = {400, 300};
  s.run(0.05);
  const TGLHUDSprite& c = *f().GLHUDcursor;
  ASSERT_EQ(c.Material.LibMaterialName, "iconCUR");
  ASSERT_FLOAT_EQ(c.Width, 50);  // 800 / 16
  const glm::vec2 hot = game::cursorHotSpot("iconCUR");
  const glm::vec2 topLeft = glm::vec2(c.Position.X(), c.Position.Y()) - glm::vec2(c.Width, c.Height) / 2.0f;
  EXPECT_NEAR(topLeft.x + hot.x * c.Width, 400, 0.01);
  EXPECT_NEAR(topLeft.y + hot.y * c.Height, 300, 0.01);
  // The shipped arrow's tip: the topmost lit pixel, leftmost in its row.
  TGLImage arrow;
  arrow.LoadFromFile((shelltest::distFolder() / "data" / "iconCUR.jpg").string());
  glm::ivec2 tip{-1, -1};
  for (int y = 0; y < arrow.Height && tip.y < 0; ++y)
    for (int x = 0; x < arrow.Width; ++x)
      if (arrow.Pixels[(size_t(y) * size_t(arrow.Width) + size_t(x)) * 4 + 1] > 128) {
        tip = {x, y};
        break;
      }
  EXPECT_NEAR(tip.x, hot.x * float(arrow.Width), 3) << tip.x << "," << tip.y;
  EXPECT_NEAR(tip.y, hot.y * float(arrow.Height), 3) << tip.x << "," << tip.y;
}

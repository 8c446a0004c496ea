// The settings menus' commands, headless: each command's field and the menu
// it opens, the no-op of a choice already made, the volume and mouse steps
// with their bounds and lines, display modes, music, key bindings, and the
// settings written back at shut-down.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/profile_file.h"
#include "headless_host.h"
#include "platform/app/full_screen.h"
#include "platform/app/virtual_keys.h"

using game::TFormMain;
using shelltest::Shell;

namespace {

class SettingsCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
    s.host.press(platform::vk::Escape);
    s.run(0.025);
    s.host.release(platform::vk::Escape);
    s.run(0.05);
    ASSERT_TRUE(s.isOpen("MainMenu"));
  }
  TFormMain& f() { return *s.form; }
  std::string lineText(const std::string& menu, int i) {
    game::TMenu* m = f().getMenu(menu);
    game::TMenuLine* l = m ? m->line(i) : nullptr;
    return l ? l->Text : "<no line>";
  }
  Shell s{shelltest::distFolder()};
};

struct Case {
  std::string command;
  std::function<void(TFormMain&)> before;
  std::function<bool(TFormMain&)> changed;
  const char* menu;  // the menu shown afterwards
};

std::vector<Case> cases() {
  std::vector<Case> c;
  const float levels[5] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
  for (int n = 1; n <= 5; ++n) {
    const float want = levels[n - 1];
    // Also for the difficulty already set: "Options" is built again.
    c.push_back({"SET_Diff_" + std::to_string(n), [want](TFormMain& f) { f.difficulty = want; },
                 [want](TFormMain& f) { return f.difficulty == want; }, "Options"});
  }
  c.push_back({"SET_Detail_L", [](TFormMain& f) { f.highPoly = true; },
               [](TFormMain& f) { return !f.highPoly && f.viewDistance == 30 && f.hudPeriod == 5; }, "Graphics"});
  c.push_back({"SET_Detail_H", [](TFormMain& f) { f.highPoly = false; },
               [](TFormMain& f) { return f.highPoly && f.viewDistance == 40 && f.hudPeriod == 3; }, "Graphics"});
  c.push_back({"SET_Fullscreen_OFF", [](TFormMain& f) { f.fullScreen = true; },
               [](TFormMain& f) { return !f.fullScreen && !f.FullScr->active(); }, "Graphics"});
  c.push_back({"SET_Fullscreen_ON", [](TFormMain& f) { f.fullScreen = false; },
               [](TFormMain& f) { return f.fullScreen && f.FullScr->active(); }, "Graphics"});
  c.push_back({"SET_Czech", [](TFormMain& f) { f.language = "Eng"; }, [](TFormMain& f) { return f.language == "Cze"; },
               "RestartGame"});
  c.push_back({"SET_English", [](TFormMain& f) { f.language = "Cze"; },
               [](TFormMain& f) { return f.language == "Eng"; }, "RestartGame"});
  c.push_back({"SET_Invert_Vert_YES", [](TFormMain& f) { f.camInvertY = false, f.camVerticalSpeed = 0.05f; },
               [](TFormMain& f) { return f.camInvertY && f.camVerticalSpeed == -0.05f; }, "Mouse"});
  c.push_back({"SET_Invert_Vert_NO", [](TFormMain& f) { f.camInvertY = true, f.camVerticalSpeed = -0.05f; },
               [](TFormMain& f) { return !f.camInvertY && f.camVerticalSpeed == 0.05f; }, "Mouse"});
  c.push_back({"SET_Invert_Horiz_YES", [](TFormMain& f) { f.camInvertX = false, f.camHorizontalSpeed = 0.01f; },
               [](TFormMain& f) { return f.camInvertX && f.camHorizontalSpeed == -0.01f; }, "Mouse"});
  c.push_back({"SET_Invert_Horiz_NO", [](TFormMain& f) { f.camInvertX = true, f.camHorizontalSpeed = -0.01f; },
               [](TFormMain& f) { return !f.camInvertX && f.camHorizontalSpeed == 0.01f; }, "Mouse"});
  c.push_back({"SET_Mouse_Default",
               [](TFormMain& f) {
                 f.camInvertX = f.camInvertY = true;
                 f.camVerticalSpeed = -0.08f, f.camHorizontalSpeed = -0.002f, f.camSmoothness = 0.25f;
               },
               [](TFormMain& f) {
                 return !f.camInvertX && !f.camInvertY && f.camVerticalSpeed == 0.05f &&
                        f.camHorizontalSpeed == 0.01f && f.camSmoothness == 0.1f;
               },
               "Mouse"});
  c.push_back({"ACTION_Key_Changed", [](TFormMain&) {}, [](TFormMain&) { return true; }, "Controls"});
  c.push_back({"SHOW_Mouse", [](TFormMain&) {}, [](TFormMain&) { return true; }, "Mouse"});
  c.push_back({"SHOW_Languages", [](TFormMain&) {}, [](TFormMain& f) { return !f.GLFFlogo->Visible; }, "Languages"});
  return c;
}

}  // namespace

TEST_F(SettingsCommands, EachCommandChangesItsFieldAndShowsItsMenu) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.command);
    s.command("SHOW_MainMenu");
    c.before(f());
    s.command(c.command);
    EXPECT_TRUE(c.changed(f()));
    EXPECT_TRUE(s.isOpen(c.menu));
    EXPECT_FALSE(s.isOpen("MainMenu"));
  }
  EXPECT_TRUE(s.host.errors.empty()) << s.host.errors.at(0);
}

TEST_F(SettingsCommands, AChoiceAlreadyMadeLeavesTheOpenMenuAlone) {
  f().resolution = 800;
  f().fullScreen = true;
  f().language = "Eng";
  f().highPoly = true;
  f().camInvertY = false;
  ASSERT_TRUE(f().musicOn());
  const platform::TFormPlacement placed = s.host.place;
  for (const char* word :
       {"SET_Res_800", "SET_Fullscreen_ON", "SET_English", "SET_Detail_H", "SET_Music_On", "SET_Invert_Vert_NO"}) {
    SCOPED_TRACE(word);
    s.command("SHOW_Sound");
    game::TMenuLine* first = f().getMenu("Sound")->line(0);
    s.command(word);
    EXPECT_TRUE(s.isOpen("Sound"));
    EXPECT_EQ(f().getMenu("Sound")->line(0), first);  // not built again
  }
  EXPECT_EQ(s.host.place, placed);
  EXPECT_EQ(f().resolution, 800);
  EXPECT_TRUE(f().fullScreen);
}

TEST_F(SettingsCommands, VolumeStepsStopAtTheirEndsAndRewriteTheirLines) {
  s.command("SHOW_Sound");
  game::TMenuLine* first = f().getMenu("Sound")->line(0);

  // At exactly 1 nothing at all happens.
  const std::string shown = lineText("Sound", 6);
  ASSERT_EQ(f().soundVolume(), 1.0f);
  s.command("SET_Sound_Plus");
  EXPECT_EQ(f().soundVolume(), 1.0f);
  EXPECT_EQ(lineText("Sound", 6), shown);
  s.command("SET_Sound_Minus");
  EXPECT_FLOAT_EQ(f().soundVolume(), 0.99f);
  EXPECT_EQ(lineText("Sound", 6), "99%");

  f().engineVolume = 0.995f;
  s.command("SET_Engine_Plus");
  EXPECT_EQ(f().engineVolume, 1.0f);  // clamped
  EXPECT_EQ(lineText("Sound", 9), "100%");
  // The engine sample plays at the new volume, once.
  const platform::TSoundEmitter* at = f().soundManager()->findEmitter(f().GLDCListener);
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(at->soundName(), "engine.wav");
  EXPECT_FLOAT_EQ(at->volume(), 1.0f * f().soundVolume());  // scaled by the effects volume
  EXPECT_EQ(at->nbLoops(), 1);
  f().engineVolume = 0.005f;
  s.command("SET_Engine_Minus");
  EXPECT_EQ(f().engineVolume, 0.0f);
  EXPECT_EQ(lineText("Sound", 9), "0%");
  s.command("SET_Engine_Minus");
  EXPECT_EQ(f().engineVolume, 0.0f);
  // The steps write their lines in place: the menu is not built again.
  EXPECT_EQ(f().getMenu("Sound")->line(0), first);
}

TEST_F(SettingsCommands, MouseStepsClampToTheirBoundsAndKeepAnInvertedAxisInverted) {
  s.command("SHOW_Mouse");
  f().camSmoothness = 0.2995f;
  s.command("SET_Smooth_Plus");
  s.command("SET_Smooth_Plus");
  EXPECT_EQ(f().camSmoothness, 0.3f);
  EXPECT_EQ(lineText("Mouse", 3), "300");
  f().camSmoothness = 0.0305f;
  s.command("SET_Smooth_Minus");
  EXPECT_EQ(f().camSmoothness, 0.03f);

  f().camVerticalSpeed = 0.0105f;
  s.command("SET_VertSpeed_Minus");
  EXPECT_EQ(f().camVerticalSpeed, 0.01f);  // the vertical speed stops at 0.01
  EXPECT_EQ(lineText("Mouse", 6), "100");
  f().camHorizontalSpeed = 0.0015f;
  s.command("SET_HorizSpeed_Minus");
  s.command("SET_HorizSpeed_Minus");
  EXPECT_EQ(f().camHorizontalSpeed, 0.001f);  // the horizontal one goes down to 0.001
  EXPECT_EQ(lineText("Mouse", 9), "10");
  f().camHorizontalSpeed = 0.0995f;
  s.command("SET_HorizSpeed_Plus");
  EXPECT_EQ(f().camHorizontalSpeed, 0.1f);

  // Inverted: the magnitude steps, the sign stays, the line shows it negative.
  s.command("SET_Invert_Vert_YES");
  ASSERT_LT(f().camVerticalSpeed, 0);
  s.command("SET_VertSpeed_Minus");
  EXPECT_EQ(f().camVerticalSpeed, -0.01f);
  EXPECT_TRUE(f().camInvertY);
  EXPECT_EQ(lineText("Mouse", 6), "-100");
  s.command("SET_VertSpeed_Plus");
  EXPECT_FLOAT_EQ(f().camVerticalSpeed, -0.011f);
}

TEST_F(SettingsCommands, AResolutionChangeSwitchesTheModeAndLaysOutTheHud) {
  f().fullScreen = false;
  s.command("SHOW_Graphics");
  s.command("SET_Res_1024");
  EXPECT_EQ(f().resolution, 1024);
  EXPECT_EQ(s.host.place.width, 1024);
  EXPECT_EQ(s.host.place.height, 768);
  EXPECT_EQ(f().windowWidth, 1024);
  EXPECT_EQ(f().GLHUDcursor->Width, 64);
  EXPECT_EQ(f().mapOriginX, 204);
  EXPECT_EQ(f().mapOriginY, 691);
  ASSERT_TRUE(s.isOpen("Graphics"));
  // The new choice is the blue line.
  game::TMenuLine* chosen = f().getMenu("Graphics")->line(3);
  EXPECT_EQ(chosen->colorR, 0);
  EXPECT_EQ(chosen->colorB, 1);
}

TEST_F(SettingsCommands, AModeTheDisplayRefusesIsReportedAndTheWorkingOneKept) {
  f().fullScreen = true;
  s.host.unsupportedWidths = {1600};
  s.command("SHOW_Graphics");
  s.command("SET_Res_1600");
  ASSERT_FALSE(s.host.errors.empty());
  EXPECT_EQ(s.host.errors.back(), platform::kModeNotSupportedText);
  EXPECT_EQ(f().resolution, 800);  // so the next start does not fail on it
  EXPECT_EQ(s.host.place.width, 800);
  EXPECT_TRUE(f().FullScr->active());
  EXPECT_TRUE(s.isOpen("Graphics"));
}

TEST_F(SettingsCommands, AWindowLargerThanTheDesktopIsRefusedAndARefusedFullScreenFillsIt) {
  // The headless display: a 1024 x 768 desktop, no 1280 x 1024 mode.
  s.host.canFillDesktop = true;
  s.host.unsupportedWidths = {1280, 1600};
  f().fullScreen = false;
  s.command("SHOW_Graphics");
  s.command("SET_Res_1024");
  ASSERT_EQ(s.host.place.width, 1024);
  s.host.errors.clear();
  // A 1280 x 1024 window: refused, the 1024 x 768 window kept, said so.
  s.command("SET_Res_1280");
  ASSERT_EQ(s.host.errors.size(), 1u);
  EXPECT_EQ(s.host.errors[0], platform::kModeNotSupportedText);
  EXPECT_EQ(f().GLHUDmessage->Text, platform::kModeNotSupportedText);
  EXPECT_EQ(f().resolution, 1024);
  EXPECT_FALSE(f().fullScreen);
  EXPECT_EQ(s.host.place.width, 1024);
  EXPECT_EQ(s.host.place.height, 768);
  EXPECT_FALSE(s.host.filled);
  EXPECT_FALSE(f().FullScr->active());
  EXPECT_TRUE(s.isOpen("Graphics"));
  // Full screen at 1024 x 768, then 1280 x 1024, which the display lacks:
  // the 1280 x 1024 layout scaled on the desktop, the setting kept.
  s.command("SET_Fullscreen_ON");
  EXPECT_EQ(s.host.errors.size(), 1u);
  s.command("SET_Res_1280");
  ASSERT_EQ(s.host.errors.size(), 2u);
  EXPECT_EQ(f().resolution, 1280);
  EXPECT_TRUE(f().fullScreen);
  ASSERT_TRUE(s.host.filled);
  EXPECT_EQ(s.host.filled->width, 1280);
  EXPECT_EQ(f().windowWidth, 1280);
  EXPECT_TRUE(s.isOpen("Graphics"));
  // Back to a window at 1280 x 1024: larger than the desktop, so refused;
  // the full screen that worked stays.
  s.command("SET_Fullscreen_OFF");
  ASSERT_EQ(s.host.errors.size(), 3u);
  EXPECT_TRUE(f().fullScreen);
  EXPECT_EQ(f().resolution, 1280);
  EXPECT_TRUE(f().FullScr->fillsDesktop());
  EXPECT_TRUE(s.isOpen("Graphics"));
}

TEST_F(SettingsCommands, MusicOffStopsThePlayerAndOnStartsATrack) {
  ASSERT_NE(f().music()->musicPlayer(), nullptr);
  s.command("SET_Music_Off");
  EXPECT_FALSE(f().musicOn());
  EXPECT_EQ(f().music()->musicPlayer(), nullptr);
  EXPECT_TRUE(s.isOpen("Sound"));
  s.command("SET_Music_On");
  EXPECT_TRUE(f().musicOn());
  EXPECT_NE(f().music()->musicPlayer(), nullptr);
  EXPECT_TRUE(s.isOpen("Sound"));
}

TEST_F(SettingsCommands, DefaultKeysRestoreTheTwelveCodes) {
  for (auto& k : f().keys) k = 'Q';
  s.command("ACTION_Default_Keys");
  const std::uint8_t want[12] = {87, 83, 65, 68, 88, 82, 77, 79, 32, 49, 50, 51};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(f().keys[i], want[i]) << i;
  ASSERT_TRUE(s.isOpen("Controls"));
  // Forward is line 2, Mortar line 24: the key names in brackets.
  EXPECT_EQ(lineText("Controls", 2).rfind("[" + platform::keyName(87) + "]", 0), 0u);
  EXPECT_EQ(lineText("Controls", 24).rfind("[" + platform::keyName(51) + "]", 0), 0u);
}

TEST_F(SettingsCommands, AClickedKeyLineBindsThePressedKey) {
  s.command("SHOW_Controls");
  s.run(1.0);  // the lines slide in
  game::TMenuLine* forward = f().getMenu("Controls")->line(2);
  ASSERT_EQ(forward->command, "SET_Key_Forward");
  s.host.cursor = {(forward->hitRect.left + forward->hitRect.right) / 2,
                   (forward->hitRect.top + forward->hitRect.bottom) / 2};
  s.run(0.05);
  s.host.press('K');
  f().GLViewerMouseDown(platform::vk::LButton, {.left = true}, s.host.cursor.x, s.host.cursor.y);
  s.run(0.025);
  f().GLViewerMouseUp(platform::vk::LButton, {}, s.host.cursor.x, s.host.cursor.y);
  s.host.release('K');
  s.run(0.025);
  EXPECT_EQ(f().keys[0], 'K');
  ASSERT_TRUE(s.isOpen("Controls"));
  EXPECT_EQ(lineText("Controls", 2).rfind("[" + platform::keyName('K') + "]", 0), 0u);
}

TEST_F(SettingsCommands, ChangedSettingsAreWrittenAtShutDown) {
  for (const char* word : {"SET_Czech", "SET_Diff_5", "SET_Detail_L", "SET_Music_Off", "SET_Sound_Minus",
                           "SET_Invert_Vert_YES", "SET_Fullscreen_OFF", "SET_Res_1024", "ACTION_Default_Keys"})
    s.command(word);  // a window of 1280 would not fit the host's 1024 x 768 desktop
  f().FormClose();
  const common::ProfileFile c(s.configPath);
  EXPECT_EQ(c.readString("General", "Language", ""), "Cze");
  EXPECT_FLOAT_EQ(float(c.readReal("General", "Difficulty", 0)), 0.5f);
  EXPECT_FALSE(c.readBool("General", "HighPoly", true));
  EXPECT_FALSE(c.readBool("General", "MusicON", true));
  EXPECT_FALSE(c.readBool("General", "Fullscreen", true));
  EXPECT_EQ(c.readInteger("General", "Resolution", 0), 1024);
  EXPECT_FLOAT_EQ(float(c.readReal("General", "SoundVolume", 0)), 0.99f);
  EXPECT_TRUE(c.readBool("General", "Camera Invert Y", false));
  // The file holds the speed without its sign.
  EXPECT_FLOAT_EQ(float(c.readReal("General", "Camera Vertical", 0)), 0.05f);
  EXPECT_EQ(c.readInteger("Controls", "Acceleration", 0), 87);
  EXPECT_EQ(c.readInteger("Controls", "Mortar", 0), 51);
}

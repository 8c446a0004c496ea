// The command words of the shipped menus, headless: the main menu's
// "Introduction" plays the introduction and the story and comes back, and
// every word that a menu line of either language issues reaches a handler.

#include <gtest/gtest.h>

#include <exception>
#include <map>
#include <set>

#include "game/files/menu_file.h"
#include "game/menus/menu.h"
#include "game/shell/cinematic.h"
#include "headless_host.h"
#include "simulation/ode_world.h"

namespace {

class MenuCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
    s.skipCinematic();
    ASSERT_TRUE(s.isOpen("MainMenu"));
  }
  void TearDown() override {
    if (ODEWorld) ODEWorld->freeWorld();
  }
  // Clicks the resting line of `menu` that issues `command`, as a player does.
  void click(const std::string& menu, const std::string& command) {
    game::TMenu* m = f().getMenu(menu);
    ASSERT_TRUE(m && m->isOpen()) << menu;
    s.run(1);  // the lines slide into place
    for (int i = 0; game::TMenuLine* line = m->line(i); ++i) {
      if (line->command != command) continue;
      s.host.cursor = {(line->hitRect.left + line->hitRect.right) / 2, (line->hitRect.top + line->hitRect.bottom) / 2};
      s.run(0.025);
      f().leftButtonDown = true;
      s.run(0.025);
      f().leftButtonDown = false;
      return;
    }
    FAIL() << menu << " has no line issuing " << command;
  }
  game::TFormMain& f() { return *s.form; }
  shelltest::Shell s{shelltest::campaignProgramFolder("menu-commands")};
};

TEST_F(MenuCommands, IntroductionPlaysTheIntroThenTheStoryThenTheMainMenu) {
  ASSERT_NO_FATAL_FAILURE(click("MainMenu", "ACTION_Intro"));
  ASSERT_TRUE(f().cinematicPlaying);
  EXPECT_EQ(f().pendingCommand, "showmoon3");
  EXPECT_FLOAT_EQ(game::cinematicFrameTime, 0.06f) << "the introduction";
  EXPECT_FALSE(f().GLFFlogo->Visible);
  EXPECT_EQ(f().GLLensFlare->Position.asVector(), glm::vec3(100, 100, 20));
  EXPECT_FALSE(s.isOpen("MainMenu"));

  s.skipCinematic();
  ASSERT_TRUE(f().cinematicPlaying);
  EXPECT_FLOAT_EQ(game::cinematicFrameTime, 0.09f) << "the story";
  EXPECT_EQ(f().pendingCommand, "SHOW_MainMenu");

  s.skipCinematic();
  EXPECT_FALSE(f().cinematicPlaying);
  EXPECT_TRUE(s.isOpen("MainMenu"));
  EXPECT_TRUE(f().GLFFlogo->Visible);
  EXPECT_EQ(f().GLViewer.Camera, f().GLCamMenu);
  EXPECT_FALSE(f().GLDCmoon->Visible) << "the introduction alone never opens the campaign";
  EXPECT_TRUE(s.host.errors.empty()) << s.host.errors[0];
}

TEST_F(MenuCommands, EveryWordOfTheShippedMenusReachesAHandler) {
  // word -> where it is issued, over the menu files of both languages.
  std::map<std::string, std::string> words;
  for (const char* language : {"Eng", "Cze"}) {
    const auto file = game::files::MenuFile::read(shelltest::distFolder() / game::files::menuFilePath(language));
    for (const auto& menu : file.menus())
      for (const auto& line : menu.infos)
        if (line.selectable && line.command != "NONE")
          words.emplace(line.command, std::string(language) + " " + menu.name + " \"" + line.text + "\"");
  }
  ASSERT_GT(words.size(), 50u);
  for (const auto& [word, where] : words) {
    SCOPED_TRACE(where);
    // The key lines capture the key themselves, then ask for the rebuilt menu.
    const std::string handled = game::keyCaptureIndex(word) >= 0 ? "ACTION_Key_Changed" : word;
    bool known = true;
    try {
      known = f().handleScreenCommand(handled);
    } catch (const std::exception&) {
      // It reached a handler, whose own step failed.
    }
    EXPECT_TRUE(known) << word << " falls through";
    // Settle: no cinematic left running, the window open.
    s.skipCinematics();
    s.run(0.05);
    s.host.quit = false;
  }
  EXPECT_FALSE(f().handleScreenCommand("ACTION_NoSuchWord"));
}

}  // namespace

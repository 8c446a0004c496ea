// One Escape press, one action, across a cinematic's end: the press that
// skips the title does not also reach the main menu's Escape navigation, and
// the press that skips a new campaign's intro does not also skip the story.

#include <gtest/gtest.h>

#include "game/shell/cinematic.h"
#include "headless_host.h"
#include "platform/app/virtual_keys.h"

using shelltest::Shell;

namespace {

// Runs the loop for `seconds`; true when the menu was open after any frame.
bool runSeeing(Shell& s, double seconds, const std::string& menu) {
  bool seen = false;
  for (int i = 0; i < int(seconds / 0.025 + 0.5); ++i) {
    s.run(0.025);
    seen = seen || s.isOpen(menu);
  }
  return seen;
}

// A press as the events give it (latched and down), held for `seconds` of
// frames; 0 is an instant press, released within the same event pump. True
// when the menu was open at any frame meanwhile.
bool pressEscape(Shell& s, double seconds, const std::string& watch = "") {
  const SDL_Scancode sc = platform::scancodeFromVk(platform::vk::Escape);
  s.host.keyState.notePress(sc);
  bool seen = false;
  if (seconds > 0) {
    s.host.press(platform::vk::Escape);
    seen = runSeeing(s, seconds, watch);
    s.host.release(platform::vk::Escape);
  }
  s.host.keyState.noteRelease(sc);
  return seen;
}

struct PressCase {
  const char* name;
  double held;  // seconds
};

const PressCase kPresses[] = {
    {"instant", 0.0}, {"0.12 s", 0.12}, {"0.25 s", 0.25}, {"0.6 s, longer than the key delay", 0.6}, {"2 s", 2.0}};

}  // namespace

TEST(CinematicEscape, ThePressThatSkipsTheTitleDoesNotOpenQuit) {
  for (const PressCase& c : kPresses) {
    SCOPED_TRACE(c.name);
    Shell s(shelltest::distFolder());
    ASSERT_TRUE(s.form->FormCreate());
    s.run(3.5);
    ASSERT_TRUE(s.form->cinematicPlaying);
    bool quitShown = pressEscape(s, c.held, "Exit");
    quitShown = runSeeing(s, 1.0, "Exit") || quitShown;
    EXPECT_FALSE(s.form->cinematicPlaying);
    EXPECT_TRUE(s.isOpen("MainMenu"));
    EXPECT_FALSE(quitShown);
    // A new press after the release is a new action.
    pressEscape(s, 0.0);
    s.run(0.3);
    EXPECT_TRUE(s.isOpen("Exit"));
    s.form->FormClose();
  }
}

TEST(CinematicEscape, ThePressThatSkipsTheIntroLeavesTheStoryPlaying) {
  for (const PressCase& c : kPresses) {
    SCOPED_TRACE(c.name);
    Shell s(shelltest::campaignProgramFolder("cinematic-escape"));
    ASSERT_TRUE(s.form->FormCreate());
    s.skipCinematic();
    ASSERT_TRUE(s.isOpen("MainMenu"));
    s.command("ACTION_StartCamp");
    s.run(0.5);
    ASSERT_TRUE(s.form->cinematicPlaying);
    ASSERT_FLOAT_EQ(game::cinematicFrameTime, 0.06f);  // the intro
    bool mapShown = pressEscape(s, c.held, "Campaign");
    mapShown = runSeeing(s, 0.5, "Campaign") || mapShown;
    EXPECT_TRUE(s.form->cinematicPlaying);
    EXPECT_FLOAT_EQ(game::cinematicFrameTime, 0.09f);  // the story
    EXPECT_FALSE(mapShown);
    // The next press skips the story: the Moon map, and it stays.
    pressEscape(s, c.held);
    s.run(1.0);
    EXPECT_FALSE(s.form->cinematicPlaying);
    EXPECT_TRUE(s.isOpen("Campaign"));  // a held press does not close it again
    s.form->FormClose();
  }
}

// A press that comes in the very frame where the title ends by itself (or a
// frame before) is the press that ended it: it does not open "Quit" too.
TEST(CinematicEscape, APressAsTheTitleEndsByItselfDoesNotOpenQuit) {
  int titleFrames = 0;
  {
    Shell s(shelltest::distFolder());
    ASSERT_TRUE(s.form->FormCreate());
    while (s.form->cinematicPlaying && titleFrames < 40 * 60) {
      s.run(0.025);
      ++titleFrames;
    }
    ASSERT_FALSE(s.form->cinematicPlaying);
    s.form->FormClose();
  }
  for (int early : {0, 1, 2}) {
    SCOPED_TRACE(std::to_string(early) + " frames before the title's last");
    Shell s(shelltest::distFolder());
    ASSERT_TRUE(s.form->FormCreate());
    s.run(0.025 * (titleFrames - 1 - early));
    ASSERT_TRUE(s.form->cinematicPlaying);
    pressEscape(s, 0.0);
    EXPECT_FALSE(runSeeing(s, 1.0, "Exit"));
    EXPECT_TRUE(s.isOpen("MainMenu"));
    pressEscape(s, 0.0);
    s.run(0.3);
    EXPECT_TRUE(s.isOpen("Exit")) << "a new press after it is a new action";
    s.form->FormClose();
  }
}

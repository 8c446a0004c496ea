#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/app/key_state.h"
#include "platform/app/virtual_keys.h"

namespace {

using namespace platform;

struct KeyCase {
  int code;
  SDL_Scancode scancode;
  const char* name;
};

// The codes config.ini holds by default, and a spread of the others.
const KeyCase kCases[] = {
    {87, SDL_SCANCODE_W, "W"},
    {83, SDL_SCANCODE_S, "S"},
    {65, SDL_SCANCODE_A, "A"},
    {68, SDL_SCANCODE_D, "D"},
    {88, SDL_SCANCODE_X, "X"},
    {82, SDL_SCANCODE_R, "R"},
    {77, SDL_SCANCODE_M, "M"},
    {79, SDL_SCANCODE_O, "O"},
    {32, SDL_SCANCODE_SPACE, "Space"},
    {49, SDL_SCANCODE_1, "1"},
    {50, SDL_SCANCODE_2, "2"},
    {51, SDL_SCANCODE_3, "3"},
    {48, SDL_SCANCODE_0, "0"},
    {57, SDL_SCANCODE_9, "9"},
    {27, SDL_SCANCODE_ESCAPE, "Esc"},
    {13, SDL_SCANCODE_RETURN, "Enter"},
    {8, SDL_SCANCODE_BACKSPACE, "Backspace"},
    {0x25, SDL_SCANCODE_LEFT, "Left"},
    {0x26, SDL_SCANCODE_UP, "Up"},
    {0x70, SDL_SCANCODE_F1, "F1"},
    {0x7B, SDL_SCANCODE_F12, "F12"},
    {0x60, SDL_SCANCODE_KP_0, "Num 0"},
    {0x6B, SDL_SCANCODE_KP_PLUS, "Num +"},
    {0xBA, SDL_SCANCODE_SEMICOLON, ";"},
    {0xDE, SDL_SCANCODE_APOSTROPHE, "'"},
    {0xA1, SDL_SCANCODE_RSHIFT, "Right Shift"},
};

TEST(VirtualKeys, CodesMapToScancodesAndNames) {
  for (const KeyCase& c : kCases) {
    EXPECT_EQ(scancodeFromVk(c.code), c.scancode) << c.code;
    EXPECT_EQ(keyName(c.code), c.name) << c.code;
  }
}

TEST(VirtualKeys, EveryMappedCodeComesBackFromItsScancode) {
  const std::set<int> sided = {vk::LShift, vk::RShift, vk::LControl, vk::RControl, vk::LMenu, vk::RMenu};
  for (int code = 0; code <= 255; ++code) {
    const SDL_Scancode sc = scancodeFromVk(code);
    if (sc == SDL_SCANCODE_UNKNOWN) continue;
    if (sided.count(code)) continue;
    EXPECT_EQ(vkFromScancode(sc), code) << code;
  }
}

TEST(VirtualKeys, ModifierScancodesGiveTheGenericCodes) {
  EXPECT_EQ(vkFromScancode(SDL_SCANCODE_LSHIFT), vk::Shift);
  EXPECT_EQ(vkFromScancode(SDL_SCANCODE_RSHIFT), vk::Shift);
  EXPECT_EQ(vkFromScancode(SDL_SCANCODE_RCTRL), vk::Control);
  EXPECT_EQ(vkFromScancode(SDL_SCANCODE_LALT), vk::Menu);
  EXPECT_EQ(vkFromScancode(SDL_SCANCODE_KP_ENTER), vk::Return);
  EXPECT_EQ(vkFromScancode(SDL_SCANCODE_UNKNOWN), 0);
}

TEST(VirtualKeys, MouseButtonsHaveTheirOwnNames) {
  EXPECT_EQ(keyName(1), "LBUTTON");
  EXPECT_EQ(keyName(2), "RBUTTON");
  EXPECT_EQ(keyName(4), "MBUTTON");
  EXPECT_EQ(keyName(0), "");
  EXPECT_EQ(keyName(3), "");
  EXPECT_EQ(keyName(300), "");
}

class FakeKeys final : public KeyStateSource {
 public:
  std::set<SDL_Scancode> down;
  std::uint32_t buttons = 0;
  bool scancodeDown(SDL_Scancode sc) const override { return down.count(sc) != 0; }
  std::uint32_t mouseButtons() const override { return buttons; }
};

TEST(KeyState, GenericModifierIsDownForEitherSide) {
  FakeKeys fake;
  TKeyState keys(fake);
  fake.down = {SDL_SCANCODE_RSHIFT};
  EXPECT_TRUE(keys.keyDown(vk::Shift));
  EXPECT_TRUE(keys.keyDown(vk::RShift));
  EXPECT_FALSE(keys.keyDown(vk::LShift));
  EXPECT_EQ(keys.lowestKeyDown(), vk::Shift);
}

TEST(KeyState, MouseButtonsAreCodesOneTwoAndFour) {
  FakeKeys fake;
  TKeyState keys(fake);
  fake.buttons = SDL_BUTTON(SDL_BUTTON_RIGHT);
  EXPECT_TRUE(keys.keyDown(vk::RButton));
  EXPECT_FALSE(keys.keyDown(vk::LButton));
  EXPECT_FALSE(keys.keyDown(vk::MButton));
  fake.buttons = SDL_BUTTON(SDL_BUTTON_MIDDLE);
  EXPECT_EQ(keys.lowestKeyDown(), vk::MButton);
}

TEST(KeyState, LowestKeyDownTakesTheSmallestCode) {
  FakeKeys fake;
  TKeyState keys(fake);
  EXPECT_EQ(keys.lowestKeyDown(), -1);
  fake.down = {SDL_SCANCODE_W, SDL_SCANCODE_SPACE};
  EXPECT_EQ(keys.lowestKeyDown(), 32);
  fake.buttons = SDL_BUTTON(SDL_BUTTON_LEFT);
  EXPECT_EQ(keys.lowestKeyDown(), 1);
}

TEST(KeyCapture, WaitsWhileTheLeftButtonIsHeldThenTakesTheKey) {
  FakeKeys fake;
  TKeyState keys(fake);
  // The click that chose the line is still held for the first polls.
  fake.buttons = SDL_BUTTON(SDL_BUTTON_LEFT);
  fake.down = {SDL_SCANCODE_D};
  int polls = 0;
  const int code = captureKey(
      keys,
      [&] {
        if (++polls == 3) fake.buttons = 0;
        return true;
      },
      [] {});
  EXPECT_EQ(code, 68);
  EXPECT_EQ(polls, 3);
}

TEST(KeyCapture, StopsWhenTheProgramQuits) {
  FakeKeys fake;
  TKeyState keys(fake);
  int polls = 0;
  EXPECT_EQ(captureKey(
                keys, [&] { return ++polls < 5; }, [] {}),
            -1);
  EXPECT_EQ(polls, 5);
}

TEST(KeyCapture, RightButtonCanBeBound) {
  FakeKeys fake;
  TKeyState keys(fake);
  fake.buttons = SDL_BUTTON(SDL_BUTTON_RIGHT);
  EXPECT_EQ(captureKey(
                keys, [] { return true; }, [] {}),
            vk::RButton);
}

}  // namespace

namespace {

using namespace platform;

TEST(KeyLatch, ATapBetweenTwoReadsIsDownUntilTheFrameThatReadItEnds) {
  FakeKeys fake;
  TKeyState keys(fake);
  keys.notePress(SDL_SCANCODE_ESCAPE);  // pressed and released inside one pump
  EXPECT_TRUE(keys.keyDown(vk::Escape));
  EXPECT_TRUE(keys.keyDown(vk::Escape));  // every reader of the frame sees it
  keys.turnDone(true, false);
  EXPECT_FALSE(keys.keyDown(vk::Escape));
}

TEST(KeyLatch, ATapWaitsForItsReaderButNotLongerThanAFrameAndATick) {
  FakeKeys fake;
  TKeyState keys(fake);
  keys.notePress(SDL_SCANCODE_R);
  keys.turnDone(true, false);  // frames that do not read the radar key
  keys.turnDone(true, false);
  EXPECT_TRUE(keys.keyDown('R'));  // the timer reads it
  keys.turnDone(false, true);
  EXPECT_FALSE(keys.keyDown('R'));
  // Unread: gone once a frame and a tick have run since the press.
  keys.notePress(SDL_SCANCODE_Q);
  keys.turnDone(false, true);
  keys.turnDone(true, false);
  EXPECT_FALSE(keys.keyDown('Q'));
}

TEST(KeyLatch, AHeldKeyKeepsItsHeldState) {
  FakeKeys fake;
  TKeyState keys(fake);
  fake.down = {SDL_SCANCODE_ESCAPE};
  keys.notePress(SDL_SCANCODE_ESCAPE);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(keys.keyDown(vk::Escape)) << i;
    keys.turnDone(true, i % 4 == 3);
  }
  fake.down.clear();
  EXPECT_FALSE(keys.keyDown(vk::Escape));
}

TEST(KeyLatch, APressLatchesEveryCodeOfItsKeyAndMouseButtonsToo) {
  FakeKeys fake;
  TKeyState keys(fake);
  keys.notePress(SDL_SCANCODE_RSHIFT);
  keys.notePress(vk::LButton);
  EXPECT_TRUE(keys.keyDown(vk::Shift));
  EXPECT_TRUE(keys.keyDown(vk::RShift));
  EXPECT_FALSE(keys.keyDown(vk::LShift));
  EXPECT_TRUE(keys.keyDown(vk::LButton));
  EXPECT_EQ(keys.lowestKeyDown(), vk::LButton);
}

TEST(KeyLatch, ASwallowedKeyReadsUpUntilReleasedOrPressedAgain) {
  FakeKeys fake;
  TKeyState keys(fake);
  fake.down = {SDL_SCANCODE_ESCAPE};
  keys.notePress(SDL_SCANCODE_ESCAPE);
  keys.swallow(vk::Escape);
  EXPECT_FALSE(keys.keyDown(vk::Escape));
  fake.down.clear();
  EXPECT_FALSE(keys.keyDown(vk::Escape));
  fake.down = {SDL_SCANCODE_ESCAPE};  // held again after the release
  EXPECT_TRUE(keys.keyDown(vk::Escape));
  // A new press event ends it as well, even before the state shows a release.
  keys.swallow(vk::Escape);
  keys.noteRelease(SDL_SCANCODE_ESCAPE);
  keys.notePress(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(keys.keyDown(vk::Escape));
  // A release that no reader asked about still ends it at the frame's end:
  // the next hold is a new press.
  fake.down = {SDL_SCANCODE_ESCAPE};
  keys.frameDone();
  keys.swallow(vk::Escape);
  keys.frameDone();
  fake.down.clear();
  keys.frameDone();
  fake.down = {SDL_SCANCODE_ESCAPE};
  EXPECT_TRUE(keys.keyDown(vk::Escape));
}

TEST(KeyCapture, TakesATapAndUsesItUp) {
  FakeKeys fake;
  TKeyState keys(fake);
  // The click that chose the line came and went inside one pump; the key is
  // tapped in a later one.
  keys.notePress(vk::LButton);
  int polls = 0;
  const int code = captureKey(
      keys,
      [&] {
        if (++polls == 3) keys.notePress(SDL_SCANCODE_ESCAPE);
        return true;
      },
      [] {});
  EXPECT_EQ(code, vk::Escape);
  EXPECT_EQ(polls, 3);
  // The capture had it: the menus never see this press.
  EXPECT_FALSE(keys.keyDown(vk::Escape));
  keys.notePress(SDL_SCANCODE_ESCAPE);  // the next one they do
  EXPECT_TRUE(keys.keyDown(vk::Escape));
}

TEST(KeyCapture, AKeyStillHeldAfterTheCaptureDoesNothingUntilReleased) {
  FakeKeys fake;
  TKeyState keys(fake);
  fake.down = {SDL_SCANCODE_ESCAPE};
  EXPECT_EQ(captureKey(
                keys, [] { return true; }, [] {}),
            vk::Escape);
  EXPECT_FALSE(keys.keyDown(vk::Escape));
  EXPECT_FALSE(keys.keyDown(vk::Escape));
  fake.down.clear();
  EXPECT_FALSE(keys.keyDown(vk::Escape));
  fake.down = {SDL_SCANCODE_ESCAPE};
  EXPECT_TRUE(keys.keyDown(vk::Escape));
}

}  // namespace

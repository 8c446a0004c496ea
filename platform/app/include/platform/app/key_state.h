#pragma once
// Key and mouse-button state by virtual-key code, read at the moment of the
// question (the state that the last event pump left), and the blocking key
// capture of the controls menu.
//
// Presses reported from the events are latched: a key pressed and released
// between two reads still reads as down once. A latched press ends at the
// first frameDone() after it was read, so every reader of one frame (the
// frame handler, the timer) sees the same state; a press that no one read
// ends once a frame and a timer tick have both run after it (turnDone).

#include <SDL_mouse.h>
#include <SDL_scancode.h>

#include <array>
#include <cstdint>
#include <functional>

namespace platform {

// Where the raw state comes from: the live SDL state in the game, a fake in tests.
class KeyStateSource {
 public:
  virtual ~KeyStateSource() = default;
  virtual bool scancodeDown(SDL_Scancode sc) const = 0;
  // SDL_BUTTON(...) mask of the mouse buttons held.
  virtual std::uint32_t mouseButtons() const = 0;
};

// The live SDL keyboard and mouse state (valid once SDL's video is initialised).
class SdlKeyStateSource final : public KeyStateSource {
 public:
  bool scancodeDown(SDL_Scancode sc) const override;
  std::uint32_t mouseButtons() const override;
};

class TKeyState {
 public:
  explicit TKeyState(const KeyStateSource& source) : source_(source) {}

  // Whether the key or mouse button of code `vk` (0..255) is down now, or
  // was pressed since the last frame that read it. Reading ends a latched
  // press at the next frameDone().
  bool keyDown(int vk);
  // The lowest code 0..255 that keyDown reports, -1 when none.
  int lowestKeyDown();

  // Events: a press of a key (every code whose key it is) or a mouse button.
  void notePress(SDL_Scancode sc);
  void notePress(int vk);
  void noteRelease(SDL_Scancode sc);
  void noteRelease(int vk);
  // A frame (or one poll of the key capture) has read the state.
  void frameDone();
  // After a turn of the main loop: as frameDone, and a press that no one
  // read ends once a frame and a timer tick have both run since it, so
  // that an old tap never reaches a later reader (the key capture).
  void turnDone(bool framesRan, bool timerTicked);
  // The press of `vk` is used up: the code reads as up until the key is
  // released (or pressed anew).
  void swallow(int vk);

 private:
  bool liveDown(int vk) const;
  const KeyStateSource& source_;
  std::array<bool, 256> latched_{};
  std::array<bool, 256> read_{};
  std::array<bool, 256> frameSeen_{};  // a frame ran since the press
  std::array<bool, 256> tickSeen_{};   // a timer tick ran since the press
  std::array<bool, 256> swallowed_{};
};

// Waits for a key: repeatedly lets `processMessages` handle pending events
// (it returns false once the program is quitting), waits `pollWait`, and takes
// the lowest code down; stops once that code is 2 or more (so a held left
// button delays the capture until it is released). The key taken is used up
// (it does nothing else while held). Returns the code, or -1 when the program
// quits first.
int captureKey(TKeyState& keys, const std::function<bool()>& processMessages,
               const std::function<void()>& pollWait = {});

}  // namespace platform

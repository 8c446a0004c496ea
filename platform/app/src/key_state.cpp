#include "platform/app/key_state.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/app/virtual_keys.h"

namespace platform {

namespace {

bool validCode(int vk) { return vk >= 0 && vk <= 255; }

}  // namespace

bool SdlKeyStateSource::scancodeDown(SDL_Scancode sc) const {
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  return state && sc >= 0 && sc < count && state[sc] != 0;
}

std::uint32_t SdlKeyStateSource::mouseButtons() const { return SDL_GetMouseState(nullptr, nullptr); }

bool TKeyState::liveDown(int vk) const {
  if (const int button = mouseButtonFromVk(vk)) return (source_.mouseButtons() & SDL_BUTTON(button)) != 0;
  for (SDL_Scancode sc : scancodesForVk(vk))
    if (source_.scancodeDown(sc)) return true;
  return false;
}

bool TKeyState::keyDown(int vk) {
  if (!validCode(vk)) return false;
  const auto i = static_cast<std::size_t>(vk);
  const bool live = liveDown(vk);
  if (swallowed_[i]) {
    if (live) return false;
    swallowed_[i] = false;
  }
  if (latched_[i]) read_[i] = true;
  return live || latched_[i];
}

int TKeyState::lowestKeyDown() {
  for (int code = 0; code <= 255; ++code)
    if (keyDown(code)) return code;
  return -1;
}

void TKeyState::notePress(int vk) {
  if (!validCode(vk)) return;
  const auto i = static_cast<std::size_t>(vk);
  latched_[i] = true;
  read_[i] = false;
  frameSeen_[i] = tickSeen_[i] = false;
  swallowed_[i] = false;
}

void TKeyState::noteRelease(int vk) {
  if (validCode(vk)) swallowed_[static_cast<std::size_t>(vk)] = false;
}

void TKeyState::notePress(SDL_Scancode sc) {
  for (int vk = 1; vk <= 255; ++vk)
    for (SDL_Scancode s : scancodesForVk(vk))
      if (s == sc) notePress(vk);
}

void TKeyState::noteRelease(SDL_Scancode sc) {
  for (int vk = 1; vk <= 255; ++vk)
    for (SDL_Scancode s : scancodesForVk(vk))
      if (s == sc) noteRelease(vk);
}

void TKeyState::frameDone() {
  for (std::size_t i = 0; i < latched_.size(); ++i) {
    if (read_[i]) latched_[i] = false;
    read_[i] = false;
    // A used-up press ends with its release, also when no one asked for
    // the key meanwhile.
    if (swallowed_[i] && !liveDown(int(i))) swallowed_[i] = false;
  }
}

void TKeyState::turnDone(bool framesRan, bool timerTicked) {
  for (std::size_t i = 0; i < latched_.size(); ++i) {
    if (!latched_[i]) continue;
    frameSeen_[i] = frameSeen_[i] || framesRan;
    tickSeen_[i] = tickSeen_[i] || timerTicked;
    if (frameSeen_[i] && tickSeen_[i]) latched_[i] = false;
  }
  frameDone();
}

void TKeyState::swallow(int vk) {
  if (!validCode(vk)) return;
  const auto i = static_cast<std::size_t>(vk);
  latched_[i] = false;
  read_[i] = false;
  swallowed_[i] = true;
}

int captureKey(TKeyState& keys, const std::function<bool()>& processMessages, const std::function<void()>& pollWait) {
  for (;;) {
    if (!processMessages()) return -1;
    if (pollWait)
      pollWait();
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int code = keys.lowestKeyDown();
    // Each poll reads every code: a press that was seen (the click that
    // chose the line) is over after one poll.
    keys.frameDone();
    if (code >= 2) {
      keys.swallow(code);
      return code;
    }
  }
}

}  // namespace platform

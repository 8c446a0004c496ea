#pragma once
// Key and mouse-button state by virtual-key code, read at the moment of the
// question (the state that the last event pump left), and the blocking key
// capture of the controls menu.

#include <SDL_mouse.h>
#include <SDL_scancode.h>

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

    // Whether the key or mouse button of code `vk` (0..255) is down now.
    bool keyDown(int vk) const;
    // The lowest code 0..255 whose key is down, -1 when none is.
    int lowestKeyDown() const;

private:
    const KeyStateSource& source_;
};

// Waits for a key: repeatedly lets `processMessages` handle pending events
// (it returns false once the program is quitting), waits `pollWait`, and takes
// the lowest code down; stops once that code is 2 or more (so a held left
// button delays the capture until it is released). Returns the code, or -1
// when the program quits first.
int captureKey(const TKeyState& keys, const std::function<bool()>& processMessages,
               const std::function<void()>& pollWait = {});

}  // namespace platform

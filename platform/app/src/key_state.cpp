#include "platform/app/key_state.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/app/virtual_keys.h"

namespace platform {

bool SdlKeyStateSource::scancodeDown(SDL_Scancode sc) const {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    return state && sc >= 0 && sc < count && state[sc] != 0;
}

std::uint32_t SdlKeyStateSource::mouseButtons() const { return SDL_GetMouseState(nullptr, nullptr); }

bool TKeyState::keyDown(int vk) const {
    if (const int button = mouseButtonFromVk(vk)) return (source_.mouseButtons() & SDL_BUTTON(button)) != 0;
    for (SDL_Scancode sc : scancodesForVk(vk))
        if (source_.scancodeDown(sc)) return true;
    return false;
}

int TKeyState::lowestKeyDown() const {
    for (int code = 0; code <= 255; ++code)
        if (keyDown(code)) return code;
    return -1;
}

int captureKey(const TKeyState& keys, const std::function<bool()>& processMessages,
               const std::function<void()>& pollWait) {
    for (;;) {
        if (!processMessages()) return -1;
        if (pollWait)
            pollWait();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const int code = keys.lowestKeyDown();
        if (code >= 2) return code;
    }
}

}  // namespace platform

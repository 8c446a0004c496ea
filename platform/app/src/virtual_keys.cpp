#include "platform/app/virtual_keys.h"

#include <SDL_mouse.h>

#include <array>

namespace platform {
namespace {

struct KeyRow {
  int vk;
  SDL_Scancode scancode;
  const char* name;  // the keyboard's name of the key (US layout)
};

// One row per key. Letters, digits and function keys are added by code.
constexpr KeyRow kKeys[] = {
    {vk::Back, SDL_SCANCODE_BACKSPACE, "Backspace"},
    {vk::Tab, SDL_SCANCODE_TAB, "Tab"},
    {vk::Return, SDL_SCANCODE_RETURN, "Enter"},
    {vk::Pause, SDL_SCANCODE_PAUSE, "Pause"},
    {vk::Capital, SDL_SCANCODE_CAPSLOCK, "Caps Lock"},
    {vk::Escape, SDL_SCANCODE_ESCAPE, "Esc"},
    {vk::Space, SDL_SCANCODE_SPACE, "Space"},
    {vk::Prior, SDL_SCANCODE_PAGEUP, "Page Up"},
    {vk::Next, SDL_SCANCODE_PAGEDOWN, "Page Down"},
    {vk::End, SDL_SCANCODE_END, "End"},
    {vk::Home, SDL_SCANCODE_HOME, "Home"},
    {vk::Left, SDL_SCANCODE_LEFT, "Left"},
    {vk::Up, SDL_SCANCODE_UP, "Up"},
    {vk::Right, SDL_SCANCODE_RIGHT, "Right"},
    {vk::Down, SDL_SCANCODE_DOWN, "Down"},
    {vk::Snapshot, SDL_SCANCODE_PRINTSCREEN, "Prnt Scrn"},
    {vk::Insert, SDL_SCANCODE_INSERT, "Insert"},
    {vk::Delete, SDL_SCANCODE_DELETE, "Delete"},
    {vk::LWin, SDL_SCANCODE_LGUI, "Left Windows"},
    {vk::RWin, SDL_SCANCODE_RGUI, "Right Windows"},
    {vk::Apps, SDL_SCANCODE_APPLICATION, "Application"},
    {vk::Numpad0 + 0, SDL_SCANCODE_KP_0, "Num 0"},
    {vk::Numpad0 + 1, SDL_SCANCODE_KP_1, "Num 1"},
    {vk::Numpad0 + 2, SDL_SCANCODE_KP_2, "Num 2"},
    {vk::Numpad0 + 3, SDL_SCANCODE_KP_3, "Num 3"},
    {vk::Numpad0 + 4, SDL_SCANCODE_KP_4, "Num 4"},
    {vk::Numpad0 + 5, SDL_SCANCODE_KP_5, "Num 5"},
    {vk::Numpad0 + 6, SDL_SCANCODE_KP_6, "Num 6"},
    {vk::Numpad0 + 7, SDL_SCANCODE_KP_7, "Num 7"},
    {vk::Numpad0 + 8, SDL_SCANCODE_KP_8, "Num 8"},
    {vk::Numpad0 + 9, SDL_SCANCODE_KP_9, "Num 9"},
    {vk::Multiply, SDL_SCANCODE_KP_MULTIPLY, "Num *"},
    {vk::Add, SDL_SCANCODE_KP_PLUS, "Num +"},
    {vk::Subtract, SDL_SCANCODE_KP_MINUS, "Num -"},
    {vk::Decimal, SDL_SCANCODE_KP_PERIOD, "Num Del"},
    {vk::Divide, SDL_SCANCODE_KP_DIVIDE, "Num /"},
    {vk::NumLock, SDL_SCANCODE_NUMLOCKCLEAR, "Num Lock"},
    {vk::Scroll, SDL_SCANCODE_SCROLLLOCK, "Scroll Lock"},
    {vk::LShift, SDL_SCANCODE_LSHIFT, "Shift"},
    {vk::RShift, SDL_SCANCODE_RSHIFT, "Right Shift"},
    {vk::LControl, SDL_SCANCODE_LCTRL, "Ctrl"},
    {vk::RControl, SDL_SCANCODE_RCTRL, "Right Ctrl"},
    {vk::LMenu, SDL_SCANCODE_LALT, "Alt"},
    {vk::RMenu, SDL_SCANCODE_RALT, "Right Alt"},
    {vk::Oem1, SDL_SCANCODE_SEMICOLON, ";"},
    {vk::OemPlus, SDL_SCANCODE_EQUALS, "="},
    {vk::OemComma, SDL_SCANCODE_COMMA, ","},
    {vk::OemMinus, SDL_SCANCODE_MINUS, "-"},
    {vk::OemPeriod, SDL_SCANCODE_PERIOD, "."},
    {vk::Oem2, SDL_SCANCODE_SLASH, "/"},
    {vk::Oem3, SDL_SCANCODE_GRAVE, "`"},
    {vk::Oem4, SDL_SCANCODE_LEFTBRACKET, "["},
    {vk::Oem5, SDL_SCANCODE_BACKSLASH, "\\"},
    {vk::Oem6, SDL_SCANCODE_RIGHTBRACKET, "]"},
    {vk::Oem7, SDL_SCANCODE_APOSTROPHE, "'"},
    {vk::Oem102, SDL_SCANCODE_NONUSBACKSLASH, "\\"},
};

struct Tables {
  std::array<SDL_Scancode, 256> scancodeOf{};
  std::array<std::string, 256> nameOf{};
  std::array<int, SDL_NUM_SCANCODES> vkOf{};

  void add(int code, SDL_Scancode sc, std::string name) {
    scancodeOf[code] = sc;
    nameOf[code] = std::move(name);
    vkOf[sc] = code;
  }

  Tables() {
    scancodeOf.fill(SDL_SCANCODE_UNKNOWN);
    for (int i = 0; i < 26; ++i)
      add(vk::KeyA + i, static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), std::string(1, char('A' + i)));
    // SDL orders the digit row 1..9, 0.
    add(vk::Key0, SDL_SCANCODE_0, "0");
    for (int i = 1; i <= 9; ++i)
      add(vk::Key0 + i, static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i - 1), std::string(1, char('0' + i)));
    for (int i = 0; i < 12; ++i) {
      std::string name(1, 'F');
      name += std::to_string(i + 1);
      add(vk::F1 + i, static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i), name);
    }
    for (const KeyRow& row : kKeys) add(row.vk, row.scancode, row.name);
    // Key messages carry the generic modifier codes for either side.
    vkOf[SDL_SCANCODE_LSHIFT] = vkOf[SDL_SCANCODE_RSHIFT] = vk::Shift;
    vkOf[SDL_SCANCODE_LCTRL] = vkOf[SDL_SCANCODE_RCTRL] = vk::Control;
    vkOf[SDL_SCANCODE_LALT] = vkOf[SDL_SCANCODE_RALT] = vk::Menu;
    scancodeOf[vk::Shift] = SDL_SCANCODE_LSHIFT;
    scancodeOf[vk::Control] = SDL_SCANCODE_LCTRL;
    scancodeOf[vk::Menu] = SDL_SCANCODE_LALT;
    nameOf[vk::Shift] = "Shift";
    nameOf[vk::Control] = "Ctrl";
    nameOf[vk::Menu] = "Alt";
    // The numpad Enter has no code of its own; it is Enter.
    vkOf[SDL_SCANCODE_KP_ENTER] = vk::Return;
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

}  // namespace

int vkFromScancode(SDL_Scancode sc) {
  if (sc < 0 || sc >= SDL_NUM_SCANCODES) return 0;
  return tables().vkOf[sc];
}

std::vector<SDL_Scancode> scancodesForVk(int code) {
  switch (code) {
    case vk::Shift: return {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT};
    case vk::Control: return {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL};
    case vk::Menu: return {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT};
    case vk::Return: return {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER};
    default: break;
  }
  const SDL_Scancode sc = scancodeFromVk(code);
  if (sc == SDL_SCANCODE_UNKNOWN) return {};
  return {sc};
}

SDL_Scancode scancodeFromVk(int code) {
  if (code < 0 || code > 255) return SDL_SCANCODE_UNKNOWN;
  return tables().scancodeOf[code];
}

int mouseButtonFromVk(int code) {
  switch (code) {
    case vk::LButton: return SDL_BUTTON_LEFT;
    case vk::RButton: return SDL_BUTTON_RIGHT;
    case vk::MButton: return SDL_BUTTON_MIDDLE;
    default: return 0;
  }
}

std::string keyName(int code) {
  switch (code) {
    case vk::LButton: return "LBUTTON";
    case vk::RButton: return "RBUTTON";
    case vk::MButton: return "MBUTTON";
    default: break;
  }
  if (code < 0 || code > 255) return {};
  return tables().nameOf[code];
}

}  // namespace platform

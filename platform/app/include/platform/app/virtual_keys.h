#pragma once
// Windows virtual-key codes, the key codes that config.ini stores, and their
// mapping to SDL scancodes and back. Codes 1, 2 and 4 are the left, right and
// middle mouse buttons. The generic modifier codes 16, 17 and 18 (Shift, Ctrl,
// Alt) stand for the left and the right key alike.

#include <SDL_scancode.h>

#include <string>
#include <vector>

namespace platform {

namespace vk {
inline constexpr int LButton = 0x01;
inline constexpr int RButton = 0x02;
inline constexpr int MButton = 0x04;
inline constexpr int Back = 0x08;
inline constexpr int Tab = 0x09;
inline constexpr int Return = 0x0D;
inline constexpr int Shift = 0x10;
inline constexpr int Control = 0x11;
inline constexpr int Menu = 0x12;
inline constexpr int Pause = 0x13;
inline constexpr int Capital = 0x14;
inline constexpr int Escape = 0x1B;
inline constexpr int Space = 0x20;
inline constexpr int Prior = 0x21;
inline constexpr int Next = 0x22;
inline constexpr int End = 0x23;
inline constexpr int Home = 0x24;
inline constexpr int Left = 0x25;
inline constexpr int Up = 0x26;
inline constexpr int Right = 0x27;
inline constexpr int Down = 0x28;
inline constexpr int Snapshot = 0x2C;
inline constexpr int Insert = 0x2D;
inline constexpr int Delete = 0x2E;
inline constexpr int Key0 = 0x30;  // '0'..'9' are 0x30..0x39
inline constexpr int KeyA = 0x41;  // 'A'..'Z' are 0x41..0x5A
inline constexpr int LWin = 0x5B;
inline constexpr int RWin = 0x5C;
inline constexpr int Apps = 0x5D;
inline constexpr int Numpad0 = 0x60;  // ..0x69
inline constexpr int Multiply = 0x6A;
inline constexpr int Add = 0x6B;
inline constexpr int Subtract = 0x6D;
inline constexpr int Decimal = 0x6E;
inline constexpr int Divide = 0x6F;
inline constexpr int F1 = 0x70;  // ..F12 = 0x7B
inline constexpr int NumLock = 0x90;
inline constexpr int Scroll = 0x91;
inline constexpr int LShift = 0xA0;
inline constexpr int RShift = 0xA1;
inline constexpr int LControl = 0xA2;
inline constexpr int RControl = 0xA3;
inline constexpr int LMenu = 0xA4;
inline constexpr int RMenu = 0xA5;
inline constexpr int Oem1 = 0xBA;       // ;
inline constexpr int OemPlus = 0xBB;    // =
inline constexpr int OemComma = 0xBC;   // ,
inline constexpr int OemMinus = 0xBD;   // -
inline constexpr int OemPeriod = 0xBE;  // .
inline constexpr int Oem2 = 0xBF;       // /
inline constexpr int Oem3 = 0xC0;       // `
inline constexpr int Oem4 = 0xDB;       // [
inline constexpr int Oem5 = 0xDC;       // backslash
inline constexpr int Oem6 = 0xDD;       // ]
inline constexpr int Oem7 = 0xDE;       // '
inline constexpr int Oem102 = 0xE2;     // the extra key of 102-key keyboards
}  // namespace vk

// The key code that a Windows key message would carry for this scancode:
// both Shift keys give 16, both Ctrl keys 17, both Alt keys 18. 0 for a
// scancode that has no code.
int vkFromScancode(SDL_Scancode sc);

// The scancodes whose keys make the code `vk` down: two for the generic
// modifiers, one for most keys, none for the mouse buttons and unknown codes.
std::vector<SDL_Scancode> scancodesForVk(int vk);

// The first of scancodesForVk, or SDL_SCANCODE_UNKNOWN.
SDL_Scancode scancodeFromVk(int vk);

// The SDL mouse button (SDL_BUTTON_LEFT, ...) of codes 1, 2 and 4; 0 otherwise.
int mouseButtonFromVk(int vk);

// The name a key shows in the settings menus: "LBUTTON", "RBUTTON" and
// "MBUTTON" for codes 1, 2 and 4, else the keyboard's name of the key ("A",
// "Space", "Enter", "Num 5", ...); empty for a code without a key.
std::string keyName(int vk);

}  // namespace platform

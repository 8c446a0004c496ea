#pragma once
// What the menus need of the main form: scene parts, the window size, this
// frame's input, the form state that clicks write, and the form's services.
// The form fills one of these once; everything it refers to must outlive
// the menus.

#include <cstdint>
#include <functional>
#include <string>

#include "game/menus/param_texts.h"
#include "scene/base_scene_object.h"
#include "scene/font.h"
#include "scene/hud.h"

namespace game {

struct TMenuShell {
  // Scene parts (set before the menus are loaded).
  TGLDummyCube* menuGroup = nullptr;       // GLDCmenus: parent of the menus
  TGLCustomBitmapFont* font = nullptr;     // GLFont: drawn and measured by byte value
  TGLHUDText* message = nullptr;           // GLHUDmessage: shows the hints
  TGLBaseSceneObject* listener = nullptr;  // GLDCListener: where the menu sounds play

  // The main window, in pixels.
  const int& windowWidth;
  const int& windowHeight;

  // This frame's input: cursor in window pixels, left button held.
  const std::int32_t& cursorX;
  const std::int32_t& cursorY;
  const bool& leftButtonDown;

  // Form state the lines write.
  std::string& screenCommand;
  std::int32_t& lastHoveredLine;   // Tag of the line last hovered
  std::int32_t& currentObjective;  // the task the "Objective" menu shows
  std::uint8_t (&keys)[12];        // key bindings, virtual-key codes
  float& depotCamTarget;           // set by the depot's active car line

  // Services of the form.
  std::function<void(const std::string& text, float seconds)> addMessage{};
  std::function<void(const std::string& sample, TGLBaseSceneObject* at, float volume, int loops)> playSound{};
  // Blocks until a key is pressed (the lowest code down that is 2 or more,
  // see platform::captureKey) and gives its code; -1 when the program quits.
  std::function<int()> waitForKey{};
  // The state the parameter keys show, taken when a menu is shown.
  std::function<TParamTextState()> paramState{};
  // Whether the held left press may act on this menu: a press acts on the
  // menu it was made in, not again on the menu it opened. None: it may.
  std::function<bool(const void* menu)> claimLeftPress{};
};

}  // namespace game

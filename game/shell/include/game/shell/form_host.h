#pragma once
// What the main form needs of the place it runs in: the window (or nothing,
// headless), its events, cursor and keys, the display modes, drawing a frame
// and reporting an error.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/app/full_screen.h"
#include "platform/app/game_window.h"
#include "platform/app/key_state.h"
#include "scene/scene.h"

namespace game {

class TFormHost : public platform::TDisplayHost {
 public:
  // Handles pending window events; false once the program is quitting.
  virtual bool processMessages() = 0;
  virtual glm::ivec2 cursorPosition() const = 0;
  virtual void setCursorPosition(int x, int y) = 0;
  // The key state; reading a key ends a latched press at the frame's end.
  virtual platform::TKeyState& keys() = 0;
  // Draws the scene through the camera and shows it; nothing headless.
  virtual void render(TGLScene& scene, const TGLCamera& camera) = 0;
  // While a level loads: the renderer's first-time work for the scene and the
  // sprite materials of the libraries (see TGLRenderer::Prepare), shown
  // nowhere; nothing headless.
  virtual void prepareLevel(TGLScene& scene, const std::vector<const TGLMaterialLibrary*>& billboardLibraries,
                            const std::vector<const TGLMaterialLibrary*>& hudLibraries) {}
  // Ends the message loop (the window closes).
  virtual void close() = 0;
  virtual bool closing() const = 0;
  // Shows an error the way the platform's default handler would: stderr,
  // and a message box during start-up when the host has a screen.
  virtual void reportError(const std::string& text, bool startUp) = 0;
  // No sound device is opened.
  virtual bool silentAudio() const = 0;

  // Mouse events of the game view (button code 1, 2 or 4, buttons held after it).
  std::function<void(int button, platform::TMouseButtons held, int x, int y)> onMouseDown;
  std::function<void(int button, platform::TMouseButtons held, int x, int y)> onMouseUp;
};

}  // namespace game

#pragma once
// The game's one window: an SDL2 window with an OpenGL 3.3 core context
// (GL calls go through libepoxy), its event pump, the mouse cursor and the
// display-mode services for TFullScreen.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/app/full_screen.h"
#include "platform/app/key_state.h"
#include "platform/app/layout_scaling.h"

namespace platform {

struct TGameWindowOptions {
  std::string title = "Tarvex";
  int width = 800;
  int height = 600;
  bool vsync = true;
  // The game draws its own cursor sprite; the system cursor stays hidden
  // for the whole run.
  bool hideCursor = true;
};

// Mouse buttons held at the time of a mouse event.
struct TMouseButtons {
  bool left = false;
  bool right = false;
  bool middle = false;
};

class TGameWindow final : public TDisplayHost {
 public:
  // Throws std::runtime_error when SDL, the window or the context fails.
  explicit TGameWindow(const TGameWindowOptions& options = {});
  ~TGameWindow() override;
  TGameWindow(const TGameWindow&) = delete;
  TGameWindow& operator=(const TGameWindow&) = delete;

  SDL_Window* sdlWindow() const { return window_; }
  SDL_GLContext glContext() const { return context_; }

  // Handles every pending event (the equivalent of processing the window's
  // messages); returns false once the program is quitting.
  bool processMessages();
  bool quitRequested() const { return quit_; }
  void requestQuit() { quit_ = true; }
  void swapBuffers();
  glm::ivec2 drawableSize() const;

  // Cursor position in layout pixels (the window sits at the screen's
  // top-left corner, so unscaled these are screen pixels too). Followed
  // from the window's motion events, relative and absolute alike.
  glm::ivec2 cursorPosition() const;
  void setCursorPosition(int x, int y);

  // The game's layout in the window: scaled while the window fills the
  // desktop for a refused mode, else the identity. drawScaling() is the
  // same in drawable pixels (for drawing).
  TLayoutScaling scaling() const;
  TLayoutScaling drawScaling() const;
  bool fillsDesktop() const { return fillLayout_.x > 0; }

  TKeyState& keys() { return keys_; }
  const TKeyState& keys() const { return keys_; }

  // Mouse events of the game view: button as key code 1, 2 or 4, the
  // buttons held after the event, and the position (layout pixels).
  std::function<void(int button, TMouseButtons held, int x, int y)> onMouseDown;
  std::function<void(int button, TMouseButtons held, int x, int y)> onMouseUp;
  // Every event, before the window's own handling.
  std::function<void(const SDL_Event&)> onEvent;

  // TDisplayHost
  TRes desktopMode() const override;
  bool testMode(const TRes& res) const override;
  bool changeMode(const TRes& res) override;
  void restoreMode() override;
  bool fillDesktop(const TRes& layout) override;
  TFormPlacement placement() const override;
  void setPlacement(const TFormPlacement& p) override;

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool quit_ = false;
  glm::ivec2 pointer_{0};     // window pixels, from the events
  glm::ivec2 fillLayout_{0};  // the layout shown while filling the desktop
  TMouseButtons held_;        // as the events left them
  SdlKeyStateSource keySource_;
  TKeyState keys_{keySource_};
};

}  // namespace platform

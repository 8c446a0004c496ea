#include "platform/app/game_window.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

std::runtime_error sdlError(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

int buttonCode(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

void setHeld(TMouseButtons& held, int code, bool down) {
  if (code == 1) held.left = down;
  if (code == 2) held.right = down;
  if (code == 4) held.middle = down;
}

int bitsOf(Uint32 format) { return SDL_BYTESPERPIXEL(format) * 8; }

}  // namespace

namespace {

// The current context draws on the processor (Mesa's llvmpipe or softpipe).
bool softwareRasterizer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string renderer = name ? name : "";
  return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
}

}  // namespace

TGameWindow::TGameWindow(const TGameWindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw sdlError("SDL video");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // 4x multisampling where the display offers it; otherwise none, silently.
  // A software rasterizer would shade every sample on the processor (four
  // times the work of each frame): it gets none either.
  for (int samples : {4, 0}) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    window_ = SDL_CreateWindow(options.title.c_str(), 0, 0, std::max(1, options.width), std::max(1, options.height),
                               SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    if (!window_) continue;
    context_ = SDL_GL_CreateContext(window_);
    if (context_ && samples > 0 && softwareRasterizer()) {
      SDL_GL_DeleteContext(context_);
      context_ = nullptr;
    }
    if (context_ || samples == 0) break;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (!window_) {
    const auto err = sdlError("window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw err;
  }
  if (!context_) {
    const auto err = sdlError("OpenGL 3.3 context");
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw err;
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  if (options.hideCursor) SDL_ShowCursor(SDL_DISABLE);
  // Where the pointer is before the first motion event.
  SDL_GetGlobalMouseState(&pointer_.x, &pointer_.y);
  const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
  held_ = {(buttons & SDL_BUTTON_LMASK) != 0, (buttons & SDL_BUTTON_RMASK) != 0, (buttons & SDL_BUTTON_MMASK) != 0};
}

TGameWindow::~TGameWindow() {
  // Leaving full screen puts the desktop's mode back.
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window_, 0);
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool TGameWindow::processMessages() {
  // The held buttons and the pointer are taken from each event as it
  // comes, not from SDL's state after the whole pump: a press and its
  // release in one pump are still a press (latched in the key state).
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (onEvent) onEvent(e);
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat) keys_.notePress(e.key.keysym.scancode);
        break;
      case SDL_KEYUP: keys_.noteRelease(e.key.keysym.scancode); break;
      case SDL_MOUSEMOTION:
        // Absolute moves (tablets, remote desktops, warps) report
        // no relative motion: the position is what counts.
        pointer_ = {e.motion.x, e.motion.y};
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const int code = buttonCode(e.button.button);
        pointer_ = {e.button.x, e.button.y};
        if (!code) break;
        setHeld(held_, code, down);
        if (down)
          keys_.notePress(code);
        else
          keys_.noteRelease(code);
        const glm::ivec2 at = scaling().toLayout(pointer_);
        const auto& handler = down ? onMouseDown : onMouseUp;
        if (handler) handler(code, held_, at.x, at.y);
        break;
      }
      default: break;
    }
  }
  return !quit_;
}

void TGameWindow::swapBuffers() { SDL_GL_SwapWindow(window_); }

glm::ivec2 TGameWindow::drawableSize() const {
  glm::ivec2 s;
  SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
  return s;
}

glm::ivec2 TGameWindow::cursorPosition() const { return scaling().toLayout(pointer_); }

void TGameWindow::setCursorPosition(int x, int y) {
  pointer_ = scaling().toWindow({x, y});
  SDL_WarpMouseInWindow(window_, pointer_.x, pointer_.y);
}

TLayoutScaling TGameWindow::scaling() const {
  if (!fillsDesktop()) return {};
  glm::ivec2 size;
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return {fillLayout_, size};
}

TLayoutScaling TGameWindow::drawScaling() const {
  const glm::ivec2 drawable = drawableSize();
  if (!fillsDesktop()) return {drawable, drawable};
  return {fillLayout_, drawable};
}

TRes TGameWindow::desktopMode() const {
  SDL_DisplayMode m{};
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  if (SDL_GetDesktopDisplayMode(display, &m) != 0) return {};
  return {static_cast<std::uint16_t>(m.w), static_cast<std::uint16_t>(m.h),
          static_cast<std::uint16_t>(bitsOf(m.format))};
}

bool TGameWindow::testMode(const TRes& res) const {
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  const int count = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
    if (m.w == res.width && m.h == res.height && bitsOf(m.format) == res.bitsPerPixel) return true;
  }
  return false;
}

bool TGameWindow::changeMode(const TRes& res) {
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  SDL_DisplayMode wanted{};
  wanted.w = res.width;
  wanted.h = res.height;
  SDL_DisplayMode closest{};
  if (!SDL_GetClosestDisplayMode(display, &wanted, &closest)) return false;
  if (closest.w != res.width || closest.h != res.height) return false;
  if (SDL_SetWindowDisplayMode(window_, &closest) != 0) return false;
  return SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0;
}

void TGameWindow::restoreMode() {
  // SDL_WINDOW_FULLSCREEN is part of SDL_WINDOW_FULLSCREEN_DESKTOP.
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window_, 0);
  fillLayout_ = {0, 0};
}

bool TGameWindow::fillDesktop(const TRes& layout) {
  const TRes desktop = desktopMode();
  if (layout.width == 0 || layout.height == 0 || desktop.width == 0 || desktop.height == 0) return false;
  // Sized to the desktop first: without a window manager (a bare X
  // server) the full-screen state alone does not resize the window.
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(window_);
  SDL_SetWindowPosition(window_, 0, 0);
  SDL_SetWindowSize(window_, desktop.width, desktop.height);
  if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
  fillLayout_ = {layout.width, layout.height};
  return true;
}

TFormPlacement TGameWindow::placement() const {
  TFormPlacement p;
  if (fillsDesktop()) {
    // The form is the layout; the window around it is the desktop's.
    p.width = fillLayout_.x;
    p.height = fillLayout_.y;
    return p;
  }
  SDL_GetWindowPosition(window_, &p.left, &p.top);
  SDL_GetWindowSize(window_, &p.width, &p.height);
  const Uint32 flags = SDL_GetWindowFlags(window_);
  p.windowState = (flags & SDL_WINDOW_MAXIMIZED) ? TWindowState::wsMaximized : TWindowState::wsNormal;
  p.borderStyle = (flags & SDL_WINDOW_BORDERLESS) ? TBorderStyle::bsNone : TBorderStyle::bsSizeable;
  return p;
}

void TGameWindow::setPlacement(const TFormPlacement& p) {
  if (fillsDesktop()) {
    fillLayout_ = {std::max(1, p.width), std::max(1, p.height)};
    return;
  }
  SDL_SetWindowBordered(window_, p.borderStyle == TBorderStyle::bsNone ? SDL_FALSE : SDL_TRUE);
  if (p.windowState == TWindowState::wsMaximized) {
    SDL_MaximizeWindow(window_);
    return;
  }
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(window_);
  // SDL has no empty window: a 0 x 0 placement keeps one pixel.
  SDL_SetWindowSize(window_, std::max(1, p.width), std::max(1, p.height));
  SDL_SetWindowPosition(window_, p.left, p.top);
}

}  // namespace platform

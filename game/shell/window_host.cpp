#include "game/shell/window_host.h"

#include <cstdio>

#include <epoxy/gl.h>

namespace game {

TWindowHost::TWindowHost(bool messageBoxes) : messageBoxes_(messageBoxes) {
  window_ = std::make_unique<platform::TGameWindow>(platform::TGameWindowOptions{});
  renderer_ = std::make_unique<TGLRenderer>();
  frame_ = std::make_unique<TLayoutFrame>();
  window_->onMouseDown = [this](int b, platform::TMouseButtons held, int x, int y) {
    if (onMouseDown) onMouseDown(b, held, x, y);
  };
  window_->onMouseUp = [this](int b, platform::TMouseButtons held, int x, int y) {
    if (onMouseUp) onMouseUp(b, held, x, y);
  };
}

TWindowHost::~TWindowHost() {
  frame_.reset();
  renderer_.reset();  // with the context still current
  window_.reset();
}

bool TWindowHost::processMessages() { return window_->processMessages(); }

void TWindowHost::render(TGLScene& scene, const TGLCamera& camera) {
  const platform::TLayoutScaling scaling = window_->drawScaling();
  const glm::ivec2 size = scaling.layoutSize();
  // A layout smaller than the window (a refused mode on a larger desktop)
  // is drawn at its own size, then shown scaled.
  if (scaling.scaled()) frame_->bind(size.x, size.y);
  renderer_->Render(scene, camera, size.x, size.y);
  if (afterRender) afterRender(size.x, size.y);
  if (scaling.scaled()) {
    const platform::TViewRect& v = scaling.view();
    frame_->present(scaling.windowSize().x, scaling.windowSize().y, v.x, v.y, v.width, v.height);
  }
  window_->swapBuffers();
}

void TWindowHost::prepareLevel(TGLScene& scene, const std::vector<const TGLMaterialLibrary*>& billboardLibraries,
                               const std::vector<const TGLMaterialLibrary*>& hudLibraries) {
  // Into the framebuffer the frames draw to: the driver's variants depend on its formats.
  const platform::TLayoutScaling scaling = window_->drawScaling();
  const glm::ivec2 size = scaling.layoutSize();
  if (scaling.scaled()) frame_->bind(size.x, size.y);
  renderer_->Prepare(scene, size.x, size.y, billboardLibraries, hudLibraries);
  if (scaling.scaled()) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void TWindowHost::reportError(const std::string& text, bool startUp) {
  std::fprintf(stderr, "tarvex: %s\n", text.c_str());
  if (startUp && messageBoxes_)
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tarvex", text.c_str(), window_->sdlWindow());
}

}  // namespace game

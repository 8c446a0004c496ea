#pragma once
// The main form's host on screen: the SDL game window with its OpenGL
// renderer and the sound device.

#include <functional>
#include <memory>

#include "game/shell/form_host.h"
#include "platform/app/game_window.h"
#include "render/layout_frame.h"
#include "render/renderer.h"

namespace game {

class TWindowHost final : public TFormHost {
 public:
  explicit TWindowHost(bool messageBoxes = true);
  ~TWindowHost() override;

  platform::TGameWindow& window() { return *window_; }
  const TGLRenderer& renderer() const { return *renderer_; }
  // Called after each frame is drawn, before it is shown (screenshots).
  std::function<void(int width, int height)> afterRender;

  bool processMessages() override;
  glm::ivec2 cursorPosition() const override { return window_->cursorPosition(); }
  void setCursorPosition(int x, int y) override { window_->setCursorPosition(x, y); }
  platform::TKeyState& keys() override { return window_->keys(); }
  void render(TGLScene& scene, const TGLCamera& camera) override;
  void prepareLevel(TGLScene& scene, const std::vector<const TGLMaterialLibrary*>& billboardLibraries,
                    const std::vector<const TGLMaterialLibrary*>& hudLibraries) override;
  void close() override { window_->requestQuit(); }
  bool closing() const override { return window_->quitRequested(); }
  void reportError(const std::string& text, bool startUp) override;
  bool silentAudio() const override { return false; }

  platform::TRes desktopMode() const override { return window_->desktopMode(); }
  bool testMode(const platform::TRes& res) const override { return window_->testMode(res); }
  bool changeMode(const platform::TRes& res) override { return window_->changeMode(res); }
  void restoreMode() override { window_->restoreMode(); }
  bool fillDesktop(const platform::TRes& layout) override { return window_->fillDesktop(layout); }
  platform::TFormPlacement placement() const override { return window_->placement(); }
  void setPlacement(const platform::TFormPlacement& p) override { window_->setPlacement(p); }

 private:
  std::unique_ptr<platform::TGameWindow> window_;
  std::unique_ptr<TGLRenderer> renderer_;
  std::unique_ptr<TLayoutFrame> frame_;
  bool messageBoxes_;
};

}  // namespace game

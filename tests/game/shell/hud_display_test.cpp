// The HUD as the renderer draws it, under the test display: the radar
// pointer covers the map with its arrow only.

#include <SDL.h>
#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "headless_host.h"
#include "render/renderer.h"
#include "simulation/ode_world.h"

namespace {

// A headless form whose frames are drawn into a window and read back.
class DrawingHost : public shelltest::HeadlessHost {
 public:
  int width = 800, height = 600;
  std::vector<unsigned char> pixels;  // RGBA, rows from the bottom
  void open() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow("hud test", 0, 0, width, height, SDL_WINDOW_OPENGL);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    context = SDL_GL_CreateContext(window);
    ASSERT_NE(context, nullptr) << SDL_GetError();
    renderer = std::make_unique<TGLRenderer>();
  }
  ~DrawingHost() override {
    renderer.reset();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
  }
  void render(TGLScene& scene, const TGLCamera& camera) override {
    HeadlessHost::render(scene, camera);
    if (!renderer) return;
    renderer->Render(scene, camera, width, height);
    pixels.assign(size_t(width) * height * 4, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    SDL_GL_SwapWindow(window);
  }
  // The drawn colour at window pixel (x, y) from the top left.
  glm::ivec3 at(glm::vec2 p) const {
    const int x = int(std::lround(p.x)), y = height - 1 - int(std::lround(p.y));
    const unsigned char* c = &pixels[(size_t(y) * width + x) * 4];
    return {c[0], c[1], c[2]};
  }
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<TGLRenderer> renderer;
};

int distance(const glm::ivec3& a, const glm::ivec3& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(HudDisplay, TheRadarPointerCoversTheMapWithItsArrowOnly) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
  {
    const auto folder = shelltest::linkedProgramFolder("hud-display");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    platform::ManualClock clock{100.0};
    auto drawing = std::make_unique<DrawingHost>();
    ASSERT_NO_FATAL_FAILURE(drawing->open());
    game::TFormOptions options;
    options.configPath = shelltest::tempFolder("hud-display-config") / "config.ini";
    options.clock = &clock;
    {
      game::TFormMain f(*drawing, options);
      ASSERT_TRUE(f.FormCreate()) << drawing->errors.at(0);
      auto run = [&](double seconds) {
        for (int i = 0; i < int(seconds / 0.025 + 0.5); ++i) {
          clock.advance(0.025);
          f.runOnce();
        }
      };
      drawing->press(platform::vk::Escape);
      run(0.025);
      drawing->release(platform::vk::Escape);
      run(0.05);
      f.screenCommand = "SHOW_Single";
      run(0.025);
      f.screenCommand = "ACTION_Start_Single";
      run(0.025);
      ASSERT_NE(ODEWorld, nullptr) << (drawing->errors.empty() ? "" : drawing->errors[0]);
      run(0.5);
      // Paused over the middle of the city, the radar shown and turned.
      f.gameRunning = false;
      f.GLDCcam->Position.setPoint(5.0f * float(f.citySize + 1), 5.0f * float(f.citySize + 1), 0);
      f.radarVisible = true;
      f.compassHeading = 30;
      f.AsyncTimerTimer();
      run(0.05);
      ASSERT_TRUE(f.GLHUDmap->Visible);
      const glm::vec2 centre(f.GLHUDpointer->Position.X(), f.GLHUDpointer->Position.Y());
      const float half = f.GLHUDpointer->Width / 2;
      const float a = glm::radians(f.GLHUDpointer->Rotation);
      // Points of the pointer's square away from the arrow: its corners and the middle of its left edge.
      std::vector<glm::vec2> beside;
      for (const glm::vec2 local : {glm::vec2(-0.85f, -0.85f), glm::vec2(0.85f, -0.85f), glm::vec2(-0.85f, 0.85f),
                                    glm::vec2(0.85f, 0.85f), glm::vec2(-0.85f, 0)})
        beside.push_back(centre + half * glm::vec2(local.x * std::cos(a) + local.y * std::sin(a),
                                                   -local.x * std::sin(a) + local.y * std::cos(a)));
      const glm::vec2 arrow = centre + half * 0.5f * glm::vec2(std::cos(a), -std::sin(a));
      std::vector<glm::ivec3> withPointer;
      for (const glm::vec2 p : beside) withPointer.push_back(drawing->at(p));
      const glm::ivec3 arrowColour = drawing->at(arrow);

      f.GLHUDpointer->Visible = false;
      run(0.05);
      for (size_t i = 0; i < beside.size(); ++i)
        EXPECT_LT(distance(withPointer[i], drawing->at(beside[i])), 24)
            << "the map shows beside the arrow, point " << i;
      EXPECT_GT(distance(arrowColour, drawing->at(arrow)), 60) << "the arrow itself is drawn";
      if (ODEWorld) ODEWorld->freeWorld();
    }
    std::filesystem::current_path(previous);
  }
  SDL_Quit();
}

}  // namespace

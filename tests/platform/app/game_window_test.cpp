// Needs an X display (Xvfb).
#include "platform/app/game_window.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/app/key_state.h"
#include "platform/app/resolution_layout.h"
#include "render/layout_frame.h"
#include "render/renderer.h"
#include "x_pointer.h"

namespace {

using namespace platform;

TEST(GameWindow, OpensWithACoreProfileContextOfAtLeast33) {
  TGameWindow window;
  EXPECT_GE(epoxy_gl_version(), 33);
  GLint mask = 0;
  glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
  EXPECT_TRUE(mask & GL_CONTEXT_CORE_PROFILE_BIT);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  window.swapBuffers();
}

TEST(GameWindow, WindowedResolutionGivesABorderlessWindowAtTheCorner) {
  TGameWindow window;
  TFullScreen fs(window);
  const TResolutionLayout layout = applyResolution(fs, window, {1024, false, true}, true);
  window.processMessages();
  const TFormPlacement p = window.placement();
  EXPECT_EQ(p.left, 0);
  EXPECT_EQ(p.top, 0);
  EXPECT_EQ(p.width, 1024);
  EXPECT_EQ(p.height, 768);
  EXPECT_EQ(p.borderStyle, TBorderStyle::bsNone);
  EXPECT_EQ(layout.width, 1024);
  ASSERT_TRUE(layout.mode);
  EXPECT_EQ(layout.mode->screenCenterX, 512);
}

TEST(GameWindow, AModeTheScreenLacksFillsTheDesktopWithTheLayoutScaled) {
  TGameWindow window;
  TFullScreen fs(window);
  // The test display has one mode only (1024 x 768).
  const TResolutionLayout layout = applyResolution(fs, window, {800, true, true}, true);
  window.processMessages();
  EXPECT_TRUE(layout.modeRefused);
  EXPECT_TRUE(fs.active());
  ASSERT_TRUE(window.fillsDesktop());
  EXPECT_EQ(layout.width, 800);
  EXPECT_EQ(layout.height, 600);
  EXPECT_EQ(window.placement().width, 800);
  const TLayoutScaling scaling = window.scaling();
  EXPECT_EQ(scaling.windowSize(), glm::ivec2(1024, 768));
  EXPECT_EQ(scaling.view(), (TViewRect{0, 0, 1024, 768}));
  // The pointer goes and comes back in layout pixels.
  window.setCursorPosition(400, 300);
  window.processMessages();
  EXPECT_EQ(window.cursorPosition(), glm::ivec2(400, 300));
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  EXPECT_NEAR(x, 512, 1);
  EXPECT_NEAR(y, 384, 1);
  // Leaving gives a window of the layout's size back.
  applyResolution(fs, window, {800, false, true}, true);
  window.processMessages();
  EXPECT_FALSE(window.fillsDesktop());
  EXPECT_EQ(window.scaling().view(), (TViewRect{}));
  EXPECT_EQ(window.placement().width, 800);
}

TEST(GameWindow, KeyCaptureEndsWhenTheProgramQuits) {
  TGameWindow window;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  const int code = captureKey(window.keys(), [&] { return window.processMessages(); });
  EXPECT_EQ(code, -1);
  EXPECT_TRUE(window.quitRequested());
}

TEST(GameWindow, CursorIsReadWhereItWasSet) {
  TGameWindow window;
  window.processMessages();
  window.setCursorPosition(120, 340);
  window.processMessages();
  const glm::ivec2 p = window.cursorPosition();
  EXPECT_EQ(p.x, 120);
  EXPECT_EQ(p.y, 340);
}

TEST(GameWindow, AnAbsoluteMoveOfThePointerIsFollowed) {
  TGameWindow window;
  window.setCursorPosition(40, 50);
  window.processMessages();
  ASSERT_EQ(window.cursorPosition(), glm::ivec2(40, 50));
  // A warp of the pointer by another client (as a tablet, a remote desktop
  // or xdotool moves it): the window sees the motion, no relative one.
  ASSERT_TRUE(warpPointerOnScreen(321, 234));
  for (int i = 0; i < 20 && window.cursorPosition() != glm::ivec2(321, 234); ++i) {
    SDL_Delay(10);
    window.processMessages();
  }
  EXPECT_EQ(window.cursorPosition(), glm::ivec2(321, 234));
}

TEST(LayoutFrame, ShowsTheLayoutScaledWithBlackBars) {
  TGameWindow window;
  window.processMessages();
  const glm::ivec2 size = window.drawableSize();
  // A square layout in the 4:3 window: bars left and right.
  const TLayoutScaling scaling({300, 300}, size);
  TLayoutFrame frame;
  frame.bind(300, 300);
  glViewport(0, 0, 300, 300);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const TViewRect& v = scaling.view();
  frame.present(size.x, size.y, v.x, v.y, v.width, v.height);
  const std::vector<std::uint8_t> px = ReadFramebufferRGBA(size.x, size.y);
  auto red = [&](int x, int y) { return px[(size_t(y) * size_t(size.x) + size_t(x)) * 4]; };
  EXPECT_EQ(red(size.x / 2, size.y / 2), 255);
  EXPECT_EQ(red(v.x + 2, 10), 255);
  EXPECT_EQ(red(v.x - 2, 10), 0);
  EXPECT_EQ(red(v.x + v.width + 2, size.y - 10), 0);
  window.swapBuffers();
}

TEST(PlatformDemo, RunsBrieflyAndExitsCleanly) {
  const std::string command = std::string("\"") + PLATFORM_DEMO_PATH + "\" --seconds 0.3";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace

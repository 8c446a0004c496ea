// Needs an X display (Xvfb).
#include "platform/app/game_window.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/app/key_state.h"
#include "platform/app/resolution_layout.h"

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

TEST(GameWindow, FullScreenInAModeTheScreenLacksRaisesTheHardwareMessage) {
    TGameWindow window;
    TFullScreen fs(window);
    // The test display has one mode only (1024 x 768).
    EXPECT_THROW(
        {
            try {
                applyResolution(fs, window, {1600, true, true}, true);
            } catch (const EInvalidOperation& e) {
                EXPECT_STREQ(e.what(), kModeNotSupportedText);
                throw;
            }
        },
        EInvalidOperation);
    EXPECT_FALSE(fs.active());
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

TEST(PlatformDemo, RunsBrieflyAndExitsCleanly) {
    const std::string command = std::string("\"") + PLATFORM_DEMO_PATH + "\" --seconds 0.3";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace

#include "platform/app/full_screen.h"

#include <gtest/gtest.h>

#include "fake_display_host.h"
#include "platform/app/resolution_layout.h"

namespace {

using namespace platform;
using testing_support::FakeDisplayHost;

TEST(FullScreen, ModeTableAndDefaultMode) {
  FakeDisplayHost host;
  TFullScreen fs(host);
  EXPECT_EQ(fs.res(), host.desktop);
  EXPECT_EQ(fs.modeToRes(TResMode::sr1024x768x32), (TRes{1024, 768, 32}));
  EXPECT_EQ(fs.modeToRes(TResMode::sr320x200x8), (TRes{320, 200, 8}));
  EXPECT_EQ(fs.modeToRes(TResMode::sr1600x1200x16), (TRes{1600, 1200, 16}));
  EXPECT_EQ(static_cast<int>(TResMode::sr1600x1200x32), 23);
}

TEST(FullScreen, WindowedStartNeverTestsAMode) {
  FakeDisplayHost host;
  host.supported.clear();  // the display can switch to nothing
  TFullScreen fs(host);
  const TResolutionLayout layout = applyResolution(fs, host, {1600, false, true}, true);
  EXPECT_TRUE(host.tested.empty());
  EXPECT_FALSE(fs.active());
  EXPECT_EQ(host.form, (TFormPlacement{0, 0, 1600, 1200, TWindowState::wsNormal, TBorderStyle::bsNone}));
  EXPECT_EQ(layout.width, 1600);
  EXPECT_EQ(layout.height, 1200);
}

TEST(FullScreen, FullScreenStartSwitchesToTheThirtyTwoBitMode) {
  FakeDisplayHost host;
  TFullScreen fs(host);
  applyResolution(fs, host, {1024, true, true}, true);
  EXPECT_TRUE(fs.active());
  ASSERT_EQ(host.changed.size(), 1u);
  EXPECT_EQ(host.changed[0], (TRes{1024, 768, 32}));
  EXPECT_EQ(host.form.width, 1024);
}

TEST(FullScreen, RefusedModeFillsTheDesktopWithTheChosenLayout) {
  FakeDisplayHost host;
  TFullScreen fs(host);
  const TResolutionLayout layout = applyResolution(fs, host, {1600, true, true}, true);
  EXPECT_TRUE(layout.modeRefused);
  EXPECT_TRUE(fs.modeRefused());
  EXPECT_TRUE(host.changed.empty());  // the display keeps its own mode
  ASSERT_TRUE(host.filled);
  EXPECT_EQ(*host.filled, (TRes{1600, 1200, 32}));
  EXPECT_TRUE(fs.active());
  EXPECT_TRUE(fs.fillsDesktop());
  // Laid out for the chosen size, not the desktop's.
  EXPECT_EQ(layout.width, 1600);
  EXPECT_EQ(layout.height, 1200);
  ASSERT_TRUE(layout.mode);
  EXPECT_EQ(layout.mode->screenCenterX, 800);
  // Leaving gives the desktop back; a mode the display has is then switched to.
  applyResolution(fs, host, {1024, true, true}, true);
  EXPECT_FALSE(host.filled);
  EXPECT_FALSE(fs.modeRefused());
  EXPECT_FALSE(fs.fillsDesktop());
  ASSERT_EQ(host.changed.size(), 1u);
  EXPECT_EQ(host.changed[0], (TRes{1024, 768, 32}));
}

TEST(FullScreen, RefusedModeWithoutADesktopFillStaysAWindowOfTheChosenSize) {
  FakeDisplayHost host;
  host.fillSucceeds = false;
  TFullScreen fs(host);
  const TResolutionLayout layout = applyResolution(fs, host, {1600, true, true}, true);
  EXPECT_TRUE(layout.modeRefused);
  EXPECT_FALSE(fs.active());
  EXPECT_TRUE(host.changed.empty());
  EXPECT_EQ(host.form, (TFormPlacement{0, 0, 1600, 1200, TWindowState::wsNormal, TBorderStyle::bsNone}));
  EXPECT_EQ(layout.width, 1600);
  // A windowed layout never asks the display.
  EXPECT_FALSE(applyResolution(fs, host, {1600, false, true}, true).modeRefused);
}

TEST(FullScreen, AWindowNeverExceedsTheDesktop) {
  struct Case {
    int resolution;
    bool tooLarge;
  };
  for (const Case c : {Case{800, false}, Case{1024, false}, Case{1280, true}, Case{1600, true}}) {
    SCOPED_TRACE(c.resolution);
    FakeDisplayHost host;
    host.desktop = {1024, 768, 24};
    TFullScreen fs(host);
    const TResolutionLayout layout = applyResolution(fs, host, {c.resolution, false, true}, true);
    EXPECT_TRUE(host.tested.empty());  // a window never asks the display for a mode
    EXPECT_EQ(layout.modeRefused, c.tooLarge);
    EXPECT_EQ(layout.windowTooLarge, c.tooLarge);
    EXPECT_EQ(fs.fillsDesktop(), c.tooLarge);
    // Laid out for the chosen size; a larger one is shown scaled on the desktop.
    EXPECT_EQ(layout.width, c.resolution);
    EXPECT_EQ(host.filled.has_value(), c.tooLarge);
    if (host.filled) EXPECT_EQ(host.filled->width, c.resolution);
    // A window that fits afterwards leaves the desktop fill.
    EXPECT_FALSE(applyResolution(fs, host, {1024, false, true}, true).modeRefused);
    EXPECT_FALSE(host.filled);
    EXPECT_FALSE(fs.active());
    EXPECT_EQ(host.form.width, 1024);
  }
}

TEST(FullScreen, FailedSwitchLeavesABorderlessMaximisedWindow) {
  FakeDisplayHost host;
  host.changeSucceeds = false;
  TFullScreen fs(host);
  EXPECT_NO_THROW(applyResolution(fs, host, {800, true, true}, true));
  EXPECT_TRUE(fs.active());
  EXPECT_EQ(host.form.windowState, TWindowState::wsMaximized);
  EXPECT_EQ(host.form.borderStyle, TBorderStyle::bsNone);
}

TEST(FullScreen, LeavingRestoresTheSavedWindowAndTheStoredMode) {
  FakeDisplayHost host;
  TFullScreen fs(host);
  fs.setResolutionMode(TResMode::sr800x600x32);
  const TFormPlacement before = host.form;
  fs.setActive(true);
  EXPECT_TRUE(host.fullScreenOn);
  fs.setActive(false);
  EXPECT_FALSE(host.fullScreenOn);
  EXPECT_EQ(host.form, before);
  // A second leave is harmless: the same saved state again.
  fs.setActive(false);
  EXPECT_EQ(host.form, before);
}

TEST(FullScreen, DestroyingWhileFullScreenRestoresTheMode) {
  FakeDisplayHost host;
  {
    TFullScreen fs(host);
    applyResolution(fs, host, {1280, true, true}, true);
    ASSERT_TRUE(host.fullScreenOn);
  }
  EXPECT_FALSE(host.fullScreenOn);
  EXPECT_EQ(host.form.width, 1280);  // the window size set before the switch
}

TEST(FullScreen, SwitchesBetweenResolutionsWithoutKeepingTheFullScreenSize) {
  FakeDisplayHost host;
  TFullScreen fs(host);
  applyResolution(fs, host, {1280, true, true}, true);
  applyResolution(fs, host, {800, false, true}, true);
  EXPECT_FALSE(fs.active());
  EXPECT_FALSE(host.fullScreenOn);
  EXPECT_EQ(host.form, (TFormPlacement{0, 0, 800, 600, TWindowState::wsNormal, TBorderStyle::bsNone}));
}

TEST(FullScreen, UnknownResolutionFallsBackTo800) {
  FakeDisplayHost host;
  TFullScreen fs(host);
  const TResolutionLayout layout = applyResolution(fs, host, {1000, false, true}, true);
  EXPECT_EQ(host.form.width, 800);
  EXPECT_EQ(host.form.height, 600);
  ASSERT_TRUE(layout.mode);
  EXPECT_FLOAT_EQ(layout.mode->cameraSceneScale, 0.5f);
  EXPECT_FLOAT_EQ(layout.mode->moonPosSize, 32.0f);
}

TEST(FullScreen, ActiveEventsAreSent) {
  FakeDisplayHost host;
  TFullScreen fs(host);
  fs.setResolutionMode(TResMode::sr1024x768x32);
  int on = 0;
  int off = 0;
  fs.OnActive = [&](TFullScreen&, const TRes& res, TResMode mode) {
    ++on;
    EXPECT_EQ(res.width, 1024);
    EXPECT_EQ(mode, TResMode::sr1024x768x32);
  };
  fs.OnNotActive = [&](TFullScreen&, const TRes&, TResMode) { ++off; };
  fs.setActive(true);
  fs.setActive(false);
  EXPECT_EQ(on, 1);
  EXPECT_EQ(off, 1);
}

}  // namespace

namespace {

using namespace platform;
using testing_support::FakeDisplayHost;

TEST(FullScreen, DetailChangeLeavesTheDisplayModeAlone) {
  FakeDisplayHost host;
  TFullScreen fs(host);
  applyResolution(fs, host, {1024, true, true}, true);
  const auto changes = host.changed.size();
  const auto restores = host.restores;
  const TResolutionLayout layout = applyResolution(fs, host, {1024, true, false}, false);
  EXPECT_TRUE(fs.active());
  EXPECT_EQ(host.changed.size(), changes);
  EXPECT_EQ(host.restores, restores);
  EXPECT_FALSE(layout.mode);
  EXPECT_FLOAT_EQ(layout.detail.viewDistance, 30.0f);
  EXPECT_EQ(layout.detail.hudPeriod, 5);
}

}  // namespace

#include "platform/app/full_screen.h"

namespace platform {

TRes fixedModeRes(TResMode mode) {
  using M = TResMode;
  switch (mode) {
    case M::srDefault: return {};
    case M::sr320x200x8: return {320, 200, 8};
    case M::sr320x200x16: return {320, 200, 16};
    case M::sr320x200x32: return {320, 200, 32};
    case M::sr320x240x8: return {320, 240, 8};
    case M::sr320x240x16: return {320, 240, 16};
    case M::sr320x240x32: return {320, 240, 32};
    case M::sr400x300x8: return {400, 300, 8};
    case M::sr400x300x16: return {400, 300, 16};
    case M::sr400x300x32: return {400, 300, 32};
    case M::sr640x480x8: return {640, 480, 8};
    case M::sr640x480x16: return {640, 480, 16};
    case M::sr640x480x32: return {640, 480, 32};
    case M::sr800x600x8: return {800, 600, 8};
    case M::sr800x600x16: return {800, 600, 16};
    case M::sr800x600x32: return {800, 600, 32};
    case M::sr1024x768x8: return {1024, 768, 8};
    case M::sr1024x768x16: return {1024, 768, 16};
    case M::sr1024x768x32: return {1024, 768, 32};
    case M::sr1280x1024x8: return {1280, 1024, 8};
    case M::sr1280x1024x16: return {1280, 1024, 16};
    case M::sr1280x1024x32: return {1280, 1024, 32};
    case M::sr1600x1200x16: return {1600, 1200, 16};
    case M::sr1600x1200x32: return {1600, 1200, 32};
  }
  return {};
}

TFullScreen::TFullScreen(TDisplayHost& host) : host_(host), res_(host.desktopMode()) {}

TFullScreen::~TFullScreen() {
  if (active_) setActive(false);
}

TRes TFullScreen::modeToRes(TResMode mode) const {
  return mode == TResMode::srDefault ? host_.desktopMode() : fixedModeRes(mode);
}

void TFullScreen::setResolutionMode(TResMode mode) {
  mode_ = mode;
  res_ = modeToRes(mode);
}

bool TFullScreen::changeMode(const TRes& res) { return host_.changeMode(res); }

void TFullScreen::restoreMode() { host_.restoreMode(); }

void TFullScreen::setActive(bool on) {
  if (on) {
    // Entering twice keeps the window state saved by the first entry.
    const TFormPlacement before = host_.placement();
    refused_ = !host_.testMode(res_);
    if (refused_) {
      // The chosen layout, scaled onto the desktop's own mode; failing
      // that, the window as it is.
      fillDesktop();
      return;
    }
    if (!active_) saved_ = before;
    fillsDesktop_ = false;
    active_ = true;
    if (!changeMode(res_)) {
      TFormPlacement p = host_.placement();
      p.borderStyle = TBorderStyle::bsNone;
      p.windowState = TWindowState::wsMaximized;
      host_.setPlacement(p);
    }
    if (OnActive) OnActive(*this, res_, mode_);
  } else {
    // The game keeps its own cursor for the whole run: leaving full
    // screen does not bring the system cursor back.
    active_ = false;
    fillsDesktop_ = false;
    restoreMode();
    host_.setPlacement(saved_);
    if (OnNotActive) OnNotActive(*this, res_, mode_);
  }
}

void TFullScreen::fillDesktop() {
  const TFormPlacement before = host_.placement();
  if (!host_.fillDesktop(res_)) return;
  if (!active_) saved_ = before;
  active_ = fillsDesktop_ = true;
  if (OnActive) OnActive(*this, res_, mode_);
}

}  // namespace platform

#include "platform/app/resolution_layout.h"

#include <cmath>

namespace platform {

TDetailConstants detailConstants(bool highPoly) {
  if (highPoly) return {40.0f, 3, 0.1f, 0.02f};
  return {30.0f, 5, 0.2f, 0.04f};
}

int effectiveResolution(int resolution) {
  switch (resolution) {
    case 800:
    case 1024:
    case 1280:
    case 1600: return resolution;
    default: return 800;
  }
}

int heightForResolution(int resolution) {
  switch (effectiveResolution(resolution)) {
    case 1024: return 768;
    case 1280: return 1024;
    case 1600: return 1200;
    default: return 600;
  }
}

TResMode modeForResolution(int resolution) {
  switch (effectiveResolution(resolution)) {
    case 1024: return TResMode::sr1024x768x32;
    case 1280: return TResMode::sr1280x1024x32;
    case 1600: return TResMode::sr1600x1200x32;
    default: return TResMode::sr800x600x32;
  }
}

float moonPosSizeForResolution(int resolution) {
  switch (effectiveResolution(resolution)) {
    case 1024: return 41.0f;
    case 1280: return 51.0f;
    case 1600: return 64.0f;
    default: return 32.0f;
  }
}

namespace {

THudRect square(float side, glm::vec2 position) { return {position, {side, side}}; }

}  // namespace

TResolutionLayout computeResolutionLayout(int W, int H, int resolution, bool highPoly, bool changeMode) {
  TResolutionLayout out;
  out.width = W;
  out.height = H;
  const glm::vec2 centre(static_cast<float>(W / 2), static_cast<float>(H / 2));

  if (changeMode) {
    TModeLayout m;
    m.moonPosSize = moonPosSizeForResolution(resolution);
    m.cursor.size = glm::vec2(static_cast<float>(W / 16));
    m.iconNO = square(static_cast<float>(W / 10), centre);
    const float iconSide = static_cast<float>(H / 5);
    m.icon = square(iconSide, {iconSide / 2.0f, iconSide * 4.0f});

    const float cw = static_cast<float>(W / 12);
    const float ch = 1.5f * cw;
    const float cx = cw / 2.0f + 5.0f;
    const float cy = ch / 2.0f + 5.0f;
    m.car = {{cx, cy}, {cw, ch}};

    const float ww = static_cast<float>(W / 66);
    const glm::vec2 wheelSize(ww, 1.6f * ww);
    const float dx = 0.3f * cw;
    const float dy = 0.375f * ch;
    m.wheelFL = {{cx - dx, cy - dy}, wheelSize};
    m.wheelFR = {{cx + dx, cy - dy}, wheelSize};
    m.wheelBL = {{cx - dx, cy + dy}, wheelSize};
    m.wheelBR = {{cx + dx, cy + dy}, wheelSize};

    m.healthPosition = {cx - 0.45f * cw, cy};
    m.healthScale = static_cast<float>(W / 700.0);
    m.creditsSpriteX = cw + 138.0f;
    m.creditsTextX = cw + 10.0f;
    m.cameraSceneScale = static_cast<float>(effectiveResolution(resolution) / 1600.0);
    m.screenCenterX = W / 2;
    m.screenCenterY = H / 2;
    out.mode = m;
  }

  const float mapSide = static_cast<float>(0.8 * H);
  out.map = square(mapSide, centre);
  out.pointer = square(static_cast<float>(0.15 * H), out.map.position);
  out.moon = {centre, {static_cast<float>(0.8 * W), static_cast<float>(0.6 * H)}};
  out.compassPosition = {centre.x, static_cast<float>(H - 32)};
  out.mapOriginX = static_cast<int>(std::trunc(double(out.map.position.x) - 0.5 * double(out.map.size.x)));
  out.mapOriginY = static_cast<int>(std::trunc(double(out.map.position.y) + 0.5 * double(out.map.size.y)));
  out.messageScale = static_cast<float>(H / 1024.0);
  out.messagePosition = {static_cast<float>(W / 100), static_cast<float>(H)};
  out.messageRestY = static_cast<float>(H - 100.0 * double(out.messageScale));
  out.detail = detailConstants(highPoly);
  return out;
}

TResolutionLayout applyResolution(TFullScreen& fullScreen, TDisplayHost& host, const TDisplaySettings& settings,
                                  bool changeMode) {
  TFormPlacement p = host.placement();
  p.left = 0;
  p.top = 0;
  host.setPlacement(p);
  bool tooLarge = false;
  if (changeMode) {
    fullScreen.setActive(false);
    const int resolution = effectiveResolution(settings.resolution);
    p = host.placement();
    p.width = resolution;
    p.height = heightForResolution(resolution);
    host.setPlacement(p);
    fullScreen.setResolutionMode(modeForResolution(resolution));
    const TRes desktop = host.desktopMode();
    tooLarge = !settings.fullScreen && desktop.width > 0 && desktop.height > 0 &&
               (p.width > desktop.width || p.height > desktop.height);
    if (settings.fullScreen)
      fullScreen.setActive(true);
    else if (tooLarge)
      fullScreen.fillDesktop();
  }
  const TFormPlacement now = host.placement();
  TResolutionLayout layout =
      computeResolutionLayout(now.width, now.height, settings.resolution, settings.highPoly, changeMode);
  layout.windowTooLarge = tooLarge;
  layout.modeRefused = tooLarge || (changeMode && settings.fullScreen && fullScreen.modeRefused());
  return layout;
}

}  // namespace platform

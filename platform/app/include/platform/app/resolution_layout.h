#pragma once
// The window size, display mode, HUD layout and detail constants that the
// "Resolution", "Fullscreen" and "HighPoly" settings give. The layout is plain
// data; the game copies it onto its HUD objects.

#include <glm/vec2.hpp>

#include <optional>

#include "platform/app/full_screen.h"

namespace platform {

// A HUD sprite: centre position and size in screen pixels.
struct THudRect {
  glm::vec2 position{0.0f};
  glm::vec2 size{0.0f};
};

struct TDetailConstants {
  float viewDistance = 40.0f;
  int hudPeriod = 3;  // timer ticks between HUD refreshes
  float smokeInterval = 0.1f;
  float fireInterval = 0.02f;
};

TDetailConstants detailConstants(bool highPoly);

// The part laid out only with a mode change.
struct TModeLayout {
  float moonPosSize = 0.0f;  // GLHUDmoonPos width and height; 0: not set
  THudRect cursor;           // GLHUDcursor (only the size is set here)
  THudRect iconNO;           // GLHUDiconNO
  THudRect icon;             // GLHUDicon
  THudRect car;              // GLHUDCar
  THudRect wheelFL, wheelFR, wheelBL, wheelBR;
  glm::vec2 healthPosition{0.0f};  // GLHUDhealth
  float healthScale = 1.0f;        // its x and y scale
  float creditsSpriteX = 0.0f;     // GLHUDSpriteCredits x (y stays 16)
  float creditsTextX = 0.0f;       // GLHUDTextCredits x (y stays 20)
  float cameraSceneScale = 0.5f;   // GLCamera, GLCamMoon, GLCamCinematic, GLCamMenu
  int screenCenterX = 0;
  int screenCenterY = 0;
};

struct TResolutionLayout {
  int width = 0;  // the window size the layout was made for
  int height = 0;
  std::optional<TModeLayout> mode;  // only when the mode was changed
  THudRect map;                     // GLHUDmap
  THudRect pointer;                 // GLHUDpointer
  THudRect moon;                    // GLHUDmoon
  glm::vec2 compassPosition{0.0f};  // GLHUDCompas and GLHUDcompasCenter
  int mapOriginX = 0;
  int mapOriginY = 0;
  float messageScale = 1.0f;  // GLHUDmessage, all three axes
  glm::vec2 messagePosition{0.0f};
  float messageRestY = 0.0f;
  TDetailConstants detail;
  // The display refused the full-screen mode, or the window would be larger
  // than the desktop (kModeNotSupportedText): the layout is then shown
  // scaled on the desktop, or in a window.
  bool modeRefused = false;
  // Of those, the refused one was a window larger than the desktop.
  bool windowTooLarge = false;
};

struct TDisplaySettings {
  int resolution = 800;  // "Resolution"
  bool fullScreen = true;
  bool highPoly = true;
};

// 800, 1024, 1280 or 1600; any other value counts as 800, so the window is
// never left without a size.
int effectiveResolution(int resolution);
int heightForResolution(int resolution);
TResMode modeForResolution(int resolution);
float moonPosSizeForResolution(int resolution);

// The layout for a window of width x height.
TResolutionLayout computeResolutionLayout(int width, int height, int resolution, bool highPoly, bool changeMode);

// Moves the window to (0, 0); with `changeMode` leaves full screen, sizes the
// window for the resolution, picks its 32-bit mode and enters full screen when
// the settings ask for it (a refused mode fills the desktop with the layout
// scaled, or stays a window, and sets modeRefused); a window never exceeds
// the desktop: one larger fills the desktop with its layout scaled instead
// and sets modeRefused and windowTooLarge. Then lays out for the window's
// size at that moment.
TResolutionLayout applyResolution(TFullScreen& fullScreen, TDisplayHost& host, const TDisplaySettings& settings,
                                  bool changeMode);

}  // namespace platform

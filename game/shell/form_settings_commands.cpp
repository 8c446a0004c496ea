// The screen commands of the settings menus: display mode, detail, language,
// difficulty, music and volumes, key bindings and the mouse camera.

#include <cmath>
#include <string>

#include "game/game_settings.h"
#include "game/menus/param_texts.h"
#include "game/shell/form_main.h"
#include "platform/app/full_screen.h"

namespace game {

namespace {

// One step of a volume; false when the value already sits at that end.
bool volumeUp(float& value) {
  if (value == 1.0f) return false;
  value += 0.01f;
  if (value > 1.0f) value = 1.0f;
  return true;
}

bool volumeDown(float& value) {
  if (value == 0.0f) return false;
  value -= 0.01f;
  if (value < 0.0f) value = 0.0f;
  return true;
}

std::string percentText(float value) { return truncText(value * 100.0f) + "%"; }

// Steps a camera speed by its magnitude, so an inverted axis (negative speed)
// stays inverted; the magnitude is kept within [low, high].
void stepSpeed(float& speed, float step, float low, float high) {
  const bool inverted = speed < 0;
  float m = std::fabs(speed) + step;
  if (m > high) m = high;
  if (m < low) m = low;
  speed = inverted ? -m : m;
}

}  // namespace

void TFormMain::setMenuLineText(const std::string& menu, int index, const std::string& text) {
  if (TMenu* m = getMenu(menu))
    if (TMenuLine* l = m->line(index)) l->Text = text;
}

void TFormMain::applyModeChange(int oldResolution, bool oldFullScreen) {
  closeAllMenus();
  if (!applyResolution(true)) {
    reportError(platform::kModeNotSupportedText);
    // A refused full-screen mode is shown scaled on the desktop, as at
    // start-up. A window larger than the desktop, or a full screen that
    // could not fill it either, goes back to the mode that worked, so the
    // setting saved at shut-down starts again.
    if (!fullScreen || !FullScr->fillsDesktop()) {
      resolution = oldResolution;
      fullScreen = oldFullScreen;
      applyResolution(true);
    }
  }
  showMenu("Graphics");
}

bool TFormMain::handleSettingsMenuCommand(const std::string& command) {
  if (command == "SHOW_Languages") {
    GLFFlogo->Visible = false;
    showMenu("Languages");
    return true;
  }
  for (const char* name : {"Graphics", "Sound", "Controls"})
    if (command == std::string("SHOW_") + name) {
      showMenu(name);
      return true;
    }
  return false;
}

bool TFormMain::handleSettingsCommand(const std::string& command) {
  for (const int r : {800, 1024, 1280, 1600})
    if (command == "SET_Res_" + std::to_string(r)) {
      if (resolution == r) return true;
      const int old = resolution;
      resolution = r;
      applyModeChange(old, fullScreen);
      return true;
    }
  if (command == "SET_Fullscreen_ON" || command == "SET_Fullscreen_OFF") {
    const bool on = command == "SET_Fullscreen_ON";
    if (fullScreen == on) return true;
    fullScreen = on;
    applyModeChange(resolution, !on);
    return true;
  }
  if (command == "SET_English" || command == "SET_Czech") {
    const char* lang = command == "SET_English" ? "Eng" : "Cze";
    if (language == lang) return true;
    // The menus and phrases stay in the old language until the next start.
    language = lang;
    showMenu("RestartGame");
    return true;
  }
  for (int n = 1; n <= 5; ++n)
    if (command == "SET_Diff_" + std::to_string(n)) {
      const float levels[5] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
      difficulty = levels[n - 1];
      closeAllMenus();
      applyResolution(false);
      showMenu("Options");
      return true;
    }
  if (command == "SET_Detail_L" || command == "SET_Detail_H") {
    const bool high = command == "SET_Detail_H";
    if (highPoly == high) return true;
    highPoly = high;
    closeAllMenus();
    applyResolution(false);
    showMenu("Graphics");
    return true;
  }
  if (command == "SET_Music_On") {
    if (music_->musicOn) return true;
    music_->musicOn = true;
    closeAllMenus();
    stopMusic();
    startMusic(false);
    showMenu("Sound");
    return true;
  }
  if (command == "SET_Music_Off") {
    if (!music_->musicOn) return true;
    music_->musicOn = false;
    closeAllMenus();
    stopMusic();
    showMenu("Sound");
    return true;
  }
  if (command == "SET_Sound_Plus" || command == "SET_Sound_Minus") {
    float& v = sounds_->soundVolume;
    if (command == "SET_Sound_Plus" ? volumeUp(v) : volumeDown(v)) setMenuLineText("Sound", 6, percentText(v));
    return true;
  }
  if (command == "SET_Engine_Plus" || command == "SET_Engine_Minus") {
    if (command == "SET_Engine_Plus" ? volumeUp(engineVolume) : volumeDown(engineVolume)) {
      // The menu line plays no click for these: the engine sample is the feedback.
      playSound("engine.wav", GLDCListener, engineVolume, 1);
      setMenuLineText("Sound", 9, percentText(engineVolume));
    }
    return true;
  }
  if (command == "ACTION_Default_Keys") {
    for (int i = 0; i < kGameKeyCount; ++i) keys[i] = kDefaultKeys[size_t(i)];
    showMenu("Controls");
    return true;
  }
  if (command == "ACTION_Key_Changed") {
    // The menu line's key capture has stored the binding.
    showMenu("Controls");
    return true;
  }
  return false;
}

bool TFormMain::handleMouseCommand(const std::string& command) {
  if (command == "SHOW_Mouse") {
    showMenu("Mouse");
    return true;
  }
  // An inverted axis is held as a negative speed.
  auto invert = [&](bool& flag, float& speed, bool on) {
    if (flag == on) return;
    flag = on;
    if (on ? speed > 0 : speed < 0) speed = -speed;
    showMenu("Mouse");
  };
  if (command == "SET_Invert_Vert_NO") return invert(camInvertY, camVerticalSpeed, false), true;
  if (command == "SET_Invert_Vert_YES") return invert(camInvertY, camVerticalSpeed, true), true;
  if (command == "SET_Invert_Horiz_NO") return invert(camInvertX, camHorizontalSpeed, false), true;
  if (command == "SET_Invert_Horiz_YES") return invert(camInvertX, camHorizontalSpeed, true), true;
  // The steps always step, clamp and rewrite their line, also at a bound.
  if (command == "SET_Smooth_Plus" || command == "SET_Smooth_Minus") {
    camSmoothness += command == "SET_Smooth_Plus" ? 0.001f : -0.001f;
    if (camSmoothness > kMaxCamSmoothness) camSmoothness = kMaxCamSmoothness;
    if (camSmoothness < kMinCamSmoothness) camSmoothness = kMinCamSmoothness;
    setMenuLineText("Mouse", 3, truncText(camSmoothness * 1000.0f));
    return true;
  }
  if (command == "SET_VertSpeed_Plus" || command == "SET_VertSpeed_Minus") {
    stepSpeed(camVerticalSpeed, command == "SET_VertSpeed_Plus" ? 0.001f : -0.001f, kMinCamVerticalSpeed, kMaxCamSpeed);
    setMenuLineText("Mouse", 6, truncText(camVerticalSpeed * 10000.0f));
    return true;
  }
  if (command == "SET_HorizSpeed_Plus" || command == "SET_HorizSpeed_Minus") {
    stepSpeed(camHorizontalSpeed, command == "SET_HorizSpeed_Plus" ? 0.001f : -0.001f, kMinCamHorizontalSpeed,
              kMaxCamSpeed);
    setMenuLineText("Mouse", 9, truncText(camHorizontalSpeed * 10000.0f));
    return true;
  }
  if (command == "SET_Mouse_Default") {
    closeAllMenus();
    camVerticalSpeed = 0.05f;
    camHorizontalSpeed = 0.01f;
    camSmoothness = 0.1f;
    camInvertX = false;
    camInvertY = false;
    showMenu("Mouse");
    return true;
  }
  return false;
}

}  // namespace game

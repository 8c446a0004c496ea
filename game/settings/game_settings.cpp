#include "game/game_settings.h"

#include "common/profile_file.h"

#include <algorithm>
#include <cmath>

namespace game {

const std::array<const char*, kGameKeyCount> kControlNames = {"Acceleration", "Break",      "Left",    "Right",
                                                              "Flip",         "Radar",      "Map",     "Objectives",
                                                              "Use",          "Machinegun", "Rockets", "Mortar"};

const std::array<std::uint8_t, kGameKeyCount> kDefaultKeys = {87, 83, 65, 68, 88, 82, 77, 79, 32, 49, 50, 51};

namespace {

const char* kGeneral = "General";
const char* kControls = "Controls";

// A real kept to the range of its menu line; one that does not fit a float
// (and so is not finite) takes the default.
float readFloat(const common::ProfileFile& f, const char* key, float def, float lo, float hi) {
  const double v = f.readReal(kGeneral, key, def);
  if (!std::isfinite(static_cast<float>(v))) return def;
  return std::clamp(static_cast<float>(v), lo, hi);
}

// The same for a camera speed, whose sign says whether its axis is inverted.
float readSpeed(const common::ProfileFile& f, const char* key, float def, float lo, float hi) {
  const float v = readFloat(f, key, def, -hi, hi);
  return std::copysign(std::max(std::fabs(v), lo), v);
}

}  // namespace

void readConfig(TGameSettings& s, const std::filesystem::path& path) {
  common::ProfileFile f(path);
  const TGameSettings d;
  s.resolution = f.readInteger(kGeneral, "Resolution", d.resolution);
  s.fullScreen = f.readBool(kGeneral, "Fullscreen", d.fullScreen);
  s.highPoly = f.readBool(kGeneral, "HighPoly", d.highPoly);
  s.musicOn = f.readBool(kGeneral, "MusicON", d.musicOn);
  // Each number within the bounds of the menu line that changes it.
  s.soundVolume = readFloat(f, "SoundVolume", d.soundVolume, 0, 1);
  s.engineVolume = readFloat(f, "EngineVolume", d.engineVolume, 0, 1);
  s.difficulty = readFloat(f, "Difficulty", d.difficulty, kMinDifficulty, kMaxDifficulty);
  s.bestScore = std::max(f.readInteger(kGeneral, "Best score", d.bestScore), 0);
  s.camVerticalSpeed = readSpeed(f, "Camera Vertical", d.camVerticalSpeed, kMinCamVerticalSpeed, kMaxCamSpeed);
  s.camHorizontalSpeed = readSpeed(f, "Camera Horizontal", d.camHorizontalSpeed, kMinCamHorizontalSpeed, kMaxCamSpeed);
  s.camSmoothness = readFloat(f, "Camera Smoothness", d.camSmoothness, kMinCamSmoothness, kMaxCamSmoothness);
  s.camInvertX = f.readBool(kGeneral, "Camera Invert X", d.camInvertX);
  s.camInvertY = f.readBool(kGeneral, "Camera Invert Y", d.camInvertY);
  s.language = f.readString(kGeneral, "Language", d.language);

  // The file holds the factors without sign; a negative one stays as it is.
  if (s.camInvertX && s.camHorizontalSpeed > 0) s.camHorizontalSpeed = -s.camHorizontalSpeed;
  if (s.camInvertY && s.camVerticalSpeed > 0) s.camVerticalSpeed = -s.camVerticalSpeed;

  for (int i = 0; i < kGameKeyCount; ++i)
    s.keys[i] = static_cast<std::uint8_t>(f.readInteger(kControls, kControlNames[i], kDefaultKeys[i]) & 0xFF);
  s.loaded = true;
}

bool writeConfig(const TGameSettings& s, const std::filesystem::path& path) {
  if (!s.loaded) return false;
  common::ProfileFile f(path);
  f.setDeferWrites(true);
  f.writeInteger(kGeneral, "Resolution", s.resolution);
  f.writeBool(kGeneral, "Fullscreen", s.fullScreen);
  f.writeBool(kGeneral, "HighPoly", s.highPoly);
  f.writeBool(kGeneral, "MusicON", s.musicOn);
  f.writeReal(kGeneral, "SoundVolume", s.soundVolume);
  f.writeReal(kGeneral, "EngineVolume", s.engineVolume);
  f.writeReal(kGeneral, "Difficulty", s.difficulty);
  f.writeInteger(kGeneral, "Best score", s.bestScore);
  f.writeReal(kGeneral, "Camera Vertical", std::fabs(s.camVerticalSpeed));
  f.writeReal(kGeneral, "Camera Horizontal", std::fabs(s.camHorizontalSpeed));
  f.writeReal(kGeneral, "Camera Smoothness", s.camSmoothness);
  f.writeBool(kGeneral, "Camera Invert X", s.camInvertX);
  f.writeBool(kGeneral, "Camera Invert Y", s.camInvertY);
  f.writeString(kGeneral, "Language", s.language);
  for (int i = 0; i < kGameKeyCount; ++i) f.writeInteger(kControls, kControlNames[i], s.keys[i]);
  f.flush();
  return true;
}

void writeCampaignCompleted(const std::filesystem::path& path) {
  common::ProfileFile f(path);
  f.writeBool(kGeneral, "CC", true);
}

}  // namespace game

#include "game/game_settings.h"

#include "common/profile_file.h"

#include <cmath>

namespace game {

const std::array<const char*, kGameKeyCount> kControlNames = {"Acceleration", "Break",      "Left",    "Right",
                                                              "Flip",         "Radar",      "Map",     "Objectives",
                                                              "Use",          "Machinegun", "Rockets", "Mortar"};

const std::array<std::uint8_t, kGameKeyCount> kDefaultKeys = {87, 83, 65, 68, 88, 82, 77, 79, 32, 49, 50, 51};

namespace {

const char* kGeneral = "General";
const char* kControls = "Controls";

float readFloat(const common::ProfileFile& f, const char* key, float def) {
  return static_cast<float>(f.readReal(kGeneral, key, def));
}

}  // namespace

void readConfig(TGameSettings& s, const std::filesystem::path& path) {
  common::ProfileFile f(path);
  const TGameSettings d;
  s.resolution = f.readInteger(kGeneral, "Resolution", d.resolution);
  s.fullScreen = f.readBool(kGeneral, "Fullscreen", d.fullScreen);
  s.highPoly = f.readBool(kGeneral, "HighPoly", d.highPoly);
  s.musicOn = f.readBool(kGeneral, "MusicON", d.musicOn);
  s.soundVolume = readFloat(f, "SoundVolume", d.soundVolume);
  s.engineVolume = readFloat(f, "EngineVolume", d.engineVolume);
  s.difficulty = readFloat(f, "Difficulty", d.difficulty);
  s.bestScore = f.readInteger(kGeneral, "Best score", d.bestScore);
  s.camVerticalSpeed = readFloat(f, "Camera Vertical", d.camVerticalSpeed);
  s.camHorizontalSpeed = readFloat(f, "Camera Horizontal", d.camHorizontalSpeed);
  s.camSmoothness = readFloat(f, "Camera Smoothness", d.camSmoothness);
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

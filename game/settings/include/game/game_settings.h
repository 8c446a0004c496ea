#pragma once
// The game's settings and key bindings, kept in config.ini ("General" and
// "Controls"), read once at start-up and written once at shut-down.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace game {

// Indexes into TGameSettings::keys.
enum TGameKey : int {
  keyAcceleration = 0,
  keyBreak,
  keyLeft,
  keyRight,
  keyFlip,
  keyRadar,
  keyMap,
  keyObjectives,
  keyUse,
  keyMachinegun,
  keyRockets,
  keyMortar,
  kGameKeyCount
};

// The "Controls" key names, in file order.
extern const std::array<const char*, kGameKeyCount> kControlNames;
// Windows virtual-key codes restored by "ACTION_Default_Keys" and used when a key is missing.
extern const std::array<std::uint8_t, kGameKeyCount> kDefaultKeys;

// Bounds of the settings menus' steps; readConfig keeps the file's numbers
// within them (the volumes within 0..1, the camera speeds by magnitude).
inline constexpr float kMinDifficulty = 0.1f, kMaxDifficulty = 0.5f;
inline constexpr float kMinCamSmoothness = 0.03f, kMaxCamSmoothness = 0.3f;
inline constexpr float kMinCamVerticalSpeed = 0.01f, kMinCamHorizontalSpeed = 0.001f, kMaxCamSpeed = 0.1f;

struct TGameSettings {
  int resolution = 800;
  bool fullScreen = true;
  bool highPoly = true;
  bool musicOn = true;
  float soundVolume = 1.0f;
  float engineVolume = 0.7f;
  float difficulty = 0.3f;
  int bestScore = 0;
  float camVerticalSpeed = 0.05f;
  float camHorizontalSpeed = 0.01f;
  float camSmoothness = 0.1f;
  bool camInvertX = false;
  bool camInvertY = false;
  std::string language = "Eng";
  std::array<std::uint8_t, kGameKeyCount> keys = kDefaultKeys;

  // Set by readConfig; writeConfig writes nothing until the settings were read,
  // so a start that fails early never overwrites the file with blanks.
  bool loaded = false;
};

// Reads both sections from `path` (missing file, section or key: defaults;
// a number beyond its menu's bounds: the bound; one beyond a float: the default).
void readConfig(TGameSettings& settings, const std::filesystem::path& path);
// Writes both sections into `path`, keeping every other line and key ("CC").
// Returns false (and writes nothing) when the settings were never read.
bool writeConfig(const TGameSettings& settings, const std::filesystem::path& path);
// Marks the campaign's final mission as available: "CC=1" in "General".
void writeCampaignCompleted(const std::filesystem::path& path);

}  // namespace game

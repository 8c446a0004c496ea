#pragma once
// The parameter keys of menu lines: a key may replace a line's text with a
// live value (an empty text hides the line) and may mark the line active,
// drawn in blue as the current choice of a setting. The texts are those of
// the moment the menu is shown.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The fields of one campaign task that the menus show.
struct TTaskTexts {
  bool found = false;
  bool completed = false;
  std::string heading;
  std::string text;
  std::int32_t reward = 0;
};

// Everything the keys read, taken from the main form when a menu is shown.
struct TParamTextState {
  int resolution = 800;
  bool fullScreen = true;
  float difficulty = 0.3f;
  bool highPoly = true;
  bool musicOn = true;
  float soundVolume = 1.0f;
  float engineVolume = 0.7f;
  std::array<std::uint8_t, 12> keys{};  // virtual-key codes, in control order
  std::string gunName = "machinegun";
  std::string carName = "buggy";
  std::string cityName;
  std::string language = "Eng";
  bool camInvertX = false;
  bool camInvertY = false;
  float camSmoothness = 0.1f;
  float camVerticalSpeed = 0.05f;    // negative while inverted
  float camHorizontalSpeed = 0.01f;  // negative while inverted
  std::array<bool, 6> carAllowed{};  // buggy, rapid, tractor, lunochod, patrol, police
  // Stored healths of each car type: base buggy 0, rapid 5, tractor 10,
  // patrol 15, lunochod 20, police 25; then body, FL, FR, BL, BR.
  std::array<float, 30> carHealths{};
  // cHEALTH and cWHEEL_HEALTH of each car type, in car index order.
  std::array<float, 6> maxBodyHealth{100, 100, 100, 100, 100, 100};
  std::array<float, 6> maxWheelHealth{20, 20, 20, 20, 20, 20};
  std::vector<TTaskTexts> tasks;  // task 1 is tasks[0]
  int currentObjective = 0;
  std::string startCarName;  // the car chosen in the depot
  std::vector<std::string> phrases;
  // Save slots 1..5: the slot's "Time stamp" ("Load" when it has none),
  // nullopt while the slot has no file.
  std::array<std::optional<std::string>, 5> slotTimeStamps;  // Slot1 .. Slot5
  bool campaignFileExists = false;                           // atlas/campaign.ini
};

struct TParamText {
  std::optional<std::string> text;  // nullopt: the line keeps its own text
  bool active = false;
  std::optional<float> depotCamTarget;  // set by the depot's active car line
};

// The result of one key; a key that is none of the game's gives nothing.
// A phrase index past the list's end throws std::runtime_error
// "List index out of bounds (<k>)".
TParamText paramText(const std::string& key, const TParamTextState& state);

// Fills the save-slot and campaign-file facts from the campaign folder
// (names matched without regard to case): atlas/Slot1.ini .. Slot5.ini and
// atlas/campaign.ini.
void readCampaignFileFacts(TParamTextState& state, const std::filesystem::path& atlasFolder = "atlas");

// Decimal text of Trunc(value), truncated toward zero.
std::string truncText(float value);

}  // namespace game

#include "game/menus/param_texts.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "game/campaign/campaign_files.h"
#include "game/campaign/saved_game.h"
#include "platform/app/virtual_keys.h"

namespace game {

namespace {

struct CarRow {
  const char* name;
  const char* depotKey;
  int index;       // into carAllowed and the car specs
  int healthBase;  // into carHealths
  float depotCamTarget;
};

// In the depot's order (its slots run from -5 to 5).
constexpr CarRow kCars[] = {
    {"buggy", "PARAM_Buggy", 0, 0, -5},       {"rapid", "PARAM_Rapid", 1, 5, -3},
    {"tractor", "PARAM_Tractor", 2, 10, -1},  {"patrol", "PARAM_Patrol", 4, 15, 1},
    {"lunochod", "PARAM_Lunochod", 3, 20, 3}, {"police", "PARAM_Police", 5, 25, 5},
};

const CarRow* carByName(const std::string& name) {
  for (const CarRow& c : kCars)
    if (name == c.name) return &c;
  return nullptr;
}

constexpr const char* kKeyParams[12] = {"PARAM_Key_Forward",    "PARAM_Key_Back",       "PARAM_Key_Left",
                                        "PARAM_Key_Right",      "PARAM_Key_Flip",       "PARAM_Key_Radar",
                                        "PARAM_Key_Map",        "PARAM_Key_Objectives", "PARAM_Key_Use",
                                        "PARAM_Key_Machinegun", "PARAM_Key_Rockets",    "PARAM_Key_Mortar"};

const std::string& phrase(const TParamTextState& s, std::size_t k) {
  if (k >= s.phrases.size())
    throw std::runtime_error("phrase list: List index out of bounds (" + std::to_string(k) + ")");
  return s.phrases[k];
}

const TTaskTexts* task(const TParamTextState& s, int number) {
  if (number < 1 || number > static_cast<int>(s.tasks.size())) return nullptr;
  return &s.tasks[static_cast<std::size_t>(number - 1)];
}

TParamText replaced(std::string text) { return {std::move(text), false, std::nullopt}; }
TParamText activeWhen(bool active) { return {std::nullopt, active, std::nullopt}; }

// Matches "<prefix>NN" with NN a number in first..last, written with `digits` digits.
std::optional<int> numbered(const std::string& key, const std::string& prefix, int digits, int first, int last) {
  if (key.size() != prefix.size() + static_cast<std::size_t>(digits) || key.compare(0, prefix.size(), prefix) != 0)
    return std::nullopt;
  int n = 0;
  for (std::size_t i = prefix.size(); i < key.size(); ++i) {
    if (key[i] < '0' || key[i] > '9') return std::nullopt;
    n = n * 10 + (key[i] - '0');
  }
  if (n < first || n > last) return std::nullopt;
  return n;
}

}  // namespace

std::string truncText(float value) {
  const double t = std::trunc(static_cast<double>(value));
  if (!(t > static_cast<double>(std::numeric_limits<long long>::min()) &&
        t < static_cast<double>(std::numeric_limits<long long>::max())))
    return "0";  // not finite or out of range: nothing sensible to show
  return std::to_string(static_cast<long long>(t));
}

TParamText paramText(const std::string& key, const TParamTextState& s) {
  // Settings marked as the current choice.
  if (key == "PARAM_Res_800") return activeWhen(s.resolution == 800);
  if (key == "PARAM_Res_1024") return activeWhen(s.resolution == 1024);
  if (key == "PARAM_Res_1280") return activeWhen(s.resolution == 1280);
  if (key == "PARAM_Res_1600") return activeWhen(s.resolution == 1600);
  if (key == "PARAM_Fullscreen_ON") return activeWhen(s.fullScreen);
  if (key == "PARAM_Fullscreen_OFF") return activeWhen(!s.fullScreen);
  if (auto n = numbered(key, "PARAM_diff_", 1, 1, 5)) {
    const float tenths = s.difficulty * 10.0f;  // single precision: 0.3 gives 3
    return activeWhen(static_cast<long long>(std::trunc(tenths)) == *n);
  }
  if (key == "PARAM_Detail_L") return activeWhen(!s.highPoly);
  if (key == "PARAM_Detail_H") return activeWhen(s.highPoly);
  if (key == "PARAM_Music_On") return activeWhen(s.musicOn);
  if (key == "PARAM_Music_Off") return activeWhen(!s.musicOn);
  if (key == "0PARAM_Sound") return replaced(truncText(s.soundVolume * 100.0f) + "%");
  if (key == "0PARAM_Engine") return replaced(truncText(s.engineVolume * 100.0f) + "%");
  for (int i = 0; i < 12; ++i)
    if (key == kKeyParams[i]) return replaced("[" + platform::keyName(s.keys[static_cast<std::size_t>(i)]) + "]");
  if (key == "0PARAM_Weapon") return replaced(s.gunName);
  if (key == "0PARAM_Car") return replaced(s.carName);
  if (key == "PARAM_Loading") return replaced(phrase(s, 1) + " " + s.cityName + "...");
  if (auto n = numbered(key, "PARAM_Save_", 1, 1, 5)) {
    const auto& stamp = s.slotTimeStamps[static_cast<std::size_t>(*n - 1)];
    return replaced(stamp ? *stamp : phrase(s, static_cast<std::size_t>(*n + 1)));
  }
  if (key == "PARAM_Continue") return replaced(s.campaignFileExists ? phrase(s, 0) : std::string());
  if (key == "PARAM_CanSave") return s.cityName == "SingleCity" ? replaced("") : TParamText{};

  // The task shown by the "Objective" menu; a task that does not exist shows nothing.
  if (key == "0PARAM_Obj_Heading" || key == "0PARAM_Obj_Text" || key == "0PARAM_Obj_Is_Completed" ||
      key == "0PARAM_Obj_Reward") {
    const TTaskTexts* t = task(s, s.currentObjective);
    if (!t) return replaced("");
    if (key == "0PARAM_Obj_Heading") return replaced(t->heading);
    if (key == "0PARAM_Obj_Text") return replaced(t->text);
    if (key == "0PARAM_Obj_Is_Completed") return replaced(phrase(s, t->completed ? 7 : 8));
    return replaced("reward: " + std::to_string(t->reward));
  }
  if (auto n = numbered(key, "PARAM_Obj_", 2, 1, 14)) {
    const TTaskTexts* t = task(s, *n);
    if (!t) return replaced("");
    return {t->found ? t->heading : std::string(), t->completed, std::nullopt};
  }

  if (key == "PARAM_Invert_Vert_NO") return activeWhen(!s.camInvertY);
  if (key == "PARAM_Invert_Vert_YES") return activeWhen(s.camInvertY);
  if (key == "PARAM_Invert_Horiz_NO") return activeWhen(!s.camInvertX);
  if (key == "PARAM_Invert_Horiz_YES") return activeWhen(s.camInvertX);
  if (key == "PARAM_English") return activeWhen(s.language == "Eng");
  if (key == "PARAM_Czech") return activeWhen(s.language == "Cze");
  if (key == "0PARAM_Smooth") return replaced(truncText(s.camSmoothness * 1000.0f));
  if (key == "0PARAM_VertSpeed") return replaced(truncText(s.camVerticalSpeed * 10000.0f));
  if (key == "0PARAM_HorizSpeed") return replaced(truncText(s.camHorizontalSpeed * 10000.0f));

  // The depot's car lines.
  for (const CarRow& c : kCars) {
    if (key != c.depotKey) continue;
    TParamText r;
    if (!s.carAllowed[static_cast<std::size_t>(c.index)]) r.text = "";
    r.active = s.startCarName == c.name;
    if (r.active) r.depotCamTarget = c.depotCamTarget;
    return r;
  }

  // Armour of the car chosen in the depot.
  static constexpr const char* kArmourKeys[5] = {"0PARAM_Armour", "0PARAM_Armour_FL", "0PARAM_Armour_FR",
                                                 "0PARAM_Armour_BL", "0PARAM_Armour_BR"};
  for (int k = 0; k < 5; ++k) {
    if (key != kArmourKeys[k]) continue;
    const CarRow* car = carByName(s.startCarName);
    if (!car) return {};
    const float stored = s.carHealths[static_cast<std::size_t>(car->healthBase + k)];
    const float max = k == 0 ? s.maxBodyHealth[static_cast<std::size_t>(car->index)]
                             : s.maxWheelHealth[static_cast<std::size_t>(car->index)];
    return replaced(phrase(s, static_cast<std::size_t>(9 + k)) + truncText(stored) + "/" + truncText(max));
  }
  return {};
}

void readCampaignFileFacts(TParamTextState& state, const std::filesystem::path& atlasFolder) {
  state.slotTimeStamps = readSlotStamps(atlasFolder);
  state.campaignFileExists = campaignFileExists(atlasFolder);
}

}  // namespace game

// Saving and loading games: the automatic save on the way to the Moon map,
// the five slots of the save and load menus, and leaving a city for the map
// through a terminal or the spaceport.

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>

#include "game/campaign/saved_game.h"
#include "game/shell/form_main.h"
#include "simulation/ode_world.h"

namespace game {

namespace {

const std::filesystem::path kAtlas = "atlas";

const std::string& phraseOf(const std::vector<std::string>& phrases, size_t n) {
  static const std::string none;
  return n < phrases.size() ? phrases[n] : none;
}

// "ACTION_Save_3" -> 3; 0 when the command is not of that form.
int slotNumber(const std::string& command, const std::string& prefix) {
  if (command.size() != prefix.size() + 1 || !command.starts_with(prefix)) return 0;
  const char c = command.back();
  return c >= '1' && c <= '5' ? c - '0' : 0;
}

}  // namespace

TCampaignState TFormMain::stateToSave() const {
  TCampaignState s;
  s.locationFrom = currentCityIndex;
  s.locationTo = nearHangarIndex;
  s.locationLastPos = nearLandmarkName;
  s.cityName = cityName;
  for (size_t i = 0; i < 3; ++i) s.playerPos[i] = playerPos[i];
  s.carName = carName;
  s.gunName = gunName;
  s.cash = cash;
  for (size_t i = 0; i < 5; ++i) s.health[i] = health[i];
  for (size_t i = 0; i < 30; ++i) s.carHealths[i] = carHealths[i];
  for (size_t i = 0; i < 6; ++i) s.allowed.carAllowed[i] = carAllowed[i];
  for (size_t i = 0; i < 3; ++i) s.allowed.gunAllowed[i] = gunAllowed[i];
  s.objectives.assign(1, TObjective{});
  s.objectives.insert(s.objectives.end(), objectives.begin(), objectives.end());
  return s;
}

void TFormMain::keepHealthsInRange() {
  auto keep = [](float& h, float maximum) {
    h = std::isnan(h) ? maximum : std::clamp(h, 0.0f, std::max(maximum, 0.0f));
  };
  auto keepCar = [&](float* parts, const std::string& car) {
    const TCarSpec& s = carSpecs[carNameToIndex(car)];
    keep(parts[0], s.cHEALTH);
    for (int i = 1; i < 5; ++i) keep(parts[i], s.cWHEEL_HEALTH);
  };
  keepCar(health, carName);
  // The slots of carHealths in their own order (patrol before lunochod).
  for (const char* car : files::kCarTypeNames)
    if (const auto slot = carHealthSlot(car)) keepCar(carHealths + 5 * *slot, car);
}

bool TFormMain::saveGame(const std::string& slot) {
  TCampaignState s = stateToSave();
  try {
    game::saveGame(s, kAtlas, slot);
  } catch (const std::exception& e) {
    // The old file is left as it was.
    reportError(e.what());
    return false;
  }
  for (size_t i = 0; i < 30; ++i) carHealths[i] = s.carHealths[i];
  addMessage(phraseOf(langStrings, 14), 3);
  return true;
}

bool TFormMain::loadGame(const std::string& slot) {
  if (!findSlotFile(kAtlas, slot)) return false;
  TSavedGame saved;
  try {
    saved = game::loadGame(kAtlas, slot);
  } catch (const std::exception& e) {
    // A damaged file: the running game stays as it is.
    reportError(e.what());
    return false;
  }
  if (saved.resumesOnMoonMap) {
    freeLevel();
    closeAllMenus();
    showMenu("Campaign");
    loadCampaign();
    return true;
  }
  closeAllMenus();
  const TCampaignState& s = saved.state;
  currentCityIndex = s.locationFrom;
  cash = s.cash;
  carName = s.carName;
  gunName = s.gunName;
  for (size_t i = 0; i < 5; ++i) health[i] = s.health[i];
  for (size_t i = 0; i < 30; ++i) carHealths[i] = s.carHealths[i];
  for (size_t i = 0; i < 6; ++i) carAllowed[i] = s.allowed.carAllowed[i];
  for (size_t i = 0; i < 3; ++i) gunAllowed[i] = s.allowed.gunAllowed[i];
  objectives.assign(s.objectives.begin() + 1, s.objectives.end());
  keepHealthsInRange();
  cityName = s.cityName;
  moonPosX = saved.moonPosX;
  moonPosY = saved.moonPosY;
  freeLevel();
  if (cityName.empty()) {
    // No city to enter: back to the main menu rather than an empty screen.
    hideMoon();
    menuBackdrop();
    showMenu("MainMenu");
    return true;
  }
  hideMoon();
  for (size_t i = 0; i < 3; ++i) playerPos[i] = s.playerPos[i];
  enterCity("", carName, gunName, s.playerPos[0], s.playerPos[1], s.playerPos[2]);
  if (ODEWorld) {
    for (size_t d = 0; d < 4; ++d) {
      ODEWorld->neighbourIndices[d] = saved.neighbourIndices[d];
      ODEWorld->neighbourNames[d] = saved.neighbourNames[d];
    }
  }
  return true;
}

void TFormMain::freeLevel() {
  if (ODEWorld) ODEWorld->freeWorld();
  GLDCworld->DeleteChildren();
  GLDCFX->DeleteChildren();
  GLDChud->Visible = false;
  gameRunning = false;
}

void TFormMain::leaveCityToCampaign() {
  // Without the save the map would show the state before this city: stay.
  if (!saveGame("campaign")) return;
  freeLevel();
  GLCadencer->setEnabled(false);
  closeAllMenus();
  showMenu("Campaign");
  loadCampaign();
}

bool TFormMain::handleSaveCommand(const std::string& command) {
  const bool single = cityName == "SingleCity";
  if (command == "UseSpaceport") {
    if (!single) leaveCityToCampaign();
    return true;
  }
  if (command == "ACTION_WorldExitSave") {
    closeAllMenus();
    nearHangarIndex = 0;
    nearLandmarkName.clear();
    // A failed save keeps the level, so that nothing of it is lost unasked.
    if (!single && !saveGame("campaign")) return true;
    leaveLevel();
    return true;
  }
  if (command == "SHOW_Load") {
    GLFFlogo->Visible = false;
    showMenu("Load");
    return true;
  }
  if (command == "SHOW_Save") {
    if (single)
      addMessage(phraseOf(langStrings, 15), 4);
    else
      showMenu("Save");
    return true;
  }
  if (command == "ACTION_Load_Auto") {
    loadGame("campaign");
    return true;
  }
  if (const int n = slotNumber(command, "ACTION_Save_")) {
    nearHangarIndex = 0;
    nearLandmarkName.clear();
    saveGame("Slot" + std::to_string(n));
    showMenu("Save");
    return true;
  }
  if (const int n = slotNumber(command, "ACTION_Load_")) {
    // A slot without a file does nothing; the open menu stays.
    if (loadGame("Slot" + std::to_string(n)) && ODEWorld) closeAllMenus();
    return true;
  }
  return false;
}

}  // namespace game

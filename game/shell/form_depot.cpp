// The car depot at a spaceport: choosing one of the allowed cars on their
// bays, the camera easing to the chosen bay, and driving off in that car with
// the health it had when it was left here.

#include <algorithm>
#include <array>

#include "common/paths.h"
#include "game/campaign/campaign_state.h"
#include "game/shell/cinematic.h"
#include "game/shell/form_main.h"
#include "simulation/ode_world.h"

namespace game {

namespace {

// The depot menu's choices: command, car type, its bay's offset from the depot centre.
struct TDepotBay {
  const char* command;
  const char* car;
  float offset;
};
constexpr TDepotBay kDepotBays[] = {
    {"ACTION_Buggy", "buggy", -5},  {"ACTION_Rapid", "rapid", -3},      {"ACTION_Tractor", "tractor", -1},
    {"ACTION_Patrol", "patrol", 1}, {"ACTION_Lunochod", "lunochod", 3}, {"ACTION_Police", "police", 5},
};

}  // namespace

void TFormMain::leaveDepot() {
  closeAllMenus();
  GLDCdepot->Visible = false;
  for (TGLDummyCube* slot :
       {GLDCdepotBuggy, GLDCdepotLunochod, GLDCdepotPatrol, GLDCdepotPolice, GLDCdepotRapid, GLDCdepotTractor})
    slot->DeleteChildren();
  if (depotModel) depotModel->Free();
  depotModel = nullptr;
  // The car keeps the damage it had when it was left in the depot.
  std::array<float, 30> stored{};
  std::array<float, 5> restored{};
  for (size_t i = 0; i < stored.size(); ++i) stored[i] = carHealths[i];
  for (size_t i = 0; i < restored.size(); ++i) restored[i] = health[i];
  if (restoreCarHealth(stored, startCarName, restored)) {
    // A car type never driven (a reward or a newly allowed car) has no stored
    // health yet: it leaves the depot whole, and that is stored from now on.
    if (std::all_of(restored.begin(), restored.end(), [](float h) { return h == 0.0f; })) {
      const TCarSpec& s = carSpecs[carNameToIndex(startCarName)];
      restored = {s.cHEALTH, s.cWHEEL_HEALTH, s.cWHEEL_HEALTH, s.cWHEEL_HEALTH, s.cWHEEL_HEALTH};
      storeCarHealth(stored, startCarName, restored);
      for (size_t i = 0; i < stored.size(); ++i) carHealths[i] = stored[i];
    }
    for (size_t i = 0; i < restored.size(); ++i) health[i] = restored[i];
  }
  carName = startCarName;
  GLHUDCar->Material.Texture.Image->LoadFromFile(common::resolveNoCase("data/" + carName + "top.bmp").string());
  addPlayerCar(startCarName, startX, startY, startZ, 2.0f, startHeading, startGunName);
  GLDChud->Visible = true;
}

bool TFormMain::handleDepotCommand(const std::string& command) {
  if (command == "SHOW_Depot") {
    showMenu("CarDepot");
    return true;
  }
  if (command == "ACTION_Depot_Select") {
    leaveDepot();
    return true;
  }
  for (const TDepotBay& bay : kDepotBays) {
    if (command != bay.command) continue;
    // A car type not yet won stands in no bay: its empty line chooses nothing.
    if (carAllowed[carNameToIndex(bay.car)]) {
      depotCamTarget = bay.offset;
      startCarName = bay.car;
    }
    showMenu("CarDepot");
    return true;
  }
  return false;
}

}  // namespace game

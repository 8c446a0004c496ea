// The Use key at a garage, car shop or gun shop: the prompts and the request
// flags that the player's car carries out at its landmark.

#include "game/campaign/campaign_state.h"
#include "game/shell/form_main.h"
#include "simulation/ode_world.h"

namespace game {

namespace {

// The car type of a name in car-type order; -1 for any other name.
int carTypeOf(const std::string& name) {
  for (size_t i = 0; i < kCarNames.size(); ++i)
    if (name == kCarNames[i]) return int(i);
  return -1;
}

}  // namespace

void TFormMain::useGarage() { garageRequest = true; }

void TFormMain::useCarshop() {
  if (keyDelay < 3) return;
  const int type = carTypeOf(shopCarName);
  if (type >= 0 && carAllowed[type]) {
    screenCommand = "SHOW_CarBuy";
    return;
  }
  carBuyRequest = true;
  keyDelay = 0;
}

void TFormMain::useGunshop() {
  if (keyDelay < 3) return;
  if (shopWeaponIndex < 0 || shopWeaponIndex > 2) return;
  if (gunAllowed[shopWeaponIndex]) {
    screenCommand = "SHOW_GunBuy";
    return;
  }
  gunBuyRequest = true;
  keyDelay = 0;
}

bool TFormMain::handleShopCommand(const std::string& command) {
  if (command == "UseGarage") {
    useGarage();
  } else if (command == "UseCarshop") {
    useCarshop();
  } else if (command == "UseGunshop") {
    useGunshop();
  } else if (command == "SHOW_CarBuy") {
    showMenu("CarBuy");
  } else if (command == "SHOW_GunBuy") {
    showMenu("GunBuy");
  } else if (command == "ACTION_CarBuy") {
    closeAllMenus();
    carBuyRequest = true;
  } else if (command == "ACTION_CarNoBuy") {
    closeAllMenus();
    carBuyRequest = false;
    gunBuyRequest = false;
  } else {
    return false;
  }
  return true;
}

}  // namespace game

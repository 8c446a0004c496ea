// The player's car at the corner terminals, the city's landmark, the garage
// and the shops: the HUD text and icon of the place, the Use key's screen
// command, the repair and purchases the shell asks for, and the task notices.

#include <algorithm>
#include <cmath>
#include <string>

#include "simulation/car.h"
#include "simulation/form_main.h"
#include "simulation/ode_world.h"
#include "simulation/player_car.h"

namespace {

constexpr float kReach = 5.0f;
constexpr int kUseBinding = 8;

const std::string& phrase(int n) { return FormMain->langStrings.at(size_t(n)); }

bool useHeld() { return playerInput && playerInput->keyDown(FormMain->keys[kUseBinding]); }

bool withinReach(const glm::vec3& body, const TGLBaseSceneObject* marker) {
  return marker && glm::distance(body, marker->AbsolutePosition()) < kReach;
}

// Repair cost of one part: the missing health, truncated.
int missing(float maximum, float health) { return int(std::trunc(float(maximum - health))); }

// The icon of the car type on sale, in car-type order.
const char* const kCarIcons[6] = {"iconBuyBuggy",    "iconBuyRapid",  "iconBuyTractor",
                                  "iconBuyLunochod", "iconBuyPatrol", "iconBuyPolice"};

// What the car shows at a place this frame and what the Use key asks for there.
struct TPlace {
  std::string text;
  std::string icon;
  const char* command = "";
  void show(const char* iconName, const char* useCommand) {
    icon = iconName;
    command = useCommand;
  }
};

}  // namespace

void TMainCarBody::landmarkFrame() {
  TFormMainShared& f = *FormMain;
  TPlace place;
  const glm::vec3 at = AbsolutePosition();

  static const char* const corners[4] = {"NW", "NE", "SW", "SE"};
  static const int cornerPhrases[4] = {34, 36, 37, 38};
  TGLDummyCube* const hangars[4] = {f.GLDCNW, f.GLDCNE, f.GLDCSW, f.GLDCSE};
  TODE* world = ODEWorld;
  for (int k = 0; k < 4; ++k) {
    if (!withinReach(at, hangars[k])) continue;
    const std::string neighbour = world ? world->neighbourNames[k] : std::string();
    place.text = phrase(cornerPhrases[k]) + " " + neighbour + phrase(35);
    place.show("iconHangar", "UseSpaceport");
    nearLandmarkName = corners[k];
    nearHangarIndex = world ? world->neighbourIndices[k] : -1;
  }

  if (world && withinReach(at, f.GLDClandmark)) {
    f.landmarkReached = true;
    const std::string& name = world->landmarkName;
    if (name == "Spaceport") {
      place.text = phrase(39);
      place.show("iconSpaceport", "UseSpaceport");
      nearLandmarkName = "Spaceport";
      nearHangarIndex = -2;
    } else if (name == "Garage") {
      place.show("iconGarage", "UseGarage");
      int quote = missing(maxBodyHealth, health[0]);
      for (int i = 1; i <= 4; ++i) quote += missing(maxWheelHealth, health[i]);
      place.text = quote > 0 ? phrase(40) + " " + std::to_string(quote) + " " + phrase(41) + " " +
                                   std::to_string(f.cash) + phrase(42)
                             : phrase(43);
      nearLandmarkName = "Garage";
      nearHangarIndex = 0;
      if (f.garageRequest) {
        f.garageRequest = false;
        const TCarSpec& spec = f.carSpecs[typeIndex < 6 ? typeIndex : 0];
        const int body = missing(spec.cHEALTH, health[0]);
        if (body < f.cash) {
          f.cash -= body;
          health[0] = spec.cHEALTH;
          f.addMessage(phrase(44), 4);
        } else {
          f.addMessage(phrase(45), 4);
        }
        place.text.clear();
        // An unaffordable body does not keep the wheels from being mended.
        for (int i = 1; i <= 4; ++i) {
          const int wheel = missing(spec.cWHEEL_HEALTH, health[i]);
          if (wheel < f.cash) {
            f.cash -= wheel;
            health[i] = spec.cWHEEL_HEALTH;
          }
        }
      }
    } else if (name == "Carshop" || name == "Fort" || name == "Lab" || name == "Parking") {
      const std::uint8_t type = f.carNameToIndex(shopCarName);
      place.show(kCarIcons[type], "UseCarshop");
      const int price = f.carSpecs[type].cPRICE;
      place.text = shopCarName + " " + phrase(46) + " " + std::to_string(price) + phrase(47);
      nearLandmarkName = "Carshop";
      nearHangarIndex = 0;
      if (f.carBuyRequest) {
        f.carBuyRequest = false;
        if (price < f.cash) {
          f.cash -= price;
          f.carName = shopCarName;
          swapCar(1.0f);
          f.addMessage(phrase(48), 4);
          f.carAllowed[type] = true;
          f.purchaseMade = true;
        } else {
          f.addMessage(phrase(49), 4);
        }
        place.text.clear();
      }
    } else if (name == "Gunshop") {
      static const char* const words[3] = {"machinegun", "rocket launcher", "mortar"};
      static const char* const icons[3] = {"iconBuyMachinegun", "iconBuyRocket", "iconBuyMortar"};
      static const char* const guns[3] = {"machinegun", "rocketlauncher", "mortarlauncher"};
      const int i = shopWeaponIndex >= 0 && shopWeaponIndex <= 2 ? shopWeaponIndex : 0;
      place.show(icons[i], "UseGunshop");
      place.text = std::string(words[i]) + " " + phrase(46) + " " + std::to_string(f.gunPrices[i]) + phrase(51);
      nearLandmarkName = "Gunshop";
      nearHangarIndex = 0;
      if (f.gunBuyRequest) {
        f.gunBuyRequest = false;
        if (i == 0 || f.gunAllowed[i]) {
          f.addMessage(phrase(52), 4);
        } else if (f.gunPrices[i] < f.cash) {
          f.cash -= f.gunPrices[i];
          f.gunName = guns[i];
          f.gunAllowed[i] = true;
          swapWeapon(1.5f);
          f.addMessage(phrase(53), 4);
          f.purchaseMade = true;
        } else {
          f.addMessage(phrase(54), 4);
        }
        place.text.clear();
      }
    }
  }

  // A task notice replaces whatever message is up.
  if (f.taskFoundFlag) {
    if (f.GLHUDmessage) f.GLHUDmessage->TagFloat = 0;
    f.screenCommand = "SHOW_Objective";
    f.addMessage(phrase(55), 4);
    place.text.clear();
    f.taskFoundFlag = false;
  }
  if (f.taskCompletedFlag) {
    if (f.GLHUDmessage) f.GLHUDmessage->TagFloat = 0;
    f.addMessage(phrase(56), 4);
    place.text.clear();
    f.taskCompletedFlag = false;
  }

  const bool singleMission = f.cityName == "SingleCity";
  // Sent again every frame, the short message stays while the car is there.
  if (!place.text.empty() && f.gameRunning) {
    if (singleMission)
      place.text = phrase(57) + " " + std::to_string(f.cash) + " " + phrase(58) + " " + std::to_string(f.bestScore);
    f.addMessage(place.text, 0.1f);
  }

  if (!f.GLHUDicon) return;
  if (place.icon.empty() || !f.gameRunning || singleMission) {
    f.GLHUDicon->Visible = false;
    return;
  }
  f.GLHUDicon->Visible = true;
  f.GLHUDicon->Material.MaterialLibrary = f.GLMatLibIcons;
  f.GLHUDicon->Material.LibMaterialName = place.icon;
  if (useHeld()) f.screenCommand = place.command;
}

void TMainCarBody::swapCar(float zOffset) {
  TFormMainShared& f = *FormMain;
  const TCarSpec& spec = f.carSpecs[f.carNameToIndex(f.carName)];
  f.health[0] = spec.cHEALTH;
  for (int i = 1; i <= 4; ++i) f.health[i] = spec.cWHEEL_HEALTH;
  swapWeapon(zOffset);
}

void TMainCarBody::swapWeapon(float zOffset) {
  TFormMainShared& f = *FormMain;
  const glm::vec3 at = AbsolutePosition();
  // The old car drives off as a rebel car that the physics step drops far away.
  discard = true;
  state = 3;
  // The new car starts over the highest floor under its own size (a shop's
  // plinth or deck), not over the ground beneath the old car's centre: started
  // inside a floor, it would be thrown out of the shop.
  if (!ODEWorld) return;
  const TCarSpec& s = f.carSpecs[f.carNameToIndex(f.carName)];
  const float halfLength = std::max(s.cLENGTH / 2, s.cLENGTH * s.cWHEEL_OFFSET_X + s.cRADIUS);
  const float floor = ODEWorld->floorHeight(at.x, at.y, at.z + 1.5f, halfLength, s.cWIDTH / 2 + s.cRADIUS);
  ODEWorld->addCar("driving", f.carName, at.x, at.y, floor, zOffset, 0, f.gunName);
}

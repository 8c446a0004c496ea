// How cars enter the level: traffic at the spawn points that come within
// view of the camera, placing a car on the ground, and removing the player's
// car before a new start.

#include <cmath>

#include "common/paths.h"
#include "common/random.h"
#include "simulation/car.h"
#include "simulation/form_main.h"

void TODE::spawnTraffic() {
  TFormMainShared& f = *FormMain;
  const glm::vec3 camera = f.GLCamera ? f.GLCamera->AbsolutePosition() : glm::vec3(0);
  for (size_t i = 1; i < spawnPoints.size(); ++i) {
    TSpawnPoint& point = spawnPoints[i];
    const glm::vec3 at(point.position);
    if (glm::distance(camera, at) >= f.viewDistance) {
      point.spawned = false;
      continue;
    }
    if (point.spawned) continue;
    point.spawned = true;
    const double r = Random();
    if (r < 0.6) {
      static const char* const types[6] = {"buggy", "rapid", "tractor", "lunochod", "patrol", "police"};
      static const double typeThresholds[5] = {0.166, 0.332, 0.498, 0.664, 0.83};
      const double t = Random();
      int type = 0;
      while (type < 5 && !(t < typeThresholds[type])) ++type;
      const double w = Random();
      const char* weapon = w < 0.33 ? "machinegun" : w < 0.66 ? "rocketlauncher" : "mortarlauncher";
      const char* side = Random() < enemyProbability ? "enemy" : "friendly";
      addCar(side, types[type], std::trunc(at.x), std::trunc(at.y), -100, 0, randomHeading(), weapon);
    } else if (r < 0.8) {
      addWalker(at.x, at.y);
    } else if (r < 0.9) {
      addBarrier(at.x, at.y, at.z + 0.7f);
    } else {
      addBox(at.x, at.y, at.z + 0.7f);
    }
    return;
  }
}

float TODE::randomHeading() {
  switch (Random(4)) {
    case 1: return 1.2566371f;
    case 2: return 3.1415927f;
    case 3: return -1.2566371f;
    default: return 0;
  }
}

TCar* TODE::addCar(const std::string& side, const std::string& carType, float x, float y, float z, float zOffset,
                   float heading, const std::string& weapon) {
  if (z == -100) z = groundHeight(x, y);
  z += zOffset;
  TCar* car = new TCar(side, x, y, z, heading, carType, weapon);
  cars.push_back(car);
  return car;
}

void TODE::removePlayerCars() {
  for (int i = int(cars.size()) - 1; i >= 0; --i) {
    if (i >= int(cars.size())) continue;
    auto* car = dynamic_cast<TCar*>(cars[i]);
    if (car && car->mainBody->state == 0) car->destroyCar();
  }
}

void TODE::showShopWeapon(const glm::vec3& position) {
  TGLFreeForm* model = FormMain->GLDCfake->AddNewChild<TGLFreeForm>();
  static const char* const weapons[3] = {"machinegun", "rocketlauncher", "mortarlauncher"};
  if (shopWeaponIndex >= 0 && shopWeaponIndex <= 2) {
    const std::string name = std::string("data/") + weapons[shopWeaponIndex];
    model->LoadFromFile(common::resolveNoCase(name + ".3ds").string());
    TGLTexture& texture = model->Material.Texture;
    texture.Image->LoadFromFile(common::resolveNoCase(name + ".jpg").string());
    texture.Image->Changed();
    texture.SetEnabled(true);
    texture.TextureMode = TGLTextureMode::tmModulate;
  }
  model->Position = position;
  model->Up.setPoint(1, 0, 0);  // the weapon lies on its side
}

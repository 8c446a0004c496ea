// Entering a city: the loading screen, the city file's general keys, the
// physics world and its level, the start position and the player's car.

#include <algorithm>
#include <cmath>
#include <exception>

#include "common/paths.h"
#include "common/profile_file.h"
#include "common/random.h"
#include "game/shell/cinematic.h"
#include "game/shell/form_main.h"
#include "simulation/city_block.h"
#include "simulation/city_file.h"
#include "simulation/ode_world.h"

namespace game {

namespace {

// The height a start counts from: the base of the city's landmark block for
// the landmark entries (it stands on the ground a few metres from its
// centre), else the ground under the start.
float startGround(const TODE& world, bool atLandmark, float x, float y) {
  if (atLandmark)
    for (const TCityBlock* block : world.cityBlocks)
      if (block->structure == world.landmarkName) return block->lowModel->Position.Z();
  return world.groundHeight(x, y);
}

// The ground is probed from this height down: nothing of a level stands higher.
constexpr float kTopOfLevel = 1000;

// A start at a landmark where a car of `spec` stands level on the floor of
// the place: the given point when it is clear, else the nearest clear point
// around it. A shop's plinth or weapon stand may reach the given point once
// the building is turned, and a car started half on it lands on its side.
glm::vec2 clearLandmarkStart(TODE& world, glm::vec2 at, float base, const TCarSpec& spec) {
  const float halfLength = std::max(spec.cLENGTH / 2, spec.cLENGTH * spec.cWHEEL_OFFSET_X + spec.cRADIUS) + 0.3f;
  const float halfWidth = spec.cWIDTH / 2 + spec.cRADIUS + 0.3f;
  const float top = base + 3;  // over stands and plinths, under the roofs
  auto level = [&](glm::vec2 p) {
    const float centre = world.floorHeight(p.x, p.y, top);
    return centre < base + 0.5f && world.floorHeight(p.x, p.y, top, halfLength, halfWidth) - centre < 0.2f;
  };
  if (level(at)) return at;
  for (float distance = 0.5f; distance <= 4; distance += 0.5f)
    for (int k = 0; k < 8; ++k) {
      const float a = float(k) * 3.14159265f / 4;
      const glm::vec2 p = at + distance * glm::vec2(std::cos(a), std::sin(a));
      if (level(p)) return p;
    }
  return at;
}

// A saved start lies on the (n+1) x (n+1) cells of the city, between "on the
// ground" (-100) and the top of the level.
bool startOnGrid(float x, float y, float z, int n) {
  const float side = 10.0f * float(n + 1);
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && x >= 0 && x <= side && y >= 0 && y <= side &&
         z >= -100 && z <= kTopOfLevel;
}

}  // namespace

void TFormMain::enterCity(const std::string& entry, const std::string& car, const std::string& gun, float x, float y,
                          float z) {
  try {
    enterCitySteps(entry, car, gun, x, y, z);
  } catch (const std::exception& e) {
    // A city that cannot be built: back to the main menu, with the reason.
    const std::string reason = e.what();
    loading_ = false;
    if (ODEWorld) ODEWorld->freeWorld();
    GLDCworld->DeleteChildren();
    GLDCFX->DeleteChildren();
    GLDChud->Visible = false;
    gameRunning = false;
    menuBackdrop();
    cursorToArrow();
    GLHUDcursor->Visible = true;
    showMenu("MainMenu");
    GLCadencer->setEnabled(true);
    reportError(reason);
  }
}

void TFormMain::enterCitySteps(const std::string& entry, const std::string& car, const std::string& gun, float x,
                               float y, float z) {
  // 1. The loading screen.
  stopMusic();
  closeAllMenus();
  GLCadencer->setEnabled(true);
  showMenu("Loading");
  GLViewer.Camera = GLCamera;
  GLHUDcursor->Visible = false;
  mouseLook = false;
  host_.processMessages();
  GLHUDiconNO->Visible = false;

  // 2. The city file's general keys.
  const std::filesystem::path cityFile = common::resolveNoCase("atlas/" + cityName + ".ini");
  const common::ProfileFile city(cityFile);
  // Checked before anything is built: the size sets every array and position of the level.
  const int n = simulation::readCitySize(city, cityFile.string());
  // Ten times what the generator writes; beyond that the ground leaves any sane bound.
  const float hills = simulation::readCityReal(city, cityFile.string(), "General", "Hillness", 1.0, -1000, 1000);
  const float rebels = simulation::readCityReal(city, cityFile.string(), "General", "Rebels", 50.0, -1e6, 1e6);
  const std::string landmark = city.readString("General", "Landmark name", "");
  // The landmark's cell places the player at a landmark entry: it lies on the
  // grid, or is -1 in a city without a landmark.
  const int lx = simulation::readCityInteger(city, cityFile.string(), "General", "Landmark X", 0, -1, n);
  const int ly = simulation::readCityInteger(city, cityFile.string(), "General", "Landmark Y", 0, -1, n);
  const std::string fakeCar = city.readString("General", "Fakecarname", "none");
  const int fakeGun = city.readInteger("General", "Fakegunindex", -1);
  citySize = n;
  hillness = hills / 100;

  // 3. What the shops sell.
  shopCarName = fakeCar;
  if (shopCarName == "none") {
    shopCarName = "buggy";
    for (int i = 1; i < 6; ++i)
      if (carAllowed[i] && Random() < 0.166) shopCarName = files::kCarTypeNames[size_t(i)];
  }
  shopWeaponIndex = std::int16_t(fakeGun);
  if (fakeGun == -1) {
    shopWeaponIndex = 0;
    if (gunAllowed[1] && Random() > 0.66) shopWeaponIndex = 1;
    if (gunAllowed[2] && Random() > 0.66) shopWeaponIndex = 2;
  }

  // 4. Radar pixels per world unit.
  mapScale = GLHUDmap->Width / (float(n + 1) * 10);

  // 5. The world and the ground texture (a missing picture throws).
  ODEWorld = new TODE();
  TGLLibMaterial* ground = matLibGround_.Items(0);
  // Each picture of the city must fit its size: pictures older or newer than
  // the city file (a save killed between its files) are refused.
  const std::string groundFile = common::resolveNoCase("atlas/" + cityName + "GROUND.bmp").string();
  ground->Material.Texture.Image->LoadFromFile(groundFile);
  simulation::checkCityPictureSide(groundFile, ground->Material.Texture.Image->Width,
                                   ground->Material.Texture.Image->Height, (n + 1) * simulation::kGroundPixelsPerCell);
  {
    const std::string heightFile = common::resolveNoCase("atlas/" + cityName + "HIGHT.bmp").string();
    TGLImage height;
    height.LoadFromFile(heightFile);
    simulation::checkCityPictureSide(heightFile, height.Width, height.Height,
                                     (n + 1) * simulation::kHeightPixelsPerCell);
  }
  ground->Material.Texture.SetEnabled(true);
  matLibGround_.Items(1)->TextureScale = glm::vec3(float(n + 1), float(n + 1), 1);

  // 6. The level.
  loading_ = true;
  ODEWorld->buildCity(n);
  loading_ = false;
  if (GLHUDmap)
    simulation::checkCityPictureSide(common::resolveNoCase("atlas/" + cityName + "PLAN.bmp").string(),
                                     GLHUDmap->Material.Texture.Image->Width, GLHUDmap->Material.Texture.Image->Height,
                                     (n + 1) * simulation::kPlanPixelsPerCell);
  gameRunning = true;
  ODEWorld->enemyProbability = rebels / 100;
  ODEWorld->removePlayerCars();

  // 7. Start position.
  const float S = float(n);
  float heading = 0;
  float sx = x, sy = y, sz = 1.0f;
  const float landmarkX = 10.0f * lx + 5, landmarkY = 10 * S - 10.0f * ly + 5;
  // The spaceport's pad stands on the ground of its cell: the start height
  // counts from there, so that the car starts above the pad, not inside it.
  if (entry == "Spaceport")
    sx = landmarkX, sy = landmarkY, sz = 7.12f + ODEWorld->groundHeight(landmarkX, landmarkY), heading = 0;
  if (entry == "Garage") sx = landmarkX, sy = landmarkY, sz = 2.0f, heading = 0;
  if (entry == "Carshop") sx = 10.0f * lx + 3, sy = landmarkY, sz = 0.0f, heading = 0;
  if (entry == "NE") sx = 10 * S + 5, sy = 10 * S + 5, sz = 1.0f, heading = -1.2566371f;
  if (entry == "SW" || entry == "Single") sx = 5, sy = 5, sz = 1.0f, heading = 1.2566371f;
  if (entry == "NW") sx = 5, sy = 10 * S + 5, sz = 1.0f, heading = 0;
  if (entry == "SE") sx = 10 * S + 5, sy = 5, sz = 1.0f, heading = 3.1415927f;
  if (entry.empty()) sx = x, sy = y, sz = z, heading = 0;
  // A saved position off the grid or not finite (a damaged file) starts at
  // the slot's default, the south-west terminal, on the ground.
  if (entry.empty() && !startOnGrid(sx, sy, sz, n)) sx = 5, sy = 5, sz = -100;
  const bool atCorner = entry == "NE" || entry == "SW" || entry == "Single" || entry == "NW" || entry == "SE";
  // Another landmark (the gun shop reached last): its cell, as for the garage.
  if (!entry.empty() && !atCorner && entry != "Spaceport" && entry != "Garage" && entry != "Carshop")
    sx = landmarkX, sy = landmarkY, sz = 2.0f, heading = 0;
  // The other start heights count from the ground of the place too: on
  // raised ground a fixed height is under the terrain or the landmark's floor.
  // The garage keeps its own: its roof is low, and the start under it holds.
  if (!entry.empty() && entry != "Spaceport" && entry != "Garage") sz += startGround(*ODEWorld, !atCorner, sx, sy);
  if (!entry.empty() && !atCorner && entry != "Spaceport" && entry != "Garage") {
    // The landmark's shapes exist only while the camera is near it. The
    // camera comes to the start: bring them in now, to probe the floor, and
    // so that they are not built later around a car already standing there.
    GLDCcam->Position.setPoint(sx, sy, startGround(*ODEWorld, true, sx, sy));
    for (TCityBlock* block : ODEWorld->cityBlocks)
      if (block->structure == ODEWorld->landmarkName) block->updateActivation();
    const glm::vec2 clear =
        clearLandmarkStart(*ODEWorld, {sx, sy}, startGround(*ODEWorld, true, sx, sy), carSpecs[carNameToIndex(car)]);
    sx = clear.x, sy = clear.y;
  }

  // 8. HUD and scene.
  GLHUDCar->Material.Texture.Image->LoadFromFile(common::resolveNoCase("data/" + car + "top.bmp").string());
  for (int i = 1; i <= 4 && i < GLDChud->Count(); ++i)
    if (auto* wheel = dynamic_cast<TGLHUDSprite*>(GLDChud->Children(i)))
      wheel->Material.Texture.Image->LoadFromFile(common::resolveNoCase("data/wheeltop.bmp").string());
  leftButtonDown = false;
  GLDChud->Visible = true;
  GLHUDmoonPos->Position.setPoint((GLHUDmoon->Position.X() - GLHUDmoon->Width / 2) + moonPosX * GLHUDmoon->Width + 5,
                                  GLHUDmoon->Position.Y() + moonPosY * GLHUDmoon->Height + 5, 0);
  GLDCEarth->Roll(float(Random(360)));
  GLEarth->Position.setZ(float(Random(100) + 100));
  GLEarth->Visible = true;
  radarVisible = moonMapVisible = taskFoundFlag = taskCompletedFlag = landmarkReached = purchaseMade = false;
  prepareLevelView();

  // 9. The player.
  placePlayer(landmark, entry, sx, sy, sz, heading, car, gun);
}

void TFormMain::placePlayer(const std::string& landmark, const std::string& entry, float x, float y, float z,
                            float heading, const std::string& car, const std::string& gun) {
  struct Scene {
    const char* name;
    const char* next;
    glm::vec3 origin;
  };
  const Scene* scene = nullptr;
  static const Scene kRebelHQ{"bosstaunt", "addplayer", {180, 160, 5}};
  static const Scene kFort{"fort", "addplayer", {0, 0, 10}};
  static const Scene kLab{"lab", "addplayer", {0, 0, -2}};
  static const Scene kParking{"parking", "addplayer", {0, 0, 0}};
  if (landmark == "RebelHQ")
    scene = &kRebelHQ;
  else if (landmark == "Fort")
    scene = &kFort;
  else if (landmark == "Lab")
    scene = &kLab;
  else if (landmark == "Parking")
    scene = &kParking;
  if (scene || entry == "Spaceport") {
    startX = x, startY = y, startZ = z, startHeading = heading;
    startCarName = car, startGunName = gun;
    if (scene)
      playCinematic(scene->name, scene->next, false, false, scene->origin);
    else
      playCinematic("arrival", "addDepot", false, false, GLDClandmark->Position.asVector());
    return;
  }
  // Direct start.
  GLDCCamFollow->Position.setPoint(x, y + 5, z + 5);
  addPlayerCar(car, x, y, z, 1.0f, heading, gun);
  GLCamera->Position.setPoint(5 * float(citySize), 5 * float(citySize), 30);
  startMusic(false);
  closeAllMenus();
  cameraHeight = 2.0f;
  GLHUDcursor->Visible = true;
  GLCadencer->setEnabled(true);
}

}  // namespace game

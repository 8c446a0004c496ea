#pragma once
// The seam between the game shell and the world simulation: the main form's
// state that both sides touch, the scene components the simulation uses, and
// the shell services it calls. The shell's TFormMain derives from
// TFormMainShared; the simulation reaches it only through FormMain.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "scene/scene.h"
#include "simulation/car_type.h"

class TFormMainShared {
 public:
  virtual ~TFormMainShared() = default;

  // --- game-wide state shared with the simulation (start values after start-up
  //     are set by the shell; these are the values before it) ---
  std::int32_t citySize = 0;
  std::string cityName;
  float hillness = 0;
  float viewDistance = 40;
  bool blockUpdatePending = false;
  float cameraDistance = 3.0f;
  bool highPoly = true;
  double physicsRate = 90;
  bool leftButtonDown = false;
  bool radarVisible = false;
  bool mouseLook = false;
  float difficulty = 0.3f;
  bool blinkPhase = false;
  float health[5] = {0, 0, 0, 0, 0};
  std::int32_t cash = 0;
  std::int32_t bestScore = 0;
  TCarSpec carSpecs[6];
  bool garageRequest = false;
  bool carBuyRequest = false;
  bool gunBuyRequest = false;
  std::string gunName = "machinegun";
  std::string carName = "buggy";
  float playerPos[3] = {0, 0, 0};
  std::int32_t gunPrices[3] = {100, 200, 300};
  bool carAllowed[6] = {true, false, false, false, false, false};
  bool gunAllowed[3] = {true, false, false};
  bool taskFoundFlag = false;
  bool taskCompletedFlag = false;
  bool landmarkReached = false;
  bool purchaseMade = false;
  bool cinematicPlaying = false;
  bool gameRunning = false;
  float smokeInterval = 0.1f;
  float fireInterval = 0.02f;
  std::uint8_t keys[12] = {};
  float engineVolume = 0.7f;
  std::string screenCommand;
  std::int32_t cursorX = 0, cursorY = 0;
  std::int32_t screenCenterX = 0, screenCenterY = 0;
  float camVerticalSpeed = 0.05f;
  float camHorizontalSpeed = 0.01f;
  float camSmoothness = 0.1f;
  float cameraHeight = 0;
  float compassHeading = 0;
  std::vector<std::string> langStrings;

  // --- designed scene components the simulation uses (owned by the shell's scene) ---
  TGLScene* GLScene = nullptr;
  TGLDummyCube* GLDCworld = nullptr;
  TGLDummyCube* GLDCFX = nullptr;
  TGLDummyCube* GLDCproxyMasters = nullptr;
  TGLDummyCube* GLDCproxyMasterVar = nullptr;
  TGLDummyCube* GLDCfake = nullptr;
  TGLDummyCube* GLDCcam = nullptr;
  TGLDummyCube* GLDCCamFollow = nullptr;
  TGLDummyCube* GLDCListener = nullptr;
  TGLDummyCube* GLDCRocketTarg = nullptr;
  TGLDummyCube* GLDCNW = nullptr;
  TGLDummyCube* GLDCNE = nullptr;
  TGLDummyCube* GLDCSW = nullptr;
  TGLDummyCube* GLDCSE = nullptr;
  TGLDummyCube* GLDClandmark = nullptr;
  TGLDummyCube* GLDCHelper = nullptr;
  TGLArrowLine* GLArrowPointer = nullptr;
  TGLDummyCube* GLDChud = nullptr;
  TGLHUDSprite* GLHUDCar = nullptr;
  TGLHUDSprite* GLHUDmap = nullptr;
  TGLHUDText* GLHUDmessage = nullptr;
  TGLHUDSprite* GLHUDcursor = nullptr;
  TGLHUDSprite* GLHUDicon = nullptr;
  TGLMaterialLibrary* GLMatLib = nullptr;
  TGLMaterialLibrary* GLMatLibGround = nullptr;
  TGLMaterialLibrary* GLMatLibFX = nullptr;
  TGLMaterialLibrary* GLMatLibVar = nullptr;
  TGLMaterialLibrary* GLMatLibIcons = nullptr;
  TGLPerlinPFXManager* GLPerlinPFXSmoke = nullptr;
  TGLPerlinPFXManager* GLPerlinPFXFire = nullptr;
  TGLActor* GLPedestrian = nullptr;
  TGLSphere* GLEarth = nullptr;
  TGLLensFlare* GLLensFlare = nullptr;
  TGLCamera* GLCamera = nullptr;
  TGLCamera* GLCamMenu = nullptr;
  TGLFreeForm* GLFFlogo = nullptr;

  // --- shell services ---
  // Plays a loaded sample ("explosion.wav") through the object's emitter.
  virtual void playSound(const std::string& sampleName, TGLBaseSceneObject* object, float volume, int loops) = 0;
  // Shows a text in the HUD message line for that many seconds.
  virtual void addMessage(const std::string& text, float seconds) = 0;
  // "buggy" 0 ... "police" 5; always within 0..5.
  virtual std::uint8_t carNameToIndex(const std::string& name) = 0;
  // A destroyed enemy car of that type counts down the kill tasks.
  virtual void taskBodyCountDown(std::uint8_t carTypeIndex) = 0;
  // A display-only car model (weapon name empty: none) at the position.
  virtual void putFakeCar(const std::string& carName, const std::string& gunName, const glm::vec3& position,
                          bool inDepot) = 0;
  // Adds a material textured from data/<fileName> to the library.
  virtual void LoadMAT(TGLMaterialLibrary* library, const std::string& materialName, const std::string& fileName) = 0;
  // A hidden master mesh data/<name>.3ds under GLDCproxyMasters.
  virtual void AddProxyMaster(const std::string& name, const std::string& materialName,
                              TGLMaterialLibrary* library) = 0;
  // A hidden per-level master mesh data/<name>.3ds under GLDCproxyMasterVar.
  virtual void AddProxyMasterVar(const std::string& name) = 0;
  // The menu of that name (case-sensitive) or nullptr; an open menu's children
  // are its lines (HUD texts), line 0 first. The shell's TMenu derives from
  // TGLDummyCube and may override with a covariant result.
  virtual TGLDummyCube* getMenu(const std::string& name) = 0;

  // One loading frame: the cadencer's single progress step and a redraw.
  // It animates and renders only; no frame handler, no screen command.
  virtual void progressLoadingFrame() = 0;
  // The level is shown: per-object visibility culling, cadencer enabled.
  virtual void showLevelView() = 0;
  // The level is gone: the viewer looks through GLCamMenu with the menu cursor.
  virtual void showMenuView() = 0;
};

extern TFormMainShared* FormMain;

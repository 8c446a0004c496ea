// The frame handler, the 100 ms timer, the mouse buttons of the game view and
// the start of a cinematic.

#include <SDL.h>

#include <cmath>
#include <exception>

#include "common/paths.h"
#include "game/hud/icons.h"
#include "game/shell/cinematic.h"
#include "game/shell/form_main.h"
#include "platform/app/virtual_keys.h"
#include "simulation/ode_world.h"

namespace game {

void TFormMain::GLCadencerProgress(double deltaTime, double newTime) {
  // A level being built animates its loading screen only.
  if (loading_) return;
  frameStep(deltaTime, newTime);
}

void TFormMain::frameStep(double deltaTime, double) {
  // 1. A running cinematic, and nothing else.
  if (cinematicPlaying) {
    if (cinematic) cinematic->progress(float(deltaTime));
    keyDelay = 0;
    if (cinematicPlaying && cinematic && host_.keys().keyDown(platform::vk::Escape)) {
      cinematic->finish();
      // The press that ended it does nothing else until it is released: not
      // the next cinematic, not the Escape navigation of the menu that follows.
      host_.keys().swallow(platform::vk::Escape);
    }
    return;
  }
  // 2. The command left for after a cinematic.
  if (!pendingCommand.empty()) {
    const std::string p = pendingCommand;
    if (p == "showmoon3" || p == "showmoon") {
      pendingCommand.clear();
      playCinematic("story", p == "showmoon3" ? "SHOW_MainMenu" : "showmoon2", false, false, glm::vec3(0));
      return;
    }
    // Cleared first: a command that fails is not tried again on every frame.
    pendingCommand.clear();
    runPendingCommand(p);
  }
  // 3. Mouse.
  const glm::ivec2 cursor = host_.cursorPosition();
  mouseDeltaX = cursorX - cursor.x;
  mouseDeltaY = cursorY - cursor.y;
  cursorX = cursor.x;
  cursorY = cursor.y;
  if (!mouseLook) placeCursorSprite(float(cursor.x), float(cursor.y));
  // 4. Depot camera.
  if (GLDCdepot->Visible) {
    const float dt = float(deltaTime);
    if (depotCamOffset < depotCamTarget) depotCamOffset += (depotCamTarget - depotCamOffset) * dt;
    if (depotCamOffset > depotCamTarget) depotCamOffset -= (depotCamOffset - depotCamTarget) * dt;
    GLDCcam->Position.setY(startY + depotCamOffset);
    GLCamera->Position.setY(startY + 0.85f * depotCamOffset);
  }
  // 5. Adaptive physics rate.
  if (!highPoly) {
    if (deltaTime <= 0.04)
      physicsRate += 1;
    else
      physicsRate -= 10;
    physicsRate = std::fmax(physicsRateMin, std::fmin(physicsRateMax, physicsRate));
  }
  // 6. Physics sub-steps.
  if (gameRunning && ODEWorld) {
    const float h = float(1.0 / physicsRate);
    const int n = int(float((deltaTime + physicsAccumulator) / h));
    physicsAccumulator = physicsAccumulator + deltaTime - n * double(h);
    for (int i = 0; i < n && ODEWorld; ++i) ODEWorld->step(h, 0);
  }
  // The Moon map while it is shown.
  GLDCmoonProgress(deltaTime);
  // 7. The screen command.
  handleScreenCommand(screenCommand);
}

void TFormMain::runPendingCommand(const std::string& p) {
  if (p == "SHOW_MainMenu") {
    screenCommand = "SHOW_MainMenu";
  } else if (p == "showmoon2") {
    screenCommand = "SHOW_Campaign";
  } else if (p == "addDepot") {
    screenCommand = "SHOW_Depot";
    GLViewer.Camera = GLCamera;
    GLCamera->Position.setPoint(startX + 2.5f, startY, startZ + 7);
    GLDCcam->Position.setPoint(startX, startY, startZ + 5);
    GLDCdepot->Position.setPoint(startX, startY, startZ + 5);
    depotModel = GLDCdepot->AddNewChild<TGLFreeForm>();
    try {
      depotModel->LoadFromFile(common::resolveNoCase("data/cardepot.3ds").string());
      depotModel->Material.Texture.Image->LoadFromFile(common::resolveNoCase("data/shuttle.jpg").string());
      depotModel->Material.Texture.TextureMode = TGLTextureMode::tmModulate;
      depotModel->Material.Texture.SetEnabled(true);
    } catch (const std::exception& e) {
      // The depot opens without its building: the cars can still be chosen.
      depotModel->Free();
      depotModel = nullptr;
      reportError(e.what());
    }
    GLDCdepot->Visible = true;
    const int order[] = {0, 1, 2, 4, 3, 5};  // buggy, rapid, tractor, patrol, lunochod, police
    for (int i : order)
      if (carAllowed[i]) putFakeCar(files::kCarTypeNames[size_t(i)], "", glm::vec3(0), true);
    GLDChud->Visible = false;
  } else if (p == "addplayer") {
    if (ODEWorld) addPlayerCar(startCarName, startX, startY, startZ, 1.0f, startHeading, startGunName);
    GLDChud->Visible = true;
    GLViewer.Camera = GLCamera;
  }
}

bool TFormMain::addPlayerCar(const std::string& car, float x, float y, float z, float zOffset, float heading,
                             const std::string& gun) {
  if (!ODEWorld) return false;
  ODEWorld->addCar("driving", car, x, y, z, zOffset, heading, gun);
  return true;
}

void TFormMain::AsyncTimerTimer() {
  // 1. Compass.
  if (TGLLibMaterial* compass = matLibGround_.Count() > 2 ? matLibGround_.Items(2) : nullptr)
    compass->TextureOffset.x = compassHeading / 360 + 0.312f;
  // 2. Radar map.
  if (radarVisible) {
    GLHUDmap->Visible = true;
    GLHUDpointer->Rotation = compassHeading;
    GLHUDpointer->Position.setPoint(GLDCcam->Position.X() * mapScale + float(mapOriginX),
                                    float(mapOriginY) - GLDCcam->Position.Y() * mapScale, 0);
  } else {
    GLHUDmap->Visible = false;
  }
  // 3. Moon map of the HUD.
  GLHUDmoon->Visible = moonMapVisible;
  // 4. Pulse of the Moon map markers.
  pulseMoonMarkers();
  // 5. Key delay.
  if (keyDelay < 3) ++keyDelay;
  platform::TKeyState& k = host_.keys();
  // 6. Escape navigation.
  if (k.keyDown(platform::vk::Escape) && keyDelay == 3) {
    keyDelay = 0;
    const TEscapeStep step = menus_->escapeNavigation(gameRunning);
    if (step.pause) {
      gameRunning = false;
      GLHUDicon->Visible = false;
      GLDChud->Visible = false;
      radarVisible = false;
    }
    if (step.command) screenCommand = *step.command;
  }
  // 7, 8. Radar and map keys.
  if (k.keyDown(keys[5]) && keyDelay == 3) {
    radarVisible = !radarVisible;
    moonMapVisible = false;
    keyDelay = 0;
  }
  if (k.keyDown(keys[6]) && keyDelay == 3 && cityName != "SingleCity") {
    moonMapVisible = !moonMapVisible;
    radarVisible = false;
    keyDelay = 0;
  }
  // 9. HUD refresh.
  if (hudTicks < 10) ++hudTicks;
  if (hudTicks >= hudPeriod && ODEWorld && gameRunning) hudRefresh();
}

void TFormMain::hudRefresh() {
  hudTicks = 0;
  blinkPhase = !blinkPhase;
  blockUpdatePending = true;
  ODEWorld->spawnTraffic();
  // The task rules before the texts: a reward shows in this refresh.
  updateObjectives();
  if (cityName == "SingleCity" && cash > bestScore) bestScore = cash;
  GLHUDTextCredits->Text = std::to_string(cash < 0 ? -std::int64_t(cash) : std::int64_t(cash));
  GLHUDhealth->Text = std::to_string(int(health[0]));
  GLHUDTextCredits->ModulateColor = cash > 0 ? glm::vec4(0, 1, 0, 1) : glm::vec4(1, 0, 0, 1);
}

void TFormMain::GLViewerMouseDown(int, platform::TMouseButtons held, int x, int y) {
  if (held.left) {
    leftButton_.press();
    leftButtonDown = true;
    // The lines test the cursor before this frame reads it: a move and a
    // click in one frame (a synthetic click) act where the click was made.
    if (!mouseLook) {
      cursorX = x;
      cursorY = y;
    }
  }
  if (held.right) rightButtonDown = true;
}

void TFormMain::GLViewerMouseUp(int button, platform::TMouseButtons, int, int) {
  // A press that no frame has seen yet stays down until one has.
  if (button == platform::vk::LButton) {
    leftButton_.release();
    leftButtonDown = leftButton_.down();
  }
  if (button != platform::vk::RButton) return;
  rightButtonDown = false;
  if (!gameRunning) return;
  mouseLook = !mouseLook;
  if (mouseLook) {
    host_.setCursorPosition(screenCenterX, screenCenterY);
    placeCursorSprite(float(screenCenterX), float(screenCenterY));
  }
}

void TFormMain::inputFrameDone(bool framesRan, bool timerTicked) {
  host_.keys().turnDone(framesRan, timerTicked);
  if (!framesRan) return;
  const bool wasDown = leftButton_.down();
  leftButton_.frameDone();
  if (wasDown && !leftButton_.down()) leftButtonDown = false;
}

bool TFormMain::claimLeftPress(const void* receiver) { return leftPressClaim_.claim(leftButton_.serial(), receiver); }

void TFormMain::placeCursorSprite(float x, float y) {
  const glm::vec2 centre =
      cursorSpriteCentre({x, y}, {GLHUDcursor->Width, GLHUDcursor->Height}, GLHUDcursor->Material.LibMaterialName);
  GLHUDcursor->Position.setPoint(centre.x, centre.y, 0);
}

int TFormMain::captureKeyRedrawing() {
  // The frames stand still while the capture waits; the view is still
  // drawn at the frame rate, so that "press new key" shows.
  const platform::Clock& clock = options_.clock ? *options_.clock : platform::steadyClock();
  double nextDraw = clock.now();
  return platform::captureKey(
      host_.keys(), [this] { return host_.processMessages(); },
      [&] {
        if (clock.now() >= nextDraw && !host_.closing()) {
          host_.render(scene_, GLViewer.Camera ? *GLViewer.Camera : *GLCamera);
          nextDraw = clock.now() + GLCadencer->fixedDeltaTime();
        }
        SDL_Delay(1);
      });
}

void TFormMain::playCinematic(const std::string& name, const std::string& next, bool loop, bool blur,
                              const glm::vec3& origin) {
  if (!GLCadencer->enabled()) GLCadencer->setEnabled(true);
  pendingCommand = next;
  // On a failed load the pending command still runs on the next frame.
  cinematic = TCinematic::Create(*this, name, loop, blur, origin);
}

void TFormMain::progressLoadingFrame() {
  const bool wasLoading = loading_;
  loading_ = true;
  GLCadencer->progress();
  loading_ = wasLoading;
  host_.render(scene_, GLViewer.Camera ? *GLViewer.Camera : *GLCamera);
}

void TFormMain::prepareLevelView() {
  // One of each look that play adds on its own, hidden, for the warm-up only.
  TGLDummyCube* samples = GLDCworld->AddNewChild<TGLDummyCube>();
  samples->Visible = false;
  TODE::addLookSamples(samples);
  host_.prepareLevel(scene_, {&matLibFX_}, {&matLibIcons_});
  samples->Free();
}

void TFormMain::showLevelView() {
  scene_.VisibilityCulling = TGLVisibilityCulling::vcObjectBased;
  GLCadencer->setEnabled(true);
}

void TFormMain::showMenuView() {
  GLViewer.Camera = GLCamMenu;
  cursorToArrow();
}

void TFormMain::progressFake(double deltaTime) {
  if (GLDCfake->Count() == 0 || deltaTime <= 0 || !rightButtonDown) return;
  GLDCmoon->Roll(float(mouseDeltaX / deltaTime * 0.005));
  if (GLCamMoon->DistanceToTarget() > 2)
    GLCamMoon->AdjustDistanceToTarget(float(1 + mouseDeltaY * deltaTime * 0.02));
  else
    GLCamMoon->AdjustDistanceToTarget(float(1 + 0.02 * deltaTime));
}

}  // namespace game

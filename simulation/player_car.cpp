// The per-frame progress of a car body: the player's keys, weapon switch,
// objectives key, cursor icon, HUD health pictures, position and compass.

#include <cmath>

#include "simulation/car.h"
#include "simulation/form_main.h"
#include "simulation/player_car.h"

TPlayerInput* playerInput = nullptr;

namespace {

bool held(int binding) { return playerInput && playerInput->keyDown(FormMain->keys[binding]); }

const std::string& phrase(int n) { return FormMain->langStrings.at(size_t(n)); }

void tint(TGLBaseSceneObject* picture, float green, float red) {
  if (auto* p = dynamic_cast<TGLSceneObject*>(picture)) {
    glm::vec4& c = p->Material.Texture.EnvColor;
    c.g = green;
    c.r = red;
  }
}

enum TBinding {
  bindAcceleration = 0,
  bindBreak = 1,
  bindLeft = 2,
  bindRight = 3,
  bindFlip = 4,
  bindObjectives = 7,
  bindMachinegun = 9,
  bindRockets = 10,
  bindMortar = 11,
};

}  // namespace

void TMainCarBody::DoProgress(const TProgressTimes& times) {
  TGLProxyObject::DoProgress(times);
  keyForward = keyBackward = keyLeft = keyRight = keyFire = false;
  // Friendly and rebel cars get their keys from the computer driver. A wreck
  // gets none: a flip held at the moment of death would otherwise lift it for
  // good (the push outweighs gravity).
  if (state == 1) keyFlip = false;
  if (state == 2 || state == 3)
    aiDrive(times.deltaTime);
  else if (state == 0)
    playerFrame(times);
}

void TMainCarBody::mountWeapon(const char* masterName, const TWeaponMount& mount) {
  if (Count() == 0) return;
  auto* weapon = dynamic_cast<TGLProxyObject*>(Children(0));
  if (!weapon) return;
  weapon->SetMasterObject(FormMain->GLDCproxyMasters ? FormMain->GLDCproxyMasters->FindChild(masterName) : nullptr);
  weaponKind = mount.kind;
  if (weapon->Count() > 1) weapon->Children(1)->Position.setPoint(0, mount.flashY, mount.flashZ);
  weaponRange = mount.range;
}

void TMainCarBody::playerFrame(const TProgressTimes& times) {
  TFormMainShared& f = *FormMain;
  if (held(bindRight)) keyRight = true;
  if (held(bindLeft)) keyLeft = true;
  if (held(bindAcceleration)) keyForward = true;
  if (held(bindBreak)) keyBackward = true;

  if (held(bindFlip)) {
    flipTimer += float(times.deltaTime);
    keyFlip = flipTimer < 1.0f;
  } else {
    keyFlip = false;
    flipTimer = 0;
  }

  if (held(bindMachinegun)) {
    mountWeapon("machinegun", weaponMount("machinegun"));
    f.addMessage(phrase(29), 2);
  }
  if (held(bindRockets)) {
    if (f.gunAllowed[1]) {
      mountWeapon("rocketlauncher", weaponMount("rocketlauncher"));
      f.addMessage(phrase(30), 2);
    } else {
      f.addMessage(phrase(31), 4);
    }
  }
  if (held(bindMortar)) {
    if (f.gunAllowed[2]) {
      mountWeapon("mortarlauncher", weaponMount("mortarlauncher"));
      f.addMessage(phrase(32), 2);
    } else {
      f.addMessage(phrase(33), 4);
    }
  }

  if (held(bindObjectives)) {
    f.gameRunning = false;
    f.screenCommand = "SHOW_Objectives";
    if (f.GLHUDicon) f.GLHUDicon->Visible = false;
    if (f.GLDChud) f.GLDChud->Visible = false;
    f.radarVisible = false;
  }

  updateCursorIcon();
  keyFire = f.leftButtonDown;

  if (f.GLHUDCar && maxBodyHealth != 0) {
    const float r = health[0] / maxBodyHealth;
    tint(f.GLHUDCar, r, 1 - r);
    if (r < 0.3f && f.blinkPhase) f.GLHUDCar->Material.Texture.EnvColor.r = 0;
  }
  f.health[0] = health[0];
  for (int i = 1; i <= 4; ++i) {
    if (health[i] < 0) health[i] = 0;
    if (f.GLDChud && i < f.GLDChud->Count() && maxWheelHealth != 0) {
      const float r = health[i] / maxWheelHealth;
      tint(f.GLDChud->Children(i), r, 1 - r);
    }
    f.health[i] = health[i];
  }

  landmarkFrame();

  const glm::vec3 p = AbsolutePosition();
  f.playerPos[0] = p.x;
  f.playerPos[1] = p.y;
  f.playerPos[2] = p.z;
  const glm::vec3 left = AbsoluteYVector();
  f.compassHeading = float(-std::atan2(left.x, left.y) * 180 / M_PI);

  if (f.GLDCHelper && f.GLDCHelper->Visible && f.GLArrowPointer) {
    f.GLArrowPointer->SetAbsolutePosition({p.x, p.y, p.z + 1});
    f.GLArrowPointer->Scale.setZ(0.2f * f.GLDCHelper->TagFloat);
    f.GLArrowPointer->PointTo(f.GLDCHelper, {0, 0, 1});
  }
}

void TMainCarBody::updateCursorIcon() {
  TFormMainShared& f = *FormMain;
  if (!f.GLHUDcursor) return;
  static const char* const icons[3] = {"iconCURmachinegun", "iconCURmortar", "iconCURrocket"};
  f.GLHUDcursor->Material.MaterialLibrary = f.GLMatLibIcons;
  f.GLHUDcursor->Material.LibMaterialName = f.gameRunning && weaponKind <= 2 ? icons[weaponKind] : "iconCUR";
}

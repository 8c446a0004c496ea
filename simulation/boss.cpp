#include "simulation/boss.h"

#include <glm/glm.hpp>

#include "common/paths.h"
#include "simulation/effects.h"
#include "simulation/form_main.h"

namespace {

constexpr glm::vec3 kUp(0, 0, 1);

// Mount positions in the actor's frame (x right, y forward, z up).
constexpr glm::vec3 kRocketMountAt(1.835f, 2.76f, 8.582f);
constexpr glm::vec3 kMortarMountAt(-1.752f, 1.947f, 9.285f);
constexpr glm::vec3 kGun1At(2.655f, 4.246f, 5.704f);
constexpr glm::vec3 kGun2At(-2.884f, 4.246f, 5.698f);
constexpr float kGun2Lead = 0.1f;

// The mass is that of the whole robot; the hittable box is only its middle
// (heights 5 to 7 above the ground), so cars pass under it.
constexpr dReal kMassSides[3] = {5, 5, 12};
constexpr dReal kBoxSides[3] = {5, 5, 2};

}  // namespace

TBOSS::TBOSS(TODE& world) : world_(world) {
  odeBody = dBodyCreate(world.world);
  dMass mass;
  dMassSetBox(&mass, 1, kMassSides[0], kMassSides[1], kMassSides[2]);
  dBodySetMass(odeBody, &mass);
  // The body is placed by the boss every frame; gravity would only pile up
  // speed between two placements.
  dBodySetGravityMode(odeBody, 0);
  odeGeom = dCreateBox(world.space, kBoxSides[0], kBoxSides[1], kBoxSides[2]);
  dGeomSetBody(odeGeom, odeBody);

  actor = AddNewChild<TGLActor>();
  actor->Direction.setPoint(0, 1, 0);
  actor->Up.setPoint(0, 0, 1);
  if (FormMain) actor->MaterialLibrary = FormMain->GLMatLibGround;
  actor->LoadFromFile(common::resolveNoCase("data/boss.smd").string());
  for (const char* file : {"data/bosswalk.smd", "data/bossfire.smd", "data/bossTaunt.smd"}) {
    actor->AddDataFromFile(common::resolveNoCase(file).string());
    actor->MakeSkeletalTranslationStatic(int(actor->Animations.size()) - 1);
  }
  actor->SwitchToAnimation(animTaunt, false);
  actor->SetCurrentFrame(0);
  actor->AnimationMode = TActorAnimationMode::aamLoop;

  actor->Tag = kindBoss;
  actor->TagFloat = kHealth;
  dGeomSetData(odeGeom, static_cast<TGLBaseSceneObject*>(actor));
  animState = "bosstaunt";

  auto mount = [this](const glm::vec3& at) {
    TGLDummyCube* m = actor->AddNewChild<TGLDummyCube>();
    m->Position = at;
    return m;
  };
  rocketMount = mount(kRocketMountAt);
  mortarMount = mount(kMortarMountAt);
  gun1 = mount(kGun1At);
  gun2 = mount(kGun2At);
  gun2->TagFloat = kGun2Lead;
}

TBOSS::~TBOSS() {
  if (odeGeom) dGeomDestroy(odeGeom);
  if (odeBody) dBodyDestroy(odeBody);
  if (boss == this) {
    boss = nullptr;
    bossActive = false;
  }
}

void TBOSS::placeBody() {
  const glm::vec3 p = Position;
  dBodySetPosition(odeBody, p.x, p.y, p.z + kBodyHeight);
  // Hits push the body; it stays where the boss stands.
  dBodySetLinearVel(odeBody, 0, 0, 0);
  dBodySetAngularVel(odeBody, 0, 0, 0);
}

bool TBOSS::weaponReady(TGLDummyCube* mount, float dt, float interval, const TGLBaseSceneObject* target) {
  mount->TagFloat += dt;
  if (mount->TagFloat <= interval) return false;
  mount->TagFloat = 0;
  mount->PointTo(target, kUp);
  return true;
}

void TBOSS::DoProgress(const TProgressTimes& times) {
  TGLDummyCube::DoProgress(times);
  const float dt = float(times.deltaTime);
  Position.setZ(world_.groundHeight(Position.X(), Position.Y()));
  placeBody();

  const TFormMainShared& f = *FormMain;
  if (f.cinematicPlaying) {
    PointTo(glm::vec3(0), kUp);
    return;
  }
  const TGLBaseSceneObject* player = f.GLDCcam;
  if (player) {
    PointTo(player, kUp);
    if (animState == "bosstaunt") animState = "bossfire";  // the taunt keeps playing
    if (DistanceTo(player) < kFightRange) {
      if (animState == "bosswalk") actor->SwitchToAnimation(animFire, false);
      for (TGLDummyCube* gun : {gun1, gun2})
        if (weaponReady(gun, dt, kGunInterval, player)) {
          world_.fireBullet(gun->AbsolutePosition(), gun->AbsoluteDirection());
          gun->AddNewChild<TFXmuzzle>();
        }
      if (weaponReady(rocketMount, dt, kRocketInterval, player))
        world_.fireRocket(rocketMount->AbsolutePosition(), rocketMount->AbsoluteDirection(), true);
      if (weaponReady(mortarMount, dt, kMortarInterval, player))
        world_.fireMortar(mortarMount->AbsolutePosition(), mortarMount->AbsoluteDirection());
      animState = "bossfire";
    } else {
      if (animState == "bossfire") actor->SwitchToAnimation(animWalk, false);
      Move(kWalkSpeed * dt);
      animState = "bosswalk";
    }
  }
  if (actor->TagFloat < 0) die();
}

void TBOSS::die() {
  const glm::vec3 p = Position;
  world_.addPedestrian(p.x, p.y, p.z, 0, kRagdollScale);
  campaignEndCountdown = kDeathCountdown;
  // The body and shape go now: the hits of this frame's physics steps must
  // not reach a boss that is already a ragdoll.
  dGeomDestroy(odeGeom);
  dBodyDestroy(odeBody);
  odeGeom = nullptr;
  odeBody = nullptr;
  if (boss == this) boss = nullptr;
  bossActive = false;
  Free();  // last: outside a progress pass this deletes the boss at once
}

void TODE::addBoss() {
  // The masters of the ragdoll the boss leaves, once per run.
  TFormMainShared& f = *FormMain;
  if (f.GLDCproxyMasters && !f.GLDCproxyMasters->FindChild("BOSSleg")) {
    f.LoadMAT(f.GLMatLib, "bossMAT", "boss.bmp");
    for (const char* part : {"BOSShead", "BOSStorso", "BOSSarm", "BOSSleg"})
      f.AddProxyMaster(part, "bossMAT", f.GLMatLib);
  }
  TBOSS* b = FormMain->GLDCworld->AddNewChild<TBOSS>(*this);
  b->Position.setPoint(180, 160, groundHeight(180, 160));
  b->placeBody();
  boss = b;
  bossActive = true;
}

#pragma once
// A car of the level, the player's and traffic alike: a chassis box on four
// sphere wheels held by hinge-2 suspension joints, all in a simple space of
// its own nested in the level space, and the scene objects that show it.
// TMainCarBody is the visible body and carries the car's game state.

#include <cstdint>
#include <string>

#include <ode/ode.h>

#include "scene/scene.h"
#include "simulation/ode_world.h"

struct TCarSpec;

// Weapons as the body keeps them (weaponKind).
enum TWeaponKind : std::uint8_t { weaponMachineGun = 0, weaponMortar = 1, weaponRocket = 2 };

// What a weapon string mounts: its kind, the muzzle-flash point (y, z in the
// weapon's frame) and the aiming range.
struct TWeaponMount {
  std::uint8_t kind;
  float flashY, flashZ;
  float range;
};
// "machinegun", "mortarlauncher", "rocketlauncher"; any other string mounts
// like the machine gun.
TWeaponMount weaponMount(const std::string& weapon);
// Seconds between two shots of a weapon kind.
double reloadInterval(std::uint8_t weaponKind);

// The visible body: a proxy of the car type's master, holding who drives the
// car, its side, health, weapon, the driving keys of the frame and the route.
class TMainCarBody : public TGLProxyObject {
 public:
  TMainCarBody();
  ~TMainCarBody() override;

  float flipTimer = 0;
  float heading = 0;  // -atan2(q.w, q.z) in degrees, written every physics step
  bool keyForward = false, keyBackward = false, keyLeft = false, keyRight = false, keyFire = false, keyFlip = false;
  std::uint8_t state = 0;  // 0 player, 1 destroyed, 2 friendly, 3 enemy
  std::uint8_t team = 0;   // 2 player, 0 friendly, 1 enemy
  float stuckTimer = 0;
  bool reversing = false;
  bool axisPriority = false;
  std::int16_t desiredHeading = 0;
  std::int16_t cellX = 0, cellY = 0;
  std::int16_t routeIndex = 31;  // 31: plan a new route
  struct TWaypoint {
    std::int32_t x = 0, y = 0;
  };
  TWaypoint route[33];
  float health[5] = {};  // body, wheels front left, front right, rear left, rear right
  float maxBodyHealth = 0;
  float maxWheelHealth = 0;
  std::uint8_t typeIndex = 0;
  bool discard = false;
  std::uint8_t weaponKind = weaponMachineGun;
  float weaponRange = 0;
  // Computer driver: where the car last got to, how long it has been pushing
  // on within reach of that point, and what is left of a back-up it started
  // there (ai_driver.cpp).
  glm::vec2 blockedAt{0};
  float blockedTimer = 0;
  float backUpLeft = 0;

  // Clears the keys and lets the driver set them: the player's keys and HUD
  // for state 0, the computer driver for 2 and 3; destroyed cars do nothing.
  void DoProgress(const TProgressTimes& times) override;
  // The HUD cursor shows the mounted weapon while the game runs.
  void updateCursorIcon();
  // The computer driver's frame (ai_driver.cpp): sets the keys from the route
  // and the heading, plans a new route when routeIndex is 31.
  void aiDrive(double dt);
  // True while the computer driver backs up because the car stayed in one
  // place for a while though it pushed on; `at` is where the car is now.
  bool backingUpFromBlock(glm::vec2 at, float dt);
  // A new route from (cellX, cellY) over the level's road grid; routeIndex 0 (routes.cpp).
  void planRoute();
  // Replace the player's car after a purchase (player_landmarks.cpp): this
  // body becomes a discarded rebel car and a new player's car of
  // FormMain->carName with FormMain->gunName stands below it, raised by
  // zOffset. swapCar gives the new car the full health of its type;
  // swapWeapon keeps the stored health.
  void swapCar(float zOffset);
  void swapWeapon(float zOffset);

 private:
  void playerFrame(const TProgressTimes& times);
  // Terminals, landmark, garage and shops within reach, and the task notices.
  void landmarkFrame();
  void mountWeapon(const char* master, const TWeaponMount& mount);
};

class TCar : public TCarBase {
 public:
  // A car with its chassis centre at (x, y, z + cSTARTZ), turned by heading
  // (radians) about the vertical. Side: "driving", "friendly" or "enemy".
  // Does not list the car (TODE::addCar does).
  TCar(const std::string& side, float x, float y, float z, float heading, const std::string& carType,
       const std::string& weapon);
  // Bare release for the level tear-down: the car's joints, shapes, bodies
  // and space; no effects, no unlisting, scene objects left to their groups.
  ~TCar() override;
  TCar(const TCar&) = delete;
  TCar& operator=(const TCar&) = delete;

  // Takes the car out of ODEWorld->cars, frees its scene objects and physics,
  // then the object.
  void destroyCar();
  // Farther from the game camera than the view distance.
  bool isOutOfRange() const;
  // One physics sub-step: scene sync, camera rig or rebel aim, death,
  // firing, flip, steering, throttle, motor, suspension, drop when far.
  // May free the car.
  void progress(double deltaTime) override;

  dBodyID partBody(int part) const override { return part == 0 ? chassisBody : wheelBodies[part - 1]; }
  float& partHealth(int part) override { return mainBody->health[part]; }
  const TCarSpec& typeRecord() const;

  dBodyID chassisBody = nullptr;
  dBodyID wheelBodies[4] = {};
  dJointID wheelJoints[4] = {};
  dGeomID chassisGeom = nullptr;
  dGeomID wheelGeoms[4] = {};
  dSpaceID carSpace = nullptr;
  TGLDummyCube* aimTarget = nullptr;
  TGLProxyObject* weaponProxy = nullptr;
  TGLDummyCube* muzzle = nullptr;
  TGLDummyCube* flashDummy = nullptr;
  TGLDummyCube* rootDummy = nullptr;
  TGLDummyCube* engineSound = nullptr;
  TGLDummyCube* cameraPivot = nullptr;
  TGLDummyCube* cameraTarget = nullptr;
  TMainCarBody* mainBody = nullptr;
  TGLProxyObject* wheelProxies[4] = {};
  bool deathHandled = false;
  float throttle = 0;
  float steerTarget = 0;
  double reloadTimer = 0;
  float maxSpeed = 0;
  float turnSpeed = 0;
  float maxSteer = 0;

 private:
  void syncScene();
  void cameraRig(float dt);
  void handleDeath();
  void rebelAim();
  void fire();
  void drive(float dt);
  void releasePhysics();
};

// Moves a whole car, wheels with it, so that its chassis centre stands at
// `to` facing `heading` (radians from +x), at rest: for developer tools and
// tests that put a car somewhere without driving it there.
void placeCarRigidly(TCar& car, const glm::vec3& to, float heading);

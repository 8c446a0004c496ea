#pragma once
// The physics world of the city being played: the ODE world, its hash space
// and contact group, the object lists, the contact and damage rules, one
// physics sub-step, the level build and the tear-down. One instance per
// entered city, reached through ODEWorld.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <ode/ode.h>

#include "scene/scene.h"
#include "simulation/ode_support.h"

class TCityBlock;
class TCar;

// Kind of a physics object: the Tag of the scene object a shape carries as its
// user data; its TagFloat is the object's health.
enum TObjectKind : int {
  kindNone = 0,
  kindBullet = 1,
  kindMortar = 2,
  kindRocket = 3,
  kindWalker = 4,
  kindGround = 5,
  kindBoss = 6,
};

// A plain world object progressed by the physics step (projectiles, casings,
// obstacles, ragdolls, cars). Its destructor releases it bare: no effects, no
// sound, no unlisting; its bodies and shapes go with the world and the space,
// its scene objects with the groups the tear-down empties. Its own removal
// operation (named by its class) is what its logic calls in play.
class TStepObject {
 public:
  virtual ~TStepObject() = default;
  // One physics sub-step of deltaTime seconds (ragdolls ignore the time).
  virtual void progress(double deltaTime) = 0;
};

// What the contact rules need of a car: the bodies of its five parts (chassis,
// wheel front left, front right, rear left, rear right) and their health.
class TCarBase : public TStepObject {
 public:
  virtual dBodyID partBody(int part) const = 0;
  virtual float& partHealth(int part) = 0;
};

class TWalker;
class TPedestrian;

struct TSpawnPoint {
  glm::vec4 position{0};  // x, y, z, 0
  bool spawned = false;
};

class TODE {
 public:
  // The empty world: gravity, hash space, contact group, boundary planes.
  // Sets FormMain->gameRunning to false.
  TODE();
  TODE(const TODE&) = delete;
  TODE& operator=(const TODE&) = delete;

  dWorldID world = nullptr;
  dSpaceID space = nullptr;
  // Inside `space`: the shapes that never move (city blocks, bridge, ground
  // mesh), kept in a quadtree that is never collided with itself, so a step
  // tests moving shapes against the few static ones near them only.
  dSpaceID staticSpace = nullptr;
  // Each list owns its elements; they are progressed from last to first.
  std::vector<TCarBase*> cars;
  std::vector<TCityBlock*> cityBlocks;
  std::vector<TStepObject*> bullets, mortars, rockets, shells;
  std::vector<TStepObject*> boxes, barriers;
  std::vector<TStepObject*> pedestrians;     // ragdolls
  std::vector<TGLBaseSceneObject*> walkers;  // scene objects, children of GLDCworld
  dJointGroupID contactGroup = nullptr;
  dBodyID probeBody = nullptr;
  dGeomID probeGeom = nullptr;
  simulation::TTriMesh ground;  // the ground's collision mesh (its arrays and shape)
  bool probeTouched = false;
  TGLPlane* walls[4] = {};
  TGLFreeForm* dome = nullptr;
  TGLCube* bridgeCubes[3] = {};
  dGeomID bridgeGeoms[3] = {};
  dGeomID boundaryPlanes[4] = {};
  std::vector<TSpawnPoint> spawnPoints;
  std::string landmarkName;
  std::string neighbourNames[4];  // NW, NE, SW, SE
  int neighbourIndices[4] = {-1, -1, -1, -1};
  float enemyProbability = 0;

  // 1 where cell (x, y) is a drivable road; both indices -1..33.
  std::uint8_t roadGrid[35][35] = {};
  std::uint8_t& road(int x, int y) { return roadGrid[x + 1][y + 1]; }
  std::uint8_t road(int x, int y) const { return roadGrid[x + 1][y + 1]; }

  // One physics sub-step: collide, advance 3 x deltaTime, drop the contacts,
  // progress the lists, re-check the blocks when the timer asked.
  void step(double deltaTime, double unused = 0);
  // The near callback of dSpaceCollide; data is the world.
  static void nearCallback(void* data, dGeomID o1, dGeomID o2);
  // Frees the level and then this instance, and clears ODEWorld when it
  // names this instance. Safe on a world whose build failed half-way.
  void freeWorld();
  // The ground's height at (x, y); 0 outside the ground mesh or before it exists.
  float groundHeight(float x, float y) const;
  // The highest surface of the ground or a static shape at or below height
  // top over the rectangle (x, y) +- (halfX, halfY) (its corners, edge middles
  // and centre): the floor that something of that size at (x, y) stands on.
  float floorHeight(float x, float y, float top, float halfX = 0, float halfY = 0);
  void createCameraProbe();

  // The level of city file set atlas/<cityName>* with grid size n. A missing
  // model or picture throws std::runtime_error naming the file; the caller
  // then frees the world.
  void buildCity(int n);
  // A city block at game cell (x, y), added to cityBlocks.
  TCityBlock* addCityBlock(int x, int y, const std::string& structure, float orientation);

  // --- traffic and the factories of moving objects (traffic.cpp, factories_projectiles.cpp) ---
  // At most one new object at the first spawn point that came within view.
  void spawnTraffic();
  // A start heading for traffic (radians): 0, 1.2566371, pi or -1.2566371.
  float randomHeading();
  // A car at (x, y, z + zOffset), z = -100 meaning the ground height; listed in cars.
  TCar* addCar(const std::string& side, const std::string& carType, float x, float y, float z, float zOffset,
               float heading, const std::string& weapon);
  // Destroys every car whose body state is 0 (the player's).
  void removePlayerCars();
  // Projectiles and casings; each lists itself.
  void fireBullet(const glm::vec3& position, const glm::vec3& direction);
  void fireMortar(const glm::vec3& position, const glm::vec3& direction);
  void fireRocket(const glm::vec3& position, const glm::vec3& direction, bool homing);
  void ejectShell(const glm::vec3& position, const glm::vec3& velocity, float size);
  // A bullet-impact puff under GLDCFX at that absolute position.
  void addSmoke(const glm::vec3& position);
  // Loose obstacles at rest, only with high detail; each lists itself.
  void addBox(float x, float y, float z);
  void addBarrier(float x, float y, float z);
  // The weapon on sale (shopWeaponIndex) as a display model under GLDCfake.
  void showShopWeapon(const glm::vec3& position);
  // One scene object of each look that play creates on its own (trails,
  // mortar rounds, casings, crates), under parent: no physics, in no list,
  // for the renderer to make ready while the level loads.
  static void addLookSamples(TGLBaseSceneObject* parent);

  // The static triangle meshes (ground, city blocks) by shape, so that the
  // near callback can skip shapes that lie clear of them. A mesh is removed
  // before it is released.
  void addStaticMesh(const simulation::TTriMesh& mesh);
  void removeStaticMesh(const simulation::TTriMesh& mesh);

  // Model bytes read once per level (every block of a kind loads the same file).
  const std::string& modelBytes(const std::string& fileName);

  // --- pedestrians (walker_factories.cpp) ---
  // A walker under GLDCworld at (x, y) on the ground, listed in walkers.
  TWalker* addWalker(float x, float y);
  // A ragdoll with its feet at (x, y, z), its torso turned by heading
  // (radians) and its size scale (1 a pedestrian, 10 the boss), listed in pedestrians.
  TPedestrian* addPedestrian(float x, float y, float z, float heading, float scale);

  // --- the boss (boss.cpp) ---
  // The boss under GLDCworld at (180, 160) on the ground; sets boss and bossActive.
  void addBoss();

 private:
  ~TODE();
  // A car's space against the static quadtree, as dSpaceCollide2 would pair
  // their shapes but with one quadtree walk for the whole space. False when
  // the pair is not of that kind (the caller then collides it as ODE does).
  bool collideWithStatics(dGeomID o1, dGeomID o2);
  static void collectStatic(void* data, dGeomID o1, dGeomID o2);
  void contact(dGeomID o1, dGeomID o2);
  // True when `mesh` is a listed static mesh that `other` lies clear of
  // (dCollide would find no contact).
  bool apartFromMesh(dGeomID mesh, dGeomID other) const;
  // A car's wheel against a steep side of a static box or plane (a block's
  // box, a bridge rail, a boundary plane). Such a contact gets no friction:
  // a wheel spinning against a wall would otherwise climb it and roll the car
  // onto its side. The blocks' triangle meshes keep their friction: their
  // walls carry bumper rails that keep the wheels off them.
  bool wheelAgainstSteepSide(const dContactGeom& g, dBodyID b1, dBodyID b2) const;
  void damage(TGLBaseSceneObject* actor, TGLBaseSceneObject* otherObject, dBodyID otherBody);
  void buildBridge();
  std::vector<std::pair<std::string, std::string>> modelCache_;
  // A box outside every space that stands for a whole car space in the
  // quadtree walk, and what the last walk found.
  struct TStaticCandidate {
    dGeomID geom;
    dReal aabb[6];
    unsigned long category, collide;
  };
  dGeomID staticsQuery_ = nullptr;
  std::vector<TStaticCandidate> nearStatics_;
  std::unordered_map<dGeomID, const simulation::TTriMesh*> staticMeshes_;
};

// --- unit-level state of the simulation ---
extern TODE* ODEWorld;
extern TGLFreeForm* groundMesh;
extern float bridgeStartX, bridgeEndX, bridgeY;
extern TGLBaseSceneObject* boss;
extern bool bossActive;
extern std::string nearLandmarkName;
extern int nearHangarIndex;
extern std::string shopCarName;
extern std::int16_t shopWeaponIndex;
extern int campaignEndCountdown;
extern int currentCityIndex;

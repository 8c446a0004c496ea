#include "simulation/ode_world.h"

#include <algorithm>
#include <cmath>

#include "common/paths.h"
#include "simulation/city_block.h"
#include "simulation/form_main.h"

TODE* ODEWorld = nullptr;
TGLFreeForm* groundMesh = nullptr;
float bridgeStartX = -1, bridgeEndX = -1, bridgeY = -1;
TGLBaseSceneObject* boss = nullptr;
bool bossActive = false;
std::string nearLandmarkName;
int nearHangarIndex = 0;
std::string shopCarName;
std::int16_t shopWeaponIndex = 0;
int campaignEndCountdown = 0;
int currentCityIndex = 0;

namespace {

constexpr int kMaxContacts = 8;
// A contact normal whose vertical part is below this meets a side steeper
// than 60 degrees: a wall or a post rather than a floor or a top.
constexpr dReal kSteepSideNormalZ = 0.5;
// Levels of the static quadtree below its root: 4^5 leaves, one per cell of a large city.
constexpr int kStaticTreeDepth = 5;

template <class T>
void progressLastToFirst(std::vector<T*>& list, double deltaTime) {
  // An element may take itself (or others) out of the list while it progresses.
  for (int i = int(list.size()) - 1; i >= 0; --i)
    if (i < int(list.size())) list[i]->progress(deltaTime);
}

template <class T>
void releaseAll(std::vector<T*>& list) {
  for (int i = int(list.size()) - 1; i >= 0; --i) delete list[i];
  list.clear();
}

TGLBaseSceneObject* objectOf(dGeomID g) { return static_cast<TGLBaseSceneObject*>(dGeomGetData(g)); }

}  // namespace

TODE::TODE() {
  simulation::ensureODE();
  FormMain->gameRunning = false;
  world = dWorldCreate();
  space = dHashSpaceCreate(nullptr);
  contactGroup = dJointGroupCreate(0);
  dWorldSetGravity(world, 0, 0, -0.981);
  // ODE as built here defaults to a far stiffer CFM than the single-precision build.
  dWorldSetCFM(world, 1e-5);
  const int s = 10 * (FormMain->citySize + 1);
  const dVector3 centre = {s / 2.0, s / 2.0, 0, 0}, halfSides = {s / 2.0, s / 2.0, 200, 0};
  staticSpace = dQuadTreeSpaceCreate(space, centre, halfSides, kStaticTreeDepth);
  simulation::markStatic(reinterpret_cast<dGeomID>(staticSpace));
  boundaryPlanes[0] = dCreatePlane(space, 0, 1, 0, 0);
  boundaryPlanes[1] = dCreatePlane(space, 1, 0, 0, 0);
  boundaryPlanes[2] = dCreatePlane(space, 0, -1, 0, -s);
  boundaryPlanes[3] = dCreatePlane(space, -1, 0, 0, -s);
  for (dGeomID p : boundaryPlanes) simulation::markStatic(p);
  staticsQuery_ = dCreateBox(nullptr, 1, 1, 1);
  bridgeStartX = bridgeEndX = bridgeY = -1;
}

TODE::~TODE() = default;

void TODE::step(double deltaTime, double) {
  dSpaceCollide(space, this, &TODE::nearCallback);
  const float advance = 3.0f * float(deltaTime);
  dWorldQuickStep(world, advance);
  dJointGroupEmpty(contactGroup);
  progressLastToFirst(barriers, deltaTime);
  progressLastToFirst(boxes, deltaTime);
  progressLastToFirst(bullets, deltaTime);
  progressLastToFirst(mortars, deltaTime);
  progressLastToFirst(rockets, deltaTime);
  progressLastToFirst(shells, deltaTime);
  progressLastToFirst(pedestrians, deltaTime);
  progressLastToFirst(cars, deltaTime);
  if (FormMain->blockUpdatePending) {
    FormMain->blockUpdatePending = false;
    for (size_t i = 0; i < cityBlocks.size(); ++i) cityBlocks[i]->updateActivation();
  }
}

void TODE::nearCallback(void* data, dGeomID o1, dGeomID o2) {
  TODE* self = static_cast<TODE*>(data);
  // A car's shapes sit in a space of their own: resolve such pairs into pairs
  // of shapes (dCollide on a space finds nothing). A space is never collided
  // with itself, so a car's wheels do not meet its chassis.
  if (dGeomIsSpace(o1) || dGeomIsSpace(o2)) {
    if (o1 != o2 && !self->collideWithStatics(o1, o2)) dSpaceCollide2(o1, o2, data, &TODE::nearCallback);
    return;
  }
  self->contact(o1, o2);
}

bool TODE::collideWithStatics(dGeomID o1, dGeomID o2) {
  const dGeomID statics = reinterpret_cast<dGeomID>(staticSpace);
  const bool staticsFirst = o1 == statics;
  const dGeomID other = staticsFirst ? o2 : o1;
  if ((!staticsFirst && o2 != statics) || !dGeomIsSpace(other)) return false;
  // Only the case where dSpaceCollide2 would walk the smaller space's shapes
  // one by one through the quadtree; anything else keeps ODE's own walk.
  const dSpaceID moving = reinterpret_cast<dSpaceID>(other);
  const int count = dSpaceGetNumGeoms(moving);
  if (count >= dSpaceGetNumGeoms(staticSpace) || dSpaceGetSublevel(moving) != dSpaceGetSublevel(staticSpace))
    return false;
  for (int i = 0; i < count; ++i)
    if (dGeomIsSpace(dSpaceGetGeom(moving, i))) return false;
  dReal box[6];
  dGeomGetAABB(other, box);
  for (dReal v : box)
    if (!std::isfinite(v)) return false;

  // One walk of the quadtree with a box round the whole space finds every
  // static shape that any of its shapes could meet, in the quadtree's order.
  constexpr dReal pad = 1e-3;
  dGeomBoxSetLengths(staticsQuery_, box[1] - box[0] + 2 * pad, box[3] - box[2] + 2 * pad, box[5] - box[4] + 2 * pad);
  dGeomSetPosition(staticsQuery_, (box[0] + box[1]) / 2, (box[2] + box[3]) / 2, (box[4] + box[5]) / 2);
  nearStatics_.clear();
  dSpaceCollide2(staticsQuery_, statics, this, &TODE::collectStatic);

  // Then the pairs ODE's walk would report, shape by shape and in the same
  // order and orientation: enabled, category and collide bits, boxes meeting.
  for (int i = 0; i < count; ++i) {
    const dGeomID g = dSpaceGetGeom(moving, i);
    dReal a[6];
    dGeomGetAABB(g, a);
    const unsigned long category = dGeomGetCategoryBits(g), collide = dGeomGetCollideBits(g);
    for (const TStaticCandidate& c : nearStatics_) {
      if (!(category & c.collide) && !(c.category & collide)) continue;
      if (a[0] > c.aabb[1] || a[1] < c.aabb[0] || a[2] > c.aabb[3] || a[3] < c.aabb[2] || a[4] > c.aabb[5] ||
          a[5] < c.aabb[4])
        continue;
      if (staticsFirst)
        contact(c.geom, g);
      else
        contact(g, c.geom);
    }
  }
  return true;
}

void TODE::collectStatic(void* data, dGeomID o1, dGeomID o2) {
  TODE* self = static_cast<TODE*>(data);
  const dGeomID g = o1 == self->staticsQuery_ ? o2 : o1;
  if (!dGeomIsEnabled(g)) return;
  TStaticCandidate c{g, {}, dGeomGetCategoryBits(g), dGeomGetCollideBits(g)};
  dGeomGetAABB(g, c.aabb);
  self->nearStatics_.push_back(c);
}

void TODE::contact(dGeomID o1, dGeomID o2) {
  dBodyID b1 = dGeomGetBody(o1), b2 = dGeomGetBody(o2);
  // Two static shapes never move: nothing to do.
  if (!b1 && !b2) return;
  if (b1 && b2 && dAreConnected(b1, b2)) return;
  if (apartFromMesh(o1, o2) || apartFromMesh(o2, o1)) return;
  dContact contacts[kMaxContacts];
  const int n = dCollide(o1, o2, kMaxContacts, &contacts[0].geom, sizeof(dContact));
  TGLBaseSceneObject* obj1 = objectOf(o1);
  TGLBaseSceneObject* obj2 = objectOf(o2);
  for (int i = 0; i < n; ++i) {
    dContact& c = contacts[i];
    dBodyID gb1 = dGeomGetBody(c.geom.g1), gb2 = dGeomGetBody(c.geom.g2);
    if (probeBody && (gb1 == probeBody || gb2 == probeBody)) {
      probeTouched = true;
      return;
    }
    c.surface.mode = dContactSlip1 | dContactSlip2 | dContactSoftERP | dContactSoftCFM;
    c.surface.mu = 1.0;
    c.surface.slip1 = 0.1;
    c.surface.slip2 = 0.1;
    c.surface.soft_erp = 0.5;
    c.surface.soft_cfm = 0.3;
    if (wheelAgainstSteepSide(c.geom, gb1, gb2)) c.surface.mu = 0;
    dJointID j = dJointCreateContact(world, contactGroup, &c);
    dJointAttach(j, gb1, gb2);
    damage(obj1, obj2, gb2);
    damage(obj2, obj1, gb1);
  }
}

bool TODE::wheelAgainstSteepSide(const dContactGeom& g, dBodyID b1, dBodyID b2) const {
  if ((b1 == nullptr) == (b2 == nullptr) || std::abs(g.normal[2]) >= kSteepSideNormalZ) return false;
  const int staticClass = dGeomGetClass(b1 ? g.g2 : g.g1);
  if (staticClass != dBoxClass && staticClass != dPlaneClass) return false;
  const dBodyID moving = b1 ? b1 : b2;
  for (const TCarBase* car : cars)
    for (int wheel = 1; wheel <= 4; ++wheel)
      if (car->partBody(wheel) == moving) return true;
  return false;
}

bool TODE::apartFromMesh(dGeomID mesh, dGeomID other) const {
  if (dGeomGetClass(mesh) != dTriMeshClass) return false;
  const auto it = staticMeshes_.find(mesh);
  if (it == staticMeshes_.end()) return false;
  return it->second->heights.apart(other);
}

void TODE::addStaticMesh(const simulation::TTriMesh& mesh) {
  if (mesh.geom) staticMeshes_[mesh.geom] = &mesh;
}

void TODE::removeStaticMesh(const simulation::TTriMesh& mesh) {
  if (mesh.geom) staticMeshes_.erase(mesh.geom);
}

void TODE::damage(TGLBaseSceneObject* actor, TGLBaseSceneObject* other, dBodyID otherBody) {
  if (!actor) return;
  auto hitCarParts = [&](float partLoss, float actorLoss) {
    if (!otherBody) return;
    for (TCarBase* car : cars)
      for (int part = 0; part < 5; ++part)
        if (car->partBody(part) == otherBody) {
          car->partHealth(part) -= partLoss;
          actor->TagFloat -= actorLoss;
        }
  };
  switch (actor->Tag) {
    case kindBullet:
      actor->TagFloat -= 1;
      hitCarParts(0.5f, 0);
      break;
    case kindMortar:
      actor->TagFloat -= 1;
      hitCarParts(6, 100);
      break;
    case kindRocket:
      actor->TagFloat -= 1;
      hitCarParts(3, 0);
      break;
    case kindWalker:
      // The ground takes nothing (its point's loss is given back at once). A
      // reset to 0 would undo a hit of the same or an earlier sub-step, and
      // ODE reports the ground mesh's pairs after the others.
      if (!(other && other->Tag == kindGround)) actor->TagFloat -= 1;
      break;
    case kindBoss:
      if (!other) break;
      if (other->Tag == kindBullet)
        actor->TagFloat -= 0.5f;
      else if (other->Tag == kindMortar)
        actor->TagFloat -= 6;
      else if (other->Tag == kindRocket)
        actor->TagFloat -= 3;
      break;
    default: break;
  }
}

float TODE::groundHeight(float x, float y) const {
  if (!groundMesh) return 0;
  TRayHit hit;
  if (groundMesh->RayCastIntersect(glm::vec3(x, y, 1000), glm::vec3(0, 0, -1), &hit)) return hit.point.z;
  return 0;
}

float TODE::floorHeight(float x, float y, float top, float halfX, float halfY) {
  auto highest = [](void* data, dGeomID o1, dGeomID o2) {
    dContactGeom hits[4];
    const int n = dCollide(o1, o2, 4, hits, sizeof(dContactGeom));
    float& best = *static_cast<float*>(data);
    for (int i = 0; i < n; ++i) best = std::max(best, float(hits[i].pos[2]));
  };
  float floor = -1e30f;
  for (float dx : {-halfX, 0.0f, halfX})
    for (float dy : {-halfY, 0.0f, halfY}) {
      float here = groundHeight(x + dx, y + dy);
      if (staticSpace && top > here) {
        dGeomID ray = dCreateRay(nullptr, dReal(top - here) + 1);
        dGeomRaySet(ray, x + dx, y + dy, top, 0, 0, -1);
        dGeomRaySetClosestHit(ray, 1);
        dSpaceCollide2(ray, reinterpret_cast<dGeomID>(staticSpace), &here, highest);
        dGeomDestroy(ray);
      }
      floor = std::max(floor, std::min(here, top));
    }
  return floor;
}

void TODE::createCameraProbe() {
  probeBody = dBodyCreate(world);
  dBodySetPosition(probeBody, 20, 20, 10);
  probeGeom = dCreateSphere(space, 0.5);
  dGeomSetBody(probeGeom, probeBody);
}

TCityBlock* TODE::addCityBlock(int x, int y, const std::string& structure, float orientation) {
  cityBlocks.push_back(nullptr);
  try {
    cityBlocks.back() = new TCityBlock(*this, x, y, structure, orientation);
  } catch (...) {
    cityBlocks.pop_back();
    throw;
  }
  return cityBlocks.back();
}

const std::string& TODE::modelBytes(const std::string& fileName) {
  for (const auto& [name, bytes] : modelCache_)
    if (name == fileName) return bytes;
  std::string bytes;
  try {
    bytes = common::readFile(common::resolveNoCase(fileName));
  } catch (const std::exception&) {
    throw std::runtime_error("Cannot load model \"" + fileName + "\": the file cannot be read");
  }
  modelCache_.emplace_back(fileName, std::move(bytes));
  return modelCache_.back().second;
}

void TODE::freeWorld() {
  TFormMainShared& f = *FormMain;
  f.gameRunning = false;
  releaseAll(boxes);
  releaseAll(barriers);
  releaseAll(cars);
  releaseAll(cityBlocks);
  releaseAll(bullets);
  releaseAll(mortars);
  releaseAll(rockets);
  releaseAll(shells);
  releaseAll(pedestrians);
  for (int i = int(walkers.size()) - 1; i >= 0; --i) walkers[i]->Free();
  walkers.clear();
  if (bossActive && boss) boss->Free();
  boss = nullptr;
  bossActive = false;

  dJointGroupDestroy(contactGroup);
  dGeomDestroy(staticsQuery_);
  dSpaceDestroy(space);  // every shape still in it: planes, the static space with its shapes, the probe
  dWorldDestroy(world);  // the remaining bodies, the probe's included
  staticMeshes_.clear();
  simulation::releaseTriMesh(ground, false);

  spawnPoints.clear();
  for (TGLPlane*& w : walls)
    if (w) w->Free(), w = nullptr;
  if (dome) dome->Free(), dome = nullptr;
  if (bridgeCubes[0])
    for (TGLCube*& c : bridgeCubes)
      if (c) c->Free(), c = nullptr;

  if (f.GLDCFX) f.GLDCFX->DeleteChildren();
  if (f.GLDCfake) f.GLDCfake->DeleteChildren();
  if (groundMesh) groundMesh->Free();
  groundMesh = nullptr;
  if (f.GLEarth) f.GLEarth->Visible = false;
  if (f.GLDCworld) f.GLDCworld->DeleteChildren();
  if (f.GLDCproxyMasterVar) f.GLDCproxyMasterVar->DeleteChildren();
  if (f.GLMatLibVar) f.GLMatLibVar->Clear();

  for (TGLDummyCube* marker : {f.GLDCNW, f.GLDCNE, f.GLDCSW, f.GLDCSE, f.GLDClandmark})
    if (marker) marker->Position.setZ(-1000);
  f.showMenuView();
  if (f.GLLensFlare) f.GLLensFlare->Position.setPoint(100, 100, 20);
  if (f.GLHUDcursor) {
    f.GLHUDcursor->Material.MaterialLibrary = f.GLMatLibIcons;
    f.GLHUDcursor->Material.LibMaterialName = "iconCUR";
  }
  if (f.GLDCworld) f.GLDCworld->Visible = false;

  if (ODEWorld == this) ODEWorld = nullptr;
  delete this;
}

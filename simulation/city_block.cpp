#include "simulation/city_block.h"

#include <algorithm>
#include <cmath>

#include "common/random.h"
#include "simulation/form_main.h"
#include "simulation/ode_world.h"
#include "simulation/turret.h"

namespace {

// How far from the cell centre, toward the side it faces, a structure takes its height.
float heightProbeDistance(const std::string& s) {
  if (s == "House1") return 4;
  if (s == "House2") return 2.68f;
  if (s == "City1" || s == "Industrial1" || s == "Garage") return 5;
  return 0;
}

glm::vec2 facingOffset(float orientation, float d) {
  if (orientation == 0) return {0, d};
  if (orientation == 180) return {0, -d};
  if (orientation == 90) return {-d, 0};
  if (orientation == 270) return {d, 0};
  return {0, 0};
}

}  // namespace

bool TCityBlock::lightPosition(const std::string& s, glm::vec3* local) {
  static const struct {
    const char* name;
    glm::vec3 at;
  } kLights[] = {
      {"Hangar", {0, 2.899f, 4.364f}}, {"Garage", {-0.019f, -0.94f, 3.255f}},
      {"Lamp", {0, 0, 4.421f}},        {"Spaceport", {0, 0, 9.35f}},
      {"Carshop", {0, 0, 13}},         {"Gunshop", {0, 0, 4.24f}},
  };
  for (const auto& l : kLights)
    if (s == l.name) {
      if (local) *local = l.at;
      return true;
    }
  return false;
}

TCityBlock::TCityBlock(TODE& world, int x, int y, const std::string& s, float orientation)
    : structure(s), world_(world), orientation_(orientation) {
  TFormMainShared& f = *FormMain;
  const float X = 10.0f * x + 5, Y = 10.0f * y + 5;

  lowModel = f.GLDCworld->AddNewChild<TGLFreeForm>();
  lowModel->Name = s + "LOW";
  lowModel->Material.MaterialLibrary = f.GLMatLib;
  lowModel->Material.LibMaterialName = s + "LOWMAT";
  lowModel->Position.setPoint(X, Y, 0);
  lowModel->Roll(orientation);
  const std::string file = "data/" + s + "LOW.3ds";
  lowModel->LoadFromMemory(world.modelBytes(file), file);

  const glm::vec2 probe = facingOffset(orientation, heightProbeDistance(s));
  float z = world.groundHeight(X + probe.x, Y + probe.y);

  TGLDummyCube* marker = f.GLDClandmark;
  auto placeMarker = [&](float mx, float my, float mz) {
    if (marker) marker->Position.setPoint(mx, my, mz);
  };
  if (s == "Garage") {
    placeMarker(X, Y, z + 1.2f);
  } else if (s == "Carshop" || s == "Fort" || s == "Lab") {
    placeMarker(X, Y, z);
    f.putFakeCar(shopCarName, "", glm::vec3(X, Y, z + 1.6f), false);
  } else if (s == "Parking") {
    placeMarker(X + 5, Y + 11.74f, z + 13.7f);
    f.putFakeCar(shopCarName, "", glm::vec3(X + 5, Y + 11.74f, z + 13.7f), false);
  } else if (s == "Excavation" || s == "RebelHQ") {
    placeMarker(X, Y, z);
  } else if (s == "Gunshop") {
    placeMarker(X, Y, z);
    world.showShopWeapon(glm::vec3(X, Y, z + 1.9f));
  } else if (s == "Spaceport") {
    placeMarker(X, Y, z + 10.5f);
  }

  float px = X, py = Y;
  if (s == "Lamp") {
    px = X + 4.5f;
    py = Y + 4.5f;
    z = world.groundHeight(px, py);
  }
  if (s == "Stairs") {
    if (bridgeStartX > 0) {
      bridgeEndX = 10.0f * x;
    } else {
      bridgeStartX = 10.0f * x;
      bridgeY = 10.0f * y - 5;
    }
  }
  if (s == "Gate") armed = Random() < 2 * double(f.difficulty);
  if (s == "Stairs" || s == "Pillar") z = 0;
  if (s == "Wall" || s == "Gate") z = std::trunc(z);
  lowModel->Position.setPoint(px, py, z);

  active = false;
  updateActivation();
}

TCityBlock::~TCityBlock() {
  for (int i = 0; i < geomCount; ++i) dGeomDestroy(geoms[i]);
  geomCount = 0;
  world_.removeStaticMesh(triMesh);
  simulation::releaseTriMesh(triMesh, true);
  hasTriMesh = false;
}

void TCityBlock::updateActivation() {
  TFormMainShared& f = *FormMain;
  const float r = f.viewDistance;
  const float d = f.GLDCcam ? glm::distance(lowModel->AbsolutePosition(), f.GLDCcam->AbsolutePosition()) : 1e30f;
  if (d < r) {
    if (active) {
      if (light) {
        const float k = std::clamp((r - d) / r, 0.0f, 1.0f);
        light->Diffuse = glm::vec4(k, k, k, 1);
      }
    } else {
      activate();
    }
  } else if (active) {
    deactivate();
  }
}

void TCityBlock::activate() {
  TFormMainShared& f = *FormMain;
  active = true;
  if (f.highPoly) {
    lowModel->Visible = false;
    highProxy = f.GLDCworld->AddNewChild<TGLProxyObject>();
    highProxy->Position = lowModel->Position.asVector();
    highProxy->Roll(orientation_);
    if (f.GLDCproxyMasterVar) highProxy->SetMasterObject(f.GLDCproxyMasterVar->FindChild(structure + "HIGH"));
  }
  if (armed) {
    TGLBaseSceneObject* base = highProxy ? static_cast<TGLBaseSceneObject*>(highProxy) : lowModel;
    turret = base->AddNewChild<TTurret>();
    turret->weaponKind = std::uint8_t(Random(2));
    turret->Position.setZ(13);
  }
  glm::vec3 at;
  if (lightPosition(structure, &at)) {
    light = lowModel->AddNewChild<TGLLightSource>();
    light->Position = at;
    light->ConstAttenuation = 1;
    light->LinearAttenuation = 0.1f;
    light->Diffuse = glm::vec4(0, 0, 0, 1);
  }
  if (structure == "Lamp" && f.GLDCFX) {
    const glm::vec3 p = lowModel->Position.asVector();
    lensFlare = f.GLDCFX->AddNewChild<TGLLensFlare>();
    lensFlare->Position.setPoint(p.x, p.y, p.z + 4.421f);
    lensFlare->Resolution = 16;
    lensFlare->Size = 100;
    lensFlare->Elements = feGlow | feRays;
    lensFlare->GlowGradient = {{1, 1, 0.6f, 0.3f}, {0.8f, 0.3f, 0, 0}};
    lensFlare->RaysGradient = {{0.9f, 0.8f, 0.55f, 0.05f}, {0.6f, 0.1f, 0.05f, 0}};
    lensFlare->AutoZTest = false;
  }
  createShapes();
}

void TCityBlock::createShapes() {
  dSpaceID space = world_.staticSpace;
  const glm::vec3 p = lowModel->Position.asVector();
  const float X = p.x, Y = p.y, z = p.z;
  auto box = [&](dReal lx, dReal ly, dReal lz, dReal x, dReal y, dReal zz) {
    geoms[geomCount++] = simulation::createStaticBox(space, lx, ly, lz, x, y, zz, structure);
    return geoms[geomCount - 1];
  };
  const std::string& s = structure;
  if (s == "Lamp") {
    box(0.47, 0.47, 9.7, X, Y, z - 0.14);
  } else if (s == "Wall") {
    if (orientation_ == 90)
      box(5, 10, 10, X, Y, z + 1.62);
    else
      box(10, 5, 10, X, Y, z + 1.62);
  } else if (s == "Gate") {
    for (int i = 0; i < 4; ++i) box(3, 3, 10, X + (i % 2 ? 3.5 : -3.5), Y + (i < 2 ? -3.5 : 3.5), z);
  } else if (s == "City1") {
    box(10, 10, 28.5, X, Y, z + 4.35);
  } else if (s == "City2") {
    dMatrix3 turn;
    dRFromAxisAndAngle(turn, 0, 0, 1, 40 * M_PI / 180);
    dGeomSetRotation(box(9.225, 0.8, 14.25, X, Y, z + 2.14), turn);
    dGeomSetRotation(box(0.8, 9.225, 14.25, X, Y, z + 2.14), turn);
  } else if (s == "City3") {
    box(1, 1.12, 10.12, X - 3.866, Y - 0.041, z);
    box(1, 1.12, 10.12, X + 3.866, Y - 0.041, z);
    box(1.12, 1, 10.12, X + 0.041, Y + 3.866, z);
    box(1.12, 1, 10.12, X + 0.041, Y - 3.866, z);
  } else if (s == "House1") {
    box(8.3, 8.3, 9.5, X, Y, z - 0.25);
  } else if (s == "House2") {
    box(8.9, 8.9, 10, X, Y, z);
  } else if (s == "House3") {
    box(9.9, 9.9, 8.9, X, Y, z - 0.53);
  } else if (s == "Pillar") {
    box(0.98, 0.48, 30, X, Y + 3.78, z - 0.53);
    box(0.98, 0.48, 30, X, Y - 3.78, z - 0.53);
  } else {
    std::vector<float> vertices;
    std::vector<int> indices;
    lowModel->GetTriangleArrays(vertices, indices, true);
    if (indices.empty()) return;
    triMesh.vertices = std::move(vertices);
    triMesh.indices.assign(indices.begin(), indices.end());
    simulation::buildTriMesh(space, triMesh, "the model of " + structure);
    dGeomSetData(triMesh.geom, lowModel);
    world_.addStaticMesh(triMesh);
    hasTriMesh = true;
  }
}

void TCityBlock::deactivate() {
  active = false;
  lowModel->Visible = true;
  for (int i = 0; i < geomCount; ++i) {
    dGeomDisable(geoms[i]);
    dGeomDestroy(geoms[i]);
    geoms[i] = nullptr;
  }
  geomCount = 0;
  world_.removeStaticMesh(triMesh);
  simulation::releaseTriMesh(triMesh, true);
  hasTriMesh = false;
  if (light) light->Free(), light = nullptr;
  if (lensFlare) lensFlare->Free(), lensFlare = nullptr;
  if (turret) turret->Free(), turret = nullptr;
  if (highProxy) highProxy->Free(), highProxy = nullptr;
}

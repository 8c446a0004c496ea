#include "pedestrian_fixture.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace pedtest {

namespace {

constexpr double kFrame = 0.025;
const fs::path kData = fs::path(TARVEX_DIST_DIR) / "data";

}  // namespace

PedestrianForm::PedestrianForm() {
  camera = scene.Objects().AddNewChild<TGLCamera>();
  camera->Name = "GLCamera";
  GLCamera = camera;
  viewDistance = 30;
  highPoly = false;
  // The pedestrian actor as the main form loads it, and the ragdoll part masters.
  GLPedestrian = GLDCproxyMasters->AddNewChild<TGLActor>();
  GLPedestrian->Name = "GLPedestrian";
  GLPedestrian->Visible = false;
  if (fs::exists(kData / "pedestrian.smd") && fs::exists(kData / "pedWalk.smd")) {
    GLPedestrian->LoadFromFile((kData / "pedestrian.smd").string());
    GLPedestrian->AddDataFromFile((kData / "pedWalk.smd").string());
    GLPedestrian->MakeSkeletalTranslationStatic(1);
    GLPedestrian->SwitchToAnimation(1);
  }
  for (const char* part : {"arm", "leg", "head", "torso"}) {
    TGLFreeForm* master = GLDCproxyMasters->AddNewChild<TGLFreeForm>();
    master->Name = part;
    master->Visible = false;
    const fs::path file = kData / (std::string(part) + ".3ds");
    if (fs::exists(file)) master->LoadFromFile(file.string());
  }
}

void PedestrianLevel::SetUp() {
  dRandSetSeed(1);  // the quick-step solver's constraint order
  fs::current_path(fs::temp_directory_path());
  fx.folder = simtest::freshFolder("pedestrians");
  fx.heightValue = 100;
  fx.write();
  form.cityName = fx.city;
  form.citySize = fx.n;
  form.hillness = 0.5f;
  form.GLDCcam->Position.setPoint(-500, -500, 0);
  ODEWorld = new TODE();
  ODEWorld->buildCity(fx.n);
  form.gameRunning = true;
  plateauHeight = ODEWorld->groundHeight(15, 20);
  form.camera->Position.setPoint(15, 20, plateauHeight + 10);
}

void PedestrianLevel::TearDown() {
  if (ODEWorld) ODEWorld->freeWorld();
}

void PedestrianLevel::progressScene() {
  time += kFrame;
  form.scene.Progress(kFrame, time);
}

void PedestrianLevel::stepPhysics() {
  accumulator += kFrame;
  const double h = 1.0 / form.physicsRate;
  while (accumulator >= h) {
    accumulator -= h;
    if (ODEWorld) ODEWorld->step(h, 0);
  }
}

dGeomID PedestrianLevel::obstacle(const glm::vec3& p, int kind) {
  dBodyID b = dBodyCreate(world().world);
  dBodySetPosition(b, p.x, p.y, p.z);
  dBodySetGravityMode(b, 0);
  dGeomID g = dCreateBox(world().space, 0.4, 0.4, 0.4);
  dGeomSetBody(g, b);
  if (kind >= 0) {
    TGLBaseSceneObject* o = form.GLDCworld->AddNewChild<TGLDummyCube>();
    o->Tag = kind;
    dGeomSetData(g, o);
  }
  return g;
}

int PedestrianLevel::countProxiesOf(const std::string& masterName) const {
  int n = 0;
  for (int i = 0; i < form.GLDCworld->Count(); ++i)
    if (auto* p = dynamic_cast<TGLProxyObject*>(form.GLDCworld->Children(i)))
      if (p->MasterObject() && p->MasterObject()->Name == masterName) ++n;
  return n;
}

}  // namespace pedtest

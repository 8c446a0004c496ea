#include "fx_fixture.h"

namespace fxtest {

SoundForm::SoundForm() {
  camera = scene.Objects().AddNewChild<TGLCamera>();
  GLCamera = camera;
  rocketTarget = scene.Objects().AddNewChild<TGLDummyCube>();
  GLDCRocketTarg = rocketTarget;
}

FlatWorld::FlatWorld() {
  form.citySize = 31;  // boundary planes at 0 and 320
  form.highPoly = true;
  form.viewDistance = 40;
  ODEWorld = new TODE();
  w = ODEWorld;
  dGeomID slab = dCreateBox(w->space, 300, 300, 2);
  dGeomSetPosition(slab, 160, 160, -1);
  simulation::markStatic(slab);
  groundObject = form.GLDCworld->AddNewChild<TGLDummyCube>();
  groundObject->Tag = kindGround;
  dGeomSetData(slab, groundObject);
  form.camera->Position.setPoint(100, 100, 10);
}

void FlatWorld::steps(int n) {
  for (int i = 0; i < n; ++i) w->step(1.0 / 90);
}

void FlatWorld::frames(int n) {
  for (int i = 0; i < n; ++i) {
    time += 0.025;
    form.scene.Progress(0.025, time);
  }
}

TGLBaseSceneObject* FlatWorld::taggedTarget(const glm::vec3& at, float radius, int kind, float health) {
  dGeomID g = dCreateSphere(w->space, radius);
  dGeomSetPosition(g, at.x, at.y, at.z);
  simulation::markStatic(g);
  TGLBaseSceneObject* o = form.GLDCworld->AddNewChild<TGLDummyCube>();
  o->Tag = kind;
  o->TagFloat = health;
  dGeomSetData(g, o);
  return o;
}

FakeCar* FlatWorld::fakeCar(const glm::vec3& at) {
  auto* car = new FakeCar();
  for (int i = 0; i < 5; ++i) {
    dBodyID b = dBodyCreate(w->world);
    const glm::vec3 p = i == 0 ? at : glm::vec3(20 + 5 * i, 20, 50);
    dBodySetPosition(b, p.x, p.y, p.z);
    dBodySetKinematic(b);
    dGeomSetBody(dCreateSphere(w->space, 0.5), b);
    car->bodies[i] = b;
  }
  w->cars.push_back(car);
  return car;
}

int FlatWorld::soundsNamed(const std::string& prefix) const {
  int n = 0;
  for (const auto& s : form.sounds)
    if (s.name.rfind(prefix, 0) == 0) ++n;
  return n;
}

glm::vec3 bodyPosition(dBodyID body) {
  const dReal* p = dBodyGetPosition(body);
  return glm::vec3(float(p[0]), float(p[1]), float(p[2]));
}

}  // namespace fxtest

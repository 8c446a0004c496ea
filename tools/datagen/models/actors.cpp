// Pedestrians are astronauts in white suits, about 1.2 tall; the boss is a
// 12-unit walking robot with two gun arms, a rocket pod on the right
// shoulder and a mortar on the left. Both actors stand on z = 0, face +y
// (the direction they walk) and have z up. The ragdoll parts are the same
// pieces, each centred on its physics box (depth x, width y, height z, front
// +x), the boss's ten times larger.

#include "models/actors.h"

#include "models/workshop.h"
#include "textures/paint.h"

#include <cmath>

namespace datagen::models {

namespace {

using meshes::MeshBuilder;
using meshes::MeshObject;
using meshes::UvRect;
using V = QVector3D;
constexpr float kPi = 3.14159265f;

struct Cells {
  UvRect main, accent, visor, dark, pack, warn;
};

Cells walkerCells(textures::Atlas& a) {
  Cells c;
  c.main = a.cell(0, 0, [](QPainter& p, QRect r) {
    textures::panelLines(p, r, QColor(236, 236, 232), QColor(190, 190, 186), 2, 3);
  });
  c.accent = a.solid(1, 0, QColor(240, 110, 20));
  c.visor = a.cell(2, 0, [](QPainter& p, QRect r) { textures::glassPane(p, r, QColor(190, 140, 30)); });
  c.dark = a.solid(3, 0, QColor(60, 62, 66));
  c.pack = a.cell(0, 1, [](QPainter& p, QRect r) { textures::ribbedMetal(p, r, QColor(170, 172, 178), 3, true); });
  c.warn = a.cell(1, 1, [](QPainter& p, QRect r) {
    textures::stripes(p, r, QColor(240, 110, 20), QColor(236, 236, 232), 4, false);
  });
  return c;
}

Cells bossCells(textures::Atlas& a) {
  Cells c;
  c.main = a.cell(
      0, 0, [](QPainter& p, QRect r) { textures::panelLines(p, r, QColor(70, 74, 82), QColor(40, 42, 48), 3, 3); });
  c.accent = a.cell(
      1, 0, [](QPainter& p, QRect r) { textures::panelLines(p, r, QColor(150, 25, 20), QColor(90, 15, 12), 2, 2); });
  c.visor = a.cell(2, 0, [](QPainter& p, QRect r) {
    QRadialGradient g(QRectF(r).center(), r.width() / 1.5);
    g.setColorAt(0, QColor(255, 240, 120));
    g.setColorAt(1, QColor(255, 40, 0));
    p.fillRect(r, g);
  });
  c.dark = a.solid(3, 0, QColor(30, 30, 34));
  c.pack = a.cell(0, 1, [](QPainter& p, QRect r) { textures::ribbedMetal(p, r, QColor(110, 112, 118), 4, false); });
  c.warn = a.cell(
      1, 1, [](QPainter& p, QRect r) { textures::stripes(p, r, QColor(240, 190, 0), QColor(25, 25, 25), 6, true); });
  return c;
}

// Parts in their own frame, s = 1 for a pedestrian.
void pedHead(MeshBuilder& b, const Cells& c) {
  b.sphere(V(0, 0, 0), 0.085f, 0.1f, 0.1f, 10, 6, 180, c.main);
  b.push();  // gold visor: a shallow cap on the front of the helmet
  b.translate(0.035f, 0, 0.01f);
  b.rotate(90, 0, 1, 0);
  b.sphere(V(0, 0, 0), 0.065f, 0.08f, 0.055f, 10, 3, 90, c.visor);
  b.pop();
  b.box(V(-0.02f, 0, 0.1f), V(0.06f, 0.04f, 0.03f), c.accent, c.accent);
}

void pedTorso(MeshBuilder& b, const Cells& c) {
  b.frustumBox(V(0, 0, 0), V(0.1f, 0.2f, 0.4f), 1.1f, 1.15f, c.main, c.main);
  b.box(V(-0.08f, 0, 0.05f), V(0.06f, 0.17f, 0.26f), c.pack, c.dark);
  b.box(V(0.053f, 0, 0.08f), V(0.01f, 0.1f, 0.08f), c.warn, c.warn);
  b.box(V(0, 0, -0.19f), V(0.11f, 0.21f, 0.04f), c.dark, c.dark);  // belt
}

void pedArm(MeshBuilder& b, const Cells& c) {
  b.cylinder(0, 0, -0.2f, 0.25f, 0.042f, 0.048f, 8, true, c.main, c.main);
  b.box(V(0, 0, -0.08f), V(0.1f, 0.1f, 0.03f), c.accent, c.accent);
  b.sphere(V(0, 0, -0.22f), 0.045f, 0.04f, 0.045f, 8, 4, 180, c.dark);
}

void pedLeg(MeshBuilder& b, const Cells& c) {
  b.cylinder(0, 0, -0.18f, 0.25f, 0.048f, 0.055f, 8, true, c.main, c.main);
  b.box(V(0.02f, 0, -0.215f), V(0.14f, 0.09f, 0.07f), c.dark, c.dark);
}

void bossHead(MeshBuilder& b, const Cells& c) {
  b.frustumBox(V(0, 0, -0.1f), V(1.0f, 1.9f, 1.6f), 0.8f, 0.85f, c.main, c.accent);
  b.box(V(0.48f, 0, 0.15f), V(0.12f, 1.3f, 0.3f), c.visor, c.visor);
  for (int s : {1, -1}) b.cylinder(0, s * 0.6f, 0.7f, 1.0f, 0.05f, 0.03f, 6, false, c.dark, c.dark);
}

void bossTorso(MeshBuilder& b, const Cells& c) {
  b.frustumBox(V(0, 0, 0), V(1.0f, 2.0f, 4.0f), 1.3f, 1.25f, c.main, c.main);
  b.box(V(0.62f, 0, 0.6f), V(0.15f, 1.4f, 1.5f), c.accent, c.accent);
  b.box(V(0.55f, 0, -1.3f), V(0.1f, 1.6f, 0.5f), c.warn, c.warn);
  b.box(V(-0.7f, 0, 0.4f), V(0.4f, 1.6f, 2.4f), c.pack, c.dark);
}

void bossArm(MeshBuilder& b, const Cells& c) {
  b.sphere(V(0, 0, 2.2f), 0.55f, 0.55f, 0.5f, 10, 6, 180, c.accent);
  b.cylinder(0, 0, -1.6f, 2.1f, 0.4f, 0.45f, 10, true, c.main, c.main);
  b.cylinder(0, 0, -2.5f, -1.6f, 0.22f, 0.22f, 8, true, c.dark, c.dark);  // gun barrel
}

void bossLeg(MeshBuilder& b, const Cells& c) {
  b.cylinder(0, 0, -1.5f, 2.5f, 0.42f, 0.5f, 10, true, c.main, c.main);
  b.sphere(V(0, 0, 0.2f), 0.55f, 0.55f, 0.55f, 10, 6, 180, c.accent);
  b.box(V(0.3f, 0, -2.2f), V(1.6f, 0.9f, 0.6f), c.dark, c.warn);
}

struct PartSpec {
  const char* name;
  void (*build)(MeshBuilder&, const Cells&);
};

Kit partKit(const std::string& name, const std::string& picture, bool boss, void (*build)(MeshBuilder&, const Cells&)) {
  Workshop w(name, picture, 4, 32, boss ? "bossMAT" : "walkerMAT");
  Cells c = boss ? bossCells(w.atlas()) : walkerCells(w.atlas());
  build(w.b(), c);
  Kit k = w.finish();
  k.texture = QImage();  // the picture is written once, as walker.bmp or boss.bmp
  k.textureFile.clear();
  return k;
}

// Triangles of a mesh object as one bone's rigid skin.
void appendSkin(meshes::SmdFile& f, const MeshObject& o, int bone, const std::string& material) {
  for (const auto& face : o.faces) {
    const meshes::Vertex* v[3] = {&o.vertices[face.a], &o.vertices[face.b], &o.vertices[face.c]};
    V n = V::crossProduct(v[1]->pos - v[0]->pos, v[2]->pos - v[0]->pos).normalized();
    meshes::SmdTriangle t;
    t.material = material;
    for (int i = 0; i < 3; ++i) t.v[i] = {bone, v[i]->pos, n, v[i]->u, v[i]->v};
    f.triangles.push_back(t);
  }
}

// A part placed into the actor's frame: turned so that its front (+x) faces +y.
MeshObject placedPart(void (*build)(MeshBuilder&, const Cells&), const Cells& c, V at, float scale = 1) {
  MeshObject o;
  MeshBuilder b(o);
  b.translate(at.x(), at.y(), at.z());
  b.rotate(90, 0, 0, 1);
  b.scale(scale, scale, scale);
  build(b, c);
  return o;
}

std::vector<meshes::SmdPose> pose(const std::vector<V>& positions) {
  std::vector<meshes::SmdPose> p;
  for (const auto& v : positions) p.push_back({v, V(0, 0, 0)});
  return p;
}

// Pedestrian skeleton: pelvis, torso, head, left and right arm and leg.
const std::vector<meshes::SmdBone> kPedBones = {{"pelvis", -1}, {"torso", 0}, {"head", 1}, {"armL", 1},
                                                {"armR", 1},    {"legL", 0},  {"legR", 0}};
const std::vector<V> kPedRest = {V(0, 0, 0.5f),    V(0, 0, 0),     V(0, 0, 0.45f), V(-0.2f, 0, 0.4f),
                                 V(0.2f, 0, 0.4f), V(-0.1f, 0, 0), V(0.1f, 0, 0)};

ActorFile pedestrian() {
  ActorFile a{"pedestrian", {}};
  a.smd.bones = kPedBones;
  a.smd.frames.push_back(pose(kPedRest));
  textures::Atlas atlas(4, 32);
  Cells c = walkerCells(atlas);
  appendSkin(a.smd, placedPart(pedTorso, c, V(0, 0, 0.7f)), 1, "walker.bmp");
  appendSkin(a.smd, placedPart(pedHead, c, V(0, 0, 1.1f)), 2, "walker.bmp");
  appendSkin(a.smd, placedPart(pedArm, c, V(-0.2f, 0, 0.65f)), 3, "walker.bmp");
  appendSkin(a.smd, placedPart(pedArm, c, V(0.2f, 0, 0.65f)), 4, "walker.bmp");
  appendSkin(a.smd, placedPart(pedLeg, c, V(-0.1f, 0, 0.25f)), 5, "walker.bmp");
  appendSkin(a.smd, placedPart(pedLeg, c, V(0.1f, 0, 0.25f)), 6, "walker.bmp");
  return a;
}

// Walking in place: legs and arms swing about x (positive brings a foot
// forward, toward +y), the body bobs twice per cycle.
ActorFile pedWalk() {
  ActorFile a{"pedWalk", {}};
  a.smd.bones = kPedBones;
  for (int f = 0; f < kPedWalkFrames; ++f) {
    float ph = 2 * kPi * f / kPedWalkFrames;
    float leg = 0.21f * std::sin(ph), arm = 0.3f * std::sin(ph);
    auto p = pose(kPedRest);
    p[0].pos.setZ(0.5f - 0.012f * std::fabs(std::sin(ph)));
    p[1].rot = V(0, 0, 0.06f * std::sin(ph));
    p[3].rot = V(arm, 0, 0);  // left arm with the right leg
    p[4].rot = V(-arm, 0, 0);
    p[5].rot = V(-leg, 0, 0);
    p[6].rot = V(leg, 0, 0);
    a.smd.frames.push_back(p);
  }
  return a;
}

// Boss skeleton: pelvis, torso, head, right and left arm, thighs and shins.
const std::vector<meshes::SmdBone> kBossBones = {{"pelvis", -1}, {"torso", 0},  {"head", 1},  {"armR", 1}, {"armL", 1},
                                                 {"thighR", 0},  {"thighL", 0}, {"shinR", 5}, {"shinL", 6}};
const std::vector<V> kBossRest = {V(0, 0, 5.2f),      V(0, 0, 0),        V(0, 0, 4.6f),
                                  V(2.7f, 0, 3.4f),   V(-2.7f, 0, 3.4f), V(1.1f, 0, -0.2f),
                                  V(-1.1f, 0, -0.2f), V(0, 0, -2.4f),    V(0, 0, -2.4f)};

MeshObject bossPiece(const std::function<void(MeshBuilder&)>& build) {
  MeshObject o;
  MeshBuilder b(o);
  build(b);
  return o;
}

ActorFile boss() {
  ActorFile a{"boss", {}};
  a.smd.bones = kBossBones;
  a.smd.frames.push_back(pose(kBossRest));
  textures::Atlas atlas(4, 32);
  Cells c = bossCells(atlas);
  const std::string m = "boss.bmp";
  // Torso (hips 5.2 to shoulders 9.8) with the rocket pod and the mortar on top.
  appendSkin(a.smd, bossPiece([&](MeshBuilder& b) {
               b.frustumBox(V(0, 0, 5.6f), V(3.0f, 2.0f, 1.0f), 0.8f, 0.8f, c.dark, c.dark);
               b.frustumBox(V(0, 0, 7.9f), V(3.6f, 2.6f, 3.8f), 1.25f, 1.1f, c.main, c.main);
               b.box(V(0, 1.5f, 8.3f), V(2.4f, 0.3f, 1.8f), c.accent, c.accent);
               b.box(V(0, 1.4f, 6.6f), V(2.8f, 0.3f, 0.5f), c.warn, c.warn);
               b.box(V(0, -1.6f, 8.0f), V(2.6f, 0.7f, 2.6f), c.pack, c.dark);
               b.box(V(1.835f, 1.7f, 8.58f), V(1.0f, 2.2f, 0.9f), c.accent, c.pack);  // rocket pod, mouth at y 2.8
               b.box(V(1.835f, 2.78f, 8.58f), V(0.9f, 0.05f, 0.8f), c.dark, c.dark);
               b.push();
               b.translate(-1.752f, 1.2f, 9.0f);
               b.rotate(-60, 1, 0, 0);
               b.cylinder(0, 0, -0.2f, 0.95f, 0.3f, 0.3f, 10, true, c.pack,
                          c.dark);  // mortar tube toward (−1.75, 1.95, 9.29)
               b.pop();
             }),
             1, m);
  appendSkin(a.smd, bossPiece([&](MeshBuilder& b) {
               b.frustumBox(V(0, 0.1f, 10.7f), V(1.6f, 1.7f, 1.4f), 0.85f, 0.8f, c.main, c.accent);
               b.box(V(0, 0.95f, 10.8f), V(1.2f, 0.1f, 0.35f), c.visor, c.visor);
               b.cylinder(-0.5f, 0, 11.4f, 12.0f, 0.06f, 0.03f, 6, false, c.dark, c.dark);
             }),
             2, m);
  // Arms: shoulder ball, upper arm down to the elbow at 5.7, forearm forward to the gun muzzle at y 4.25.
  for (int side : {1, -1}) {
    float x = side > 0 ? 2.655f : -2.884f;
    float gz = side > 0 ? 5.704f : 5.698f;
    appendSkin(a.smd, bossPiece([&](MeshBuilder& b) {
                 b.sphere(V(side * 2.7f, 0, 8.6f), 0.75f, 0.75f, 0.7f, 10, 6, 180, c.accent);
                 b.cylinderBetween(V(side * 2.75f, 0, 8.4f), V(x, 0, gz), 0.45f, 10, true, c.main, c.main);
                 b.box(V(x, 1.4f, gz), V(0.9f, 2.8f, 0.9f), c.main, c.pack);
                 b.cylinderBetween(V(x, 2.8f, gz), V(x, 4.246f, gz), 0.2f, 8, true, c.dark, c.dark);
               }),
               side > 0 ? 3 : 4, m);
  }
  for (int side : {1, -1}) {
    float x = side * 1.1f;
    appendSkin(a.smd, bossPiece([&](MeshBuilder& b) {
                 b.sphere(V(x, 0, 5.0f), 0.6f, 0.6f, 0.6f, 10, 6, 180, c.accent);
                 b.cylinderBetween(V(x, 0, 5.0f), V(x, 0, 2.6f), 0.5f, 10, true, c.main, c.main);
               }),
               side > 0 ? 5 : 6, m);
    appendSkin(a.smd, bossPiece([&](MeshBuilder& b) {
                 b.sphere(V(x, 0, 2.6f), 0.5f, 0.5f, 0.5f, 10, 6, 180, c.dark);
                 b.cylinderBetween(V(x, 0, 2.6f), V(x, 0, 0.5f), 0.45f, 10, true, c.main, c.main);
                 b.box(V(x, 0.4f, 0.3f), V(1.2f, 2.2f, 0.6f), c.dark, c.warn);
               }),
               side > 0 ? 7 : 8, m);
  }
  return a;
}

ActorFile bossAnimation(const std::string& name, int frames, int kind) {
  ActorFile a{name, {}};
  a.smd.bones = kBossBones;
  for (int f = 0; f < frames; ++f) {
    float ph = 2 * kPi * f / frames;
    auto p = pose(kBossRest);
    if (kind == 0) {  // walk: a stride of about 8 units per cycle
      float swing = 0.35f * std::sin(ph);
      p[0].pos.setZ(5.2f - 0.15f * std::fabs(std::sin(ph)));
      p[1].rot = V(0, 0, 0.08f * std::sin(ph));
      p[5].rot = V(swing, 0, 0);
      p[6].rot = V(-swing, 0, 0);
      p[7].rot = V(-0.3f * std::max(0.0f, -std::cos(ph)), 0, 0);
      p[8].rot = V(-0.3f * std::max(0.0f, std::cos(ph)), 0, 0);
      p[3].rot = V(-0.1f * std::sin(ph), 0, 0);
      p[4].rot = V(0.1f * std::sin(ph), 0, 0);
    } else if (kind == 1) {  // fire: the guns kick back in turn, the torso shudders
      p[3].rot = V(-0.08f * std::max(0.0f, std::sin(ph)), 0, 0);
      p[4].rot = V(-0.08f * std::max(0.0f, -std::sin(ph)), 0, 0);
      p[1].rot = V(0.02f * std::sin(2 * ph), 0, 0.03f * std::sin(ph));
    } else {  // taunt: arms up and down, head shaking
      float lift = 0.5f * (1 - std::cos(ph));
      p[3].rot = V(-lift, 0, 0);
      p[4].rot = V(-lift, 0, 0);
      p[2].rot = V(0, 0, 0.4f * std::sin(2 * ph));
      p[1].rot = V(-0.1f * lift, 0, 0);
    }
    a.smd.frames.push_back(p);
  }
  return a;
}

}  // namespace

std::vector<Kit> ragdollKits() {
  std::vector<Kit> kits;
  kits.push_back(partKit("head", "walker.bmp", false, pedHead));
  kits.push_back(partKit("torso", "walker.bmp", false, pedTorso));
  kits.push_back(partKit("arm", "walker.bmp", false, pedArm));
  kits.push_back(partKit("leg", "walker.bmp", false, pedLeg));
  kits.push_back(partKit("BOSShead", "boss.bmp", true, bossHead));
  kits.push_back(partKit("BOSStorso", "boss.bmp", true, bossTorso));
  kits.push_back(partKit("BOSSarm", "boss.bmp", true, bossArm));
  kits.push_back(partKit("BOSSleg", "boss.bmp", true, bossLeg));
  return kits;
}

std::vector<ActorFile> actorFiles() {
  return {pedestrian(),
          pedWalk(),
          boss(),
          bossAnimation("bosswalk", kBossWalkFrames, 0),
          bossAnimation("bossfire", kBossFireFrames, 1),
          bossAnimation("bossTaunt", kBossTauntFrames, 2)};
}

QImage walkerPicture() {
  textures::Atlas a(4, 32);
  walkerCells(a);
  return a.image();
}

QImage bossPicture() {
  textures::Atlas a(4, 32);
  bossCells(a);
  return a.image();
}

}  // namespace datagen::models

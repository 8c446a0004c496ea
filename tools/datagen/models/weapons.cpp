// The three weapons and the gate turret. A weapon's barrel runs along its
// local +z and its up is +y (the car mounts it with direction +x, up +z); the
// flash points sit at the barrel ends: machine gun (y 0.044, z 0.66), mortar
// (0.08, 0.27), rocket launcher (0.08, 0.32). The turret fires along +z from
// its muzzle at z 2.0.

#include "models/kit.h"
#include "models/workshop.h"

namespace datagen::models {

namespace {

using meshes::UvRect;
using V = QVector3D;

struct WeaponPalette {
  UvRect steel, dark, accent, warn;
};

WeaponPalette weaponPalette(textures::Atlas& a, QColor accent) {
  WeaponPalette p;
  p.steel = a.cell(0, 0, [](QPainter& pa, QRect r) { textures::ribbedMetal(pa, r, QColor(175, 180, 188), 4, false); });
  p.dark = a.solid(1, 0, QColor(36, 38, 40));
  p.accent =
      a.cell(0, 1, [&](QPainter& pa, QRect r) { textures::panelLines(pa, r, accent, accent.darker(150), 2, 2); });
  p.warn = a.cell(
      1, 1, [](QPainter& pa, QRect r) { textures::stripes(pa, r, QColor(240, 200, 0), QColor(20, 20, 20), 6, true); });
  return p;
}

// A swivel post under the weapon (down is -y).
void mountPost(meshes::MeshBuilder& b, const WeaponPalette& p, float zc) {
  b.box(V(0, -0.08f, zc), V(0.06f, 0.16f, 0.06f), p.dark, p.dark);
  b.box(V(0, -0.17f, zc), V(0.14f, 0.03f, 0.14f), p.steel, p.steel);
}

}  // namespace

Kit weaponKit(const std::string& weapon) {
  Workshop w(weapon, weapon + ".jpg", 2, 64);
  auto& b = w.b();
  if (weapon == "machinegun") {
    WeaponPalette p = weaponPalette(w.atlas(), QColor(120, 136, 100));
    mountPost(b, p, 0.1f);
    b.box(V(0, 0.044f, 0.1f), V(0.09f, 0.11f, 0.32f), p.accent, p.steel);
    b.box(V(0.075f, 0.03f, 0.08f), V(0.06f, 0.08f, 0.12f), p.warn, p.dark);  // ammo box
    b.cylinder(0, 0.044f, 0.26f, 0.62f, 0.022f, 0.022f, 8, false, p.dark, p.dark);
    b.cylinder(0, 0.044f, 0.30f, 0.46f, 0.04f, 0.04f, 8, true, p.steel, p.dark);   // cooling jacket
    b.cylinder(0, 0.044f, 0.60f, 0.66f, 0.032f, 0.032f, 8, true, p.warn, p.dark);  // muzzle brake, hazard ring
    b.box(V(0, 0.11f, 0.05f), V(0.02f, 0.04f, 0.04f), p.dark, p.dark);             // sight
  } else if (weapon == "mortarlauncher") {
    WeaponPalette p = weaponPalette(w.atlas(), QColor(150, 160, 116));
    mountPost(b, p, 0.0f);
    b.box(V(0, 0.0f, -0.05f), V(0.2f, 0.04f, 0.2f), p.steel, p.steel);  // base plate
    b.cylinder(0, 0.08f, -0.12f, 0.27f, 0.075f, 0.075f, 10, true, p.accent, p.dark);
    b.cylinder(0, 0.08f, 0.22f, 0.27f, 0.09f, 0.09f, 10, true, p.warn, p.dark);  // hazard ring at the mouth
    for (int s : {1, -1}) b.box(V(s * 0.1f, 0.05f, 0.02f), V(0.02f, 0.08f, 0.1f), p.warn, p.warn);  // trunnions
  } else {
    WeaponPalette p = weaponPalette(w.atlas(), QColor(215, 60, 40));
    auto tubes = w.atlas().cell(1, 1, [](QPainter& pa, QRect r) {
      pa.fillRect(r, QColor(215, 60, 40));
      pa.setBrush(QColor(20, 20, 20));
      pa.setPen(Qt::NoPen);
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
          pa.drawEllipse(QRectF(r.left() + r.width() * (0.08 + 0.5 * i), r.top() + r.height() * (0.08 + 0.5 * j),
                                r.width() * 0.34, r.height() * 0.34));
    });
    mountPost(b, p, 0.0f);
    // Four launch tubes held by two clamps; rocket noses show in the mouths.
    for (int sx : {1, -1})
      for (int sy : {1, -1}) {
        float x = sx * 0.055f, y = 0.08f + sy * 0.04f;
        b.cylinder(x, y, -0.25f, 0.32f, 0.04f, 0.04f, 8, true, p.accent, tubes);
        b.cylinder(x, y, 0.28f, 0.31f, 0.025f, 0.005f, 6, false, p.warn, p.warn);
      }
    for (float z : {-0.12f, 0.18f}) b.box(V(0, 0.08f, z), V(0.2f, 0.17f, 0.05f), p.dark, p.dark);
    b.box(V(0.13f, 0.12f, 0.1f), V(0.04f, 0.06f, 0.12f), p.dark, p.dark);  // sight box
  }
  return w.finish();
}

Kit turretKit() {
  Workshop w("turret", "turret.jpg", 3, 64);
  // Hazard orange, and large: the turret sits 18 above the street, at the
  // top of the car camera's view while its gate is near, so it has to read
  // from 40 away against grey walls and the black sky. The housing is a
  // ball, so it looks the same whichever way the barrels aim.
  WeaponPalette p = weaponPalette(w.atlas(), QColor(255, 170, 45));
  // The face the player looks into: signal yellow round two black bores.
  const UvRect face = w.atlas().solid(2, 0, QColor(255, 225, 70));
  auto& b = w.b();
  // Swivel column below (down is -y), hidden in the gate's mount when level.
  b.push();
  b.rotate(-90, 1, 0, 0);
  b.cylinder(0, 0, -1.4f, -0.9f, 0.75f, 0.85f, 12, true, p.warn, p.steel);
  b.cylinder(0, 0, -0.9f, 0.0f, 0.45f, 0.45f, 10, false, p.dark, p.dark);
  b.pop();
  b.sphere(V(0, 0, 0), 1.15f, 1.0f, 1.15f, 14, 8, 180, p.accent);
  // A hazard collar where the barrels leave the ball, facing the target.
  b.cylinder(0, 0, 0.85f, 1.15f, 0.8f, 0.8f, 12, true, p.warn, face);
  for (int s : {1, -1}) {
    b.cylinder(s * 0.32f, 0.05f, 1.1f, 1.96f, 0.13f, 0.11f, 8, false, p.dark, p.dark);
    b.cylinder(s * 0.32f, 0.05f, 1.82f, 2.0f, 0.17f, 0.17f, 8, true, face, p.dark);  // muzzle ring, dark bore
  }
  b.box(V(0, 1.05f, 0.2f), V(0.5f, 0.25f, 0.5f), p.steel, p.dark);  // sensor head on top
  return w.finish();
}

}  // namespace datagen::models

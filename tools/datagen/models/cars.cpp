// The six cars and their wheels, built on each type's chassis box: body frame
// x forward, y left, z up, origin at the chassis centre; wheels are discs
// about their local z axis (the wheel's outer face is +z).

#include "models/car_geometry.h"
#include "models/kit.h"
#include "models/workshop.h"

#include <cmath>
#include <stdexcept>

namespace datagen::models {

namespace {

using meshes::UvRect;
using textures::Atlas;
using V = QVector3D;

struct Palette {
  UvRect paint, paint2, glass, dark, metal, headlight, taillight, decal, grille, special, red, blue;
};

Palette paintPalette(Atlas& a, QColor main, QColor second, const QString& decal, QColor decalFg, QColor decalBg) {
  Palette p;
  p.paint = a.cell(0, 0, [&](QPainter& pa, QRect r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, main.lighter(130));
    g.setColorAt(1, main);
    pa.fillRect(r, g);
  });
  p.paint2 = a.cell(1, 0, [&](QPainter& pa, QRect r) { pa.fillRect(r, second); });
  p.glass = a.cell(2, 0, [&](QPainter& pa, QRect r) { textures::glassPane(pa, r, QColor(80, 120, 160)); });
  p.dark = a.solid(3, 0, QColor(84, 84, 88));
  p.metal = a.cell(0, 1, [&](QPainter& pa, QRect r) { textures::ribbedMetal(pa, r, QColor(185, 188, 195), 3, false); });
  p.headlight = a.cell(1, 1, [&](QPainter& pa, QRect r) {
    pa.fillRect(r, QColor(40, 40, 40));
    pa.setBrush(QColor(255, 250, 210));
    pa.setPen(Qt::NoPen);
    pa.drawEllipse(QRectF(r).adjusted(6, 6, -6, -6));
  });
  p.taillight = a.solid(2, 1, QColor(200, 20, 20));
  p.decal =
      a.cell(3, 1, [&](QPainter& pa, QRect r) { textures::label(pa, r, decal, decalFg, decalBg, r.height() / 4); });
  p.grille = a.cell(0, 2, [&](QPainter& pa, QRect r) { textures::ribbedMetal(pa, r, QColor(90, 90, 96), 6, false); });
  p.special = a.cell(1, 2, [&](QPainter& pa, QRect r) {
    textures::panelLines(pa, r, QColor(30, 50, 140), QColor(170, 180, 210), 4, 4);
  });
  p.red = a.solid(2, 2, QColor(255, 40, 30));
  p.blue = a.solid(3, 2, QColor(40, 90, 255));
  return p;
}

// Fenders (mudguards) over the four wheels.
void fenders(meshes::MeshBuilder& b, const CarGeometry& g, UvRect uv, float lift = 0.05f) {
  float w = g.wheelWidth() * 1.15f;
  for (int sx : {1, -1})
    for (int sy : {1, -1}) {
      V c(sx * g.axleX(), sy * g.width / 2, g.wheelZ() + g.radius + lift);
      b.box(c, V(g.radius * 2.2f, w, 0.06f), uv, uv);
    }
}

void headlights(meshes::MeshBuilder& b, float x, float y, float z, float size, UvRect uv) {
  for (int s : {1, -1}) b.box(V(x, s * y, z), V(0.04f, size, size * 0.7f), uv, uv);
}

void buggy(Workshop& w, const CarGeometry& g) {
  Palette p = paintPalette(w.atlas(), QColor(255, 140, 25), QColor(150, 152, 158), "7", Qt::black, QColor(255, 220, 0));
  auto& b = w.b();
  float L = g.length, W = g.width, H = g.height;
  // Slim tub between the wheels (its ends lean in to catch the overhead
  // light), nose wedge and rear engine under a bright cover (the chase
  // camera looks down on it).
  b.frustumBox(V(0, 0, 0), V(L * 0.8f, W * 0.55f, H), 0.9f, 1.0f, p.paint, p.paint);
  b.box(V(L * 0.45f, 0, -H * 0.1f), V(L * 0.15f, W * 0.5f, H * 0.6f), p.paint, p.paint);
  b.box(V(-L * 0.38f, 0, H * 0.55f), V(L * 0.22f, W * 0.45f, H * 0.7f), p.grille, p.metal);
  b.cylinderBetween(V(-L * 0.45f, 0.12f, H * 0.6f), V(-L * 0.55f, 0.12f, H * 1.0f), 0.04f, 6, true, p.dark, p.dark);
  b.cylinderBetween(V(-L * 0.45f, -0.12f, H * 0.6f), V(-L * 0.55f, -0.12f, H * 1.0f), 0.04f, 6, true, p.dark, p.dark);
  // Seat behind the weapon mount, and the roll cage.
  b.box(V(g.gunX - 0.3f, 0, H * 0.7f), V(0.3f, 0.35f, 0.25f), p.paint2, p.paint2);
  b.box(V(g.gunX - 0.45f, 0, H * 1.1f), V(0.08f, 0.35f, 0.5f), p.paint2, p.paint2);
  float cz = H / 2, top = H / 2 + 0.75f;
  for (int s : {1, -1}) {
    float y = s * W * 0.3f;
    b.cylinderBetween(V(-L * 0.3f, y, cz), V(-L * 0.2f, y, top), 0.035f, 6, false, p.paint2, p.paint2);
    b.cylinderBetween(V(L * 0.22f, y, cz), V(L * 0.02f, y, top), 0.035f, 6, false, p.paint2, p.paint2);
    b.cylinderBetween(V(-L * 0.2f, y, top), V(L * 0.02f, y, top), 0.035f, 6, false, p.paint2, p.paint2);
    // Side bars from the tub out to the fenders.
    b.cylinderBetween(V(-g.axleX(), s * W * 0.27f, 0), V(g.axleX(), s * W * 0.27f, 0), 0.03f, 6, false, p.metal,
                      p.metal);
  }
  b.cylinderBetween(V(-L * 0.2f, W * 0.3f, top), V(-L * 0.2f, -W * 0.3f, top), 0.035f, 6, false, p.paint2, p.paint2);
  b.cylinderBetween(V(L * 0.02f, W * 0.3f, top), V(L * 0.02f, -W * 0.3f, top), 0.035f, 6, false, p.paint2, p.paint2);
  // Front bull bar, spot lights on the cage, number plate on the nose.
  b.cylinderBetween(V(L * 0.55f, W * 0.3f, -H * 0.2f), V(L * 0.55f, -W * 0.3f, -H * 0.2f), 0.04f, 6, true, p.metal,
                    p.metal);
  headlights(b, L * 0.05f, W * 0.15f, top + 0.06f, 0.1f, p.headlight);
  b.box(V(L * 0.3f, 0, H * 0.52f), V(0.3f, 0.3f, 0.02f), p.decal, p.decal);
  fenders(b, g, p.paint, 0.03f);
}

void rapid(Workshop& w, const CarGeometry& g) {
  Palette p = paintPalette(w.atlas(), QColor(240, 40, 40), QColor(250, 250, 250), "", Qt::white, QColor(240, 40, 40));
  auto& b = w.b();
  float L = g.length, W = g.width, H = g.height;
  float z0 = -H / 2, z1 = H / 2;
  // Low wedge body: sloping nose, flat deck, cockpit set back.
  b.box(V(-L * 0.1f, 0, 0), V(L * 0.8f, W, H), p.paint, p.paint);
  // The wedge rises along +x; turned round, the nose slopes down toward the front.
  b.push();
  b.translate(L * 0.4f, 0, 0);
  b.rotate(180, 0, 0, 1);
  b.wedge(V(0, 0, 0), V(L * 0.2f, W * 0.95f, H * 0.98f), p.paint, p.paint);
  b.pop();
  // White racing stripe along the middle.
  b.box(V(-L * 0.1f, 0, z1 + 0.005f), V(L * 0.8f, W * 0.18f, 0.01f), p.paint2, p.paint2);
  // Canopy behind the weapon mount, which sits on the bonnet.
  float canopyFront = g.gunX - 0.08f, canopyBack = -L * 0.4f;
  b.frustumBox(V((canopyFront + canopyBack) / 2, 0, z1 + 0.13f), V(canopyFront - canopyBack, W * 0.72f, 0.26f), 0.6f,
               0.75f, p.glass, p.glass);
  // Rear spoiler on two struts.
  for (int s : {1, -1}) b.box(V(-L * 0.44f, s * W * 0.3f, z1 + 0.1f), V(0.06f, 0.05f, 0.2f), p.dark, p.dark);
  b.box(V(-L * 0.46f, 0, z1 + 0.22f), V(0.22f, W * 1.0f, 0.04f), p.paint2, p.paint2);
  // Side intakes, lights, exhausts.
  for (int s : {1, -1}) b.box(V(-L * 0.15f, s * (W / 2 + 0.005f), 0), V(L * 0.2f, 0.01f, H * 0.5f), p.grille, p.grille);
  headlights(b, L * 0.49f, W * 0.32f, z0 + H * 0.45f, 0.12f, p.headlight);
  for (int s : {1, -1})
    b.box(V(-L * 0.5f - 0.01f, s * W * 0.33f, z1 - 0.08f), V(0.02f, 0.22f, 0.06f), p.taillight, p.taillight);
  for (int s : {1, -1})
    b.cylinderBetween(V(-L * 0.48f, s * 0.12f, z0 + 0.05f), V(-L * 0.56f, s * 0.12f, z0 + 0.05f), 0.035f, 6, true,
                      p.metal, p.dark);
  fenders(b, g, p.paint, 0.0f);
}

void tractor(Workshop& w, const CarGeometry& g) {
  Palette p = paintPalette(w.atlas(), QColor(255, 212, 30), QColor(70, 160, 80), "HAUL", QColor(20, 20, 20),
                           QColor(255, 212, 30));
  auto& b = w.b();
  float L = g.length, W = g.width, H = g.height;
  float z1 = H / 2;
  // Heavy frame; a mining-truck cab on the left front leaves the centre line to the weapon.
  b.box(V(0, 0, 0), V(L, W * 0.7f, H), p.dark, p.dark);
  b.box(V(L * 0.2f, 0, z1 - 0.05f), V(L * 0.6f, W * 0.95f, 0.1f), p.paint, p.paint);  // deck
  float cabY = W * 0.3f, cabW = W * 0.36f;
  b.box(V(L * 0.3f, cabY, z1 + 0.3f), V(L * 0.34f, cabW, 0.6f), p.paint, p.paint);
  b.box(V(L * 0.47f + 0.005f, cabY, z1 + 0.4f), V(0.01f, cabW * 0.8f, 0.26f), p.glass, p.glass);
  b.box(V(L * 0.3f, cabY + cabW / 2 + 0.005f, z1 + 0.4f), V(L * 0.24f, 0.01f, 0.24f), p.glass, p.glass);
  b.box(V(L * 0.3f, cabY - cabW / 2 - 0.005f, z1 + 0.4f), V(L * 0.24f, 0.01f, 0.24f), p.glass, p.glass);
  b.box(V(L * 0.3f, cabY, z1 + 0.64f), V(0.12f, 0.12f, 0.08f), p.headlight, p.headlight);  // beacon
  // Engine housing on the right front, low, with the grille.
  b.box(V(L * 0.32f, -W * 0.3f, z1 + 0.08f), V(L * 0.32f, W * 0.36f, 0.16f), p.paint, p.grille);
  b.box(V(L * 0.5f + 0.01f, 0, 0), V(0.02f, W * 0.6f, H * 0.5f), p.grille, p.grille);
  headlights(b, L * 0.5f + 0.02f, W * 0.36f, z1 - 0.05f, 0.12f, p.headlight);
  b.cylinder(L * 0.18f, -W * 0.4f, z1, z1 + 0.9f, 0.05f, 0.05f, 8, true, p.metal, p.dark);  // exhaust stack
  // Green dump bed behind the weapon mount, with ribbed sides.
  float bedFront = g.gunX - 0.12f, bedBack = -L * 0.5f, bedX = (bedFront + bedBack) / 2, bedLen = bedFront - bedBack;
  b.box(V(bedX, 0, z1 + 0.05f), V(bedLen, W * 0.98f, 0.1f), p.paint2, p.paint2);
  for (int s : {1, -1}) b.box(V(bedX, s * W * 0.47f, z1 + 0.3f), V(bedLen, 0.05f, 0.42f), p.paint2, p.paint2);
  b.box(V(bedBack + 0.025f, 0, z1 + 0.3f), V(0.05f, W * 0.98f, 0.42f), p.paint2, p.paint2);
  b.box(V(bedFront - 0.025f, 0, z1 + 0.2f), V(0.05f, W * 0.98f, 0.22f), p.metal, p.metal);
  for (int s : {1, -1}) b.box(V(bedX, s * (W * 0.5f), z1 + 0.3f), V(bedLen * 0.6f, 0.01f, 0.18f), p.decal, p.decal);
  fenders(b, g, p.paint, 0.04f);
  for (int s : {1, -1})
    b.box(V(-L * 0.5f - 0.01f, s * W * 0.4f, z1 - 0.1f), V(0.02f, 0.14f, 0.1f), p.taillight, p.taillight);
}

void lunochod(Workshop& w, const CarGeometry& g) {
  Atlas& a = w.atlas();
  Palette p = paintPalette(a, QColor(228, 232, 238), QColor(220, 180, 70), "", Qt::white, QColor(228, 232, 238));
  auto& b = w.b();
  float L = g.length, W = g.width, H = g.height;
  float z1 = H / 2;
  // The pressurised tub: wider at the top, like a bathtub.
  b.frustumBox(V(0, 0, 0), V(L * 0.8f, W * 0.62f, H), 1.12f, 1.25f, p.paint, p.paint2);
  // Gold foil band round the tub.
  b.frustumBox(V(0, 0, -H * 0.3f), V(L * 0.82f, W * 0.64f, H * 0.2f), 1.0f, 1.0f, p.paint2, p.paint2);
  // Round convex lid opened back, its inside a solar panel.
  b.push();
  b.translate(-L * 0.42f, 0, z1 + 0.05f);
  b.rotate(-60, 0, 1, 0);
  b.translate(L * 0.42f, 0, 0);
  b.box(V(0, 0, 0), V(L * 0.82f, W * 0.8f, 0.04f), p.special, p.metal);
  b.pop();
  // Instrument boxes round the open tub, a dish on a mast and the camera eyes.
  for (int s : {1, -1})
    b.box(V(L * 0.05f, s * W * 0.24f, z1 + 0.06f), V(L * 0.45f, W * 0.12f, 0.12f), p.metal, p.paint);
  b.cylinder(L * 0.25f, -W * 0.25f, z1, z1 + 0.55f, 0.02f, 0.02f, 6, false, p.metal, p.metal);
  b.push();
  b.translate(L * 0.25f, -W * 0.25f, z1 + 0.55f);
  b.rotate(35, 0, 1, 0);
  b.cylinder(0, 0, 0, 0.08f, 0.02f, 0.22f, 10, true, p.metal, p.paint);
  b.pop();
  b.cylinder(L * 0.25f, W * 0.25f, z1, z1 + 0.4f, 0.015f, 0.015f, 6, false, p.metal, p.metal);
  b.cylinder(L * 0.25f, W * 0.25f, z1 + 0.4f, z1 + 0.42f, 0.1f, 0.1f, 8, true, p.dark, p.metal);
  for (int s : {1, -1})
    b.cylinderBetween(V(L * 0.42f, s * 0.14f, z1 - 0.05f), V(L * 0.5f, s * 0.14f, z1 - 0.05f), 0.05f, 8, true, p.dark,
                      p.headlight);
  // Thin wire fenders and the axle frames.
  fenders(b, g, p.metal, 0.04f);
  for (int s : {1, -1})
    b.cylinderBetween(V(-g.axleX(), s * W * 0.32f, -H * 0.3f), V(g.axleX(), s * W * 0.32f, -H * 0.3f), 0.03f, 6, false,
                      p.metal, p.metal);
}

void patrol(Workshop& w, const CarGeometry& g) {
  Atlas& a = w.atlas();
  Palette p = paintPalette(a, QColor(150, 160, 96), QColor(112, 120, 72), "\u2605", QColor(250, 250, 240),
                           QColor(112, 120, 72));
  // Camouflage over the main paint.
  a.cell(0, 0, [&](QPainter& pa, QRect r) {
    pa.fillRect(r, QColor(150, 160, 96));
    pa.setPen(Qt::NoPen);
    for (int i = 0; i < 14; ++i) {
      float x = r.left() + textures::hashNoise(i, 1, 77) * r.width();
      float y = r.top() + textures::hashNoise(i, 2, 77) * r.height();
      pa.setBrush(i % 2 ? QColor(96, 104, 60) : QColor(196, 184, 130));
      pa.drawEllipse(QPointF(x, y), r.width() * 0.14, r.height() * 0.09);
    }
  });
  auto& b = w.b();
  float L = g.length, W = g.width, H = g.height;
  float z1 = H / 2;
  // Armoured hull with sloped plates and a low, angular cab.
  b.frustumBox(V(0, 0, 0), V(L * 0.95f, W * 0.92f, H), 1.0f, 0.95f, p.paint, p.paint);
  b.push();
  b.translate(L * 0.47f, 0, -H * 0.1f);
  b.rotate(180, 0, 0, 1);
  b.wedge(V(-0.06f, 0, 0), V(0.12f, W * 0.88f, H * 0.8f), p.paint, p.paint);
  b.pop();
  // Open fighting compartment: raised side armour, an armoured windscreen beyond the barrel.
  float shield = g.gunX + 0.72f;
  for (int s : {1, -1}) b.box(V(-L * 0.08f, s * W * 0.42f, z1 + 0.14f), V(L * 0.55f, 0.05f, 0.28f), p.paint, p.paint2);
  b.box(V(shield, 0, z1 + 0.12f), V(0.05f, W * 0.8f, 0.24f), p.paint, p.paint2);
  b.box(V(shield + 0.03f, 0, z1 + 0.14f), V(0.01f, W * 0.5f, 0.06f), p.dark, p.dark);    // vision slit
  b.box(V(-L * 0.35f, 0, z1 + 0.1f), V(L * 0.22f, W * 0.8f, 0.2f), p.paint2, p.paint2);  // rear locker
  // Star insignia on the doors and bonnet.
  for (int s : {1, -1}) b.box(V(-L * 0.05f, s * (W * 0.46f + 0.005f), 0), V(0.35f, 0.01f, 0.35f), p.decal, p.decal);
  // Spare wheel, jerrycans, whip antenna, grille.
  b.push();
  b.translate(-L * 0.5f - 0.08f, 0, z1);
  b.rotate(90, 0, 1, 0);
  b.cylinder(0, 0, -0.06f, 0.06f, g.radius * 0.9f, g.radius * 0.9f, 10, true, p.dark, p.dark);
  b.pop();
  for (int s : {1, -1}) b.box(V(-L * 0.46f, s * W * 0.35f, -H * 0.05f), V(0.1f, 0.16f, 0.3f), p.paint2, p.paint2);
  b.cylinder(-L * 0.3f, W * 0.35f, z1 + 0.4f, z1 + 1.4f, 0.012f, 0.006f, 5, false, p.dark, p.dark);
  b.box(V(L * 0.5f, 0, 0), V(0.03f, W * 0.5f, H * 0.4f), p.grille, p.grille);
  headlights(b, L * 0.5f, W * 0.36f, H * 0.2f, 0.09f, p.headlight);
  fenders(b, g, p.paint2, 0.05f);
}

void police(Workshop& w, const CarGeometry& g) {
  Palette p = paintPalette(w.atlas(), QColor(240, 242, 248), QColor(40, 80, 210), "POLICE", QColor(255, 255, 255),
                           QColor(40, 80, 210));
  auto& b = w.b();
  float L = g.length, W = g.width, H = g.height;
  float z1 = H / 2;
  // Open-topped interceptor: the weapon rides between the seats and the raked windscreen.
  b.box(V(0, 0, 0), V(L, W, H), p.paint, p.paint);
  float screen = g.gunX + 0.78f;
  b.push();
  b.translate(screen, 0, z1);
  b.rotate(-30, 0, 1, 0);
  b.box(V(0, 0, 0.11f), V(0.02f, W * 0.86f, 0.22f), p.glass, p.glass);
  b.pop();
  for (int s : {1, -1}) b.box(V(-L * 0.02f, s * (W / 2 + 0.005f), 0), V(L * 0.5f, 0.01f, H * 0.55f), p.decal, p.decal);
  b.box(V(L * 0.33f, 0, z1 + 0.005f), V(L * 0.2f, W * 0.3f, 0.01f), p.paint2, p.paint2);
  // Seats behind the mount, a roll hoop with the light bar: red left, blue right.
  for (int s : {1, -1}) b.box(V(g.gunX - 0.3f, s * W * 0.22f, z1 + 0.12f), V(0.14f, W * 0.3f, 0.24f), p.dark, p.dark);
  float hoop = g.gunX - 0.45f;
  for (int s : {1, -1})
    b.cylinderBetween(V(hoop, s * W * 0.42f, z1), V(hoop, s * W * 0.42f, z1 + 0.38f), 0.025f, 6, false, p.dark, p.dark);
  b.box(V(hoop, 0, z1 + 0.4f), V(0.12f, W * 0.9f, 0.04f), p.dark, p.dark);
  b.box(V(hoop, W * 0.2f, z1 + 0.45f), V(0.11f, W * 0.34f, 0.07f), p.red, p.red);
  b.box(V(hoop, -W * 0.2f, z1 + 0.45f), V(0.11f, W * 0.34f, 0.07f), p.blue, p.blue);
  b.box(V(-L * 0.38f, 0, z1 + 0.06f), V(L * 0.22f, W * 0.9f, 0.12f), p.paint, p.paint);  // boot deck
  // Push bar, lights.
  b.box(V(L * 0.52f, 0, -H * 0.15f), V(0.06f, W * 0.7f, H * 0.5f), p.dark, p.dark);
  headlights(b, L * 0.5f + 0.01f, W * 0.35f, H * 0.15f, 0.1f, p.headlight);
  for (int s : {1, -1})
    b.box(V(-L * 0.5f - 0.01f, s * W * 0.36f, H * 0.2f), V(0.02f, 0.18f, 0.08f), p.taillight, p.taillight);
  fenders(b, g, p.paint, 0.0f);
}

}  // namespace

const std::vector<std::string>& carNames() {
  static const std::vector<std::string> names = {"buggy", "rapid", "tractor", "lunochod", "patrol", "police"};
  return names;
}

Kit carKit(const std::string& car) {
  CarGeometry g = carGeometry(car);
  Workshop w(car, car + ".jpg", 4, 64);
  if (car == "buggy")
    buggy(w, g);
  else if (car == "rapid")
    rapid(w, g);
  else if (car == "tractor")
    tractor(w, g);
  else if (car == "lunochod")
    lunochod(w, g);
  else if (car == "patrol")
    patrol(w, g);
  else
    police(w, g);
  return w.finish();
}

Kit wheelKit(const std::string& car) {
  CarGeometry g = carGeometry(car);
  Workshop w(car + "wheel", car + "wheel.jpg", 2, 64);
  QColor rim = car == "lunochod"  ? QColor(200, 200, 205)
               : car == "patrol"  ? QColor(130, 140, 84)
               : car == "buggy"   ? QColor(250, 200, 40)
               : car == "police"  ? QColor(40, 80, 210)
               : car == "tractor" ? QColor(240, 190, 20)
                                  : QColor(190, 190, 200);
  auto face = w.atlas().cell(0, 0, [&](QPainter& p, QRect r) { textures::tyre(p, r, QColor(72, 71, 70), rim); });
  auto tread = w.atlas().cell(1, 0, [&](QPainter& p, QRect r) {
    // Rubber under a coat of grey dust: dark enough to read as tyres, light
    // enough that the wheels are not black holes under the overhead light.
    p.fillRect(r, QColor(74, 73, 72));
    bool lunar = car == "lunochod";
    for (int i = 0; i < 8; ++i) {
      QRect t(r.left() + i * r.width() / 8, r.top(), r.width() / 16, r.height());
      p.fillRect(t, lunar ? QColor(170, 170, 175) : QColor(124, 122, 120));
    }
  });
  float hw = g.wheelWidth() / 2;
  int segs = 16;  // a multiple of four: the rim reaches the radius on both axes
  auto& b = w.b();
  b.cylinder(0, 0, -hw, hw, g.radius, g.radius, segs, true, tread, face);
  // A hub that stands out of the outer face.
  b.cylinder(0, 0, hw, hw + 0.03f, g.radius * 0.35f, g.radius * 0.25f, 8, true, face, face);
  return w.finish();
}

}  // namespace datagen::models

// Loose and decorative models: the road barrier, the city dome, the menu
// logo, the spaceport's car depot and the lunar shuttle of the cinematics
// (the depot and the shuttle share the picture shuttle.jpg).

#include "models/car_geometry.h"
#include "models/kit.h"
#include "models/workshop.h"
#include "tiles/tile_pictures.h"

#include <cmath>

namespace datagen::models {

Kit turretKit();

namespace {

using meshes::UvRect;
using V = QVector3D;
constexpr float kPi = 3.14159265f;

Kit barrierKit() {
  Workshop w("barrier", "barrier.jpg", 2, 128);
  auto stripes = w.atlas().cell(
      0, 0, [](QPainter& p, QRect r) { textures::stripes(p, r, QColor(235, 235, 235), QColor(210, 30, 25), 6, true); });
  auto concrete = w.atlas().cell(1, 0, [](QPainter& p, QRect r) { p.fillRect(r, QColor(160, 158, 150)); });
  auto lamp = w.atlas().solid(0, 1, QColor(255, 170, 20));
  textures::grain(w.atlas().image(), w.atlas().rectOf(1, 0), 14, 5);
  auto& b = w.b();
  // A jersey barrier 1.5 x 0.5 x 1.0 centred on its box: wide foot, striped upper face, a warning lamp.
  b.frustumBox(V(0, 0, -0.35f), V(1.5f, 0.5f, 0.3f), 1.0f, 0.8f, concrete, concrete);
  b.frustumBox(V(0, 0, 0.1f), V(1.5f, 0.4f, 0.6f), 1.0f, 0.6f, stripes, concrete);
  b.box(V(0.55f, 0, 0.45f), V(0.12f, 0.12f, 0.1f), lamp, lamp);
  return w.finish();
}

// Frame of the glass dome over the city: meridians and rings on a spherical
// cap whose rim stands on the ground 15 below the model's origin.
Kit roofKit() {
  Kit kit;
  kit.name = "roof";
  meshes::Material frame;
  frame.name = "domeFrame";
  frame.r = 150;
  frame.g = 160;
  frame.b = 175;
  meshes::Material joint;
  joint.name = "domeLights";
  joint.r = 255;
  joint.g = 230;
  joint.b = 150;
  kit.model.materials = {frame, joint};
  meshes::MeshObject obj;
  obj.name = "roof";
  meshes::MeshBuilder b(obj);
  const float rim = 232, apex = 110, base = -15;
  const float h = apex - base;
  const float R = (rim * rim + h * h) / (2 * h);
  const float cz = apex - R;
  const float maxPolar = std::asin(rim / R);
  auto at = [&](float polar, float az) {
    return V(R * std::sin(polar) * std::cos(az), R * std::sin(polar) * std::sin(az), cz + R * std::cos(polar));
  };
  const int meridians = 24, rings = 6, steps = 10;
  UvRect none;
  for (int m = 0; m < meridians; ++m) {
    float az = 2 * kPi * m / meridians;
    for (int s = 0; s < steps; ++s)
      b.cylinderBetween(at(maxPolar * s / steps, az), at(maxPolar * (s + 1) / steps, az), 0.6f, 4, false, none, none);
  }
  for (int r = 1; r <= rings; ++r) {
    float polar = maxPolar * r / rings;
    int segs = meridians * 2;
    for (int s = 0; s < segs; ++s)
      b.cylinderBetween(at(polar, 2 * kPi * s / segs), at(polar, 2 * kPi * (s + 1) / segs), 0.5f, 4, false, none, none);
  }
  b.setMaterial(1);
  for (int r = 1; r <= rings; ++r)
    for (int m = 0; m < meridians; m += 2) {
      V p = at(maxPolar * r / rings, 2 * kPi * m / meridians);
      b.box(p, V(1.6f, 1.6f, 1.6f));
    }
  kit.model.objects.push_back(std::move(obj));
  return kit;
}

// Block letters "TARVEX" facing +y (the menu camera looks along -y), before a crescent Moon.
Kit logoKit() {
  Workshop w("logo", "logo.jpg", 2, 128);
  auto chrome = w.atlas().cell(0, 0, [](QPainter& p, QRect r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(0.45, QColor(150, 170, 200));
    g.setColorAt(0.55, QColor(60, 70, 90));
    g.setColorAt(1, QColor(200, 210, 230));
    p.fillRect(r, g);
  });
  auto edge = w.atlas().solid(1, 0, QColor(230, 120, 20));
  auto moon = w.atlas().cell(0, 1, [](QPainter& p, QRect r) {
    p.fillRect(r, QColor(170, 168, 160));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
      float x = r.left() + textures::hashNoise(i, 3, 9) * r.width(),
            y = r.top() + textures::hashNoise(i, 4, 9) * r.height();
      float s = 4 + textures::hashNoise(i, 5, 9) * 12;
      p.setBrush(QColor(120, 118, 112));
      p.drawEllipse(QPointF(x, y), s, s);
    }
  });
  textures::grain(w.atlas().image(), w.atlas().rectOf(0, 1), 12, 4);
  auto& b = w.b();
  using Stroke = std::array<float, 4>;
  const std::vector<std::vector<Stroke>> letters = {
      {{0, 5, 3, 5}, {1.5f, 5, 1.5f, 0}},                      // T
      {{0, 0, 1.5f, 5}, {1.5f, 5, 3, 0}, {0.7f, 2, 2.3f, 2}},  // A
      {{0, 0, 0, 5},
       {0, 5, 2.3f, 5},
       {2.3f, 5, 3, 4.2f},
       {3, 4.2f, 3, 3.3f},
       {3, 3.3f, 2.3f, 2.6f},
       {2.3f, 2.6f, 0, 2.6f},
       {1.4f, 2.6f, 3, 0}},                                               // R
      {{0, 5, 1.5f, 0}, {1.5f, 0, 3, 5}},                                 // V
      {{0, 0, 0, 5}, {0, 5, 3, 5}, {0, 2.5f, 2.4f, 2.5f}, {0, 0, 3, 0}},  // E
      {{0, 0, 3, 5}, {0, 5, 3, 0}},                                       // X
  };
  // Built reading along +x from -y, then turned round to face the menu camera at +y.
  b.rotate(180, 0, 0, 1);
  const float scale = 0.5f, thick = 0.7f * scale, depth = 0.6f;
  const float pitch = 4.0f * scale, left = -pitch * 3 + 0.5f * scale;
  for (size_t i = 0; i < letters.size(); ++i)
    for (const auto& s : letters[i]) {
      float x0 = left + i * pitch + s[0] * scale, z0 = s[1] * scale - 1.25f;
      float x1 = left + i * pitch + s[2] * scale, z1 = s[3] * scale - 1.25f;
      float len = std::hypot(x1 - x0, z1 - z0) + thick;
      float ang = std::atan2(z1 - z0, x1 - x0) * 180 / kPi;
      b.push();
      b.translate((x0 + x1) / 2, 0, (z0 + z1) / 2);
      b.rotate(-ang, 0, 1, 0);
      b.box(V(0, 0, 0), V(len, depth, thick), chrome, edge);
      b.pop();
    }
  // A Moon disc behind the letters.
  b.push();
  b.translate(3.6f, 0.6f, 0.6f);
  b.rotate(90, 1, 0, 0);
  b.cylinder(0, 0, -0.15f, 0.15f, 2.6f, 2.6f, 24, true, moon, moon);
  b.pop();
  return w.finish();
}

struct ShuttleAtlas {
  UvRect hull, panel, glass, engine, dark, stripe, floor, lightStrip;
};

ShuttleAtlas paintShuttleAtlas(textures::Atlas& a) {
  ShuttleAtlas s;
  s.hull = a.cell(0, 0, [](QPainter& p, QRect r) {
    textures::panelLines(p, r, QColor(225, 226, 230), QColor(160, 160, 170), 3, 4);
  });
  s.panel = a.cell(
      1, 0, [](QPainter& p, QRect r) { textures::panelLines(p, r, QColor(90, 95, 105), QColor(60, 62, 70), 4, 2); });
  s.glass = a.cell(2, 0, [](QPainter& p, QRect r) { textures::glassPane(p, r, QColor(30, 60, 110)); });
  s.engine = a.cell(3, 0, [](QPainter& p, QRect r) {
    QRadialGradient g(QRectF(r).center(), r.width() / 2.0);
    g.setColorAt(0, QColor(255, 230, 160));
    g.setColorAt(0.5, QColor(120, 60, 30));
    g.setColorAt(1, QColor(40, 40, 44));
    p.fillRect(r, g);
  });
  s.dark = a.solid(0, 1, QColor(40, 42, 48));
  s.stripe = a.cell(1, 1, [](QPainter& p, QRect r) {
    textures::stripes(p, r, QColor(230, 120, 20), QColor(230, 230, 230), 4, false);
  });
  s.floor = a.cell(
      2, 1, [](QPainter& p, QRect r) { textures::panelLines(p, r, QColor(70, 74, 80), QColor(110, 114, 120), 4, 4); });
  s.lightStrip = a.solid(3, 1, QColor(255, 245, 210));
  return s;
}

// The lunar shuttle: fuselage along +x, delta wings, tail fin, three engines, landing legs.
Kit shuttleKit() {
  Workshop w("shuttle", "shuttle.jpg", 4, 64);
  ShuttleAtlas s = paintShuttleAtlas(w.atlas());
  auto& b = w.b();
  b.push();
  b.rotate(90, 0, 1, 0);  // cylinders along +x
  b.cylinder(0, 0, -6, 4, 1.6f, 1.6f, 14, true, s.hull, s.dark);
  b.cylinder(0, 0, 4, 7, 1.6f, 0.3f, 14, false, s.hull, s.hull);  // nose cone
  for (int i = 0; i < 3; ++i) {
    float a = 2 * kPi * i / 3 + kPi / 2;
    b.cylinder(0.8f * std::cos(a), 0.8f * std::sin(a), -7.2f, -6, 0.7f, 0.45f, 10, true, s.panel, s.engine);
  }
  b.pop();
  b.box(V(4.6f, 0, 0.9f), V(1.6f, 1.6f, 0.5f), s.glass, s.glass);  // cockpit windows
  b.prism({{-5.5f, 1.2f}, {2.5f, 1.2f}, {-3.5f, 6.5f}, {-5.8f, 6.5f}}, -0.5f, -0.2f, s.stripe, s.hull);
  b.prism({{-5.5f, -1.2f}, {-5.8f, -6.5f}, {-3.5f, -6.5f}, {2.5f, -1.2f}}, -0.5f, -0.2f, s.stripe, s.hull);
  b.push();
  b.rotate(90, 1, 0, 0);  // fin in the x-z plane
  b.prism({{-6, 1.2f}, {-2.5f, 1.2f}, {-5, 5}, {-6.3f, 5}}, -0.15f, 0.15f, s.hull, s.stripe);
  b.pop();
  for (int sx : {1, -1})
    for (int sy : {1, -1}) {
      V top(sx * 2.5f, sy * 1.2f, -1.0f), foot(sx * 3.2f, sy * 2.4f, -2.6f);
      b.cylinderBetween(top, foot, 0.12f, 6, false, s.dark, s.dark);
      b.cylinder(foot.x(), foot.y(), foot.z() - 0.1f, foot.z(), 0.45f, 0.45f, 8, true, s.panel, s.panel);
    }
  return w.finish();
}

// The cargo hold of a shuttle where the allowed cars stand: six bays along y
// (-5 .. 5), cars facing +x toward the open front, each bay's pad at the
// height of its car's wheels.
Kit cardepotKit() {
  Workshop w("cardepot", "shuttle.jpg", 4, 64);
  ShuttleAtlas s = paintShuttleAtlas(w.atlas());
  auto& b = w.b();
  const std::vector<std::pair<std::string, float>> bays = {{"buggy", -5}, {"rapid", -3},   {"tractor", -1},
                                                           {"patrol", 1}, {"lunochod", 3}, {"police", 5}};
  float lowest = 0;
  for (const auto& [car, y] : bays) {
    CarGeometry g = carGeometry(car);
    float pad = g.wheelZ() - g.radius;
    lowest = std::min(lowest, pad);
    b.box(V(0, y, pad - 0.05f), V(2.6f, 1.8f, 0.1f), s.stripe, s.floor);
  }
  float floor = lowest - 0.1f;
  b.box(V(-0.5f, 0, floor - 0.1f), V(6, 14.5f, 0.2f), s.panel, s.floor);     // deck
  b.box(V(-3.6f, 0, floor + 2.0f), V(0.2f, 14.5f, 4.2f), s.panel, s.panel);  // back wall
  for (int sy : {1, -1}) b.box(V(-0.5f, sy * 7.3f, floor + 2.0f), V(6, 0.2f, 4.2f), s.hull, s.panel);
  // Arched ribs and a ceiling with light strips.
  for (int i = 0; i < 7; ++i) {
    float y = -6 + i * 2.0f;
    b.box(V(-0.5f, y, floor + 4.2f), V(6, 0.25f, 0.25f), s.dark, s.dark);
  }
  b.box(V(-0.5f, 0, floor + 4.35f), V(6, 14.5f, 0.1f), s.panel, s.hull);
  for (int i = 0; i < 6; ++i)
    b.box(V(-0.5f, -5 + i * 2.0f, floor + 4.28f), V(4, 0.3f, 0.04f), s.lightStrip, s.lightStrip);
  // Ramp down at the front.
  b.push();
  b.translate(3.4f, 0, floor - 0.35f);
  b.rotate(180, 0, 0, 1);
  b.wedge(V(0, 0, 0), V(1.8f, 14, 0.5f), s.stripe, s.floor);
  b.pop();
  return w.finish();
}

}  // namespace

// Ground for the cinematics' scenes: a square of lunar dirt 200 across, its
// top at z 0, with a road 8 wide along x through the middle.
Kit cingroundKit() {
  // Cells of 512 pixels, each laid over 20 x 20: the pattern repeats half as often as the road markings.
  Workshop w("cinground", "cinground.jpg", 2, 512);
  const QImage dirt = tiles::dirtTexture(1, 512);
  // The road tile is white where the dirt shows through.
  QImage road = tiles::groundTiles().at("roadEW.bmp").scaled(512, 512).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < road.height(); ++y)
    for (int x = 0; x < road.width(); ++x)
      if (road.pixel(x, y) == 0xFFFFFFFFu) road.setPixel(x, y, 0);
  auto dirtCell = w.atlas().cell(0, 0, [&](QPainter& p, QRect r) { p.drawImage(r, dirt); });
  auto roadCell = w.atlas().cell(1, 0, [&](QPainter& p, QRect r) {
    p.drawImage(r, dirt);
    p.drawImage(r, road);
  });
  auto& b = w.b();
  const float h = 100, lane = 5;
  b.setUv(dirtCell);
  b.quadTiled(V(-h, -h, 0), V(h, -h, 0), V(h, h, 0), V(-h, h, 0), 10, 10);
  b.setUv(roadCell);
  b.quadTiled(V(-h, -lane, 0.02f), V(h, -lane, 0.02f), V(h, lane, 0.02f), V(-h, lane, 0.02f), 20, 1);
  return w.finish();
}

std::vector<Kit> propKits() {
  std::vector<Kit> kits;
  kits.push_back(cingroundKit());
  kits.push_back(barrierKit());
  kits.push_back(turretKit());
  kits.push_back(roofKit());
  kits.push_back(logoKit());
  kits.push_back(cardepotKit());
  kits.push_back(shuttleKit());
  return kits;
}

}  // namespace datagen::models

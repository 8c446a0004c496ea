// The city's structures, low and high detail, built from the structure shape
// table (shapes/structure_shapes.h) that the plan tiles and shadow masks come
// from too: every part box (turned boxes and ramps included) becomes a solid
// in the block's frame (origin at the block's base point on the ground, z up,
// the front toward +y), textured by its role and colour. The low model's
// triangles are what the game collides with for the hangar, industry,
// landmarks and stairs, so they are exactly the table's volumes; the high
// model is the same volumes with finer pictures and a few fittings.

#include "models/kit.h"
#include "models/workshop.h"
#include "shapes/structure_shapes.h"

#include <cmath>
#include <map>

namespace datagen::models {

namespace {

using meshes::MeshBuilder;
using meshes::UvRect;
using shapes::Role;
using shapes::ShapeBox;
using V = QVector3D;
constexpr float kPi = 3.14159265f;

// Bodies with windows (the others are plain masonry or metal).
bool windowed(const std::string& s) {
  return s.rfind("House", 0) == 0 || s.rfind("City", 0) == 0 || s.rfind("Industrial", 0) == 0 || s == "Lab" ||
         s == "Spaceport" || s == "Excavation";
}

QColor qc(shapes::Rgb c) { return QColor(c.r, c.g, c.b); }

// One atlas cell per role and colour of the structure's parts.
class CellBook {
 public:
  CellBook(textures::Atlas& atlas, const std::string& structure, uint32_t seed)
      : atlas_(atlas), windows_(windowed(structure)), seed_(seed), industrial_(structure.rfind("Industrial", 0) == 0) {}

  UvRect get(Role role, shapes::Rgb colour) {
    uint32_t key = (uint32_t(role) << 24) | (uint32_t(colour.r) << 16) | (uint32_t(colour.g) << 8) | colour.b;
    auto it = cells_.find(key);
    if (it != cells_.end()) return it->second;
    int n = atlas_.cells();
    if (next_ >= n * n - 1) {  // full (the last cell is the name board): reuse a cell of the same role
      for (const auto& [k, uv] : cells_)
        if ((k >> 24) == uint32_t(role)) return uv;
      return cells_.begin()->second;
    }
    int col = next_ % n, row = next_ / n;
    ++next_;
    QColor c = qc(colour);
    UvRect uv = atlas_.cell(col, row, [&](QPainter& p, QRect r) { paint(p, r, role, c); });
    if (role != Role::Light && role != Role::Glass)
      textures::grain(atlas_.image(), atlas_.rectOf(col, row), 8, seed_ + next_);
    cells_[key] = uv;
    return uv;
  }

  // A plain cell for the parts of walls below the ground.
  UvRect foundation() { return get(Role::Trim, shapes::Rgb{96, 94, 90}); }

  // A name board (its own cell; the last cell of the atlas).
  UvRect sign(const QString& text, QColor back) {
    int n = atlas_.cells();
    return atlas_.cell(n - 1, n - 1, [&](QPainter& p, QRect r) {
      p.fillRect(r, back);
      QRect band(r.left(), r.top() + r.height() * 3 / 8, r.width(), r.height() / 4);
      int px = std::min(int(band.height() * 0.8f), int(band.width() / (0.68f * std::max<qsizetype>(1, text.size()))));
      textures::label(p, band, text, QColor(255, 245, 215), back, std::max(6, px));
    });
  }

 private:
  // Walls stand in ambient light only (the sun is straight above): their
  // paint is lifted toward white so that they read, and the windows and
  // joints on them keep the contrast.
  static QColor lifted(QColor c, int twentieths) {
    auto lift = [&](int v) { return v + (255 - v) * twentieths / 20; };
    return QColor(lift(c.red()), lift(c.green()), lift(c.blue()));
  }
  static QColor wallPaint(QColor c) { return lifted(c, 17); }
  // Glass mirrors the lit dome and the street: pale, so that the dark
  // mullions draw the window rows.
  static QColor glassPaint(QColor c) { return lifted(c, 9); }

  void paint(QPainter& p, QRect r, Role role, QColor c) {
    switch (role) {
      case Role::Body:
        if (windows_)
          textures::facade(p, r, wallPaint(c), glassPaint(QColor(92, 116, 148)), 2, 1, industrial_ ? 0.12f : 0.35f,
                           seed_ + next_, true);
        else
          textures::panelLines(p, r, wallPaint(c), c.darker(150), 2, 3);
        break;
      case Role::Roof: textures::panelLines(p, r, lifted(c, 4), c.darker(135), 4, 4); break;
      case Role::Trim: {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, wallPaint(c).lighter(110));
        g.setColorAt(1, wallPaint(c).darker(125));
        p.fillRect(r, g);
        break;
      }
      case Role::Glass:
        textures::glassPane(p, r, glassPaint(c));
        p.setPen(QPen(QColor(60, 64, 70), std::max(1, r.width() / 24)));
        for (int i = 1; i < 4; ++i) {
          p.drawLine(r.left() + r.width() * i / 4, r.top(), r.left() + r.width() * i / 4, r.bottom());
          p.drawLine(r.left(), r.top() + r.height() * i / 4, r.right(), r.top() + r.height() * i / 4);
        }
        p.setPen(Qt::NoPen);
        break;
      case Role::Door: textures::ribbedMetal(p, r, wallPaint(c), 8, false); break;
      case Role::Light: p.fillRect(r, c.lighter(110)); break;
      case Role::Floor:
        p.fillRect(r, lifted(c, 8));
        p.fillRect(QRectF(r.left() + r.width() * 0.48, r.top(), r.width() * 0.04, r.height()), QColor(220, 200, 80));
        break;
      case Role::Ramp:
        p.fillRect(r, lifted(c, 8));
        for (int i = 0; i < 4; ++i)
          p.fillRect(QRectF(r.left() + r.width() * 0.47, r.top() + r.height() * (0.05 + 0.25 * i), r.width() * 0.06,
                            r.height() * 0.14),
                     QColor(235, 235, 225));
        p.fillRect(QRectF(r.left(), r.top(), r.width() * 0.05, r.height()), QColor(220, 180, 40));
        p.fillRect(QRectF(r.right() - r.width() * 0.05, r.top(), r.width() * 0.05, r.height()), QColor(220, 180, 40));
        break;
    }
  }

  textures::Atlas& atlas_;
  bool windows_;
  uint32_t seed_;
  bool industrial_;
  std::map<uint32_t, UvRect> cells_;
  int next_ = 0;
};

// The roof tone over a body: its wall colour darkened.
shapes::Rgb roofOver(shapes::Rgb wall) {
  return shapes::Rgb{uint8_t(wall.r * 0.7f), uint8_t(wall.g * 0.7f), uint8_t(wall.b * 0.7f)};
}

bool degenerate(V a, V b, V c) { return V::crossProduct(b - a, c - a).length() < 1e-5f; }

void emitQuad(MeshBuilder& b, V p0, V p1, V p2, V p3, UvRect uv) {
  if (!degenerate(p0, p1, p2)) b.tri(p0, p1, p2, uv.u0, uv.v0, uv.u1, uv.v0, uv.u1, uv.v1);
  if (!degenerate(p0, p2, p3)) b.tri(p0, p2, p3, uv.u0, uv.v0, uv.u1, uv.v1, uv.u0, uv.v1);
}

// A vertical wall quad (p0, p1 at the bottom, p3, p2 above them), tiled with
// the cell every `tileU` across and `tileV` up from the ground; the part below
// the ground gets the foundation cell.
void wallFace(MeshBuilder& b, V p0, V p1, V p2, V p3, UvRect uv, UvRect below, float tileU, float tileV) {
  float z0 = p0.z(), z1 = p3.z();
  auto at = [&](V lo, V hi, float z) { return lo + (hi - lo) * ((z - z0) / (z1 - z0)); };
  if (z0 < 0 && z1 > 0) {
    V m0 = at(p0, p3, 0), m1 = at(p1, p2, 0);
    emitQuad(b, p0, p1, m1, m0, below);
    p0 = m0;
    p1 = m1;
    z0 = 0;
  }
  float width = (p1 - p0).length(), height = z1 - z0;
  int nu = std::max(1, int(std::lround(width / tileU))), nv = std::max(1, int(std::lround(height / tileV)));
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      float s0 = float(i) / nu, s1 = float(i + 1) / nu, t0 = float(j) / nv, t1 = float(j + 1) / nv;
      auto pt = [&](float s, float t) {
        V bottom = p0 + (p1 - p0) * s, top = p3 + (p2 - p3) * s;
        return bottom + (top - bottom) * t;
      };
      emitQuad(b, pt(s0, t0), pt(s1, t0), pt(s1, t1), pt(s0, t1), uv);
    }
}

// The eight corners of a part in world units: index x + 2y + 4z (0 = min, 1 = max).
std::array<V, 8> corners(const ShapeBox& box) {
  const float k = shapes::kCellUnits;
  float x[2] = {box.min.x * k, box.max.x * k}, y[2] = {box.min.y * k, box.max.y * k};
  float z0 = box.min.z * k, z1 = box.max.z * k;
  std::array<V, 8> c;
  for (int i = 0; i < 8; ++i) {
    int ix = i & 1, iy = (i >> 1) & 1, iz = (i >> 2) & 1;
    float z = iz ? z1 : z0;
    if (iz && box.solid == shapes::Solid::Ramp) {
      bool high = (box.rise == shapes::Rise::North && iy) || (box.rise == shapes::Rise::South && !iy) ||
                  (box.rise == shapes::Rise::East && ix) || (box.rise == shapes::Rise::West && !ix);
      z = high ? z1 : z0;
    }
    c[i] = V(x[ix], y[iy], z);
  }
  if (box.turn != 0) {
    float cx = (x[0] + x[1]) / 2, cy = (y[0] + y[1]) / 2;
    float a = box.turn * kPi / 180, cs = std::cos(a), sn = std::sin(a);
    for (auto& p : c) {
      float dx = p.x() - cx, dy = p.y() - cy;
      p = V(cx + dx * cs - dy * sn, cy + dx * sn + dy * cs, p.z());
    }
  }
  return c;
}

void solid(MeshBuilder& b, const ShapeBox& box, CellBook& book, bool high) {
  std::array<V, 8> c = corners(box);
  UvRect side = book.get(box.role, box.colour);
  UvRect top = side;
  if (box.role == Role::Body) top = book.get(Role::Roof, roofOver(box.colour));
  UvRect below = book.foundation();
  // Only the detailed model tiles its walls: the low model is the game's
  // collision mesh, where every extra edge on a wall is another contact
  // point that grips a wheel sliding along it.
  const bool tiled = high && box.role == Role::Body;
  const float tileU = 4.0f, tileV = 3.0f;
  struct F {
    int a, b, c, d;
  };
  const F sides[4] = {{0, 1, 5, 4}, {1, 3, 7, 5}, {3, 2, 6, 7}, {2, 0, 4, 6}};
  for (const auto& f : sides) {
    bool vertical = std::fabs(c[f.d].z() - c[f.c].z()) < 1e-4f && std::fabs(c[f.a].z() - c[f.b].z()) < 1e-4f;
    if (tiled && vertical && c[f.d].z() - c[f.a].z() > 0.5f)
      wallFace(b, c[f.a], c[f.b], c[f.c], c[f.d], side, below, tileU, tileV);
    else
      emitQuad(b, c[f.a], c[f.b], c[f.c], c[f.d], side);
  }
  emitQuad(b, c[4], c[5], c[7], c[6], top);
  emitQuad(b, c[0], c[2], c[3], c[1], below);
}

// The ordinary buildings stand on a battered plinth in their detailed model:
// the walls lean in over their lowest part, so that a band at the foot of
// every wall faces the overhead light (the walls above it see only ambient
// light). The plinth's foot is the collision outline; the wall above stands
// a little inside it, and the windows on it move in with it.
constexpr float kBatterHeight = 0.8f;  // above the bumper rails' underside: those stay on the outline
constexpr float kBatterInset = 0.45f;

bool onPlinth(const std::string& structure) {
  return structure.rfind("House", 0) == 0 || structure == "City1" || structure == "Industrial1" ||
         structure == "Industrial3";
}

// A main body box standing in the ground, big enough to carry a plinth.
bool battered(const ShapeBox& box) {
  const float k = shapes::kCellUnits;
  return box.role == Role::Body && box.solid == shapes::Solid::Box && box.turn == 0 && box.min.z < 0 &&
         box.max.z * k > 2.5f && (box.max.x - box.min.x) * k >= 4 && (box.max.y - box.min.y) * k >= 4;
}

// The detailed model's parts: parts set on a battered wall above the plinth
// move in with it (glass) or reach in to it (the rest); those that start
// lower (doors, bumper rails) stay on the outline the car meets.
std::vector<ShapeBox> detailedParts(const shapes::StructureShape& s) {
  std::vector<ShapeBox> parts = s.boxes;
  if (!onPlinth(s.name)) return parts;
  const float k = shapes::kCellUnits, in = kBatterInset / k, eps = 0.01f / k;
  for (const ShapeBox& body : s.boxes) {
    if (!battered(body)) continue;
    for (ShapeBox& p : parts) {
      if (p.role == Role::Body || p.role == Role::Roof || p.role == Role::Floor || p.turn != 0) continue;
      if (p.min.z * k < kBatterHeight) continue;
      const bool acrossX = p.max.x > body.min.x && p.min.x < body.max.x;
      const bool acrossY = p.max.y > body.min.y && p.min.y < body.max.y;
      const bool glass = p.role == Role::Glass;
      if (acrossX && std::fabs(p.min.y - body.max.y) < eps) {
        p.min.y -= in;
        if (glass) p.max.y -= in;
      } else if (acrossX && std::fabs(p.max.y - body.min.y) < eps) {
        p.max.y += in;
        if (glass) p.min.y += in;
      } else if (acrossY && std::fabs(p.min.x - body.max.x) < eps) {
        p.min.x -= in;
        if (glass) p.max.x -= in;
      } else if (acrossY && std::fabs(p.max.x - body.min.x) < eps) {
        p.max.x += in;
        if (glass) p.min.x += in;
      }
    }
  }
  return parts;
}

// A battered body: foundation below the ground, the sloping plinth, the
// tiled wall above it and the roof, all on the outline drawn in by the inset.
void batteredSolid(MeshBuilder& b, const ShapeBox& box, CellBook& book) {
  ShapeBox inner = box;
  const float in = kBatterInset / shapes::kCellUnits;
  inner.min.x += in;
  inner.min.y += in;
  inner.max.x -= in;
  inner.max.y -= in;
  const std::array<V, 8> o = corners(box), i = corners(inner);
  const UvRect wall = book.get(Role::Body, box.colour), plinth = book.get(Role::Trim, box.colour);
  const UvRect roof = book.get(Role::Roof, roofOver(box.colour));
  const UvRect below = book.foundation();
  auto at = [](V p, float z) { return V(p.x(), p.y(), z); };
  const float h = kBatterHeight;
  const std::pair<int, int> sides[4] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}};
  for (const auto& [a, c] : sides) {
    emitQuad(b, o[a], o[c], at(o[c], 0), at(o[a], 0), below);
    emitQuad(b, at(o[a], 0), at(o[c], 0), at(i[c], h), at(i[a], h), plinth);
    wallFace(b, at(i[a], h), at(i[c], h), i[c + 4], i[a + 4], wall, below, 4.0f, 3.0f);
  }
  emitQuad(b, i[4], i[5], i[7], i[6], roof);
  emitQuad(b, o[0], o[2], o[3], o[1], below);
}

// Fittings of the detailed models only: aerials, vents and lamps on roofs.
void fittings(MeshBuilder& b, const shapes::StructureShape& s, CellBook& book) {
  UvRect steel = book.get(Role::Trim, shapes::Rgb{150, 156, 162});
  UvRect dark = book.get(Role::Trim, shapes::Rgb{60, 62, 66});
  UvRect lamp = book.get(Role::Light, shapes::Rgb{255, 226, 140});
  float k = shapes::kCellUnits;
  const ShapeBox* topBox = nullptr;
  for (const auto& box : s.boxes)
    if (box.role == Role::Roof && box.turn == 0 && (!topBox || box.max.z > topBox->max.z)) topBox = &box;
  if (!topBox) return;
  float x0 = topBox->min.x * k, x1 = topBox->max.x * k, y0 = topBox->min.y * k, y1 = topBox->max.y * k;
  float z = topBox->max.z * k;
  float w = x1 - x0, d = y1 - y0;
  if (w < 2 || d < 2) return;
  const std::string& n = s.name;
  if (n.rfind("City", 0) == 0 || n.rfind("House", 0) == 0 || n == "Spaceport" || n == "Lab" || n == "RebelHQ") {
    float ax = x0 + w * 0.75f, ay = y0 + d * 0.25f;
    b.cylinder(ax, ay, z, z + (n.rfind("City", 0) == 0 ? 5.0f : 1.8f), 0.06f, 0.03f, 5, false, steel, steel);
    b.box(V(ax, ay, z + (n.rfind("City", 0) == 0 ? 5.0f : 1.8f)), V(0.2f, 0.2f, 0.2f), lamp, lamp);
  }
  if (n.rfind("City", 0) == 0 || n.rfind("Industrial", 0) == 0 || n == "Hangar" || n == "Garage" || n == "Gunshop") {
    b.box(V(x0 + w * 0.3f, y0 + d * 0.6f, z + 0.4f), V(std::min(1.6f, w * 0.25f), std::min(1.2f, d * 0.2f), 0.8f),
          steel, dark);
    b.cylinder(x0 + w * 0.3f, y0 + d * 0.6f, z + 0.8f, z + 1.0f, 0.4f, 0.4f, 8, true, dark, dark);
  }
  if (n.rfind("House", 0) == 0)
    b.box(V(x0 + w * 0.25f, y0 + d * 0.3f, z + 0.7f), V(0.7f, 0.7f, 1.4f), dark, dark);  // chimney
}

// A pitched roof over the house's flat one: ridge along x, a little over the walls.
void pitchedRoof(MeshBuilder& b, const shapes::StructureShape& s, CellBook& book) {
  const ShapeBox* roof = nullptr;
  for (const auto& box : s.boxes)
    if (box.role == Role::Roof) roof = &box;
  if (!roof) return;
  const float k = shapes::kCellUnits, over = 0.3f, h = 1.8f;
  float x0 = roof->min.x * k - over, x1 = roof->max.x * k + over, y0 = roof->min.y * k - over,
        y1 = roof->max.y * k + over;
  float z = roof->max.z * k, cy = (y0 + y1) / 2;
  UvRect tiles = book.get(Role::Roof, roof->colour), gable = book.get(Role::Body, s.boxes.front().colour);
  emitQuad(b, V(x0, y0, z), V(x1, y0, z), V(x1, cy, z + h), V(x0, cy, z + h), tiles);
  emitQuad(b, V(x1, y1, z), V(x0, y1, z), V(x0, cy, z + h), V(x1, cy, z + h), tiles);
  emitQuad(b, V(x0, y1, z), V(x1, y1, z), V(x1, y0, z), V(x0, y0, z), tiles);  // eaves from below
  b.tri(V(x1, y0, z), V(x1, y1, z), V(x1, cy, z + h), gable.u0, gable.v0, gable.u1, gable.v0, (gable.u0 + gable.u1) / 2,
        gable.v1);
  b.tri(V(x0, y1, z), V(x0, y0, z), V(x0, cy, z + h), gable.u0, gable.v0, gable.u1, gable.v0, (gable.u0 + gable.u1) / 2,
        gable.v1);
}

// Name boards of the terminals and landmarks: on the front of the highest roof.
void nameBoard(MeshBuilder& b, const shapes::StructureShape& s, CellBook& book) {
  static const std::map<std::string, QString> names = {
      {"Hangar", "TERMINAL"},     {"Garage", "GARAGE"},  {"Carshop", "CARS"}, {"Gunshop", "GUNS"},
      {"Spaceport", "SPACEPORT"}, {"Fort", "FORT"},      {"Lab", "LAB"},      {"Parking", "PARKING"},
      {"RebelHQ", "REBELS"},      {"Excavation", "MINE"}};
  auto it = names.find(s.name);
  if (it == names.end()) return;
  const ShapeBox* roof = nullptr;
  for (const auto& box : s.boxes)
    if ((box.role == Role::Roof || box.role == Role::Body) && box.turn == 0 && (!roof || box.max.z > roof->max.z))
      roof = &box;
  if (!roof) return;
  const float k = shapes::kCellUnits;
  float x0 = roof->min.x * k, x1 = roof->max.x * k, y = roof->max.y * k + 0.03f, z = roof->max.z * k;
  float w = std::min(x1 - x0, 1.0f + 0.55f * float(it->second.size())), cx = (x0 + x1) / 2;
  UvRect uv = book.sign(it->second, QColor(30, 34, 44));
  uv = meshes::subRect(uv, 0, 0.375f, 1, 0.625f);
  float h = w / 4;
  emitQuad(b, V(cx - w / 2, y, z + 0.05f), V(cx + w / 2, y, z + 0.05f), V(cx + w / 2, y, z + 0.05f + h),
           V(cx - w / 2, y, z + 0.05f + h), uv);
  emitQuad(b, V(cx + w / 2, y - 0.06f, z + 0.05f), V(cx - w / 2, y - 0.06f, z + 0.05f),
           V(cx - w / 2, y - 0.06f, z + 0.05f + h), V(cx + w / 2, y - 0.06f, z + 0.05f + h), uv);
}

uint32_t nameSeed(const std::string& name) {
  uint32_t h = 2166136261u;
  for (char ch : name) h = (h ^ uint8_t(ch)) * 16777619u;
  return h & 0xFFFF;
}

Kit structureKit(const shapes::StructureShape& s, bool high) {
  std::string name = s.name + (high ? "HIGH" : "LOW");
  Workshop w(name, name + ".jpg", 4, high ? 128 : 64);
  CellBook book(w.atlas(), s.name, nameSeed(s.name));
  if (high)
    for (const auto& box : detailedParts(s)) {
      if (onPlinth(s.name) && battered(box))
        batteredSolid(w.b(), box, book);
      else
        solid(w.b(), box, book, true);
    }
  else
    for (const auto& box : s.boxes) solid(w.b(), box, book, false);
  if (s.name == "House1") pitchedRoof(w.b(), s, book);
  if (high) {
    fittings(w.b(), s, book);
    nameBoard(w.b(), s, book);
  }
  return w.finish();
}

}  // namespace

const std::vector<std::string>& structureNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& s : shapes::structureShapes()) n.push_back(s.name);
    return n;
  }();
  return names;
}

std::vector<Kit> structureKits() {
  std::vector<Kit> kits;
  for (const auto& s : shapes::structureShapes()) {
    kits.push_back(structureKit(s, false));
    kits.push_back(structureKit(s, true));
  }
  return kits;
}

}  // namespace datagen::models

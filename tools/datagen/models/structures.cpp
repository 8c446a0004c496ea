// The city's structures, low and high detail, in the block's frame: origin at
// the cell centre on the ground, z up, the front (door, open side, the side a
// building faces) toward +y; the block turns the model by its orientation
// (0 faces north). Sizes follow the blocks' collision shapes: what a car can
// touch is what it sees, and the low models of the structures that collide
// through their triangles (hangar, industry, landmarks, stairs) carry the
// drivable surfaces: the spaceport pad, the parking deck, the shop plinths,
// the courtyards at the landmarks' centres, the highway ramp up to the deck
// top at 14.8.

#include "models/kit.h"
#include "models/workshop.h"

#include <cmath>

namespace datagen::models {

namespace {

using meshes::MeshBuilder;
using meshes::UvRect;
using textures::Atlas;
using V = QVector3D;
constexpr float kPi = 3.14159265f;

struct Scheme {
    QColor wall, wall2, roof, trim;
    QString sign;
    int facadeCols = 2, facadeRows = 2;
    float lit = 0.3f;
};

struct Cells {
    UvRect facade, facade2, roof, door, concrete, metal, glass, dark, accent, warn, sign, light, asphalt, rail, plinth, dirt;
};

Cells paintCells(Atlas& a, const Scheme& s, uint32_t seed) {
    Cells c;
    c.facade = a.cell(0, 0, [&](QPainter& p, QRect r) { textures::facade(p, r, s.wall, QColor(50, 70, 95), s.facadeCols, s.facadeRows, s.lit, seed); });
    c.facade2 = a.cell(1, 0, [&](QPainter& p, QRect r) { textures::facade(p, r, s.wall2, QColor(45, 60, 80), 1, 1, s.lit, seed + 1); });
    c.roof = a.cell(2, 0, [&](QPainter& p, QRect r) { textures::panelLines(p, r, s.roof, s.roof.darker(130), 4, 4); });
    c.door = a.cell(3, 0, [&](QPainter& p, QRect r) {
        p.fillRect(r, s.wall);
        QRect d = r.adjusted(r.width() / 6, r.height() / 6, -r.width() / 6, 0);
        textures::ribbedMetal(p, d, s.trim, 8, false);
    });
    c.concrete = a.solid(0, 1, QColor(150, 150, 146));
    c.metal = a.cell(1, 1, [](QPainter& p, QRect r) { textures::ribbedMetal(p, r, QColor(140, 146, 152), 6, true); });
    c.glass = a.cell(2, 1, [](QPainter& p, QRect r) { textures::glassPane(p, r, QColor(60, 110, 150)); });
    c.dark = a.solid(3, 1, QColor(40, 42, 46));
    c.accent = a.solid(0, 2, s.trim);
    c.warn = a.cell(1, 2, [](QPainter& p, QRect r) { textures::stripes(p, r, QColor(240, 190, 0), QColor(30, 30, 30), 6, true); });
    c.sign = a.cell(2, 2, [&](QPainter& p, QRect r) { textures::label(p, r, s.sign, QColor(255, 240, 200), s.trim.darker(160), r.height() / 4); });
    c.light = a.solid(3, 2, QColor(255, 236, 170));
    c.asphalt = a.cell(0, 3, [](QPainter& p, QRect r) { textures::panelLines(p, r, QColor(80, 80, 82), QColor(200, 190, 60), 1, 2); });
    c.rail = a.cell(1, 3, [](QPainter& p, QRect r) { textures::stripes(p, r, QColor(220, 220, 220), QColor(200, 40, 30), 4, false); });
    c.plinth = a.cell(2, 3, [](QPainter& p, QRect r) {
        QRadialGradient g(QRectF(r).center(), r.width() / 2.0);
        g.setColorAt(0, QColor(230, 230, 240));
        g.setColorAt(0.8, QColor(120, 130, 150));
        g.setColorAt(1, QColor(255, 200, 60));
        p.fillRect(r, g);
    });
    c.dirt = a.cell(3, 3, [](QPainter& p, QRect r) { p.fillRect(r, QColor(128, 118, 104)); });
    textures::grain(a.image(), a.rectOf(0, 1), 10, seed + 3);
    textures::grain(a.image(), a.rectOf(3, 3), 18, seed + 4);
    textures::blotches(a.image(), a.rectOf(0, 0), 20, 10, seed + 5);
    return c;
}

// Walls tiled with a facade cell every 5 units across and 6.6 up.
void tower(MeshBuilder& b, V c, V s, UvRect facade, UvRect top) { b.boxTiled(c, s, facade, top, 5.0f, 6.6f); }

// Gable roof over the rectangle centred at (cx, cy), ridge along x, eaves at z, ridge height h.
void gableRoof(MeshBuilder& b, float cx, float cy, float z, float sx, float sy, float h, UvRect roof, UvRect wall) {
    float x0 = cx - sx / 2, x1 = cx + sx / 2, y0 = cy - sy / 2, y1 = cy + sy / 2;
    UvRect keep = b.uv();
    b.setUv(roof);
    b.quad({x0, y0, z}, {x1, y0, z}, {x1, cy, z + h}, {x0, cy, z + h});
    b.quad({x1, y1, z}, {x0, y1, z}, {x0, cy, z + h}, {x1, cy, z + h});
    b.tri({x1, y0, z}, {x1, y1, z}, {x1, cy, z + h}, wall.u0, wall.v0, wall.u1, wall.v0, (wall.u0 + wall.u1) / 2, wall.v1);
    b.tri({x0, y1, z}, {x0, y0, z}, {x0, cy, z + h}, wall.u0, wall.v0, wall.u1, wall.v0, (wall.u0 + wall.u1) / 2, wall.v1);
    b.setUv(keep);
}

// A walkable slab from a to b (centre line points on its upper surface), width w, thickness t.
void slab(MeshBuilder& b, V a, V c, float w, float t, UvRect top, UvRect side) {
    V d = c - a;
    V across = V::crossProduct(V(0, 0, 1), d).normalized() * (w / 2);
    V down(0, 0, -t);
    V p0 = a - across, p1 = c - across, p2 = c + across, p3 = a + across;
    UvRect keep = b.uv();
    b.setUv(top);
    b.quad(p0, p1, p2, p3);
    b.setUv(side);
    b.quad(p1 + down, p0 + down, p3 + down, p2 + down);
    b.quad(p0 + down, p1 + down, p1, p0);
    b.quad(p2 + down, p3 + down, p3, p2);
    b.setUv(keep);
}

// Railing posts and a top bar along a path.
void railing(MeshBuilder& b, V a, V c, float height, UvRect uv) {
    V d = c - a;
    float len = d.length();
    int n = std::max(1, int(len / 3));
    for (int i = 0; i <= n; ++i) {
        V p = a + d * (float(i) / n);
        b.box(p + V(0, 0, height / 2), V(0.15f, 0.15f, height), uv, uv);
    }
    b.cylinderBetween(a + V(0, 0, height), c + V(0, 0, height), 0.08f, 4, false, uv, uv);
}

void lampHead(MeshBuilder& b, const Cells& c, V at) {
    b.box(at + V(0, 0, 0.1f), V(0.6f, 0.6f, 0.12f), c.dark, c.dark);
    b.box(at, V(0.4f, 0.4f, 0.1f), c.light, c.light);
}

// ---- houses, downtown, industry ----

void house1(MeshBuilder& b, const Cells& c, bool high) {
    b.boxTiled(V(0, 0, 1.75f), V(8.3f, 8.3f, 5.5f), c.facade, c.roof, 4.2f, 5.5f);
    gableRoof(b, 0, 0, 4.5f, 8.9f, 8.9f, 2.4f, c.roof, c.facade2);
    b.box(V(0, 4.16f, 1.1f), V(1.6f, 0.05f, 2.2f), c.door, c.door);
    if (high) {
        b.box(V(2.5f, -1.5f, 6.0f), V(0.8f, 0.8f, 2.4f), c.concrete, c.dark);
        b.box(V(0, 4.9f, 2.4f), V(3.0f, 1.4f, 0.15f), c.accent, c.accent);  // porch roof
        for (int s : {1, -1}) b.box(V(s * 1.3f, 5.4f, 1.2f), V(0.15f, 0.15f, 2.4f), c.accent, c.accent);
        b.cylinder(-2.8f, 2.8f, 6.0f, 7.4f, 0.04f, 0.04f, 4, false, c.dark, c.dark);  // antenna
        b.cylinder(-2.8f, 2.8f, 7.0f, 7.15f, 0.5f, 0.2f, 8, true, c.metal, c.metal);
    }
}

void house2(MeshBuilder& b, const Cells& c, bool high) {
    b.boxTiled(V(0, 0, 2.0f), V(8.9f, 8.9f, 6.0f), c.facade, c.roof, 4.4f, 3.0f);
    b.box(V(0, 0, 5.25f), V(9.1f, 9.1f, 0.5f), c.accent, c.roof);  // parapet band
    b.box(V(0, 4.46f, 1.1f), V(1.8f, 0.05f, 2.2f), c.door, c.door);
    if (high) {
        b.box(V(0, 4.9f, 3.0f), V(5.0f, 1.0f, 0.2f), c.concrete, c.concrete);  // balcony
        b.box(V(0, 5.35f, 3.5f), V(5.0f, 0.1f, 0.8f), c.rail, c.rail);
        b.box(V(-2.5f, -2.0f, 6.0f), V(2.0f, 2.0f, 1.4f), c.metal, c.dark);  // roof hut
        b.cylinder(2.5f, -2.5f, 5.5f, 6.6f, 0.9f, 0.9f, 10, true, c.metal, c.dark);  // water tank
    }
}

void house3(MeshBuilder& b, const Cells& c, bool high) {
    b.boxTiled(V(0, 0, 1.45f), V(9.9f, 9.9f, 4.9f), c.facade, c.roof, 3.3f, 4.9f);
    b.frustumBox(V(0, 0, 4.55f), V(10.4f, 10.4f, 1.3f), 0.55f, 0.55f, c.roof, c.roof);
    b.box(V(0, 4.96f, 1.1f), V(2.4f, 0.05f, 2.2f), c.door, c.door);
    if (high) {
        b.box(V(-3.0f, 5.4f, 0.3f), V(3.0f, 1.0f, 0.6f), c.concrete, c.dirt);  // planter
        b.sphere(V(-3.0f, 5.4f, 1.0f), 1.2f, 0.6f, 0.8f, 8, 4, 90, c.dirt);
        b.box(V(2.5f, 0, 5.4f), V(3.0f, 2.0f, 0.12f), c.glass, c.glass);  // solar panel
    }
}

void city1(MeshBuilder& b, const Cells& c, bool high) {
    tower(b, V(0, 0, 8.8f), V(10, 10, 19.6f), c.facade, c.roof);
    b.box(V(0, 5.01f, 1.4f), V(4, 0.05f, 2.8f), c.glass, c.glass);
    if (high) {
        tower(b, V(0, 0, 19.6f), V(7, 7, 2.0f), c.facade2, c.roof);
        b.box(V(0, 0, 20.9f), V(7.4f, 7.4f, 0.6f), c.accent, c.roof);
        b.cylinder(1.5f, 1.5f, 21.2f, 27.0f, 0.15f, 0.05f, 6, false, c.metal, c.metal);
        b.box(V(1.5f, 1.5f, 27.0f), V(0.3f, 0.3f, 0.3f), c.light, c.light);
        b.box(V(0, 5.4f, 2.9f), V(6, 1.0f, 0.2f), c.accent, c.accent);  // canopy
        b.box(V(0, 5.02f, 4.0f), V(3.0f, 0.08f, 0.8f), c.sign, c.sign);
    }
}

void city2(MeshBuilder& b, const Cells& c, bool high) {
    b.push();
    b.rotate(40, 0, 0, 1);
    b.boxTiled(V(0, 0, 3.65f), V(9.225f, 1.0f, 10.5f), c.facade2, c.roof, 2.3f, 3.5f);
    b.boxTiled(V(0, 0, 3.65f), V(1.0f, 9.225f, 10.5f), c.facade2, c.roof, 2.3f, 3.5f);
    tower(b, V(0, 0, 5.5f), V(2.6f, 2.6f, 13.0f), c.facade, c.roof);
    if (high) {
        b.cylinder(0, 0, 12.0f, 17.0f, 0.2f, 0.05f, 6, false, c.metal, c.metal);
        for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) {
            b.push();
            b.rotate(a, 0, 0, 1);
            b.box(V(4.6f, 0, 9.4f), V(0.2f, 1.1f, 0.4f), c.light, c.light);
            b.pop();
        }
    }
    b.pop();
}

void city3(MeshBuilder& b, const Cells& c, bool high) {
    // A block on four legs: the plaza underneath is open to traffic.
    b.box(V(-3.866f, -0.041f, 2.0f), V(1.0f, 1.12f, 6.0f), c.concrete, c.concrete);
    b.box(V(3.866f, -0.041f, 2.0f), V(1.0f, 1.12f, 6.0f), c.concrete, c.concrete);
    b.box(V(0.041f, 3.866f, 2.0f), V(1.12f, 1.0f, 6.0f), c.concrete, c.concrete);
    b.box(V(0.041f, -3.866f, 2.0f), V(1.12f, 1.0f, 6.0f), c.concrete, c.concrete);
    b.box(V(0, 0, 5.4f), V(9.8f, 9.8f, 0.7f), c.accent, c.dark);
    tower(b, V(0, 0, 9.6f), V(9.4f, 9.4f, 7.8f), c.facade, c.roof);
    if (high) {
        b.box(V(0, 0, 13.8f), V(5, 5, 0.6f), c.glass, c.glass);
        for (int sx : {1, -1}) b.box(V(sx * 3.0f, 3.0f, 14.2f), V(1.5f, 1.5f, 1.2f), c.metal, c.dark);
        b.box(V(0, 0, 4.9f), V(2.0f, 2.0f, 0.3f), c.light, c.light);  // soffit light
    }
}

void industrial1(MeshBuilder& b, const Cells& c, bool high) {
    // Factory hall with a sawtooth roof and a chimney.
    b.boxTiled(V(0, 0, 2.0f), V(9.4f, 9.0f, 6.0f), c.metal, c.roof, 4.7f, 6.0f);
    for (int i = 0; i < 3; ++i) {
        float y = -3.0f + i * 3.0f;
        b.push();
        b.translate(0, y, 5.0f);
        b.rotate(90, 0, 0, 1);
        b.wedge(V(0, 0, 0.9f), V(3.0f, 9.4f, 1.8f), c.metal, c.roof);
        b.pop();
        b.box(V(0, y + 1.45f, 5.9f), V(9.2f, 0.05f, 1.6f), c.glass, c.glass);
    }
    b.box(V(0, 4.52f, 1.5f), V(4.0f, 0.05f, 3.0f), c.door, c.door);
    b.cylinder(3.3f, -3.0f, 5.0f, 13.0f, 0.7f, 0.5f, 10, true, c.concrete, c.dark);
    b.cylinder(3.3f, -3.0f, 11.5f, 12.0f, 0.56f, 0.56f, 10, false, c.warn, c.warn);
    if (high) {
        b.box(V(-3.0f, 5.2f, 0.5f), V(2.0f, 1.2f, 1.0f), c.accent, c.metal);  // crates at the door
        b.box(V(-3.0f, 5.2f, 1.3f), V(1.2f, 1.0f, 0.6f), c.accent, c.metal);
        b.cylinderBetween(V(-4.7f, -3, 4), V(-4.7f, 3, 4), 0.25f, 6, false, c.metal, c.metal);
    }
}

void industrial2(MeshBuilder& b, const Cells& c, bool high) {
    // Storage tanks with a pump house.
    for (int s : {1, -1}) {
        b.cylinder(s * 2.3f, -1.5f, -1.0f, 6.5f, 2.2f, 2.2f, 16, false, c.metal, c.roof);
        b.sphere(V(s * 2.3f, -1.5f, 6.5f), 2.2f, 2.2f, 0.9f, 16, 4, 90, c.roof);
        b.cylinder(s * 2.3f, -1.5f, 2.5f, 3.0f, 2.25f, 2.25f, 16, false, c.warn, c.warn);
    }
    b.boxTiled(V(0, 3.2f, 0.8f), V(8.0f, 2.8f, 3.6f), c.facade2, c.roof, 4.0f, 3.6f);
    b.box(V(0, 4.62f, 0.9f), V(2.0f, 0.05f, 1.8f), c.door, c.door);
    b.cylinderBetween(V(-2.3f, 0.5f, 1.5f), V(2.3f, 0.5f, 1.5f), 0.3f, 6, false, c.accent, c.accent);
    if (high) {
        b.cylinderBetween(V(-2.3f, 0.6f, 4.5f), V(-2.3f, 3.0f, 2.6f), 0.2f, 6, false, c.accent, c.accent);
        b.cylinderBetween(V(2.3f, 0.6f, 4.5f), V(2.3f, 3.0f, 2.6f), 0.2f, 6, false, c.accent, c.accent);
        for (int s : {1, -1}) railing(b, V(s * 2.3f - 1.5f, -1.5f, 7.3f), V(s * 2.3f + 1.5f, -1.5f, 7.3f), 0.8f, c.rail);
    }
}

void industrial3(MeshBuilder& b, const Cells& c, bool high) {
    // Warehouse with a barrel roof and a water tower.
    b.boxTiled(V(0, -0.5f, 1.5f), V(9.0f, 8.0f, 5.0f), c.metal, c.roof, 4.5f, 5.0f);
    b.push();
    b.translate(0, -0.5f, 4.0f);
    b.rotate(90, 0, 1, 0);
    b.scale(1, 1, 1);
    // Half cylinder along x: a full cylinder cut by the hall's top.
    b.cylinder(0, 0, -4.5f, 4.5f, 4.0f, 4.0f, 12, true, c.roof, c.facade2);
    b.pop();
    b.box(V(-1.5f, 3.52f, 1.5f), V(4.0f, 0.05f, 3.0f), c.door, c.door);
    b.box(V(3.5f, 4.2f, 0.5f), V(2.0f, 1.4f, 1.0f), c.concrete, c.warn);  // loading dock
    if (high) {
        for (int sx : {1, -1})
            for (int sy : {1, -1}) b.cylinder(3.0f + sx * 0.8f, -3.8f + sy * 0.8f, 4.0f, 9.0f, 0.1f, 0.1f, 4, false, c.dark, c.dark);
        b.cylinder(3.0f, -3.8f, 9.0f, 11.0f, 1.3f, 1.3f, 10, true, c.accent, c.roof);
        b.cylinder(3.0f, -3.8f, 11.0f, 11.8f, 1.3f, 0.1f, 10, false, c.roof, c.roof);
    }
}

// ---- walls, gates, lamps, highway ----

void wall(MeshBuilder& b, const Cells& c, bool high) {
    b.boxTiled(V(0, 0, 1.62f), V(10.0f, 4.4f, 10.0f), c.concrete, c.roof, 5.0f, 5.0f);
    b.box(V(0, 0, 6.3f), V(10.0f, 4.8f, 0.6f), c.accent, c.dark);
    for (int s : {1, -1}) b.box(V(0, s * 2.22f, 3.0f), V(10.0f, 0.05f, 0.6f), c.warn, c.warn);
    if (high)
        for (int i = 0; i < 5; ++i)
            for (int s : {1, -1}) b.box(V(-4.0f + i * 2.0f, s * 2.1f, 7.0f), V(1.0f, 0.6f, 0.8f), c.concrete, c.concrete);
}

void gate(MeshBuilder& b, const Cells& c, bool high) {
    for (int sx : {1, -1})
        for (int sy : {1, -1}) {
            b.boxTiled(V(sx * 3.5f, sy * 3.5f, 4.5f), V(3, 3, 11.0f), c.concrete, c.roof, 3.0f, 5.5f);
            b.box(V(sx * 3.5f, sy * 3.5f, 8.0f), V(3.1f, 3.1f, 0.5f), c.warn, c.warn);
        }
    // A square deck over the crossing, the turret's ring in the middle.
    b.box(V(0, 0, 10.6f), V(10.0f, 10.0f, 0.8f), c.accent, c.roof);
    b.cylinder(0, 0, 11.0f, 12.4f, 1.6f, 1.3f, 12, true, c.metal, c.dark);
    if (high) {
        for (int sx : {1, -1})
            for (int sy : {1, -1}) lampHead(b, c, V(sx * 4.6f, sy * 4.6f, 11.1f));
        for (int i = 0; i < 4; ++i) {
            b.push();
            b.rotate(90.0f * i, 0, 0, 1);
            b.box(V(0, 4.9f, 11.4f), V(4.0f, 0.2f, 0.8f), c.rail, c.rail);
            b.pop();
        }
    }
}

void lamp(MeshBuilder& b, const Cells& c, bool high) {
    b.box(V(0, 0, 0.25f), V(0.6f, 0.6f, 0.5f), c.concrete, c.concrete);
    b.cylinder(0, 0, 0, 4.6f, 0.14f, 0.1f, 6, false, c.metal, c.metal);
    b.box(V(0, 0, 4.6f), V(0.5f, 0.5f, 0.25f), c.dark, c.dark);
    b.box(V(0, 0, 4.44f), V(0.42f, 0.42f, 0.06f), c.light, c.light);
    if (high) b.cylinder(0, 0, 4.72f, 5.1f, 0.03f, 0.03f, 4, false, c.dark, c.dark);
}

void pillar(MeshBuilder& b, const Cells& c, bool high) {
    for (int s : {1, -1}) b.boxTiled(V(s * 3.78f, 0, -0.53f), V(0.48f, 0.98f, 30.0f), c.concrete, c.concrete, 1.0f, 5.0f);
    b.box(V(0, 0, 14.1f), V(8.6f, 1.2f, 0.74f), c.concrete, c.concrete);
    if (high) for (int s : {1, -1}) b.box(V(s * 3.78f, 0, 3.0f), V(0.55f, 1.05f, 0.4f), c.warn, c.warn);
}

// The highway ramp: from the ground at (0, -15) heading +y, an S-bend up to
// the deck's end at (10, 5) at the deck's top (14.8), heading +y along x = 10.
void stairs(MeshBuilder& b, const Cells& c, bool high) {
    const float top = 14.8f, width = 7.6f;
    std::vector<V> path;
    auto rise = [&](float s, float total) { return top * (s / total); };
    const int arcSteps = 10;
    const float straight = 10.0f, arc = 5.0f * kPi / 2, total = straight + 2 * arc;
    for (int i = 0; i <= 4; ++i) path.push_back(V(0, -15.0f + straight * i / 4, rise(straight * i / 4, total)));
    for (int i = 1; i <= arcSteps; ++i) {  // right turn about (5, -5): heading +y to +x
        float a = kPi - (kPi / 2) * i / arcSteps;
        float s = straight + arc * i / arcSteps;
        path.push_back(V(5 + 5 * std::cos(a), -5 + 5 * std::sin(a), rise(s, total)));
    }
    for (int i = 1; i <= arcSteps; ++i) {  // left turn about (5, 5): heading +x to +y
        float a = -kPi / 2 + (kPi / 2) * i / arcSteps;
        float s = straight + arc + arc * i / arcSteps;
        path.push_back(V(5 + 5 * std::cos(a), 5 + 5 * std::sin(a), rise(s, total)));
    }
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        slab(b, path[i], path[i + 1], width, 0.5f, c.asphalt, c.concrete);
        V mid = (path[i] + path[i + 1]) / 2;
        if (i % 3 == 1 && mid.z() > 2.0f) b.box(V(mid.x(), mid.y(), mid.z() / 2 - 0.5f), V(0.8f, 0.8f, mid.z()), c.concrete, c.concrete);
    }
    if (high)
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            V d = (path[i + 1] - path[i]).normalized();
            V across = V::crossProduct(V(0, 0, 1), d).normalized() * (width / 2 - 0.1f);
            railing(b, path[i] + across, path[i + 1] + across, 0.9f, c.rail);
            railing(b, path[i] - across, path[i + 1] - across, 0.9f, c.rail);
        }
}

// ---- terminals and landmarks ----

void hangar(MeshBuilder& b, const Cells& c, bool high) {
    // A barrel-vaulted hall along y, open at the front (+y), with a floor to drive in on.
    const int segs = 10;
    const float r = 4.6f, y0 = -4.6f, y1 = 4.6f, base = 0.4f;
    b.box(V(0, 0, -0.45f), V(9.4f, 9.4f, 1.0f), c.concrete, c.asphalt);
    for (int i = 0; i < segs; ++i) {
        float a0 = kPi * i / segs, a1 = kPi * (i + 1) / segs;
        V p0(r * std::cos(a0), y0, base + r * std::sin(a0)), p1(r * std::cos(a1), y0, base + r * std::sin(a1));
        V q0 = p0, q1 = p1;
        q0.setY(y1);
        q1.setY(y1);
        b.setUv(c.metal);
        b.quad(q0, p0, p1, q1);  // outside
        b.quad(p0, q0, q1, p1);  // inside
        // Back wall.
        b.tri(V(0, y0, base), p1, p0, 0.5f, 0, 1, 1, 0, 1);
        b.tri(V(0, y0, base), p0, p1, 0.5f, 0, 0, 1, 1, 1);
    }
    for (int s : {1, -1}) b.box(V(s * 4.55f, 0, base / 2 - 0.1f), V(0.2f, 9.2f, base + 0.2f), c.concrete, c.concrete);
    b.box(V(0, 4.7f, 4.9f), V(3.0f, 0.2f, 0.8f), c.sign, c.sign);
    b.box(V(0, 2.9f, 4.6f), V(1.2f, 0.3f, 0.15f), c.light, c.light);  // lamp under the vault
    if (high) {
        for (int i = 0; i < 3; ++i) b.box(V(0, -3.5f + i * 3.5f, base + r + 0.05f), V(0.3f, 0.3f, 0.1f), c.dark, c.dark);
        for (int s : {1, -1}) b.box(V(s * 3.2f, -3.5f, 0.6f), V(1.4f, 1.2f, 1.2f), c.accent, c.metal);
        b.box(V(0, 4.0f, 0.07f), V(3.0f, 0.3f, 0.02f), c.warn, c.warn);
    }
}

void garage(MeshBuilder& b, const Cells& c, bool high) {
    // Open-fronted workshop: back and side walls, roof, a drive-in floor.
    b.box(V(0, 0, -0.45f), V(9.6f, 9.6f, 1.0f), c.concrete, c.asphalt);
    b.boxTiled(V(0, -4.5f, 2.0f), V(9.6f, 0.6f, 5.0f), c.facade2, c.roof, 4.8f, 5.0f);
    for (int s : {1, -1}) b.box(V(s * 4.5f, 0, 2.0f), V(0.6f, 9.6f, 5.0f), c.facade2, c.roof);
    b.box(V(0, 0, 4.7f), V(9.6f, 9.6f, 0.4f), c.roof, c.roof);
    b.box(V(0, 4.85f, 5.4f), V(4.0f, 0.2f, 1.0f), c.sign, c.sign);
    b.box(V(-0.02f, -0.94f, 4.4f), V(2.0f, 0.3f, 0.1f), c.light, c.light);
    b.box(V(0, 0, 0.06f), V(2.6f, 5.0f, 0.02f), c.warn, c.warn);  // service bay marking
    if (high) {
        for (int i = 0; i < 3; ++i) b.box(V(-3.6f, -2.5f + i * 2.0f, 1.0f), V(0.8f, 1.4f, 2.0f), c.accent, c.metal);  // tool cabinets
        b.box(V(3.6f, -3.0f, 0.4f), V(0.8f, 1.6f, 0.8f), c.dark, c.dark);
        b.cylinder(3.6f, 1.0f, 0, 1.0f, 0.35f, 0.35f, 8, true, c.warn, c.dark);  // oil drum
    }
}

void carshop(MeshBuilder& b, const Cells& c, bool high) {
    // Showroom pavilion: the display car stands on a round plinth at the centre, under a high canopy.
    b.box(V(0, 0, -0.45f), V(10.0f, 10.0f, 1.0f), c.concrete, c.asphalt);
    b.cylinder(0, 0, 0, 1.0f, 2.6f, 2.5f, 16, true, c.accent, c.plinth);
    for (int sx : {1, -1})
        for (int sy : {1, -1}) b.cylinder(sx * 4.5f, sy * 4.5f, 0, 13.2f, 0.35f, 0.3f, 8, false, c.metal, c.metal);
    b.frustumBox(V(0, 0, 13.6f), V(10.4f, 10.4f, 0.8f), 0.9f, 0.9f, c.accent, c.roof);
    b.box(V(0, 0, 13.15f), V(3.0f, 3.0f, 0.1f), c.light, c.light);
    for (int i = 0; i < 4; ++i) {
        b.push();
        b.rotate(90.0f * i, 0, 0, 1);
        b.box(V(0, 5.21f, 13.6f), V(5.0f, 0.02f, 0.6f), c.sign, c.sign);
        b.pop();
    }
    if (high) {
        for (int i = 0; i < 4; ++i) {  // banners on the columns
            b.push();
            b.rotate(90.0f * i + 45, 0, 0, 1);
            b.box(V(6.5f, 0, 9.0f), V(0.05f, 0.8f, 3.0f), c.rail, c.rail);
            b.pop();
        }
        b.cylinder(0, 0, 1.0f, 1.05f, 2.65f, 2.65f, 16, false, c.light, c.light);
    }
}

void gunshop(MeshBuilder& b, const Cells& c, bool high) {
    // Armoury with an open front: the weapon on sale lies on a counter at the centre.
    b.box(V(0, 0, -0.45f), V(9.6f, 9.6f, 1.0f), c.concrete, c.asphalt);
    b.boxTiled(V(0, -4.4f, 1.8f), V(9.6f, 0.8f, 5.6f), c.concrete, c.roof, 4.8f, 5.6f);
    for (int s : {1, -1}) b.box(V(s * 4.4f, -1.0f, 1.8f), V(0.8f, 7.6f, 5.6f), c.concrete, c.roof);
    b.box(V(0, -0.5f, 4.8f), V(9.6f, 8.6f, 0.4f), c.dark, c.roof);
    b.box(V(0, 0, 0.8f), V(1.6f, 1.0f, 1.6f), c.accent, c.dark);  // counter, top at 1.6
    b.box(V(0, 0, 4.55f), V(1.5f, 1.5f, 0.1f), c.light, c.light);
    b.box(V(0, 3.7f, 5.4f), V(4.0f, 0.2f, 1.0f), c.sign, c.sign);
    if (high) {
        for (int i = 0; i < 3; ++i) b.box(V(-2.5f + i * 2.5f, -3.9f, 2.0f), V(1.6f, 0.2f, 2.5f), c.metal, c.metal);  // racks
        for (int s : {1, -1}) b.box(V(s * 2.8f, 2.5f, 0.5f), V(1.2f, 1.0f, 1.0f), c.warn, c.accent);  // ammo crates
    }
}

// Raised landing pad with four ramps along the road cross and a control tower on a cleared corner.
void spaceport(MeshBuilder& b, const Cells& c, bool high) {
    const float pad = 7.0f, half = 6.0f, reach = 25.0f;
    b.box(V(0, 0, pad / 2 - 0.5f), V(2 * half, 2 * half, pad + 1.0f), c.metal, c.asphalt);
    b.cylinder(0, 0, pad, pad + 0.02f, 4.2f, 4.2f, 20, true, c.warn, c.plinth);
    for (int i = 0; i < 4; ++i) {
        b.push();
        b.rotate(90.0f * i, 0, 0, 1);
        slab(b, V(reach, 0, 0), V(half, 0, pad), 7.6f, 0.6f, c.asphalt, c.concrete);
        for (float x : {10.0f, 15.0f, 20.0f}) {
            float h = pad * (reach - x) / (reach - half);
            b.box(V(x, 0, h / 2 - 0.4f), V(0.8f, 5.0f, h), c.concrete, c.concrete);
        }
        b.pop();
    }
    // Tower on the north-east diagonal cell.
    b.boxTiled(V(10, 10, 5.5f), V(3.0f, 3.0f, 13.0f), c.facade2, c.roof, 3.0f, 3.3f);
    b.frustumBox(V(10, 10, 12.8f), V(4.4f, 4.4f, 1.6f), 1.3f, 1.3f, c.glass, c.roof);
    b.box(V(0, 0, 9.2f), V(0.6f, 0.6f, 0.3f), c.light, c.light);
    b.cylinder(0, 0, pad, 9.1f, 0.08f, 0.08f, 6, false, c.metal, c.metal);
    if (high) {
        b.cylinder(10, 10, 13.6f, 17.0f, 0.1f, 0.05f, 6, false, c.metal, c.metal);
        b.push();
        b.translate(-10, 10, 0);
        b.cylinder(0, 0, 0, 5.0f, 1.6f, 1.6f, 12, true, c.accent, c.roof);  // fuel tank
        b.pop();
        for (int i = 0; i < 4; ++i) {
            b.push();
            b.rotate(90.0f * i, 0, 0, 1);
            lampHead(b, c, V(half - 0.4f, half - 0.4f, pad + 0.2f));
            b.pop();
        }
    }
}

void fort(MeshBuilder& b, const Cells& c, bool high) {
    // Walls round a courtyard, an opening in each side, towers at the corners, the display plinth inside.
    b.box(V(0, 0, -0.45f), V(10.0f, 10.0f, 1.0f), c.dirt, c.asphalt);
    for (int i = 0; i < 4; ++i) {
        b.push();
        b.rotate(90.0f * i, 0, 0, 1);
        for (int s : {1, -1}) b.boxTiled(V(s * 3.1f, 4.5f, 1.5f), V(2.6f, 1.0f, 5.0f), c.concrete, c.roof, 2.6f, 5.0f);
        b.box(V(0, 4.5f, 4.6f), V(3.6f, 1.0f, 0.8f), c.accent, c.roof);  // lintel over the opening
        b.pop();
    }
    for (int sx : {1, -1})
        for (int sy : {1, -1}) {
            b.cylinder(sx * 4.4f, sy * 4.4f, -1.0f, 6.5f, 1.2f, 1.0f, 10, true, c.concrete, c.roof);
            b.cylinder(sx * 4.4f, sy * 4.4f, 6.5f, 7.0f, 1.15f, 1.15f, 10, false, c.warn, c.warn);
        }
    b.cylinder(0, 0, 0, 1.0f, 1.7f, 1.6f, 14, true, c.accent, c.plinth);
    if (high) {
        b.cylinder(4.4f, 4.4f, 7.0f, 10.0f, 0.06f, 0.06f, 4, false, c.dark, c.dark);
        b.box(V(4.4f, 4.9f, 9.5f), V(0.05f, 1.0f, 0.6f), c.rail, c.rail);  // flag
    }
}

void lab(MeshBuilder& b, const Cells& c, bool high) {
    // Four corner blocks carry a glass dome over the display plinth; the car drives in between them.
    b.box(V(0, 0, -0.45f), V(10.0f, 10.0f, 1.0f), c.concrete, c.asphalt);
    for (int sx : {1, -1})
        for (int sy : {1, -1}) b.boxTiled(V(sx * 3.5f, sy * 3.5f, 2.0f), V(3.0f, 3.0f, 6.0f), c.facade, c.roof, 3.0f, 3.0f);
    b.box(V(0, 0, 5.2f), V(10.0f, 10.0f, 0.4f), c.accent, c.roof);
    b.sphere(V(0, 0, 5.4f), 4.6f, 4.6f, 4.0f, 16, 6, 90, c.glass);
    b.cylinder(0, 0, 0, 1.0f, 1.7f, 1.6f, 14, true, c.accent, c.plinth);
    b.box(V(0, 0, 5.0f), V(1.5f, 1.5f, 0.1f), c.light, c.light);
    if (high) {
        b.cylinder(0, 0, 9.4f, 11.5f, 0.08f, 0.04f, 6, false, c.metal, c.metal);
        b.push();
        b.translate(3.5f, -3.5f, 5.4f);
        b.rotate(30, 1, 0, 0);
        b.cylinder(0, 0, 0, 0.4f, 0.2f, 1.4f, 12, true, c.metal, c.roof);  // dish
        b.pop();
    }
}

// Multi-storey car park: three ramps in two lanes to a top deck at 13.0,
// whose part near (11.74, -5) carries the car on display.
void parking(MeshBuilder& b, const Cells& c, bool high) {
    const float l1 = 4.33f, l2 = 8.67f, top = 13.0f, t = 0.4f;
    // Lane A is y in [-6, 0], lane B y in [0, 6].
    slab(b, V(-7, -3, 0.05f), V(-3, -3, 0.05f), 6, t, c.asphalt, c.concrete);
    slab(b, V(-3, -3, 0.05f), V(11, -3, l1), 6, t, c.asphalt, c.concrete);     // ramp A1
    b.box(V(13, 0, l1 - t / 2), V(4, 12, t), c.concrete, c.asphalt);            // platform 1
    slab(b, V(11, 3, l1), V(-3, 3, l2), 6, t, c.asphalt, c.concrete);           // ramp B1
    b.box(V(-5, 0, l2 - t / 2), V(4, 12, t), c.concrete, c.asphalt);            // platform 2
    slab(b, V(-3, -3, l2), V(9, -3, top), 6, t, c.asphalt, c.concrete);         // ramp A2
    b.box(V(12, 0, top - t / 2), V(6, 12, t), c.concrete, c.asphalt);           // top deck
    b.box(V(11.74f, -5, top + 0.01f), V(3.2f, 2.2f, 0.02f), c.warn, c.warn);    // display bay marking
    // Columns along the outer edges, under the platforms and the top deck.
    for (float y : {-6.0f, 6.0f}) {
        for (float x : {9.0f, 12.0f, 15.0f}) b.box(V(x, y, top / 2 - 0.5f), V(0.5f, 0.5f, top + 1.0f), c.concrete, c.concrete);
        for (float x : {-7.0f, -3.0f}) b.box(V(x, y, l2 / 2 - 0.5f), V(0.5f, 0.5f, l2 + 1.0f), c.concrete, c.concrete);
    }
    for (float y : {-6.0f, 6.0f}) railing(b, V(9, y, top), V(15, y, top), 1.0f, c.rail);
    railing(b, V(15, -6, top), V(15, 6, top), 1.0f, c.rail);
    b.box(V(15.05f, 0, top + 1.6f), V(0.1f, 5, 1.2f), c.sign, c.sign);
    if (high) {
        for (float x : {10.0f, 14.0f}) lampHead(b, c, V(x, 5.5f, top + 3.0f));
        for (float x : {10.0f, 14.0f}) b.cylinder(x, 5.5f, top, top + 3.0f, 0.08f, 0.08f, 6, false, c.metal, c.metal);
        railing(b, V(13, -6, l1), V(13, 6, l1), 1.0f, c.rail);
    }
}

void excavation(MeshBuilder& b, const Cells& c, bool high) {
    // Dig site: spoil heaps round a flat floor, a drilling rig at a corner.
    b.box(V(0, 0, -0.48f), V(10.0f, 10.0f, 1.0f), c.dirt, c.dirt);
    for (int i = 0; i < 3; ++i) {
        float a = kPi * (0.75f + 0.5f * i);
        b.frustumBox(V(7.5f * std::cos(a), 7.5f * std::sin(a), 0.9f), V(4.0f, 4.0f, 2.0f), 0.4f, 0.4f, c.dirt, c.dirt);
    }
    for (int sx : {1, -1})
        for (int sy : {1, -1}) b.cylinderBetween(V(3.0f + sx * 1.2f, -3.0f + sy * 1.2f, 0), V(3.0f, -3.0f, 12.0f), 0.15f, 4, false, c.warn, c.warn);
    b.box(V(3.0f, -3.0f, 12.2f), V(1.0f, 1.0f, 0.6f), c.accent, c.accent);
    b.cylinder(3.0f, -3.0f, 0, 10.0f, 0.25f, 0.25f, 6, false, c.metal, c.metal);  // drill string
    b.box(V(-3.0f, -3.0f, 1.0f), V(3.0f, 2.0f, 2.0f), c.facade2, c.roof);       // site hut
    if (high) {
        for (int i = 0; i < 3; ++i) b.box(V(-3.5f + i * 1.2f, 3.5f, 0.4f), V(1.0f, 1.0f, 0.8f), c.accent, c.metal);
        b.cylinderBetween(V(-3.0f, -3.0f, 2.0f), V(-3.0f, -3.0f, 5.0f), 0.08f, 4, false, c.metal, c.metal);
        lampHead(b, c, V(-3.0f, -3.0f, 5.0f));
    }
}

void rebelhq(MeshBuilder& b, const Cells& c, bool high) {
    // Four bunkers round an open plaza, a radio mast, red banners.
    b.box(V(0, 0, -0.45f), V(10.0f, 10.0f, 1.0f), c.concrete, c.asphalt);
    for (int sx : {1, -1})
        for (int sy : {1, -1}) {
            b.frustumBox(V(sx * 3.6f, sy * 3.6f, 1.5f), V(2.8f, 2.8f, 5.0f), 0.75f, 0.75f, c.facade2, c.dark);
            b.box(V(sx * 3.6f, sy * 3.6f - sy * 1.1f, 2.5f), V(1.6f, 0.1f, 0.3f), c.dark, c.dark);  // firing slit
            b.box(V(sx * 3.6f + sx * 0.95f, sy * 3.6f, 2.2f), V(0.05f, 1.0f, 2.2f), c.accent, c.accent);  // banner
        }
    b.cylinder(3.6f, -3.6f, 4.0f, 16.0f, 0.18f, 0.06f, 6, false, c.metal, c.metal);
    b.box(V(3.6f, -3.6f, 16.0f), V(0.3f, 0.3f, 0.3f), c.light, c.light);
    b.cylinder(0, 0, 0, 0.05f, 2.0f, 2.0f, 16, true, c.accent, c.warn);
    if (high) {
        for (float z : {8.0f, 12.0f}) b.box(V(3.6f, -3.6f, z), V(1.6f, 0.08f, 0.08f), c.metal, c.metal);
        b.cylinder(-3.6f, 3.6f, 4.0f, 4.6f, 0.9f, 0.9f, 10, true, c.dark, c.accent);
    }
}

struct StructureDef {
    const char* name;
    void (*build)(MeshBuilder&, const Cells&, bool);
    Scheme scheme;
};

const std::vector<StructureDef>& definitions() {
    static const std::vector<StructureDef> defs = {
        {"Hangar", hangar, {QColor(150, 160, 170), QColor(120, 130, 140), QColor(110, 115, 120), QColor(230, 120, 20), "TERMINAL"}},
        {"Wall", wall, {QColor(140, 140, 136), QColor(120, 120, 116), QColor(100, 100, 98), QColor(90, 96, 104), ""}},
        {"Gate", gate, {QColor(140, 140, 136), QColor(120, 120, 116), QColor(100, 100, 98), QColor(90, 96, 104), ""}},
        {"House1", house1, {QColor(214, 196, 160), QColor(190, 170, 140), QColor(150, 60, 45), QColor(120, 80, 50), "", 2, 1, 0.35f}},
        {"House2", house2, {QColor(180, 200, 210), QColor(160, 180, 190), QColor(90, 95, 100), QColor(60, 110, 140), "", 2, 1, 0.35f}},
        {"House3", house3, {QColor(220, 210, 190), QColor(200, 190, 170), QColor(90, 120, 90), QColor(150, 110, 70), "", 2, 1, 0.3f}},
        {"City1", city1, {QColor(90, 110, 140), QColor(110, 130, 160), QColor(70, 75, 80), QColor(200, 200, 210), "PLAZA", 3, 3, 0.45f}},
        {"City2", city2, {QColor(180, 186, 196), QColor(150, 160, 176), QColor(80, 84, 90), QColor(80, 140, 200), "", 3, 3, 0.5f}},
        {"City3", city3, {QColor(170, 120, 90), QColor(190, 140, 110), QColor(80, 80, 84), QColor(220, 200, 120), "", 3, 2, 0.4f}},
        {"Industrial1", industrial1, {QColor(150, 140, 110), QColor(130, 120, 95), QColor(110, 112, 115), QColor(200, 140, 30), "", 2, 1, 0.1f}},
        {"Industrial2", industrial2, {QColor(170, 170, 165), QColor(150, 150, 140), QColor(180, 180, 176), QColor(60, 120, 170), "", 2, 1, 0.1f}},
        {"Industrial3", industrial3, {QColor(120, 130, 110), QColor(110, 120, 100), QColor(140, 140, 140), QColor(170, 60, 40), "", 2, 1, 0.1f}},
        {"Lamp", lamp, {QColor(140, 140, 140), QColor(120, 120, 120), QColor(90, 90, 90), QColor(80, 80, 80), ""}},
        {"Stairs", stairs, {QColor(150, 150, 146), QColor(140, 140, 136), QColor(90, 90, 90), QColor(200, 60, 40), ""}},
        {"Pillar", pillar, {QColor(150, 150, 146), QColor(140, 140, 136), QColor(90, 90, 90), QColor(200, 60, 40), ""}},
        {"Spaceport", spaceport, {QColor(200, 205, 215), QColor(180, 186, 196), QColor(90, 96, 104), QColor(230, 120, 20), "SPACEPORT", 2, 3, 0.5f}},
        {"Garage", garage, {QColor(160, 160, 150), QColor(140, 120, 100), QColor(90, 90, 92), QColor(40, 120, 200), "GARAGE"}},
        {"Carshop", carshop, {QColor(220, 220, 225), QColor(200, 200, 210), QColor(60, 64, 70), QColor(210, 40, 40), "CARS"}},
        {"Gunshop", gunshop, {QColor(110, 116, 96), QColor(100, 104, 86), QColor(70, 72, 66), QColor(160, 50, 30), "GUNS"}},
        {"Fort", fort, {QColor(160, 150, 120), QColor(140, 130, 100), QColor(100, 96, 80), QColor(80, 96, 60), "FORT"}},
        {"Lab", lab, {QColor(225, 230, 235), QColor(205, 215, 225), QColor(120, 130, 140), QColor(40, 160, 150), "LAB", 2, 1, 0.6f}},
        {"Parking", parking, {QColor(160, 160, 156), QColor(140, 140, 136), QColor(80, 80, 80), QColor(40, 90, 200), "PARKING"}},
        {"Excavation", excavation, {QColor(150, 130, 100), QColor(170, 150, 110), QColor(120, 100, 80), QColor(230, 160, 20), ""}},
        {"RebelHQ", rebelhq, {QColor(70, 70, 66), QColor(60, 58, 54), QColor(40, 40, 40), QColor(170, 20, 20), "REBELS"}},
    };
    return defs;
}

uint32_t nameSeed(const char* name) {
    uint32_t h = 2166136261u;
    for (const char* p = name; *p; ++p) h = (h ^ uint8_t(*p)) * 16777619u;
    return h & 0xFFFF;
}

Kit structureKit(const StructureDef& d, bool high) {
    std::string name = std::string(d.name) + (high ? "HIGH" : "LOW");
    Workshop w(name, name + ".jpg", 4, high ? 128 : 64);
    Cells c = paintCells(w.atlas(), d.scheme, nameSeed(d.name));
    d.build(w.b(), c, high);
    return w.finish();
}

}  // namespace

const std::vector<std::string>& structureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& d : definitions()) n.push_back(d.name);
        return n;
    }();
    return names;
}

std::vector<Kit> structureKits() {
    std::vector<Kit> kits;
    for (const auto& d : definitions()) {
        kits.push_back(structureKit(d, false));
        kits.push_back(structureKit(d, true));
    }
    return kits;
}

}  // namespace datagen::models

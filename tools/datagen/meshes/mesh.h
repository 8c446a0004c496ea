#pragma once
// In-memory meshes of the game's models: named objects of textured triangles in
// the game's frame (z up), with the materials they name. Written as .3ds
// (tds_writer.h) and drawn by the contact sheet.

#include <QMatrix4x4>
#include <QVector3D>

#include <cstdint>
#include <string>
#include <vector>

namespace datagen::meshes {

struct Vertex {
  QVector3D pos;
  float u = 0, v = 0;
};

struct Face {
  uint16_t a = 0, b = 0, c = 0;
  uint16_t material = 0;   // index into Model::materials
  uint32_t smoothing = 0;  // 3DS smoothing group bits; 0 = flat
};

struct MeshObject {
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<Face> faces;
};

struct Material {
  std::string name;
  std::string texture;  // file name beside the model, or empty
  uint8_t r = 200, g = 200, b = 200;
};

struct Model {
  std::vector<Material> materials;
  std::vector<MeshObject> objects;

  int triangleCount() const;
  // Axis-aligned bounds of every vertex; false when empty.
  bool bounds(QVector3D& lo, QVector3D& hi) const;
};

// A rectangle of texture space that a face's corners map onto.
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Adds primitives to one mesh object under a current transform, material,
// smoothing group and texture rectangle. Quads and polygons wind
// counter-clockwise seen from their front.
class MeshBuilder {
 public:
  explicit MeshBuilder(MeshObject& object) : obj_(object) {}

  void setMaterial(uint16_t m) { material_ = m; }
  void setUv(UvRect r) { uv_ = r; }
  UvRect uv() const { return uv_; }
  void setSmoothing(uint32_t s) { smoothing_ = s; }

  // Transform stack: later calls act in the frame of earlier ones.
  void push() { stack_.push_back(m_); }
  void pop() {
    m_ = stack_.back();
    stack_.pop_back();
  }
  void translate(float x, float y, float z) { m_.translate(x, y, z); }
  void rotate(float degrees, float ax, float ay, float az) { m_.rotate(degrees, ax, ay, az); }
  void scale(float sx, float sy, float sz) { m_.scale(sx, sy, sz); }

  // One triangle with explicit texture coordinates.
  void tri(QVector3D a, QVector3D b, QVector3D c, float ua, float va, float ub, float vb, float uc, float vc);
  // p0..p3 counter-clockwise; maps p0 to (u0, v0), p1 to (u1, v0), p2 to (u1, v1), p3 to (u0, v1).
  void quad(QVector3D p0, QVector3D p1, QVector3D p2, QVector3D p3);
  // As quad, split into nu x nv cells each covering the whole texture rectangle (tiling inside an atlas).
  void quadTiled(QVector3D p0, QVector3D p1, QVector3D p2, QVector3D p3, int nu, int nv);

  // Box centred at c with sides s; sides and top/bottom take their own rectangles.
  void box(QVector3D c, QVector3D s, UvRect side, UvRect top);
  void box(QVector3D c, QVector3D s) { box(c, s, uv_, uv_); }
  // Box whose side faces tile their rectangle every `tile` units (at least once).
  void boxTiled(QVector3D c, QVector3D s, UvRect side, UvRect top, float tileU, float tileV);
  // Box with tapering top: bottom sides s, top sides (s.x * topScale.x, s.y * topScale.y).
  void frustumBox(QVector3D c, QVector3D s, float topScaleX, float topScaleY, UvRect side, UvRect top);

  // Cylinder (or cone frustum) along local z from z0 to z1 at (x, y).
  void cylinder(float x, float y, float z0, float z1, float r0, float r1, int segments, bool caps, UvRect side,
                UvRect cap);
  // Cylinder along the axis from a to b.
  void cylinderBetween(QVector3D a, QVector3D b, float r, int segments, bool caps, UvRect side, UvRect cap);
  // Sphere cap from polar angle 0 (top) to maxPolarDegrees (180 = full sphere).
  void sphere(QVector3D c, float rx, float ry, float rz, int slices, int stacks, float maxPolarDegrees, UvRect r);
  // Prism: the convex or star-shaped polygon (counter-clockwise in x, y) extruded from z0 to z1.
  void prism(const std::vector<QPointF>& poly, float z0, float z1, UvRect side, UvRect top, bool bottom = true);
  // A ramp (wedge) over the box c, s rising along +x: low edge at x0 height z0, high edge at x1 height z1.
  void wedge(QVector3D c, QVector3D s, UvRect side, UvRect top);

 private:
  uint16_t addVertex(QVector3D p, float u, float v);
  MeshObject& obj_;
  QMatrix4x4 m_;
  std::vector<QMatrix4x4> stack_;
  uint16_t material_ = 0;
  uint32_t smoothing_ = 0;
  UvRect uv_;
};

// Texture rectangle of cell (col, row) of an n x n grid atlas, v counted from the top row of the picture.
UvRect atlasCell(int col, int row, int n, float inset = 0.004f);
// Part of a rectangle: fractions fu0..fu1, fv0..fv1 of it.
UvRect subRect(UvRect r, float fu0, float fv0, float fu1, float fv1);

}  // namespace datagen::meshes

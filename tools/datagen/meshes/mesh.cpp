#include "meshes/mesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace datagen::meshes {

namespace {
constexpr float kPi = 3.14159265358979f;
}

int Model::triangleCount() const {
  int n = 0;
  for (const auto& o : objects) n += int(o.faces.size());
  return n;
}

bool Model::bounds(QVector3D& lo, QVector3D& hi) const {
  bool any = false;
  for (const auto& o : objects)
    for (const auto& v : o.vertices) {
      if (!any) {
        lo = hi = v.pos;
        any = true;
        continue;
      }
      lo = QVector3D(std::min(lo.x(), v.pos.x()), std::min(lo.y(), v.pos.y()), std::min(lo.z(), v.pos.z()));
      hi = QVector3D(std::max(hi.x(), v.pos.x()), std::max(hi.y(), v.pos.y()), std::max(hi.z(), v.pos.z()));
    }
  return any;
}

UvRect atlasCell(int col, int row, int n, float inset) {
  float s = 1.0f / float(n);
  UvRect r;
  r.u0 = col * s + inset;
  r.u1 = (col + 1) * s - inset;
  r.v1 = 1.0f - row * s - inset;
  r.v0 = 1.0f - (row + 1) * s + inset;
  return r;
}

UvRect subRect(UvRect r, float fu0, float fv0, float fu1, float fv1) {
  float du = r.u1 - r.u0, dv = r.v1 - r.v0;
  return {r.u0 + du * fu0, r.v0 + dv * fv0, r.u0 + du * fu1, r.v0 + dv * fv1};
}

uint16_t MeshBuilder::addVertex(QVector3D p, float u, float v) {
  if (obj_.vertices.size() >= 65535) throw std::runtime_error("mesh object '" + obj_.name + "' exceeds 65535 vertices");
  obj_.vertices.push_back({m_.map(p), u, v});
  return uint16_t(obj_.vertices.size() - 1);
}

void MeshBuilder::tri(QVector3D a, QVector3D b, QVector3D c, float ua, float va, float ub, float vb, float uc,
                      float vc) {
  Face f;
  f.a = addVertex(a, ua, va);
  f.b = addVertex(b, ub, vb);
  f.c = addVertex(c, uc, vc);
  f.material = material_;
  f.smoothing = smoothing_;
  obj_.faces.push_back(f);
}

void MeshBuilder::quad(QVector3D p0, QVector3D p1, QVector3D p2, QVector3D p3) {
  uint16_t i0 = addVertex(p0, uv_.u0, uv_.v0);
  uint16_t i1 = addVertex(p1, uv_.u1, uv_.v0);
  uint16_t i2 = addVertex(p2, uv_.u1, uv_.v1);
  uint16_t i3 = addVertex(p3, uv_.u0, uv_.v1);
  obj_.faces.push_back({i0, i1, i2, material_, smoothing_});
  obj_.faces.push_back({i0, i2, i3, material_, smoothing_});
}

void MeshBuilder::quadTiled(QVector3D p0, QVector3D p1, QVector3D p2, QVector3D p3, int nu, int nv) {
  nu = std::max(1, nu);
  nv = std::max(1, nv);
  auto at = [&](float s, float t) {
    QVector3D bottom = p0 + (p1 - p0) * s;
    QVector3D top = p3 + (p2 - p3) * s;
    return bottom + (top - bottom) * t;
  };
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      float s0 = float(i) / nu, s1 = float(i + 1) / nu, t0 = float(j) / nv, t1 = float(j + 1) / nv;
      quad(at(s0, t0), at(s1, t0), at(s1, t1), at(s0, t1));
    }
}

void MeshBuilder::box(QVector3D c, QVector3D s, UvRect side, UvRect top) { boxTiled(c, s, side, top, 0, 0); }

void MeshBuilder::boxTiled(QVector3D c, QVector3D s, UvRect side, UvRect top, float tileU, float tileV) {
  float x0 = c.x() - s.x() / 2, x1 = c.x() + s.x() / 2;
  float y0 = c.y() - s.y() / 2, y1 = c.y() + s.y() / 2;
  float z0 = c.z() - s.z() / 2, z1 = c.z() + s.z() / 2;
  UvRect keep = uv_;
  auto tiles = [](float len, float tile) { return tile > 0 ? std::max(1, int(std::lround(len / tile))) : 1; };
  int nx = tiles(s.x(), tileU), ny = tiles(s.y(), tileU), nz = tiles(s.z(), tileV);
  uv_ = side;
  quadTiled({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, nx, nz);  // south (-y)
  quadTiled({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, ny, nz);  // east (+x)
  quadTiled({x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, nx, nz);  // north (+y)
  quadTiled({x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, ny, nz);  // west (-x)
  uv_ = top;
  quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1});
  quad({x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {x0, y0, z0});
  uv_ = keep;
}

void MeshBuilder::frustumBox(QVector3D c, QVector3D s, float tx, float ty, UvRect side, UvRect top) {
  float bx = s.x() / 2, by = s.y() / 2, ux = bx * tx, uy = by * ty;
  float z0 = c.z() - s.z() / 2, z1 = c.z() + s.z() / 2;
  QVector3D o(c.x(), c.y(), 0);
  QVector3D b[4] = {o + QVector3D(-bx, -by, z0), o + QVector3D(bx, -by, z0), o + QVector3D(bx, by, z0),
                    o + QVector3D(-bx, by, z0)};
  QVector3D t[4] = {o + QVector3D(-ux, -uy, z1), o + QVector3D(ux, -uy, z1), o + QVector3D(ux, uy, z1),
                    o + QVector3D(-ux, uy, z1)};
  UvRect keep = uv_;
  uv_ = side;
  for (int i = 0; i < 4; ++i) quad(b[i], b[(i + 1) % 4], t[(i + 1) % 4], t[i]);
  uv_ = top;
  quad(t[0], t[1], t[2], t[3]);
  quad(b[3], b[2], b[1], b[0]);
  uv_ = keep;
}

void MeshBuilder::cylinder(float x, float y, float z0, float z1, float r0, float r1, int segments, bool caps,
                           UvRect side, UvRect cap) {
  UvRect keep = uv_;
  uint32_t keepSmooth = smoothing_;
  smoothing_ = 1;
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    QVector3D b0(x + r0 * std::cos(a0), y + r0 * std::sin(a0), z0),
        b1(x + r0 * std::cos(a1), y + r0 * std::sin(a1), z0);
    QVector3D t0(x + r1 * std::cos(a0), y + r1 * std::sin(a0), z1),
        t1(x + r1 * std::cos(a1), y + r1 * std::sin(a1), z1);
    float u0 = side.u0 + (side.u1 - side.u0) * i / segments, u1 = side.u0 + (side.u1 - side.u0) * (i + 1) / segments;
    if (r1 > 0) {
      tri(b0, b1, t1, u0, side.v0, u1, side.v0, u1, side.v1);
      tri(b0, t1, t0, u0, side.v0, u1, side.v1, u0, side.v1);
    } else {
      tri(b0, b1, t0, u0, side.v0, u1, side.v0, (u0 + u1) / 2, side.v1);
    }
  }
  smoothing_ = 2;
  if (caps) {
    float cu = (cap.u0 + cap.u1) / 2, cv = (cap.v0 + cap.v1) / 2, ru = (cap.u1 - cap.u0) / 2,
          rv = (cap.v1 - cap.v0) / 2;
    for (int i = 0; i < segments; ++i) {
      float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
      float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
      if (r1 > 0)
        tri({x, y, z1}, {x + r1 * c0, y + r1 * s0, z1}, {x + r1 * c1, y + r1 * s1, z1}, cu, cv, cu + ru * c0,
            cv + rv * s0, cu + ru * c1, cv + rv * s1);
      if (r0 > 0)
        tri({x, y, z0}, {x + r0 * c1, y + r0 * s1, z0}, {x + r0 * c0, y + r0 * s0, z0}, cu, cv, cu + ru * c1,
            cv + rv * s1, cu + ru * c0, cv + rv * s0);
    }
  }
  smoothing_ = keepSmooth;
  uv_ = keep;
}

void MeshBuilder::cylinderBetween(QVector3D a, QVector3D b, float r, int segments, bool caps, UvRect side, UvRect cap) {
  QVector3D d = b - a;
  float len = d.length();
  if (len <= 0) return;
  QVector3D z(0, 0, 1);
  QVector3D axis = QVector3D::crossProduct(z, d / len);
  float angle = std::acos(std::clamp(QVector3D::dotProduct(z, d / len), -1.0f, 1.0f)) * 180 / kPi;
  push();
  translate(a.x(), a.y(), a.z());
  if (axis.length() > 1e-6f)
    rotate(angle, axis.x(), axis.y(), axis.z());
  else if (d.z() < 0)
    rotate(180, 1, 0, 0);
  cylinder(0, 0, 0, len, r, r, segments, caps, side, cap);
  pop();
}

void MeshBuilder::sphere(QVector3D c, float rx, float ry, float rz, int slices, int stacks, float maxPolar, UvRect r) {
  uint32_t keepSmooth = smoothing_;
  smoothing_ = 4;
  float maxP = maxPolar * kPi / 180;
  auto pt = [&](int i, int j) {
    float th = 2 * kPi * i / slices, ph = maxP * j / stacks;
    return QVector3D(c.x() + rx * std::sin(ph) * std::cos(th), c.y() + ry * std::sin(ph) * std::sin(th),
                     c.z() + rz * std::cos(ph));
  };
  auto uv = [&](int i, int j, float& u, float& v) {
    u = r.u0 + (r.u1 - r.u0) * i / slices;
    v = r.v1 - (r.v1 - r.v0) * j / stacks;
  };
  for (int j = 0; j < stacks; ++j)
    for (int i = 0; i < slices; ++i) {
      float ua, va, ub, vb, uc, vc, ud, vd;
      uv(i, j, ua, va);
      uv(i, j + 1, ub, vb);
      uv(i + 1, j + 1, uc, vc);
      uv(i + 1, j, ud, vd);
      QVector3D a = pt(i, j), b = pt(i, j + 1), cc = pt(i + 1, j + 1), d = pt(i + 1, j);
      if (j > 0) tri(a, b, d, ua, va, ub, vb, ud, vd);
      if (j < stacks - 1 || maxPolar < 179.9f) tri(b, cc, d, ub, vb, uc, vc, ud, vd);
    }
  smoothing_ = keepSmooth;
}

void MeshBuilder::prism(const std::vector<QPointF>& poly, float z0, float z1, UvRect side, UvRect top, bool bottom) {
  size_t n = poly.size();
  if (n < 3) return;
  UvRect keep = uv_;
  double minx = poly[0].x(), maxx = minx, miny = poly[0].y(), maxy = miny;
  for (const auto& p : poly) {
    minx = std::min(minx, p.x());
    maxx = std::max(maxx, p.x());
    miny = std::min(miny, p.y());
    maxy = std::max(maxy, p.y());
  }
  uv_ = side;
  for (size_t i = 0; i < n; ++i) {
    QPointF a = poly[i], b = poly[(i + 1) % n];
    quad({float(a.x()), float(a.y()), z0}, {float(b.x()), float(b.y()), z0}, {float(b.x()), float(b.y()), z1},
         {float(a.x()), float(a.y()), z1});
  }
  auto tu = [&](double x) { return float(top.u0 + (top.u1 - top.u0) * (x - minx) / std::max(1e-6, maxx - minx)); };
  auto tv = [&](double y) { return float(top.v0 + (top.v1 - top.v0) * (y - miny) / std::max(1e-6, maxy - miny)); };
  double cx = 0, cy = 0;
  for (const auto& p : poly) {
    cx += p.x();
    cy += p.y();
  }
  cx /= n;
  cy /= n;
  for (size_t i = 0; i < n; ++i) {
    QPointF a = poly[i], b = poly[(i + 1) % n];
    tri({float(cx), float(cy), z1}, {float(a.x()), float(a.y()), z1}, {float(b.x()), float(b.y()), z1}, tu(cx), tv(cy),
        tu(a.x()), tv(a.y()), tu(b.x()), tv(b.y()));
    if (bottom)
      tri({float(cx), float(cy), z0}, {float(b.x()), float(b.y()), z0}, {float(a.x()), float(a.y()), z0}, tu(cx),
          tv(cy), tu(b.x()), tv(b.y()), tu(a.x()), tv(a.y()));
  }
  uv_ = keep;
}

void MeshBuilder::wedge(QVector3D c, QVector3D s, UvRect side, UvRect top) {
  float x0 = c.x() - s.x() / 2, x1 = c.x() + s.x() / 2;
  float y0 = c.y() - s.y() / 2, y1 = c.y() + s.y() / 2;
  float z0 = c.z() - s.z() / 2, z1 = c.z() + s.z() / 2;
  UvRect keep = uv_;
  uv_ = top;
  quad({x0, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z0});  // slope
  uv_ = side;
  quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1});  // high end
  tri({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, side.u0, side.v0, side.u1, side.v0, side.u1, side.v1);
  tri({x1, y1, z0}, {x0, y1, z0}, {x1, y1, z1}, side.u0, side.v0, side.u1, side.v0, side.u0, side.v1);
  quad({x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {x0, y0, z0});  // bottom
  uv_ = keep;
}

}  // namespace datagen::meshes

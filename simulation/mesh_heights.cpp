#include "simulation/mesh_heights.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace simulation {

namespace {

// Contact points sit on touching surfaces; the margin keeps a box that only
// grazes the mesh's range (or meets it after rounding) on the narrowphase side.
constexpr dReal kMargin = 0.01;

}  // namespace

void TMeshHeights::build(const std::vector<float>& vertices, const std::vector<dTriIndex>& indices, float cellSize) {
  bottom_.clear();
  top_.clear();
  columns_ = rows_ = 0;
  if (vertices.size() < 3 || indices.size() < 3 || !(cellSize > 0)) return;
  float maxX = vertices[0], maxY = vertices[1];
  minX_ = maxX, minY_ = maxY;
  for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
    minX_ = std::min(minX_, vertices[i]), maxX = std::max(maxX, vertices[i]);
    minY_ = std::min(minY_, vertices[i + 1]), maxY = std::max(maxY, vertices[i + 1]);
  }
  if (!std::isfinite(minX_) || !std::isfinite(minY_) || !std::isfinite(maxX) || !std::isfinite(maxY)) return;
  const size_t vertexCount = vertices.size() / 3;
  auto eachTriangle = [&](auto&& f) {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      const size_t a = size_t(indices[i]), b = size_t(indices[i + 1]), c = size_t(indices[i + 2]);
      if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
      f(&vertices[3 * a], &vertices[3 * b], &vertices[3 * c]);
    }
  };
  // Far vertices or faces that each span the mesh would make the grid or
  // the work of filling it huge: past either budget the cells grow, which
  // only makes the test less sharp (one cell holds the whole range at worst).
  const std::uint64_t triangles = indices.size() / 3;
  for (cell_ = cellSize;; cell_ *= 2) {
    const double columns = std::floor(double(maxX - minX_) / cell_) + 1,
                 rows = std::floor(double(maxY - minY_) / cell_) + 1;
    if (columns * rows > double(kMaxHeightCells)) continue;
    columns_ = int(columns);
    rows_ = int(rows);
    std::uint64_t work = 0;
    eachTriangle([&](const float* a, const float* b, const float* c) {
      const int x0 = column(std::min({a[0], b[0], c[0]})), x1 = column(std::max({a[0], b[0], c[0]}));
      const int y0 = row(std::min({a[1], b[1], c[1]})), y1 = row(std::max({a[1], b[1], c[1]}));
      work += std::uint64_t(x1 - x0 + 1) * std::uint64_t(y1 - y0 + 1);
    });
    if (work <= std::max<std::uint64_t>(kMaxHeightWork, triangles) || (columns_ == 1 && rows_ == 1)) break;
  }
  bottom_.assign(size_t(columns_) * size_t(rows_), std::numeric_limits<float>::infinity());
  top_.assign(size_t(columns_) * size_t(rows_), -std::numeric_limits<float>::infinity());
  eachTriangle([&](const float* a, const float* b, const float* c) { addTriangle(a, b, c); });
}

int TMeshHeights::column(dReal x) const {
  return int(std::clamp<dReal>(std::floor((x - minX_) / cell_), 0, columns_ - 1));
}

int TMeshHeights::row(dReal y) const { return int(std::clamp<dReal>(std::floor((y - minY_) / cell_), 0, rows_ - 1)); }

void TMeshHeights::addTriangle(const float* a, const float* b, const float* c) {
  const float low = std::min({a[2], b[2], c[2]}), high = std::max({a[2], b[2], c[2]});
  // The triangle's plane z = az + gx (x - ax) + gy (y - ay), when it is not
  // upright: over a cell the triangle lies between its plane's values at the
  // cell's corners, a closer range than its vertices give on a slope.
  const double ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
  const double vx = c[0] - a[0], vy = c[1] - a[1], vz = c[2] - a[2];
  const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  const bool sloped = std::fabs(nz) > 1e-3 * std::sqrt(nx * nx + ny * ny + nz * nz);
  const double gx = sloped ? -nx / nz : 0, gy = sloped ? -ny / nz : 0;
  auto plane = [&](double x, double y) { return a[2] + gx * (x - a[0]) + gy * (y - a[1]); };
  const int x0 = column(std::min({a[0], b[0], c[0]})), x1 = column(std::max({a[0], b[0], c[0]}));
  const int y0 = row(std::min({a[1], b[1], c[1]})), y1 = row(std::max({a[1], b[1], c[1]}));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float cellLow = low, cellHigh = high;
      if (sloped) {
        const double left = minX_ + double(x) * cell_, right = left + cell_;
        const double near = minY_ + double(y) * cell_, far = near + cell_;
        const double hi = plane(gx > 0 ? right : left, gy > 0 ? far : near);
        const double lo = plane(gx > 0 ? left : right, gy > 0 ? near : far);
        // Widened a little: rounding must never move the range inside the plane.
        cellHigh = std::min(high, float(hi + 1e-4 * (1 + std::fabs(hi))));
        cellLow = std::max(low, float(lo - 1e-4 * (1 + std::fabs(lo))));
      }
      const size_t i = size_t(y) * size_t(columns_) + size_t(x);
      bottom_[i] = std::min(bottom_[i], cellLow);
      top_[i] = std::max(top_[i], cellHigh);
    }
}

template <class Bounds>
bool TMeshHeights::apartOver(const dReal aabb[6], Bounds bounds) const {
  if (top_.empty()) return false;
  for (int i = 0; i < 6; ++i)
    if (!std::isfinite(aabb[i])) return false;
  // Cells beyond the grid hold no triangle; clamping to the border cells
  // only makes the test stricter.
  const dReal left = aabb[0] - kMargin, right = aabb[1] + kMargin;
  const dReal near = aabb[2] - kMargin, far = aabb[3] + kMargin;
  const dReal low = aabb[4] - kMargin, high = aabb[5] + kMargin;
  const int x0 = column(left), x1 = column(right), y0 = row(near), y1 = row(far);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const size_t i = size_t(y) * size_t(columns_) + size_t(x);
      if (top_[i] < low || bottom_[i] > high) continue;
      // The shape's bounding box meets the cell's range; the shape's own
      // bounds over the part of the cell's column that the box covers may
      // not. A hair wider than the cell, so that rounding in the cell index
      // loses no point.
      const dReal cellLeft = minX_ + dReal(x) * cell_, cellNear = minY_ + dReal(y) * cell_;
      const dReal hair = 1e-6 * (cell_ + std::fabs(cellLeft) + std::fabs(cellNear));
      const dReal rect[4] = {std::max(left, cellLeft - hair), std::min(right, cellLeft + cell_ + hair),
                             std::max(near, cellNear - hair), std::min(far, cellNear + cell_ + hair)};
      TRange z;
      if (!bounds(rect, z)) return false;
      if (z.low <= top_[i] && z.high >= bottom_[i]) return false;
    }
  return true;
}

bool TMeshHeights::apart(const dReal aabb[6]) const {
  return apartOver(aabb, [](const dReal*, TRange&) { return false; });
}

bool TMeshHeights::apart(dGeomID shape) const {
  dReal aabb[6];
  dGeomGetAABB(shape, aabb);
  if (dGeomGetClass(shape) != dBoxClass) return apart(aabb);
  const dReal* c = dGeomGetPosition(shape);
  const dReal* R = dGeomGetRotation(shape);
  dVector3 sides;
  dGeomBoxGetLengths(shape, sides);
  return apartOver(aabb, [&](const dReal* rect, TRange& z) {
    // The box grown by the margin: what it misses lies farther than the
    // margin away. Each pair of its faces that is not upright bounds it from
    // below and above: for axis a and half side h, |a . (p - c)| <= h, so
    // over (dx, dy) the box stays between dz = (+-h - ax dx - ay dy) / az.
    // Linear in (dx, dy): the corners of the rectangle give the bounds.
    z = {aabb[4] - kMargin, aabb[5] + kMargin};
    for (int k = 0; k < 3; ++k) {
      const dReal ax = R[k], ay = R[4 + k], az = R[8 + k];
      if (std::fabs(az) < 1e-3) continue;
      const dReal h = sides[k] / 2 + kMargin;
      dReal lowest = std::numeric_limits<dReal>::infinity(), highest = -lowest;
      for (int corner = 0; corner < 4; ++corner) {
        const dReal s = ax * (rect[corner & 1] - c[0]) + ay * (rect[2 + (corner >> 1)] - c[1]);
        const dReal a = (h - s) / az, b = (-h - s) / az;
        lowest = std::min(lowest, std::min(a, b));
        highest = std::max(highest, std::max(a, b));
      }
      z.low = std::max(z.low, c[2] + lowest);
      z.high = std::min(z.high, c[2] + highest);
    }
    return true;
  });
}

}  // namespace simulation

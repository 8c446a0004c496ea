#include "occlusion.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace render {

namespace {

float cross2(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Indices of the convex hull of points, counter-clockwise (monotone chain).
std::vector<size_t> convexHull(const std::vector<glm::vec2>& pts) {
  std::vector<size_t> order(pts.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return pts[a].x != pts[b].x ? pts[a].x < pts[b].x : pts[a].y < pts[b].y; });
  std::vector<size_t> hull(2 * order.size());
  size_t k = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    while (k >= 2 && cross2(pts[hull[k - 2]], pts[hull[k - 1]], pts[order[i]]) <= 0) --k;
    hull[k++] = order[i];
  }
  for (size_t i = order.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross2(pts[hull[k - 2]], pts[hull[k - 1]], pts[order[i - 1]]) <= 0) --k;
    hull[k++] = order[i - 1];
  }
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

float polygonArea(const std::vector<glm::vec2>& pts, const std::vector<size_t>& ring) {
  float a = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const glm::vec2 &p = pts[ring[i]], &q = pts[ring[(i + 1) % ring.size()]];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

}  // namespace

std::vector<OccluderPolygon> occluderPolygons(const std::vector<glm::vec3>& vertices,
                                              const std::vector<std::uint32_t>& indices) {
  struct Triangle {
    std::uint32_t v[3];
    glm::vec3 normal;
    float area;
  };
  // Triangles by their plane, rounded so that the faces of one flat side meet.
  std::map<std::tuple<long, long, long, long>, std::vector<Triangle>> planes;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Triangle t{{indices[i], indices[i + 1], indices[i + 2]}, {}, 0};
    if (t.v[0] >= vertices.size() || t.v[1] >= vertices.size() || t.v[2] >= vertices.size()) continue;
    const glm::vec3 &a = vertices[t.v[0]], &b = vertices[t.v[1]], &c = vertices[t.v[2]];
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    if (!(len > 1e-6f)) continue;
    t.normal = n / len;
    t.area = len / 2;
    auto key = std::make_tuple(std::lround(t.normal.x * 1000), std::lround(t.normal.y * 1000),
                               std::lround(t.normal.z * 1000), std::lround(glm::dot(t.normal, a) * 100));
    planes[key].push_back(t);
  }
  std::vector<OccluderPolygon> out;
  auto addTriangle = [&](const Triangle& t) {
    out.push_back({{vertices[t.v[0]], vertices[t.v[1]], vertices[t.v[2]]}});
  };
  for (auto& [key, tris] : planes) {
    if (tris.size() == 1) {
      addTriangle(tris[0]);
      continue;
    }
    // The plane's own axes, u and v turning counter-clockwise about the normal.
    const glm::vec3 n = tris[0].normal, origin = vertices[tris[0].v[0]];
    glm::vec3 u = glm::normalize(vertices[tris[0].v[1]] - origin), v = glm::cross(n, u);
    std::vector<std::uint32_t> ids;
    std::vector<glm::vec2> flat;
    float area = 0;
    for (const Triangle& t : tris) {
      area += t.area;
      for (std::uint32_t id : t.v) {
        ids.push_back(id);
        glm::vec3 d = vertices[id] - origin;
        flat.push_back({glm::dot(d, u), glm::dot(d, v)});
      }
    }
    std::vector<size_t> hull = convexHull(flat);
    // The triangles fill their hull only when their areas add up to it (no gaps between them).
    if (hull.size() >= 3 && std::fabs(polygonArea(flat, hull) - area) <= 1e-4f * area) {
      OccluderPolygon p;
      for (size_t h : hull) p.points.push_back(vertices[ids[h]]);
      out.push_back(std::move(p));
    } else {
      for (const Triangle& t : tris) addTriangle(t);
    }
  }
  return out;
}

void OcclusionBuffer::begin(const glm::mat4& viewProj, int width, int height) {
  viewProj_ = viewProj;
  width_ = width;
  height_ = height;
  cols_ = (width + kCell - 1) / kCell;
  rows_ = (height + kCell - 1) / kCell;
  depth_.assign(size_t(cols_) * size_t(rows_), 2.0f);
}

void OcclusionBuffer::addPolygon(const std::vector<glm::vec3>& points, const glm::mat4& model, bool drawsBackFace) {
  const glm::mat4 m = viewProj_ * model;
  clip_.clear();
  for (const glm::vec3& p : points) clip_.push_back(m * glm::vec4(p, 1));
  // The part in front of the near plane, in window coordinates (y up) with normalized depth.
  screen_.clear();
  const size_t n = clip_.size();
  for (size_t i = 0; i < n; ++i) {
    const glm::vec4 &a = clip_[i], &b = clip_[(i + 1) % n];
    if (a.z > a.w) return;  // beyond the far plane: clipped away there
    float da = a.z + a.w, db = b.z + b.w;
    glm::vec4 cut[2];
    int k = 0;
    if (da >= 0) cut[k++] = a;
    if ((da >= 0) != (db >= 0)) cut[k++] = a + (b - a) * (da / (da - db));
    for (int j = 0; j < k; ++j) {
      const glm::vec4& c = cut[j];
      if (!(c.w > 1e-6f)) return;
      screen_.push_back(
          {(c.x / c.w * 0.5f + 0.5f) * float(width_), (c.y / c.w * 0.5f + 0.5f) * float(height_), c.z / c.w});
    }
  }
  if (screen_.size() < 3) return;
  float area = 0, farthest = -2, top = -1e30f, bottom = 1e30f;
  for (size_t i = 0; i < screen_.size(); ++i) {
    const glm::vec3 &p = screen_[i], &q = screen_[(i + 1) % screen_.size()];
    area += p.x * q.y - q.x * p.y;
    farthest = std::max(farthest, p.z);
    top = std::max(top, p.y);
    bottom = std::min(bottom, p.y);
  }
  if (std::fabs(area) < 1e-3f || (area < 0 && !drawsBackFace)) return;
  // The polygon's extent along a row of the screen (it is convex: one interval).
  auto span = [&](float y, float* left, float* right) {
    *left = 1e30f;
    *right = -1e30f;
    for (size_t i = 0; i < screen_.size(); ++i) {
      const glm::vec3 &p = screen_[i], &q = screen_[(i + 1) % screen_.size()];
      if ((p.y <= y && y <= q.y) || (q.y <= y && y <= p.y)) {
        float x = p.y == q.y ? p.x : p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
        *left = std::min({*left, x, p.y == q.y ? q.x : x});
        *right = std::max({*right, x, p.y == q.y ? q.x : x});
      }
    }
  };
  // Cells wholly inside, with a margin far above the rasterizer's precision.
  const float margin = 0.05f;
  int r0 = std::max(0, int(std::ceil((bottom + margin) / kCell)));
  for (int r = r0; r < rows_; ++r) {
    float y0 = float(r * kCell), y1 = float(std::min((r + 1) * kCell, height_));
    if (y1 > top - margin) break;
    float l0, r0x, l1, r1x;
    span(y0, &l0, &r0x);
    span(y1, &l1, &r1x);
    float left = std::max(l0, l1) + margin, right = std::min(r0x, r1x) - margin;
    for (int c = std::max(0, int(std::ceil(left / kCell))); c < cols_; ++c) {
      if (float(std::min((c + 1) * kCell, width_)) > right) break;
      float& d = depth_[size_t(r) * size_t(cols_) + size_t(c)];
      d = std::min(d, farthest);
    }
  }
}

bool OcclusionBuffer::hidden(const glm::vec3 (&corners)[8]) const {
  float nearest = 2, x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
  for (const glm::vec3& p : corners) {
    glm::vec4 c = viewProj_ * glm::vec4(p, 1);
    if (!(c.w > 1e-6f) || c.z < -c.w) return false;  // reaches the near plane
    float x = (c.x / c.w * 0.5f + 0.5f) * float(width_), y = (c.y / c.w * 0.5f + 0.5f) * float(height_);
    nearest = std::min(nearest, c.z / c.w);
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  // A pixel beyond its outline, for rounding in the rasterizer.
  int c0 = std::max(0, int(std::floor((x0 - 1) / kCell))), c1 = std::min(cols_ - 1, int(std::floor((x1 + 1) / kCell)));
  int r0 = std::max(0, int(std::floor((y0 - 1) / kCell))), r1 = std::min(rows_ - 1, int(std::floor((y1 + 1) / kCell)));
  if (c0 > c1 || r0 > r1) return false;  // off the screen: the view's own culling decides
  const float below = nearest - 1e-6f;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c)
      if (!(depth_[size_t(r) * size_t(cols_) + size_t(c)] < below)) return false;
  return true;
}

}  // namespace render

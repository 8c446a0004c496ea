// The occlusion screen and the flat faces it is fed, without a GL context.

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "occlusion.h"

namespace {

using render::OccluderPolygon;
using render::occluderPolygons;
using render::OcclusionBuffer;

// A square side from o along u and v, cut into cuts x cuts quads (two triangles each).
void addSide(std::vector<glm::vec3>& verts, std::vector<std::uint32_t>& idx, glm::vec3 o, glm::vec3 u, glm::vec3 v,
             int cuts) {
  const std::uint32_t base = std::uint32_t(verts.size());
  for (int j = 0; j <= cuts; ++j)
    for (int i = 0; i <= cuts; ++i) verts.push_back(o + u * (float(i) / cuts) + v * (float(j) / cuts));
  for (int j = 0; j < cuts; ++j)
    for (int i = 0; i < cuts; ++i) {
      std::uint32_t k = base + std::uint32_t(j * (cuts + 1) + i), up = std::uint32_t(cuts + 1);
      idx.insert(idx.end(), {k, k + 1, k + up + 1, k, k + up + 1, k + up});
    }
}

TEST(OccluderPolygons, CoplanarTrianglesMergeOnlyWhereTheyFillTheirHull) {
  struct Case {
    std::string name;
    std::vector<std::array<glm::vec3, 3>> sides;  // origin, u, v of unit-cut squares
    int cuts;
    size_t polygons;
    size_t cornersOfFirst;
  };
  const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
  const std::vector<Case> cases = {
      {"a side cut into 3 x 3 quads is one quad", {{{{0, 0, 0}, X, Y}}}, 3, 1, 4},
      {"the five sides of a block",
       {{{{0, 0, 0}, X, Z}}, {{{1, 1, 0}, -X, Z}}, {{{1, 0, 0}, Y, Z}}, {{{0, 1, 0}, -Y, Z}}, {{{0, 0, 1}, X, Y}}},
       2,
       5,
       4},
      {"an L of three squares is not convex: its triangles stay",
       {{{{0, 0, 0}, X, Y}}, {{{1, 0, 0}, X, Y}}, {{{0, 1, 0}, X, Y}}},
       1,
       6,
       3},
      {"two squares apart on one plane stay apart", {{{{0, 0, 0}, X, Y}}, {{{2, 0, 0}, X, Y}}}, 1, 4, 3},
  };
  for (const Case& c : cases) {
    std::vector<glm::vec3> verts;
    std::vector<std::uint32_t> idx;
    for (const auto& s : c.sides) addSide(verts, idx, s[0], s[1], s[2], c.cuts);
    idx.insert(idx.end(), {0, 0, 1});  // a degenerate triangle: no face
    std::vector<OccluderPolygon> polys = occluderPolygons(verts, idx);
    ASSERT_EQ(polys.size(), c.polygons) << c.name;
    EXPECT_EQ(polys[0].points.size(), c.cornersOfFirst) << c.name;
    // Each polygon keeps the winding of its triangles.
    for (const OccluderPolygon& p : polys) {
      glm::vec3 n(0);
      for (size_t i = 0; i < p.points.size(); ++i) n += glm::cross(p.points[i], p.points[(i + 1) % p.points.size()]);
      bool matches = false;
      for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        glm::vec3 tn = glm::cross(verts[idx[t + 1]] - verts[idx[t]], verts[idx[t + 2]] - verts[idx[t]]);
        if (glm::length(tn) > 0 && glm::dot(glm::normalize(tn), glm::normalize(n)) > 0.999f) matches = true;
      }
      EXPECT_TRUE(matches) << c.name;
    }
  }
}

// The camera at the origin looking along +y, z up; the screen 320 x 240.
struct View {
  glm::mat4 viewProj = glm::perspective(glm::radians(60.0f), 320.0f / 240.0f, 0.5f, 100.0f) *
                       glm::lookAt(glm::vec3(0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1));
};

// A wall across the view at distance y, from x0 to x1 and z -h to h, facing the camera (or away).
std::vector<glm::vec3> wall(float y, float x0, float x1, float h, bool facingCamera = true) {
  std::vector<glm::vec3> p = {{x0, y, -h}, {x1, y, -h}, {x1, y, h}, {x0, y, h}};
  if (!facingCamera) std::swap(p[1], p[3]);
  return p;
}

struct Box {
  glm::vec3 lo, hi;
};

bool hidden(const OcclusionBuffer& buffer, const Box& b) {
  glm::vec3 corners[8];
  for (int k = 0; k < 8; ++k) corners[k] = {k & 1 ? b.hi.x : b.lo.x, k & 2 ? b.hi.y : b.lo.y, k & 4 ? b.hi.z : b.lo.z};
  return buffer.hidden(corners);
}

TEST(OcclusionBuffer, ABoxIsHiddenOnlyWhereDrawnFacesCoverAllOfIt) {
  struct Wall {
    std::vector<glm::vec3> points;
    bool drawsBackFace;
  };
  struct Case {
    std::string name;
    std::vector<Wall> walls;
    Box box;
    bool hidden;
  };
  const Box behind{{-0.5f, 15, -0.5f}, {0.5f, 16, 0.5f}};
  const std::vector<Case> cases = {
      {"behind a wall", {{wall(10, -3, 3, 3), false}}, behind, true},
      {"in front of the wall", {{wall(10, -3, 3, 3), false}}, {{-0.5f, 5, -0.5f}, {0.5f, 6, 0.5f}}, false},
      {"touching the wall", {{wall(10, -3, 3, 3), false}}, {{-0.5f, 10, -0.5f}, {0.5f, 11, 0.5f}}, false},
      {"reaching out beside the wall", {{wall(10, -3, 3, 3), false}}, {{2, 15, -0.5f}, {6, 16, 0.5f}}, false},
      {"peeking out past the wall's edge by less than a pixel",
       {{wall(10, 0.5f, 3, 3), false}},
       {{0.74f, 15, -0.5f}, {2, 16, 0.5f}},
       false},
      {"behind a wall seen from its back, which is culled", {{wall(10, -3, 3, 3, false), false}}, behind, false},
      {"behind a wall seen from its back, drawn on both sides", {{wall(10, -3, 3, 3, false), true}}, behind, true},
      {"behind a gap narrower than a pixel between two walls",
       {{wall(10, -3, -0.02f, 3), false}, {wall(10, 0.02f, 3, 3), false}},
       behind,
       false},
      {"behind the part of a wall in front of the near plane",
       {{{{-3, -1, -3}, {3, 5, -3}, {3, 5, 3}, {-3, -1, 3}}, true}},
       {{4, 15, -0.5f}, {5, 16, 0.5f}},
       true},
      {"behind the camera a wall hides nothing", {{wall(-5, -30, 30, 30, false), true}}, behind, false},
      {"behind a wall beyond the far plane", {{wall(150, -300, 300, 300), false}}, {{-1, 200, -1}, {1, 201, 1}}, false},
      {"around the camera", {{wall(10, -3, 3, 3), false}}, {{-1, -1, -1}, {1, 20, 1}}, false},
  };
  const View view;
  for (const Case& c : cases) {
    OcclusionBuffer buffer;
    buffer.begin(view.viewProj, 320, 240);
    for (const Wall& w : c.walls) buffer.addPolygon(w.points, glm::mat4(1.0f), w.drawsBackFace);
    EXPECT_EQ(hidden(buffer, c.box), c.hidden) << c.name;
  }
}

TEST(OcclusionBuffer, AWallPlacedByItsModelMatrixHidesWhatIsBehindItAndANewFrameForgetsIt) {
  const View view;
  OcclusionBuffer buffer;
  buffer.begin(view.viewProj, 320, 240);
  const Box behind{{-0.5f, 15, -0.5f}, {0.5f, 16, 0.5f}};
  // The wall built at distance 0 and moved out to 10.
  buffer.addPolygon(wall(0, -3, 3, 3), glm::translate(glm::mat4(1.0f), {0, 10, 0}), false);
  EXPECT_TRUE(hidden(buffer, behind));
  buffer.begin(view.viewProj, 320, 240);
  EXPECT_FALSE(hidden(buffer, behind));
}

}  // namespace

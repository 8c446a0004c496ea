// The height grid of a static mesh may only call a shape apart from the mesh
// when ODE's narrowphase finds no contact between them.

#include <array>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "simulation/ode_support.h"

namespace {

// A bumpy 12 x 12 m floor of 1.5 m squares, slopes up to about 45 degrees,
// and one upright wall standing on it along x = 6, from y = 2 to 10.
simulation::TTriMesh bumpyFloorWithWall() {
  simulation::TTriMesh mesh;
  const int n = 8;
  const float step = 1.5f;
  auto height = [](int i, int j) { return float(std::sin(i * 1.3) + std::cos(j * 0.7) * 0.6 + (i + j) % 3 * 0.4); };
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) mesh.vertices.insert(mesh.vertices.end(), {i * step, j * step, height(i, j)});
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const dTriIndex a = dTriIndex(j * (n + 1) + i), b = a + 1, c = a + dTriIndex(n + 1), d = c + 1;
      mesh.indices.insert(mesh.indices.end(), {a, b, d, a, d, c});
    }
  const dTriIndex w = dTriIndex(mesh.vertices.size() / 3);
  mesh.vertices.insert(mesh.vertices.end(), {6, 2, 0, 6, 10, 0, 6, 10, 4, 6, 2, 4});
  mesh.indices.insert(mesh.indices.end(), {w, w + 1, w + 2, w, w + 2, w + 3});
  return mesh;
}

bool apart(const simulation::TTriMesh& mesh, dGeomID g) {
  dReal aabb[6];
  dGeomGetAABB(g, aabb);
  return mesh.heights.apart(aabb);
}

int contacts(dGeomID a, dGeomID b) {
  dContactGeom c[8];
  return dCollide(a, b, 8, c, sizeof(dContactGeom));
}

}  // namespace

TEST(MeshHeights, CallsApartOnlyWhatTheNarrowphaseFindsNoContactWith) {
  simulation::ensureODE();
  simulation::TTriMesh mesh = bumpyFloorWithWall();
  simulation::buildTriMesh(nullptr, mesh);
  dGeomID sphere = dCreateSphere(nullptr, 0.4);
  dGeomID box = dCreateBox(nullptr, 2.2, 1.4, 0.6);
  std::mt19937 random(3);
  std::uniform_real_distribution<dReal> xy(-2, 14), z(-2.5, 4.5), angle(-M_PI, M_PI);
  int apartCount = 0, touching = 0;
  for (int i = 0; i < 4000; ++i) {
    for (dGeomID g : {sphere, box}) {
      dGeomSetPosition(g, xy(random), xy(random), z(random));
      dMatrix3 r;
      dRFromEulerAngles(r, angle(random), angle(random), angle(random));
      dGeomSetRotation(g, r);
      const int n = contacts(g, mesh.geom);
      if (apart(mesh, g)) {
        ++apartCount;
        EXPECT_EQ(n, 0) << "shape at " << dGeomGetPosition(g)[0] << ", " << dGeomGetPosition(g)[1] << ", "
                        << dGeomGetPosition(g)[2];
      }
      if (n > 0) ++touching;
    }
  }
  // Both sides are well represented: the test says something.
  EXPECT_GT(apartCount, 2000);
  EXPECT_GT(touching, 1000);
  dGeomDestroy(sphere);
  dGeomDestroy(box);
  simulation::releaseTriMesh(mesh, true);
}

TEST(MeshHeights, KnowsShapesAboveBelowAndBesideTheMesh) {
  simulation::ensureODE();
  simulation::TTriMesh mesh = bumpyFloorWithWall();
  simulation::buildTriMesh(nullptr, mesh);
  dGeomID sphere = dCreateSphere(nullptr, 0.4);
  struct Case {
    const char* where;
    dReal x, y, z;
    bool apart;
  };
  const Case cases[] = {
      {"high above the floor", 3, 3, 8, true},
      {"deep below the floor", 3, 3, -6, true},
      {"off the mesh's edge", 20, 5, 0.5, true},
      {"beside the wall, above the floor", 7.5, 6, 4.6, true},
      {"sunk into the floor", 3, 3, 0.3, false},
      {"against the wall", 6.2, 6, 3.5, false},
  };
  for (const Case& c : cases) {
    dGeomSetPosition(sphere, c.x, c.y, c.z);
    EXPECT_EQ(apart(mesh, sphere), c.apart) << c.where;
    if (c.apart) {
      EXPECT_EQ(contacts(sphere, mesh.geom), 0) << c.where;
    }
  }
  // An empty grid (a mesh never built) calls nothing apart.
  EXPECT_FALSE(simulation::TMeshHeights().apart(std::array<dReal, 6>{0, 1, 0, 1, 100, 101}.data()));
  dGeomDestroy(sphere);
  simulation::releaseTriMesh(mesh, true);
}

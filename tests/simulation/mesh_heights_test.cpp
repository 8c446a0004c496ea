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

// A plane rising 1 in 10 along x, 10 x 10 m in 1 m squares.
simulation::TTriMesh slope() {
  simulation::TTriMesh mesh;
  const int n = 10;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) mesh.vertices.insert(mesh.vertices.end(), {float(i), float(j), 0.1f * i});
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const dTriIndex a = dTriIndex(j * (n + 1) + i), b = a + 1, c = a + dTriIndex(n + 1), d = c + 1;
      mesh.indices.insert(mesh.indices.end(), {a, b, d, a, d, c});
    }
  return mesh;
}

bool boxApart(const simulation::TTriMesh& mesh, dGeomID g) {
  dReal aabb[6];
  dGeomGetAABB(g, aabb);
  return mesh.heights.apart(aabb);
}

bool shapeApart(const simulation::TTriMesh& mesh, dGeomID g) { return mesh.heights.apart(g); }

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
  int boxApartCount = 0, shapeApartCount = 0, touching = 0;
  for (int i = 0; i < 4000; ++i) {
    for (dGeomID g : {sphere, box}) {
      dGeomSetPosition(g, xy(random), xy(random), z(random));
      dMatrix3 r;
      dRFromEulerAngles(r, angle(random), angle(random), angle(random));
      dGeomSetRotation(g, r);
      const int n = contacts(g, mesh.geom);
      const dReal* p = dGeomGetPosition(g);
      if (boxApart(mesh, g)) {
        ++boxApartCount;
        EXPECT_EQ(n, 0) << "bounding box apart, shape at " << p[0] << ", " << p[1] << ", " << p[2];
      }
      if (shapeApart(mesh, g)) {
        ++shapeApartCount;
        EXPECT_EQ(n, 0) << "shape apart, shape at " << p[0] << ", " << p[1] << ", " << p[2];
      }
      if (n > 0) ++touching;
    }
  }
  // Both sides are well represented: the test says something.
  EXPECT_GT(boxApartCount, 2000);
  EXPECT_GT(shapeApartCount, boxApartCount);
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
      {"high above the floor", 3, 3, 8, true},   {"deep below the floor", 3, 3, -6, true},
      {"off the mesh's edge", 20, 5, 0.5, true}, {"beside the wall, above the floor", 7.5, 6, 4.6, true},
      {"sunk into the floor", 3, 3, 0.3, false}, {"against the wall", 6.2, 6, 3.5, false},
  };
  for (const Case& c : cases) {
    dGeomSetPosition(sphere, c.x, c.y, c.z);
    EXPECT_EQ(boxApart(mesh, sphere), c.apart) << c.where;
    EXPECT_EQ(shapeApart(mesh, sphere), c.apart) << c.where;
    if (c.apart) {
      EXPECT_EQ(contacts(sphere, mesh.geom), 0) << c.where;
    }
  }
  // An empty grid (a mesh never built) calls nothing apart.
  EXPECT_FALSE(simulation::TMeshHeights().apart(std::array<dReal, 6>{0, 1, 0, 1, 100, 101}.data()));
  dGeomDestroy(sphere);
  simulation::releaseTriMesh(mesh, true);
}

TEST(MeshHeights, BoundsATiltedBoxByItsFacesNotItsBoundingBox) {
  // A car body that follows the slope: its bounding box reaches into the
  // slope uphill at any small gap, the body itself only when it touches.
  simulation::ensureODE();
  simulation::TTriMesh mesh = slope();
  simulation::buildTriMesh(nullptr, mesh);
  const dReal tilt = std::atan(0.1);
  dGeomID body = dCreateBox(nullptr, 2.2, 1.4, 0.6);
  dMatrix3 r;
  dRFromAxisAndAngle(r, 0, 1, 0, -tilt);  // its x along the slope's rise
  dGeomSetRotation(body, r);
  struct Case {
    dReal gap;  // between the body's underside and the slope, along the slope's normal
    bool apart;
  };
  const Case cases[] = {{0.15, true}, {0.5, true}, {0.002, false}, {-0.02, false}};
  for (const Case& c : cases) {
    // Over (5, 5) of the slope.
    const dReal d = 0.3 + c.gap;
    dGeomSetPosition(body, 5 - d * std::sin(tilt), 5, 0.5 + d * std::cos(tilt));
    EXPECT_EQ(shapeApart(mesh, body), c.apart) << "gap " << c.gap;
    EXPECT_EQ(contacts(body, mesh.geom) == 0, c.gap > 0) << "gap " << c.gap;
    if (c.gap < 0.3) {
      EXPECT_FALSE(boxApart(mesh, body)) << "gap " << c.gap;
    }
  }
  dGeomDestroy(body);
  simulation::releaseTriMesh(mesh, true);
}

// Meshes ODE aborts on are refused before it sees them, naming the mesh.
TEST(MeshHeights, MeshesOdeAbortsOnAreRefusedNamingThem) {
  simulation::ensureODE();
  struct Case {
    std::vector<float> vertices;
    std::vector<dTriIndex> indices;
    const char* says;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {{}, {}, "needs triangles, not 0 triangles over 0 vertices"},
      {{0, 0, 0, 1, 0, 0, 0, 1, 0}, {}, "needs triangles, not 0 triangles over 3 vertices"},
      {{0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1}, "needs triangles"},
      {{0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 3}, "a triangle names vertex 3 of 3"},
      {{0, 0, 0, 1, nan, 0, 0, 1, 0}, {0, 1, 2}, "not a finite number"},
  };
  for (const Case& c : cases) {
    simulation::TTriMesh mesh;
    mesh.vertices = c.vertices;
    mesh.indices = c.indices;
    try {
      simulation::buildTriMesh(nullptr, mesh, "the model \"data/x.3ds\"");
      ADD_FAILURE() << c.says;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("the model \"data/x.3ds\": "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    EXPECT_EQ(mesh.geom, nullptr);
    EXPECT_EQ(mesh.data, nullptr);
  }
}

// Faces that each span a wide mesh, or one far vertex, would make the grid or
// its filling huge: the cells grow to the budgets, and the test stays sound.
TEST(MeshHeights, FarVerticesAndSpanningFacesStayWithinTheBudgets) {
  simulation::ensureODE();
  simulation::TTriMesh spanning;
  spanning.vertices = {0, 0, 0, 320, 0, 0, 0, 320, 0, 320, 320, 0};
  for (int i = 0; i < 16000; ++i) spanning.indices.insert(spanning.indices.end(), {0, 1, 2, 1, 3, 2});
  simulation::TTriMesh far = slope();
  far.vertices.insert(far.vertices.end(), {1e6f, 1e6f, 0, 1e6f + 1, 1e6f, 0, 1e6f, 1e6f + 1, 0});
  const dTriIndex v = dTriIndex(far.vertices.size() / 3 - 3);
  far.indices.insert(far.indices.end(), {v, v + 1, v + 2});
  for (simulation::TTriMesh* mesh : {&spanning, &far}) {
    simulation::buildTriMesh(nullptr, *mesh);
    EXPECT_LE(mesh->heights.cellCount(), simulation::kMaxHeightCells);
    EXPECT_GT(mesh->heights.cellSize(), 1.0f);
    dGeomID box = dCreateBox(nullptr, 1, 1, 1);
    dGeomSetPosition(box, 5, 5, 0);  // on the floor: never apart
    EXPECT_FALSE(mesh->heights.apart(box));
    dGeomSetPosition(box, 5, 5, 50);  // far above
    EXPECT_TRUE(mesh->heights.apart(box));
    dGeomDestroy(box);
    simulation::releaseTriMesh(*mesh, true);
  }
  // The same slope alone keeps its cells of 1 m.
  simulation::TTriMesh alone = slope();
  simulation::buildTriMesh(nullptr, alone);
  EXPECT_EQ(alone.heights.cellSize(), 1.0f);
  simulation::releaseTriMesh(alone, true);
}

#include <gtest/gtest.h>

#include <filesystem>

#include "regression_input.h"
#include "scene/mesh.h"
#include "scene/scene.h"
#include "test_files.h"

namespace {

using testfiles::Face;

// A 2 x 2 quad grid in the XY plane at height z, 3 x 3 vertices, row by row.
TGLFreeForm* addGround(TGLBaseSceneObject* parent, float z) {
  std::vector<glm::vec3> v;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) v.push_back({i * 10.0f, j * 10.0f, z});
  std::vector<Face> f;
  for (unsigned j = 0; j < 2; ++j)
    for (unsigned i = 0; i < 2; ++i) {
      unsigned a = j * 3 + i;
      f.push_back({a, a + 1, a + 4});
      f.push_back({a, a + 4, a + 3});
    }
  auto* g = parent->AddNewChild<TGLFreeForm>();
  g->LoadFromMemory(testfiles::mesh3ds("ground", v, f), "ground.3ds");
  return g;
}

TEST(RayCast, MeshHitPointInWorldAndMissOutside) {
  TGLScene scene;
  auto* world = scene.Objects().AddNewChild<TGLDummyCube>();
  world->Position.setPoint(0, 0, 1);
  TGLFreeForm* ground = addGround(world, 2);
  TRayHit hit;
  ASSERT_TRUE(ground->RayCastIntersect({5, 15, 1000}, {0, 0, -1}, &hit));
  EXPECT_NEAR(hit.point.z, 3, 1e-4);
  EXPECT_NEAR(hit.normal.z, 1, 1e-4);
  EXPECT_NEAR(hit.distance, 997, 1e-3);
  EXPECT_FALSE(ground->RayCastIntersect({25, 5, 1000}, {0, 0, -1}, &hit));
}

TEST(RayCast, EditedVerticesInStoredOrderMoveTheSurface) {
  TGLScene scene;
  TGLFreeForm* ground = addGround(&scene.Objects(), 0);
  // Vertex 4 is the centre of the grid in the file's order.
  ground->MeshObjects[0].Vertices[4].z += 6;
  ground->StructureChanged();
  TRayHit hit;
  ASSERT_TRUE(ground->RayCastIntersect({10, 10, 100}, {0, 0, -1}, &hit));
  EXPECT_NEAR(hit.point.z, 6, 1e-4);
  EXPECT_GT(ground->BoundsMax().z, 5.9f);
}

// A hilly 21 x 21 grid of random heights 0..8, 5 units apart; with a sky,
// also one tilted triangle over all of it (in every cell of the mesh's index).
struct HillyGround {
  static constexpr unsigned n = 21;
  std::vector<glm::vec3> v;
  std::vector<Face> f;
  unsigned seed = 12345;
  float rnd() { return (seed = seed * 1103515245u + 12345u) / 4294967296.0f; }
  explicit HillyGround(bool sky = false) {
    for (unsigned j = 0; j < n; ++j)
      for (unsigned i = 0; i < n; ++i) v.push_back({i * 5.0f, j * 5.0f, rnd() * 8});
    for (unsigned j = 0; j + 1 < n; ++j)
      for (unsigned i = 0; i + 1 < n; ++i) {
        unsigned a = j * n + i;
        f.push_back({a, a + 1, a + n + 1});
        f.push_back({a, a + n + 1, a + n});
      }
    if (sky) {
      const unsigned a = unsigned(v.size());
      v.insert(v.end(), {{0, 0, 12}, {300, 0, 40}, {0, 300, 12}});
      f.push_back({a, a + 1, a + 2});
    }
  }
  TGLFreeForm* add(TGLBaseSceneObject* parent) const {
    auto* g = parent->AddNewChild<TGLFreeForm>();
    g->LoadFromMemory(testfiles::mesh3ds("ground", v, f), "ground.3ds");
    return g;
  }
  // The nearest hit of a test of every triangle, or a huge value.
  float nearest(const glm::vec3& o, const glm::vec3& d) const {
    float best = 1e30f;
    for (const Face& t : f) {
      float tt;
      if (rayTriangle(o, d, v[t.a], v[t.b], v[t.c], &tt)) best = std::min(best, tt);
    }
    return best;
  }
};

TEST(RayCast, GroundProbesAgreeWithATestOfEveryTriangle) {
  // Vertical probes use the mesh's cell index.
  HillyGround ground;
  TGLScene scene;
  TGLFreeForm* g = ground.add(&scene.Objects());
  for (int k = 0; k < 300; ++k) {
    glm::vec3 o(ground.rnd() * 100, ground.rnd() * 100, 1000);
    const float best = ground.nearest(o, {0, 0, -1});
    TRayHit hit;
    ASSERT_TRUE(g->RayCastIntersect(o, {0, 0, -1}, &hit)) << o.x << "," << o.y;
    EXPECT_NEAR(hit.point.z, 1000 - best, 1e-3f);
  }
}

TEST(RayCast, SlantedRaysAgreeWithATestOfEveryTriangle) {
  // Rays from inside and outside the ground's extent, steep, grazing across
  // the hills, upwards: the walk through the cell index finds the nearest hit
  // (the sky is in the first cell of every walk, often far beyond a hill).
  HillyGround ground(true);
  TGLScene scene;
  TGLFreeForm* g = ground.add(&scene.Objects());
  int hits = 0, misses = 0;
  for (int k = 0; k < 2000; ++k) {
    const bool grazing = k % 2 == 0;
    const glm::vec3 o(ground.rnd() * 140 - 20, ground.rnd() * 140 - 20, ground.rnd() * (grazing ? 10 : 30));
    const glm::vec3 d(ground.rnd() * 2 - 1, ground.rnd() * 2 - 1,
                      grazing ? ground.rnd() * 0.15f - 0.1f : ground.rnd() * 1.2f - 1);
    const float best = ground.nearest(o, d);
    TRayHit hit;
    const bool found = g->RayCastIntersect(o, d, &hit);
    ASSERT_EQ(found, best < 1e30f) << k;
    if (!found) {
      ++misses;
      continue;
    }
    ++hits;
    EXPECT_NEAR(glm::distance(hit.point, o + d * best), 0, 1e-3f) << k;
  }
  EXPECT_GT(hits, 200);
  EXPECT_GT(misses, 200);
}

TEST(RayCast, ProxyHitsItsMastersShapeInItsOwnPose) {
  TGLScene scene;
  auto* masters = scene.Objects().AddNewChild<TGLDummyCube>();
  TGLFreeForm* master = addGround(masters, 0);
  master->Visible = false;
  auto* proxy = scene.Objects().AddNewChild<TGLProxyObject>();
  proxy->SetMasterObject(master);
  proxy->Position.setPoint(100, 0, 5);
  TRayHit hit;
  EXPECT_EQ(scene.RayCast({105, 5, 50}, {0, 0, -1}, &hit), proxy);
  EXPECT_NEAR(hit.point.z, 5, 1e-4);
  EXPECT_EQ(scene.RayCast({5, 5, 50}, {0, 0, -1}), nullptr);  // the hidden master itself
}

TEST(RayCast, PickingThroughTheCameraFindsTheNearestMarker) {
  TGLScene scene;
  auto* target = scene.Objects().AddNewChild<TGLDummyCube>();
  auto* cam = scene.Objects().AddNewChild<TGLCamera>();
  cam->Position.setPoint(0, -3, 0);
  cam->Up = glm::vec3(0, 0, 1);
  cam->TargetObject = target;
  cam->FocalLength = 100;
  auto* nearCube = scene.Objects().AddNewChild<TGLCube>();
  nearCube->Tag = 1;
  nearCube->CubeWidth = nearCube->CubeHeight = nearCube->CubeDepth = 0.1f;
  auto* farCube = scene.Objects().AddNewChild<TGLCube>();
  farCube->Position.setPoint(0, 1, 0);
  farCube->Tag = 2;
  auto* sphere = scene.Objects().AddNewChild<TGLSphere>();
  sphere->Position.setPoint(0.6f, 0, 0);
  sphere->Radius = 0.1f;
  EXPECT_EQ(scene.PickObject(*cam, 400, 300, 800, 600), nearCube);
  glm::vec2 s;
  ASSERT_TRUE(cam->WorldToScreen({0.6f, 0, 0}, 800, 600, &s));
  EXPECT_EQ(scene.PickObject(*cam, s.x, s.y, 800, 600), sphere);
  EXPECT_EQ(scene.PickObject(*cam, 5, 5, 800, 600), nullptr);
}

TEST(RayCast, PlaneIntersection) {
  glm::vec3 p;
  ASSERT_TRUE(RayPlaneIntersect({0, 0, 10}, {0, 0.6f, -0.8f}, {0, 0, 2}, {0, 0, 1}, &p));
  EXPECT_NEAR(p.y, 6, 1e-4);
  EXPECT_NEAR(p.z, 2, 1e-4);
  EXPECT_FALSE(RayPlaneIntersect({0, 0, 10}, {1, 0, 0}, {0, 0, 2}, {0, 0, 1}, &p));
  EXPECT_FALSE(RayPlaneIntersect({0, 0, 10}, {0, 0, 1}, {0, 0, 2}, {0, 0, 1}, &p));
}

TEST(RayCast, TriangleArraysFollowThePlacedPose) {
  TGLScene scene;
  auto* ff = scene.Objects().AddNewChild<TGLFreeForm>();
  ff->LoadFromMemory(testfiles::mesh3ds("t", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}), "t.3ds");
  ff->Position.setPoint(10, 20, 3);
  ff->Roll(90);
  std::vector<float> v;
  std::vector<int> idx;
  ff->GetTriangleArrays(v, idx);
  ASSERT_EQ(v.size(), 9u);
  EXPECT_EQ(idx, (std::vector<int>{0, 1, 2}));
  EXPECT_NEAR(v[3], 10, 1e-5);  // (1, 0, 0) turned to (0, 1, 0)
  EXPECT_NEAR(v[4], 21, 1e-5);
  EXPECT_NEAR(v[5], 3, 1e-5);
}

}  // namespace

namespace {

// Every model the game ships, and its ray-cast grid.
TEST(RayCastGrid, EveryShippedModelFitsTheReferenceBudgetWithRoom) {
  std::uint64_t largest = 0;
  std::string largestName;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(TARVEX_DIST_DIR) / "data")) {
    if (e.path().extension() != ".3ds") continue;
    TGLFreeForm mesh;
    mesh.LoadFromFile(e.path().string());
    if (mesh.GridReferenceCount() > largest) {
      largest = mesh.GridReferenceCount();
      largestName = e.path().filename().string();
    }
  }
  ASSERT_GT(largest, 0u);
  EXPECT_LE(largest * 16, kMaxGridReferences) << largestName << " needs " << largest;
}

// Faces that each span the whole mesh were once in every cell: 32-bit offsets
// that wrapped (a heap overwrite) or gigabytes of references. Now the grid is
// coarser, within its budget, and finds the same surface.
TEST(RayCastGrid, FacesSpanningTheMeshStayWithinTheBudget) {
  TGLFreeForm mesh;
  mesh.LoadFromFile(testsupport::regressionPath("mesh3ds", "ground-faces-span-the-mesh.3ds").string());
  ASSERT_EQ(mesh.MeshObjects.at(0).TriangleCount(), 16000);
  EXPECT_LE(mesh.GridReferenceCount(), kMaxGridReferences);
  TRayHit hit;
  for (float x : {50.0f, 160.0f, 300.0f}) {
    ASSERT_TRUE(mesh.RayCastIntersect({x, 200, 1000}, {0, 0, -1}, &hit)) << x;
    EXPECT_NEAR(hit.point.z, 0, 1e-3);
    ASSERT_TRUE(mesh.RayCastIntersect({x, 200, 10}, glm::normalize(glm::vec3(-0.3f, 0.2f, -1)), &hit)) << x;
    EXPECT_NEAR(hit.point.z, 0, 1e-3);
  }
}

}  // namespace

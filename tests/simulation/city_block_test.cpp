// City blocks: placement, height probe, activation around the camera pivot,
// their shapes, lights and flares.

#include <gtest/gtest.h>

#include <fstream>

#include "common/random.h"
#include "sim_fixture.h"
#include "simulation/city_block.h"

namespace {

using simtest::CityFixture;
using simtest::TestForm;

class CityBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.folder = simtest::freshFolder("blocks");
    fx.n = 7;
    form.cityName = fx.city;
    form.citySize = fx.n;
    form.hillness = 1;
    form.GLDCcam->Position.setPoint(-500, -500, 0);
  }
  // A ground that rises to the east: grey value grows with the picture column.
  void build(bool slope = false) {
    fx.write();
    if (slope) {
      const int px = 2 * (fx.n + 1);
      std::ofstream(fx.folder / "atlas" / (fx.city + "HIGHT.bmp"), std::ios::binary)
          << simtest::writeBMP(px, px, [](int x, int) { return 10 * x; });
    }
    ODEWorld = new TODE();
    ODEWorld->buildCity(fx.n);
  }
  void recheck() {
    form.blockUpdatePending = true;
    ODEWorld->step(1.0 / 90);
    EXPECT_FALSE(form.blockUpdatePending);
  }
  TCityBlock& block(int i) { return *ODEWorld->cityBlocks.at(i); }
  CityFixture fx;
  TestForm form;
};

TEST_F(CityBlocks, ActiveOnlyWithinTheViewDistanceOfTheCamera) {
  form.viewDistance = 30;
  // Game cells (0, 0), (3, 0) and (6, 0): blocks at x = 5, 35, 65 on y = 5.
  fx.cells = {{0, 7, "House2", 0, false}, {3, 7, "House2", 0, false}, {6, 7, "House2", 0, false}};
  build();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(block(i).active);
  const float z0 = block(0).lowModel->Position.Z();
  form.GLDCcam->Position.setPoint(5, 5, z0);
  recheck();
  EXPECT_TRUE(block(0).active);
  EXPECT_FALSE(block(1).active);  // exactly the view distance away
  EXPECT_FALSE(block(2).active);
  EXPECT_EQ(block(0).geomCount, 1);
  EXPECT_FALSE(block(0).lowModel->Visible);
  ASSERT_NE(block(0).highProxy, nullptr);
  EXPECT_EQ(block(0).highProxy->MasterObject(), form.GLDCproxyMasterVar->FindChild("House2HIGH"));

  form.GLDCcam->Position.setPoint(65, 5, z0);
  recheck();
  EXPECT_FALSE(block(0).active);
  EXPECT_EQ(block(0).geomCount, 0);
  EXPECT_EQ(block(0).highProxy, nullptr);
  EXPECT_TRUE(block(0).lowModel->Visible);
  EXPECT_TRUE(block(2).active);
}

TEST_F(CityBlocks, ABlockExactlyAtTheViewDistanceIsInactive) {
  form.viewDistance = 30;
  fx.cells = {{0, 7, "House2", 0, false}, {3, 7, "House2", 0, false}};
  build();
  const glm::vec3 b1 = block(1).lowModel->Position.asVector();
  form.GLDCcam->Position.setPoint(b1.x - 30, b1.y, b1.z);
  recheck();
  EXPECT_FALSE(block(1).active);
  form.GLDCcam->Position.setPoint(b1.x - 29.99f, b1.y, b1.z);
  recheck();
  EXPECT_TRUE(block(1).active);
}

TEST_F(CityBlocks, ALightIsDarkWhenMadeAndBrightensOnTheNextCheck) {
  form.viewDistance = 40;
  fx.cells = {{0, 7, "Lamp", -1, true}};
  build();
  const glm::vec3 p = block(0).lowModel->Position.asVector();
  EXPECT_FLOAT_EQ(p.x, 9.5f);
  EXPECT_FLOAT_EQ(p.y, 9.5f);
  form.GLDCcam->Position.setPoint(p.x + 10, p.y, p.z);
  recheck();
  ASSERT_NE(block(0).light, nullptr);
  EXPECT_EQ(block(0).light->Diffuse, glm::vec4(0, 0, 0, 1));
  EXPECT_EQ(block(0).light->Position.asVector(), glm::vec3(0, 0, 4.421f));
  ASSERT_NE(block(0).lensFlare, nullptr);
  EXPECT_EQ(block(0).lensFlare->Parent(), form.GLDCFX);
  EXPECT_FLOAT_EQ(block(0).lensFlare->Position.Z(), p.z + 4.421f);
  recheck();
  EXPECT_NEAR(block(0).light->Diffuse.r, 0.75f, 1e-5);
  dVector3 sides;
  dGeomBoxGetLengths(block(0).geoms[0], sides);
  EXPECT_NEAR(sides[2], 9.7, 1e-6);
  EXPECT_NEAR(dGeomGetPosition(block(0).geoms[0])[2], p.z - 0.14, 1e-5);
}

TEST_F(CityBlocks, ShapesByStructure) {
  form.highPoly = false;
  struct Case {
    const char* structure;
    float orientation;
    int shapes;
    glm::vec3 firstSides;  // box sides, or 0 for a triangle mesh
  };
  const Case cases[] = {
      {"Wall", 0, 1, {10, 5, 10}},          {"Wall", 90, 1, {5, 10, 10}},
      {"Wall", 180, 1, {10, 5, 10}},        {"Gate", 0, 4, {3, 3, 10}},
      {"City1", 0, 1, {10, 10, 28.5f}},     {"City2", 0, 2, {9.225f, 0.8f, 14.25f}},
      {"City3", 0, 4, {1, 1.12f, 10.12f}},  {"House1", 0, 1, {8.3f, 8.3f, 9.5f}},
      {"House3", 0, 1, {9.9f, 9.9f, 8.9f}}, {"Pillar", 0, 2, {0.98f, 0.48f, 30}},
      {"Hangar", 0, 0, {0, 0, 0}},          {"Mystery", 0, 0, {0, 0, 0}},
  };
  int i = 0;
  for (const Case& c : cases) {
    fx.cells.push_back({i / 8, i % 8, c.structure, c.orientation, false});
    ++i;
  }
  build();
  form.viewDistance = 1000;
  recheck();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    TCityBlock& b = block(int(i));
    ASSERT_TRUE(b.active) << c.structure;
    EXPECT_EQ(b.geomCount, c.shapes) << c.structure;
    if (c.shapes == 0) {
      EXPECT_TRUE(b.hasTriMesh) << c.structure;
      EXPECT_EQ(dGeomGetData(b.triMesh.geom), b.lowModel);
      continue;
    }
    dVector3 sides;
    dGeomBoxGetLengths(b.geoms[0], sides);
    EXPECT_NEAR(sides[0], c.firstSides.x, 1e-5) << c.structure << " " << c.orientation;
    EXPECT_NEAR(sides[1], c.firstSides.y, 1e-5) << c.structure << " " << c.orientation;
    EXPECT_NEAR(sides[2], c.firstSides.z, 1e-5) << c.structure << " " << c.orientation;
    EXPECT_EQ(dGeomGetData(b.geoms[0]), nullptr);
  }
  // City2's boxes stand turned 40 degrees about the vertical.
  const dReal* rot = dGeomGetRotation(block(5).geoms[0]);
  EXPECT_NEAR(rot[0], std::cos(40 * M_PI / 180), 1e-9);
  form.viewDistance = 0.001f;
  recheck();
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_FALSE(block(int(i)).hasTriMesh);
    EXPECT_EQ(block(int(i)).geomCount, 0);
  }
}

TEST_F(CityBlocks, HeightIsProbedTowardTheFacingSide) {
  // Column 3 of an east-rising slope; file rows 1 to 4 are game rows 6 to 3.
  fx.cells = {{3, 1, "House1", 90, false},
              {3, 2, "House1", -1, false},
              {3, 3, "House1", 270, false},
              {3, 4, "Wall", 270, false}};
  build(true);
  TODE& w = *ODEWorld;
  EXPECT_FLOAT_EQ(block(0).lowModel->Position.Z(), w.groundHeight(35 - 4, 65));
  EXPECT_FLOAT_EQ(block(1).lowModel->Position.Z(), w.groundHeight(35, 55));
  EXPECT_FLOAT_EQ(block(2).lowModel->Position.Z(), w.groundHeight(35 + 4, 45));
  EXPECT_LT(block(0).lowModel->Position.Z(), block(2).lowModel->Position.Z());
  // A wall stands on the whole-number part of its height.
  EXPECT_FLOAT_EQ(block(3).lowModel->Position.Z(), std::trunc(w.groundHeight(35, 35)));
}

TEST_F(CityBlocks, GatesAreArmedByDifficulty) {
  for (float difficulty : {0.5f, 0.0f}) {
    SCOPED_TRACE(difficulty);
    form.difficulty = difficulty;
    fx.cells.clear();
    for (int r = 0; r < 8; ++r) fx.cells.push_back({2, r, "Gate", 0, true});
    RandomSeed(5);
    build();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(block(i).armed, difficulty >= 0.5f);
    ODEWorld->freeWorld();
  }
}

TEST_F(CityBlocks, ShopsPlaceTheMarkerAndTheDisplayCar) {
  shopCarName = "rapid";
  fx.cells = {{2, 5, "Carshop", -1, false}};
  build();
  ASSERT_EQ(form.fakeCars.size(), 1u);
  EXPECT_EQ(form.fakeCars[0].car, "rapid");
  EXPECT_EQ(form.fakeCars[0].gun, "");
  EXPECT_FALSE(form.fakeCars[0].inDepot);
  EXPECT_EQ(form.fakeCars[0].at, glm::vec3(25, 25, ODEWorld->groundHeight(25, 25) + 1.6f));
  EXPECT_EQ(form.GLDClandmark->Position.asVector(), glm::vec3(25, 25, ODEWorld->groundHeight(25, 25)));
}

TEST_F(CityBlocks, GunShopShowsTheWeaponOnSaleAboveTheMarker) {
  shopWeaponIndex = 2;
  fx.cells = {{2, 5, "Gunshop", -1, false}};
  fx.write();
  std::ofstream(fx.folder / "data" / "mortarlauncher.3ds", std::ios::binary)
      << simtest::write3DS(simtest::boxMesh(0.2f, 0.8f, 0.2f));
  // The picture reader goes by the content, not the name.
  std::ofstream(fx.folder / "data" / "mortarlauncher.jpg", std::ios::binary)
      << simtest::writeBMP(4, 4, [](int, int) { return 128; });
  ODEWorld = new TODE();
  ODEWorld->buildCity(fx.n);
  shopWeaponIndex = 0;
  const float z = ODEWorld->groundHeight(25, 25);
  EXPECT_EQ(form.GLDClandmark->Position.asVector(), glm::vec3(25, 25, z));
  ASSERT_EQ(form.GLDCfake->Count(), 1);
  auto* weapon = static_cast<TGLFreeForm*>(form.GLDCfake->Children(0));
  EXPECT_EQ(weapon->Position.asVector(), glm::vec3(25, 25, z + 1.9f));
  EXPECT_FALSE(weapon->MeshObjects.empty());
}

}  // namespace

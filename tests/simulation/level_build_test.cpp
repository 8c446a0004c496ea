// The level build from a small city file set, its failures, and freeing the world.

#include <gtest/gtest.h>

#include "regression_input.h"
#include "sim_fixture.h"
#include "simulation/city_block.h"

namespace {

using simtest::CityFixture;
using simtest::TestForm;

class LevelBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.folder = simtest::freshFolder("level");
    fx.general = {{"Hangar NW", "1"}, {"Hangar SE", "1"}, {"Landmark name", "Garage"}};
    form.cityName = fx.city;
    form.citySize = fx.n;
    form.hillness = 0.5f;
    form.cash = 700;
    form.garageRequest = form.carBuyRequest = form.gunBuyRequest = true;
    form.GLDCcam->Position.setPoint(-500, -500, 0);  // nothing active
  }
  void build() {
    fx.write();
    ODEWorld = new TODE();
    ODEWorld->buildCity(fx.n);
  }
  CityFixture fx;
  TestForm form;
};

TEST_F(LevelBuild, GroundRisesByTheHeightPictureInStoredOrder) {
  fx.heightValue = 100;
  build();
  ASSERT_NE(groundMesh, nullptr);
  EXPECT_EQ(groundMesh->Tag, kindGround);
  const auto& v = groundMesh->MeshObjects[0].Vertices;
  const int per = 2 * fx.n + 3;
  ASSERT_EQ(int(v.size()), per * per);
  // Grey 100 with N = 3: 65793 * 100 / 2000000 * hillness. A row's last two
  // vertices read outside the 8-pixel picture (-1), as does the last row.
  const float raised = float(65793.0 * 100 / 2000000 * 0.5);
  const float outside = float(-1.0 / 2000000 * 0.5);
  EXPECT_FLOAT_EQ(v[0].z, raised);
  EXPECT_FLOAT_EQ(v[per - 3].z, raised);
  EXPECT_FLOAT_EQ(v[per - 2].z, outside);
  EXPECT_FLOAT_EQ(v[per - 1].z, outside);
  EXPECT_FLOAT_EQ(v[per].z, raised);
  EXPECT_FLOAT_EQ(v[per * (per - 1)].z, outside);
  EXPECT_NEAR(ODEWorld->groundHeight(12, 17), raised, 1e-4);
  EXPECT_FLOAT_EQ(ODEWorld->groundHeight(-5, 17), 0);  // off the mesh
  EXPECT_EQ(groundMesh->Material.LibMaterialName, "groundMAT");
  EXPECT_EQ(groundMesh->Material.MaterialLibrary, &form.matLibGround);
  ASSERT_NE(ODEWorld->ground.geom, nullptr);
  EXPECT_EQ(dGeomGetData(ODEWorld->ground.geom), groundMesh);
}

TEST_F(LevelBuild, TerminalsBlocksRoadsAndSpawnPoints) {
  // File rows count from the north: file (x, r) is game cell (x, 3 - r).
  fx.cells = {
      {0, 0, "Hangar", 0, true}, {0, 1, "None", -1, true},   {0, 2, "Gate", 0, true},   {0, 3, "None", -1, true},
      {1, 0, "None", -1, true},  {1, 1, "Lamp", -1, true},   {1, 2, "Pillar", 0, true}, {1, 3, "None", -1, true},
      {2, 0, "None", -1, true},  {2, 1, "Garage", 0, false}, {2, 2, "None", -1, true},  {2, 3, "House1", 90, false},
      {3, 0, "None", -1, true},  {3, 1, "None", -1, true},   {3, 2, "None", -1, true},  {3, 3, "Hangar", 0, true},
  };
  build();
  TODE& w = *ODEWorld;
  EXPECT_EQ(w.landmarkName, "Garage");
  EXPECT_FLOAT_EQ(form.GLDCNW->Position.X(), 5);
  EXPECT_FLOAT_EQ(form.GLDCNW->Position.Y(), 35);
  EXPECT_FLOAT_EQ(form.GLDCNW->Position.Z(), w.groundHeight(5, 35));
  EXPECT_FLOAT_EQ(form.GLDCSE->Position.X(), 35);
  EXPECT_FLOAT_EQ(form.GLDCSE->Position.Y(), 5);
  EXPECT_FLOAT_EQ(form.GLDCNE->Position.Z(), -1000);  // absent terminal not moved
  EXPECT_FLOAT_EQ(form.GLDCSW->Position.Z(), -1000);

  ASSERT_EQ(w.cityBlocks.size(), 7u);
  EXPECT_EQ(w.cityBlocks[0]->structure, "Hangar");
  EXPECT_FLOAT_EQ(w.cityBlocks[0]->lowModel->Position.Y(), 35);
  EXPECT_EQ(w.cityBlocks[2]->structure, "Lamp");
  EXPECT_FLOAT_EQ(w.cityBlocks[2]->lowModel->Position.X(), 19.5f);
  EXPECT_FLOAT_EQ(w.cityBlocks[2]->lowModel->Position.Y(), 29.5f);
  EXPECT_EQ(w.cityBlocks[0]->lowModel->Material.LibMaterialName, "HangarLOWMAT");

  // Roads: under Hangar, Gate and Pillar they are not drivable; a Lamp on a road is.
  EXPECT_EQ(w.road(0, 3), 0);  // Hangar
  EXPECT_EQ(w.road(0, 2), 1);
  EXPECT_EQ(w.road(0, 1), 0);  // Gate
  EXPECT_EQ(w.road(1, 2), 1);  // Lamp
  EXPECT_EQ(w.road(1, 1), 0);  // Pillar
  EXPECT_EQ(w.road(2, 2), 0);  // Garage, no road
  EXPECT_EQ(w.road(-1, -1), 0);
  int roads = 0;
  for (int x = -1; x <= 33; ++x)
    for (int y = -1; y <= 33; ++y) roads += w.road(x, y);
  EXPECT_EQ(roads, 10);
  // The first drivable cell and every seventh after it: the 1st and the 8th.
  ASSERT_EQ(w.spawnPoints.size(), 2u);
  EXPECT_EQ(w.spawnPoints[0].position, glm::vec4(5, 25, w.groundHeight(5, 25), 0));
  EXPECT_EQ(w.spawnPoints[1].position, glm::vec4(35, 35, w.groundHeight(35, 35), 0));
  EXPECT_FALSE(w.spawnPoints[0].spawned);

  // Garage: the landmark marker 1.2 above the ground 5 units toward its facing side.
  EXPECT_FLOAT_EQ(form.GLDClandmark->Position.X(), 25);
  EXPECT_FLOAT_EQ(form.GLDClandmark->Position.Z(), w.groundHeight(25, 30) + 1.2f);
}

TEST_F(LevelBuild, ProgressStateAndView) {
  fx.n = 7;
  form.citySize = 7;
  form.cityName = fx.city = "SingleCity";
  build();
  ASSERT_EQ(form.loadingFrames, 8);
  EXPECT_EQ(form.loadingTexts.front(), "Loading SingleCity - 0%");
  EXPECT_EQ(form.loadingTexts[1], "Loading SingleCity - 14%");
  EXPECT_EQ(form.loadingTexts.back(), "Loading SingleCity - 100%");
  EXPECT_EQ(form.cash, 0);
  EXPECT_FALSE(form.garageRequest);
  EXPECT_FALSE(form.carBuyRequest);
  EXPECT_TRUE(form.gunBuyRequest);
  EXPECT_EQ(nearHangarIndex, -1);
  EXPECT_EQ(campaignEndCountdown, 100);
  EXPECT_FALSE(bossActive);
  EXPECT_TRUE(form.GLDCworld->Visible);
  EXPECT_EQ(form.levelViews, 1);
  EXPECT_FALSE(form.GLHUDmap->Material.Texture.Image->Empty());
  ASSERT_NE(ODEWorld->probeBody, nullptr);
  const dReal* p = dBodyGetPosition(ODEWorld->probeBody);
  EXPECT_EQ(glm::vec3(p[0], p[1], p[2]), glm::vec3(20, 20, 10));
  for (TGLPlane* wall : ODEWorld->walls) {
    ASSERT_NE(wall, nullptr);
    EXPECT_FLOAT_EQ(wall->Width, 80);
    EXPECT_EQ(wall->XTiles, 8);
  }
  EXPECT_FLOAT_EQ(ODEWorld->walls[3]->Position.X(), 80);
  ASSERT_NE(ODEWorld->dome, nullptr);
  EXPECT_FLOAT_EQ(ODEWorld->dome->Scale.X(), 0.25f);
}

TEST_F(LevelBuild, CampaignCityKeepsCashAndLowDetailHasNoDome) {
  form.highPoly = false;
  fx.cells = {{1, 1, "House2", 0, false}};
  build();
  EXPECT_EQ(form.cash, 700);
  EXPECT_EQ(ODEWorld->dome, nullptr);
  EXPECT_TRUE(form.proxyMastersAdded.empty());
}

TEST_F(LevelBuild, HighDetailRegistersEachHighMasterOnce) {
  fx.cells = {{0, 0, "House2", 0, false}, {1, 0, "House2", 0, false}, {2, 0, "Lamp", -1, true}};
  build();
  EXPECT_EQ(form.proxyMastersAdded, (std::vector<std::string>{"House2HIGH", "LampHIGH"}));
}

TEST_F(LevelBuild, HighwayRampsMakeABridgeBetweenThem) {
  fx.n = 15;
  form.citySize = 15;
  // West ramp at file (4, 6) = game (4, 9); east ramp two rows further south at (9, 8) = game (9, 7).
  fx.cells = {{4, 6, "Stairs", 90, false}, {9, 8, "Stairs", 270, false}};
  build();
  TODE& w = *ODEWorld;
  EXPECT_FLOAT_EQ(bridgeStartX, 40);
  EXPECT_FLOAT_EQ(bridgeEndX, 90);
  EXPECT_FLOAT_EQ(bridgeY, 85);
  ASSERT_NE(w.bridgeCubes[0], nullptr);
  EXPECT_FLOAT_EQ(w.bridgeCubes[0]->CubeWidth, 40);
  EXPECT_FLOAT_EQ(w.bridgeCubes[0]->Position.X(), 70);
  EXPECT_FLOAT_EQ(w.bridgeCubes[0]->Position.Y(), 85);
  EXPECT_FLOAT_EQ(w.bridgeCubes[1]->Position.Y(), 81.25f);
  dVector3 sides;
  dGeomBoxGetLengths(w.bridgeGeoms[0], sides);
  EXPECT_DOUBLE_EQ(sides[0], 40);
  EXPECT_FLOAT_EQ(form.matLib.LibMaterialByName("bridgeBMAT")->TextureScale.x, 4);
}

TEST_F(LevelBuild, ALoneRampMakesNoBridge) {
  fx.n = 15;
  form.citySize = 15;
  fx.cells = {{4, 6, "Stairs", 90, false}};
  build();
  EXPECT_EQ(ODEWorld->bridgeCubes[0], nullptr);
  EXPECT_EQ(ODEWorld->bridgeGeoms[0], nullptr);
}

TEST_F(LevelBuild, AMissingFileFailsNamingItAndFreesCleanly) {
  struct Case {
    const char* what;
    std::string remove;
    std::string named;
  };
  const Case cases[] = {
      {"ground model", "data/ground3.3ds", "ground3.3ds"},
      {"height picture", "atlas/TestCityHIGHT.bmp", "TestCityHIGHT.bmp"},
      {"block model", "data/House3LOW.3ds", "House3LOW.3ds"},
      {"radar picture", "atlas/TestCityPLAN.bmp", "TestCityPLAN.bmp"},
  };
  fx.cells = {{0, 0, "House2", 0, false}, {1, 1, "House3", 0, false}};
  for (const Case& c : cases) {
    fx.write();
    std::filesystem::remove(fx.folder / c.remove);
    ODEWorld = new TODE();
    try {
      ODEWorld->buildCity(fx.n);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << c.what << ": " << e.what();
    }
    ODEWorld->freeWorld();
    EXPECT_EQ(ODEWorld, nullptr);
    EXPECT_EQ(form.GLDCworld->Count(), 0) << c.what;
    EXPECT_EQ(groundMesh, nullptr);
  }
}

TEST_F(LevelBuild, ABrokenCityFileIsAnErrorNamingItAndFreesCleanly) {
  struct Case {
    const char* input;
    int n;
    const char* says;
  };
  const Case cases[] = {
      {"size-int-max.ini", 2147483647, "the size 2147483647 is not 3, 7, 15 or 31"},
      {"structure-path.ini", 3, "Structure=../../../../etc/passwd is not a structure name"},
      {"orientation-huge.ini", 3, "[1x1] Orientation=1e300 is out of range"},
  };
  for (const Case& c : cases) {
    fx.write();
    std::filesystem::copy_file(testsupport::regressionPath("city", c.input), fx.folder / "atlas" / "TestCity.ini",
                               std::filesystem::copy_options::overwrite_existing);
    ODEWorld = new TODE();
    try {
      ODEWorld->buildCity(c.n);
      ADD_FAILURE() << c.input << ": no error";
    } catch (const std::runtime_error& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("TestCity.ini"), std::string::npos) << m;
      EXPECT_NE(m.find(c.says), std::string::npos) << m;
    }
    ODEWorld->freeWorld();
    EXPECT_EQ(form.GLDCworld->Count(), 0) << c.input;
  }
}

TEST_F(LevelBuild, FreeingLeavesNothingOfTheLevel) {
  fx.cells = {{0, 0, "Lamp", -1, true}, {1, 0, "Hangar", 0, false}};
  form.GLDCcam->Position.setPoint(10, 35, 0);  // both blocks active, with light and flare
  form.GLDCfake->AddNewChild<TGLDummyCube>();
  form.matLibVar.Add("HangarHIGHMAT");
  build();
  ASSERT_TRUE(ODEWorld->cityBlocks[0]->active);
  ASSERT_NE(ODEWorld->cityBlocks[0]->lensFlare, nullptr);
  form.gameRunning = true;
  ODEWorld->freeWorld();
  EXPECT_EQ(ODEWorld, nullptr);
  EXPECT_FALSE(form.gameRunning);
  EXPECT_EQ(form.GLDCworld->Count(), 0);
  EXPECT_EQ(form.GLDCFX->Count(), 0);
  EXPECT_EQ(form.GLDCfake->Count(), 0);
  EXPECT_EQ(form.GLDCproxyMasterVar->Count(), 0);
  EXPECT_EQ(form.matLibVar.Count(), 0);
  EXPECT_FALSE(form.GLDCworld->Visible);
  EXPECT_EQ(groundMesh, nullptr);
  for (TGLDummyCube* m : {form.GLDCNW, form.GLDCNE, form.GLDCSW, form.GLDCSE, form.GLDClandmark})
    EXPECT_FLOAT_EQ(m->Position.Z(), -1000);
  EXPECT_EQ(form.menuViews, 1);
  EXPECT_EQ(form.GLHUDcursor->Material.LibMaterialName, "iconCUR");
  EXPECT_EQ(form.GLLensFlare->Position.asVector(), glm::vec3(100, 100, 20));
}

}  // namespace

// A level built from a city the generator wrote: the blocks, the road grid
// and the spawn points are those its city file implies.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "common/paths.h"
#include "common/profile_file.h"
#include "sim_fixture.h"
#include "simulation/city_block.h"

namespace {

using simtest::TestForm;

struct Expected {
  int blocks = 0;
  std::set<std::pair<int, int>> roads;  // game cells
  std::vector<std::pair<int, int>> spawns;
  std::set<std::string> structures;
};

Expected readCityFile(const common::ProfileFile& city, int n) {
  Expected e;
  int drivable = 0;
  for (int x = 0; x <= n; ++x)
    for (int r = 0; r <= n; ++r) {
      const std::string sec = std::to_string(x) + "x" + std::to_string(r);
      const std::string s = city.readString(sec, "Structure", "None");
      if (s != "None") {
        ++e.blocks;
        e.structures.insert(s);
      }
      if (city.readBool(sec, "Road", false) && s != "Hangar" && s != "Gate" && s != "Pillar" && s != "Stairs") {
        e.roads.insert({x, n - r});
        if (drivable++ % 7 == 0) e.spawns.push_back({x, n - r});
      }
    }
  return e;
}

TEST(GeneratedCity, LevelMatchesTheCityFile) {
  for (int size : {7, 15}) {
    SCOPED_TRACE(size);
    const std::filesystem::path folder = simtest::freshFolder("generated" + std::to_string(size));
    const std::string command = std::string(DATAGEN_EXE) + " city --out " + folder.string() +
                                " --seed 11 --landmark Garage --name Gen --size " + std::to_string(size) +
                                " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const common::ProfileFile city(folder / "atlas" / "Gen.ini");
    const Expected e = readCityFile(city, size);
    ASSERT_GT(e.blocks, 10);

    TestForm form;
    simtest::CityFixture fx;
    fx.folder = folder;
    fx.city = "Gen";
    fx.n = size;
    fx.extraModels.assign(e.structures.begin(), e.structures.end());
    // Models and pictures of our own; the city file stays the generator's.
    const std::string ini = common::readFile(folder / "atlas" / "Gen.ini");
    fx.write();
    common::writeFileAtomically(folder / "atlas" / "Gen.ini", ini);

    form.cityName = "Gen";
    form.citySize = size;
    form.hillness = 0.5f;
    form.GLDCcam->Position.setPoint(5, 5, 0);
    ODEWorld = new TODE();
    ODEWorld->buildCity(size);
    TODE& w = *ODEWorld;
    EXPECT_EQ(int(w.cityBlocks.size()), e.blocks);
    std::set<std::pair<int, int>> roads;
    for (int x = -1; x <= 33; ++x)
      for (int y = -1; y <= 33; ++y)
        if (w.road(x, y)) roads.insert({x, y});
    EXPECT_EQ(roads, e.roads);
    ASSERT_EQ(w.spawnPoints.size(), e.spawns.size());
    for (size_t i = 0; i < e.spawns.size(); ++i) {
      EXPECT_FLOAT_EQ(w.spawnPoints[i].position.x, 10.0f * e.spawns[i].first + 5);
      EXPECT_FLOAT_EQ(w.spawnPoints[i].position.y, 10.0f * e.spawns[i].second + 5);
    }
    EXPECT_EQ(w.landmarkName, city.readString("General", "Landmark name", ""));
    int active = 0;
    for (TCityBlock* b : w.cityBlocks) {
      const float d = glm::distance(b->lowModel->AbsolutePosition(), form.GLDCcam->AbsolutePosition());
      EXPECT_EQ(b->active, d < form.viewDistance) << b->structure;
      active += b->active;
    }
    EXPECT_GT(active, 0);
    EXPECT_LT(active, e.blocks);
    ODEWorld->freeWorld();
  }
}

}  // namespace

namespace {

// With the program folder's own models (when the data tool has made them):
// every structure model loads, and a box comes to rest on the real ground.
TEST(GeneratedCity, BuildsWithTheProgramFolderData) {
  const std::filesystem::path data = std::filesystem::path(TARVEX_DIST_DIR) / "data";
  if (!std::filesystem::exists(data / "ground15.3ds") || !std::filesystem::exists(data / "WallLOW.3ds"))
    GTEST_SKIP() << "no models in " << data;
  const std::filesystem::path folder = simtest::freshFolder("realdata");
  const std::string command =
      std::string(DATAGEN_EXE) + " city --out " + folder.string() + " --seed 5 --size 15 --name Real > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::filesystem::create_directory_symlink(data, folder / "data");
  for (const char* picture : {"RealHIGHT.bmp", "RealPLAN.bmp"})
    if (!std::filesystem::exists(folder / "atlas" / picture))
      common::writeFileAtomically(folder / "atlas" / picture,
                                  simtest::writeBMP(32, 32, [](int x, int y) { return (x * 5 + y * 3) % 100; }));
  std::filesystem::current_path(folder);

  TestForm form;
  form.cityName = "Real";
  form.citySize = 15;
  form.hillness = 0.5f;
  form.viewDistance = 1000;  // every block active: every shape is built
  form.GLDCcam->Position.setPoint(80, 80, 0);
  ODEWorld = new TODE();
  ODEWorld->buildCity(15);
  TODE& w = *ODEWorld;
  ASSERT_EQ(groundMesh->MeshObjects[0].Vertices.size(), 33u * 33u);
  for (TCityBlock* b : w.cityBlocks) EXPECT_TRUE(b->active) << b->structure;
  // Drop a box on a road cell, where nothing stands.
  ASSERT_FALSE(w.spawnPoints.empty());
  const glm::vec4 at = w.spawnPoints[0].position;
  dBodyID box = dBodyCreate(w.world);
  dMass m;
  dMassSetBox(&m, 1, 0.5, 0.5, 0.5);
  simulation::setBodyMassCentred(box, m);
  dBodySetPosition(box, at.x, at.y, at.z + 2);
  dGeomSetBody(dCreateBox(w.space, 0.5, 0.5, 0.5), box);
  for (int i = 0; i < 600; ++i) w.step(1.0 / 90);
  EXPECT_NEAR(dBodyGetPosition(box)[2],
              w.groundHeight(float(dBodyGetPosition(box)[0]), float(dBodyGetPosition(box)[1])) + 0.25, 0.1);
  w.freeWorld();
}

}  // namespace

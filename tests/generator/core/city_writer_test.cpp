// The city file's exact text and how saving it fails.

#include "city_file_view.h"

#include "generator/city_generator.h"

#include "common/paths.h"
#include "common/random.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace fs = std::filesystem;
using namespace generator;
using citytest::parseCityFile;

namespace {

TEST(CityFile, GeneralSectionLines) {
  TCityGenerator city;
  city.settings.gridMax = 3;
  city.settings.hillness = 0.7f;  // single precision: 69
  city.settings.rebels = 37.9f;
  city.settings.landmarkOn = false;
  city.settings.landmarkIndex = 3;
  city.settings.fakeCarIndex = -1;
  city.settings.fakeGunIndex = 2;
  city.settings.hangarNE = false;
  city.settings.hangarSW = false;
  std::string text = city.cityFileText();
  const std::string expected =
      "[General]\r\nSize=3\r\nHillness=69\r\nRebels=37\r\nLandmark=0\r\nLandmark name=Gunshop\r\n"
      "Landmark X=-1\r\nLandmark Y=-1\r\nFakecarname=none\r\nFakegunindex=2\r\n"
      "Hangar NW=1\r\nHangar NE=0\r\nHangar SE=1\r\nHangar SW=0\r\n[0x0]\r\nStructure=None\r\n"
      "Orientation=-1\r\nRoad=0\r\n[0x1]\r\n";
  EXPECT_EQ(text.substr(0, expected.size()), expected);
  city.settings.hillness = 0.5f;
  EXPECT_NE(city.cityFileText().find("\r\nHillness=50\r\n"), std::string::npos);
}

TEST(CityFile, FakeCarNames) {
  const char* names[] = {"none", "buggy", "rapid", "tractor", "lunochod", "patrol", "police"};
  TCityGenerator city;
  for (int i = -1; i <= 5; ++i) {
    city.settings.fakeCarIndex = i;
    EXPECT_EQ(parseCityFile(city.cityFileText()).general.at("Fakecarname"), names[i + 1]);
  }
  city.settings.fakeCarIndex = 6;
  EXPECT_THROW(city.cityFileText(), std::out_of_range);
}

TEST(CityFile, CellSectionsInOrderWithTheirLineCount) {
  for (int gridMax : {3, 7, 15, 31}) {
    TCityGenerator city;
    city.settings.gridMax = gridMax;
    city.settings.landmarkIndex = 1;
    RandomSeed(6);
    city.generateCity();
    auto f = parseCityFile(city.cityFileText());  // checks order and CR LF
    EXPECT_EQ(f.lines.size(), size_t(14 + 4 * (gridMax + 1) * (gridMax + 1)));
    EXPECT_EQ(f.lines[f.lines.size() - 4], "[" + std::to_string(gridMax) + "x" + std::to_string(gridMax) + "]");
  }
}

TEST(CityFile, CellsWriteTheirStructureOrientationAndRoad) {
  TCityGenerator city;
  city.settings.gridMax = 3;
  city.settings.landmarkIndex = 7;
  city.cells[1][2] = {true, SpecialBuilding, 90.0f};
  city.cells[2][0] = {false, Industrial3, 270.0f};
  city.cells[3][3] = {true, Pillar, 180.0f};
  auto f = parseCityFile(city.cityFileText());
  EXPECT_EQ(f.at(1, 2).structure, "Excavation");
  EXPECT_EQ(f.at(1, 2).orientation, 90);
  EXPECT_TRUE(f.at(1, 2).road);
  EXPECT_EQ(f.at(2, 0).structure, "Industrial3");
  EXPECT_EQ(f.at(2, 0).orientation, 270);
  EXPECT_FALSE(f.at(2, 0).road);
  EXPECT_EQ(f.at(3, 3).structure, "Pillar");
  EXPECT_EQ(f.at(0, 0).orientation, -1);
}

class CitySave : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("city_save_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "atlas");
    city.settings.cityName = "Mare";
    RandomSeed(12);
    city.generateCity();
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  TCityGenerator city;
};

TEST_F(CitySave, WritesTheFileTextAndTwiceTheSame) {
  city.saveCity(dir / "atlas");
  std::string first = common::readFile(dir / "atlas" / "Mare.ini");
  EXPECT_EQ(first, city.cityFileText());
  city.saveCity(dir / "atlas");
  EXPECT_EQ(common::readFile(dir / "atlas" / "Mare.ini"), first);
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "atlas")) ++files;
  EXPECT_EQ(files, 1u);  // no temporary left behind
}

TEST_F(CitySave, ReportsProgressPerColumn) {
  struct Recorder : TProgress {
    std::vector<std::string> texts;
    std::vector<int> bars;
    void setTaskText(const std::string& t) override { texts.push_back(t); }
    void setTaskBar(int p) override { bars.push_back(p); }
  } progress;
  city.setProgress(&progress);
  city.language = "Cze";
  city.saveCity(dir / "atlas");
  ASSERT_EQ(progress.texts.size(), 1u);
  EXPECT_EQ(progress.texts[0], "Právě ukládám: Mare");
  ASSERT_EQ(progress.bars.size(), 33u);  // 0, then one per column
  EXPECT_EQ(progress.bars[0], 0);
  EXPECT_EQ(progress.bars[1], 0);
  EXPECT_EQ(progress.bars[2], 3);  // Trunc(1 / 31 * 100)
  EXPECT_EQ(progress.bars[32], 100);
  city.language = "Eng";
  city.saveCity(dir / "atlas");
  EXPECT_EQ(progress.texts[1], "Current task: saving Mare");
}

TEST_F(CitySave, MissingFolderFailsNamingThePath) {
  fs::path missing = dir / "nowhere";
  try {
    city.saveCity(missing);
    FAIL() << "saved into a missing folder";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find((missing / "Mare.ini").string()), std::string::npos) << e.what();
  }
}

// A write that fails part way (here: the file-size limit) keeps the old city file whole.
TEST_F(CitySave, FailedWriteKeepsTheOldFile) {
  city.settings.gridMax = 3;
  city.clearGrid();
  city.saveCity(dir / "atlas");
  const std::string old = common::readFile(dir / "atlas" / "Mare.ini");

  city.settings.gridMax = 31;
  RandomSeed(13);
  city.generateCity();
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string message;
  try {
    city.saveCity(dir / "atlas");
  } catch (const std::runtime_error& e) {
    message = e.what();
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_NE(message.find((dir / "atlas" / "Mare.ini").string()), std::string::npos) << message;
  EXPECT_EQ(common::readFile(dir / "atlas" / "Mare.ini"), old);
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "atlas")) ++files;
  EXPECT_EQ(files, 1u);
}

TEST_F(CitySave, RefusesNamesThatLeaveTheFolder) {
  for (const char* name : {"", "..", "../Mare", "a/b", "a\\b"}) {
    city.settings.cityName = name;
    EXPECT_THROW(city.saveCity(dir / "atlas"), std::invalid_argument) << name;
  }
  EXPECT_FALSE(fs::exists(dir / "Mare.ini"));
}

}  // namespace

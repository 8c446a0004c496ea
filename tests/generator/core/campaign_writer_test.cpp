#include "campaign_test_support.h"
#include "picture_test_support.h"
#include "write_faults.h"

#include "common/atomic_write.h"
#include "common/codepage.h"
#include "common/profile_file.h"
#include "common/random.h"
#include "generator/city_generator.h"
#include "generator/tile_set.h"

#include <QImage>

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace campaign_test;
using common::ProfileFile;
using generator::cities;
using generator::TCampaignGenerator;
using generator::TCampaignWriter;
using generator::TCampaignWriteResult;
namespace fs = std::filesystem;

namespace {

// Asks for Cancel at the given check of the writer (0: never).
class CancellingProgress : public generator::TProgress {
 public:
  explicit CancellingProgress(int cancelAt) : cancelAt_(cancelAt) {}
  bool cancelRequested() const override { return cancelAt_ > 0 && ++checks_ >= cancelAt_; }
  void setMainBar(int percent) override { lastMainBar = percent; }
  int lastMainBar = -1;

 private:
  int cancelAt_;
  mutable int checks_ = 0;
};

// Keeps the city generator's settings as each generation starts.
class RecordingProgress : public generator::TProgress {
 public:
  explicit RecordingProgress(const generator::TCityGenerator& city) : city_(city) {}
  void setTaskText(const std::string& text) override {
    if (text.find("generatig") != std::string::npos) started.push_back(city_.settings);
  }
  std::vector<generator::TCitySettings> started;

 private:
  const generator::TCityGenerator& city_;
};

const std::vector<std::string> kSingleMissionFiles = {"SingleCity.ini", "SingleCityGROUND.bmp", "SingleCityHIGHT.bmp",
                                                      "SingleCityPLAN.bmp"};

void touch(const fs::path& file, const std::string& text = "old") {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every entry below a folder, with its bytes ("/" for a folder).
std::map<std::string, std::string> treeContents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    files[fs::relative(entry.path(), folder).string()] = entry.is_directory() ? "/" : readAll(entry.path());
  return files;
}

// The cities of a written start.ini as records.
std::vector<cities> readCities(const ProfileFile& ini) {
  const int count = ini.readInteger("General", "Number of cities", 0);
  std::vector<cities> list(static_cast<size_t>(count) + 1);
  for (int i = 1; i <= count; ++i) {
    const std::string s = std::to_string(i);
    cities& c = list[i];
    c.name = ini.readString(s, "Name", "");
    c.moonX = float(ini.readReal(s, "MoonX", -9));
    c.moonY = float(ini.readReal(s, "MoonY", -9));
    c.landmark = ini.readString(s, "Landmark", "");
    c.rebels = ini.readInteger(s, "Rebels", -1);
    c.neighbourNW = ini.readInteger(s, "Neighbour NW", -9);
    c.neighbourNE = ini.readInteger(s, "Neighbour NE", -9);
    c.neighbourSW = ini.readInteger(s, "Neighbour SW", -9);
    c.neighbourSE = ini.readInteger(s, "Neighbour SE", -9);
    c.hasNW = c.neighbourNW != -1;
    c.hasNE = c.neighbourNE != -1;
    c.hasSW = c.neighbourSW != -1;
    c.hasSE = c.neighbourSE != -1;
  }
  return list;
}

// Every city file agrees with its section of start.ini.
void expectCityFilesAgree(const fs::path& atlas, const ProfileFile& ini, bool bigCities) {
  const int count = ini.readInteger("General", "Number of cities", 0);
  for (int i = 1; i <= count; ++i) {
    const std::string s = std::to_string(i);
    const std::string name = ini.readString(s, "Name", "");
    SCOPED_TRACE("city " + s + " " + name);
    ASSERT_TRUE(fs::exists(atlas / (name + ".ini")));
    for (const char* picture : {"PLAN.bmp", "GROUND.bmp", "HIGHT.bmp"})
      EXPECT_TRUE(fs::exists(atlas / (name + picture))) << picture;
    ProfileFile city(atlas / (name + ".ini"));
    const int size = ini.readInteger(s, "Size", -1);
    ASSERT_GE(size, 0);
    ASSERT_LE(size, 3);
    EXPECT_EQ(city.readInteger("General", "Size", -1), generator::kGridMaxBySize[size]);
    EXPECT_EQ(city.readInteger("General", "Rebels", -1), ini.readInteger(s, "Rebels", -2));
    const std::string landmark = ini.readString(s, "Landmark", "");
    if (landmark == "None") {
      EXPECT_EQ(city.readInteger("General", "Landmark", -1), 0);
    } else {
      EXPECT_EQ(city.readInteger("General", "Landmark", -1), 1);
      EXPECT_EQ(city.readString("General", "Landmark name", ""), landmark);
    }
    const bool large = landmark == "Fort" || landmark == "Excavation" || landmark == "RebelHQ";
    int expected = size;
    if (landmark == "Spaceport") expected = bigCities ? 3 : 2;
    if (large) expected = 3;
    if (landmark == "Lab") expected = 2;
    if (landmark == "Parking") expected = 0;
    EXPECT_EQ(size, expected) << landmark;
    EXPECT_TRUE(bigCities || size < 3 || large) << landmark;
    for (const char* dir : {"NW", "NE", "SW", "SE"})
      EXPECT_EQ(city.readBool("General", std::string("Hangar ") + dir, false),
                ini.readInteger(s, std::string("Neighbour ") + dir, -1) != -1)
          << dir;
  }
}

class CampaignWriterTest : public ::testing::Test {
 protected:
  fs::path atlas;
  void SetUp() override {
    atlas = scratchFolder("atlas") / "atlas";
    fs::create_directories(atlas);
  }
};

TEST_F(CampaignWriterTest, WritesTheWholeCampaign) {
  for (const auto& f : kSingleMissionFiles) touch(atlas / f, "single");
  for (const char* f :
       {"campaign.ini", "start.ini", "Slot1.ini", "slot5.ini", "Oldtown.ini", "OldtownPLAN.bmp", "singlecity.ini"})
    touch(atlas / f);
  fs::create_directories(atlas / "keepme");

  TCampaignGenerator g = makeGenerator(30, 6);
  g.language = "Cze";
  RandomSeed(21);
  g.generateConsistent();
  // A city without a special building written right after the fort.
  int fort = 0;
  for (int i = 1; i <= g.numCities; ++i)
    if (g.cityList[i].landmark == "Fort") fort = i;
  ASSERT_GT(fort, 0);
  const int afterFort = fort < g.numCities ? fort + 1 : fort - 1;
  if (afterFort > fort) g.cityList[afterFort].landmark = "None";

  generator::TCityGenerator city;
  configureCityGenerator(city);
  TCampaignWriter writer(g, city, atlas);
  writer.settings.bigCities = false;
  writer.settings.limitedLights = true;
  writer.settings.maxHouseDensity = 40;
  ASSERT_TRUE(TCampaignWriter::campaignExists(atlas));
  RecordingProgress progress(city);
  EXPECT_EQ(writer.write(progress, true), TCampaignWriteResult::Completed);

  // What each city was generated from.
  ASSERT_EQ(progress.started.size(), static_cast<size_t>(g.numCities) + 1);
  for (int i = 1; i <= g.numCities + 1; ++i) {
    const generator::TCitySettings& s = progress.started[i - 1];
    const cities& c = g.cityList[i];
    SCOPED_TRACE("city " + std::to_string(i));
    EXPECT_EQ(s.cityName, c.name);
    EXPECT_NE(s.lampStep, 4) << "lamp choice Many with limited lights";
    EXPECT_LT(s.houseDensityPercent, 40);
    EXPECT_FLOAT_EQ(s.houseDensity, s.houseDensityPercent / 100.0f);
    if (c.roadDensityOverride != -1) {
      EXPECT_FLOAT_EQ(s.roadDensity, c.roadDensityOverride / 100.0f);
    } else {
      EXPECT_GE(s.roadDensity, 0.3f - 1e-6f);
      EXPECT_LE(s.roadDensity, 0.99f + 1e-6f);
    }
    EXPECT_EQ(s.rebels, float(c.rebels));
    EXPECT_EQ(s.fakeCarIndex, c.fakeCarIndex);
    EXPECT_EQ(s.fakeGunIndex, c.fakeGunIndex);
    EXPECT_EQ(s.hangarNW, c.hasNW);
    EXPECT_EQ(s.hangarNE, c.hasNE);
    EXPECT_EQ(s.hangarSW, c.hasSW);
    EXPECT_EQ(s.hangarSE, c.hasSE);
    EXPECT_EQ(s.landmarkOn, c.landmark != "None");
    if (!s.wallsOn) continue;
    EXPECT_GT(s.gridMax, 3) << "walls in a very small city";
  }

  for (const auto& f : kSingleMissionFiles) EXPECT_EQ(readAll(atlas / f), "single") << f;
  for (const char* f : {"campaign.ini", "Slot1.ini", "slot5.ini", "Oldtown.ini", "OldtownPLAN.bmp", "singlecity.ini"})
    EXPECT_FALSE(fs::exists(atlas / f)) << f;
  EXPECT_TRUE(fs::is_directory(atlas / "keepme"));

  const std::string text = readAll(atlas / "start.ini");
  for (size_t p = text.find('\n'); p != std::string::npos; p = text.find('\n', p + 1))
    ASSERT_TRUE(p > 0 && text[p - 1] == '\r') << "line end without CR at " << p;
  ProfileFile ini(atlas / "start.ini");

  const int N = g.numCities + 1;
  std::vector<std::string> sections = {"General", "Healthes"};
  for (int i = 1; i <= N; ++i) sections.push_back(std::to_string(i));
  for (int t = 1; t <= 14; ++t) sections.push_back("Task" + std::to_string(t));
  EXPECT_EQ(ini.sections(), sections);
  EXPECT_EQ(ini.keys("General"),
            (std::vector<std::string>{"Number of cities", "Location from", "Location to", "Location lastPos", "Cash",
                                      "HealthBody", "HealthWheelFL", "HealthWheelFR", "HealthWheelBL", "HealthWheelBR",
                                      "NumTasks"}));
  EXPECT_EQ(ini.keys("Healthes"), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
  EXPECT_NE(text.find("[General]\r\nNumber of cities=31\r\nLocation from=1\r\nLocation to=-2\r\n"
                      "Location lastPos=Spaceport\r\nCash=100\r\nHealthBody=100\r\nHealthWheelFL=20\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("[Healthes]\r\n0=100\r\n1=20\r\n2=20\r\n3=20\r\n4=20\r\n"), std::string::npos);
  EXPECT_EQ(ini.readInteger("General", "NumTasks", 0), 14);
  const std::vector<std::string> cityKeys = {"Name",         "MoonX",        "MoonY",       "Size",
                                             "Landmark",     "Explored",     "Rebels",      "Neighbour NW",
                                             "Neighbour NE", "Neighbour SW", "Neighbour SE"};
  for (int i = 1; i <= N; ++i) {
    EXPECT_EQ(ini.keys(std::to_string(i)), cityKeys) << i;
    EXPECT_EQ(ini.readRaw(std::to_string(i), "Explored"), i == 1 ? "1" : "0") << i;
  }

  std::vector<std::string> names = plainNames();
  names.push_back("Rebel Headquarters");
  std::vector<cities> written = readCities(ini);
  expectConsistentLayout(written, g.numCities, g.numDistricts, names);
  EXPECT_EQ(ini.readInteger(std::to_string(N), "Size", -1), 3);
  EXPECT_EQ(ini.readInteger(std::to_string(N), "Rebels", -1), 100);
  for (int i = 1; i <= N; ++i) {
    EXPECT_EQ(written[i].name, g.cityList[i].name);
    EXPECT_EQ(written[i].moonX, g.cityList[i].moonX);  // reals survive the text exactly
    EXPECT_EQ(written[i].moonY, g.cityList[i].moonY);
  }
  expectCityFilesAgree(atlas, ini, false);
  if (afterFort > fort) {
    ProfileFile plain(atlas / (g.cityList[afterFort].name + ".ini"));
    EXPECT_EQ(plain.readInteger("General", "Landmark", -1), 0) << "inherited the fort";
  }

  const std::vector<std::string> taskKeys = {"Found",          "Completed", "Heading",  "Text",
                                             "Destination",    "StartCity", "Reward",   "CarsToKill",
                                             "CarsTypeToKill", "GunToBuy",  "CarToBuy", "NeedLandmark"};
  for (int t = 1; t <= 14; ++t) {
    const std::string s = "Task" + std::to_string(t);
    const generator::TObjective& task = g.tasks[t];
    EXPECT_EQ(ini.keys(s), taskKeys) << t;
    EXPECT_EQ(ini.readBool(s, "Found", !task.found), task.found) << t;
    EXPECT_EQ(ini.readBool(s, "Completed", !task.completed), task.completed) << t;
    EXPECT_EQ(ini.readString(s, "Heading", ""), common::utf8ToCp1250(task.heading)) << t;
    EXPECT_EQ(ini.readString(s, "Text", ""), common::utf8ToCp1250(task.text)) << t;
    EXPECT_EQ(ini.readString(s, "Destination", ""), task.destination) << t;
    EXPECT_EQ(ini.readString(s, "StartCity", ""), task.startCity) << t;
    EXPECT_EQ(ini.readInteger(s, "Reward", -5), task.reward) << t;
    EXPECT_EQ(ini.readInteger(s, "CarsToKill", -5), task.carsToKill) << t;
    EXPECT_EQ(ini.readInteger(s, "CarsTypeToKill", -5), task.carsTypeToKill) << t;
    EXPECT_EQ(ini.readInteger(s, "GunToBuy", -5), task.gunToBuy) << t;
    EXPECT_EQ(ini.readInteger(s, "CarToBuy", -5), task.carToBuy) << t;
    EXPECT_EQ(ini.readBool(s, "NeedLandmark", !task.needLandmark), task.needLandmark) << t;
    const TaskRow& row = kTaskRows[t];
    EXPECT_EQ(ini.readBool(s, "Found", false), row.found) << t;
    EXPECT_EQ(ini.readBool(s, "Completed", false), row.completed) << t;
    EXPECT_EQ(ini.readInteger(s, "Reward", -5), row.reward) << t;
    EXPECT_EQ(ini.readInteger(s, "CarsToKill", -5), row.carsToKill) << t;
    EXPECT_EQ(ini.readInteger(s, "GunToBuy", -5), row.gunToBuy) << t;
    EXPECT_EQ(ini.readInteger(s, "CarToBuy", -5), row.carToBuy) << t;
  }
  const int n = g.citiesPerDistrict();
  auto nameOf = [&](int i) { return ini.readString(std::to_string(i), "Name", "?"); };
  const int starts[] = {0, 1, 1, 2, 3, 5, n + 1, 2 * n + 1, 3 * n + 1, 4 * n + 1};
  const int ends[] = {0, 0, 2, 0, 4, 1, n + 2, 2 * n + 2, 3 * n + 2, 4 * n + 2};
  for (int t = 1; t <= 9; ++t) {
    EXPECT_EQ(ini.readString("Task" + std::to_string(t), "StartCity", ""), nameOf(starts[t])) << t;
    EXPECT_EQ(ini.readString("Task" + std::to_string(t), "Destination", ""), ends[t] ? nameOf(ends[t]) : "none") << t;
  }
  const char* buildings[] = {"Fort", "Lab", "Parking", "Excavation"};
  for (int t = 10; t <= 13; ++t) {
    std::string where;
    for (int i = 1; i <= N; ++i)
      if (ini.readString(std::to_string(i), "Landmark", "") == buildings[t - 10]) where = nameOf(i);
    EXPECT_EQ(ini.readString("Task" + std::to_string(t), "StartCity", ""), where) << t;
  }
  EXPECT_EQ(ini.readString("Task14", "StartCity", ""), "Rebel Headquarters");
  EXPECT_EQ(ini.readString("Task10", "Heading", ""),
            "Fort Kestrel (kupte patrol ve vojenske zakladne na " + g.cityList[fort].name + ")");

  QImage moon(QString::fromStdString((atlas / "moon.bmp").string()));
  ASSERT_FALSE(moon.isNull());
  EXPECT_EQ(moon.width(), 512);
  EXPECT_EQ(moon.height(), 256);
  EXPECT_EQ(moon.convertToFormat(QImage::Format_RGB32), g.moonMap);
}

TEST_F(CampaignWriterTest, NothingChangesWithoutConsentOrAWritableFolder) {
  touch(atlas / "start.ini", "old start");
  touch(atlas / "Slot1.ini", "old slot");
  TCampaignGenerator g = makeGenerator(30, 6);
  RandomSeed(8);
  g.generateConsistent();
  generator::TCityGenerator city;
  configureCityGenerator(city);
  CancellingProgress progress(0);

  EXPECT_THROW(TCampaignWriter(g, city, atlas).write(progress, false), std::logic_error);
  EXPECT_EQ(readAll(atlas / "start.ini"), "old start");
  EXPECT_EQ(readAll(atlas / "Slot1.ini"), "old slot");

  const fs::path notAFolder = atlas / "Slot1.ini";
  for (const fs::path& bad : {atlas / "missing", notAFolder}) {
    try {
      TCampaignWriter(g, city, bad).write(progress, true);
      FAIL() << "no error for " << bad;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(bad.string()), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(readAll(atlas / "Slot1.ini"), "old slot");

  TCampaignGenerator empty;
  EXPECT_THROW(TCampaignWriter(empty, city, atlas).write(progress, true), std::logic_error);
  EXPECT_EQ(readAll(atlas / "start.ini"), "old start");
}

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> folderContents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = readAll(entry.path());
  return files;
}

TEST_F(CampaignWriterTest, PaintingOnManyThreadsWritesTheSameFilesAsInTurn) {
  TCampaignGenerator g = makeGenerator(30, 6);
  RandomSeed(33);
  g.generateConsistent();
  std::map<unsigned, std::map<std::string, std::string>> written;
  for (unsigned threads : {1u, 4u}) {
    const fs::path folder = scratchFolder("threads" + std::to_string(threads)) / "atlas";
    fs::create_directories(folder);
    generator::TCityGenerator city;
    configureCityGenerator(city);
    TCampaignWriter writer(g, city, folder);
    writer.paintingThreads = threads;
    CancellingProgress progress(0);
    RandomSeed(5);
    ASSERT_EQ(writer.write(progress, true), TCampaignWriteResult::Completed);
    written[threads] = folderContents(folder);
  }
  // start.ini, moon.bmp and four files per city.
  ASSERT_EQ(written[1].size(), 2u + 4u * (g.numCities + 1));
  ASSERT_EQ(written[4].size(), written[1].size());
  for (const auto& [name, bytes] : written[1]) {
    ASSERT_TRUE(written[4].count(name)) << name;
    EXPECT_TRUE(written[4][name] == bytes) << name << " differs";
  }
}

TEST_F(CampaignWriterTest, ACityFileThatCannotBeWrittenStopsTheWriteWithItsError) {
  TCampaignGenerator g = makeGenerator(30, 6);
  RandomSeed(12);
  g.generateConsistent();
  const std::string blocked = g.cityList[3].name + "GROUND.bmp";
  for (unsigned threads : {1u, 4u}) {
    SCOPED_TRACE(threads);
    const fs::path folder = scratchFolder("blocked" + std::to_string(threads)) / "atlas";
    fs::create_directories(folder / blocked);  // a folder where the picture goes; clearing keeps folders
    generator::TCityGenerator city;
    configureCityGenerator(city);
    TCampaignWriter writer(g, city, folder);
    writer.paintingThreads = threads;
    CancellingProgress progress(0);
    try {
      writer.write(progress, true);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find((folder / blocked).string()), std::string::npos) << e.what();
    }
    // Found before the swap: the folder is as it was.
    EXPECT_EQ(treeContents(folder.parent_path()),
              (std::map<std::string, std::string>{{"atlas", "/"}, {"atlas/" + blocked, "/"}}));
  }
}

TEST_F(CampaignWriterTest, ACityThatCannotBePaintedDeletesNothing) {
  std::map<std::string, QImage> smallDirt = picturetest::fixturePictures();
  smallDirt["dirt2.bmp"] = smallDirt["dirt2.bmp"].copy(0, 0, 512, 512);  // enough for Medium, not Large
  struct Case {
    const char* what;
    std::shared_ptr<const generator::TTileSet> tiles;
    bool bigCities;
    const char* error;
  } cases[] = {
      {"no tile pictures", nullptr, true, "tile pictures are not loaded"},
      {"a dirt texture too small for the headquarters", generator::TTileSet::fromPictures(smallDirt), false,
       "dirt2.bmp is 512 x 512 pixels; this city needs 1024 x 1024"},
  };
  TCampaignGenerator g = makeGenerator(30, 6);
  RandomSeed(9);
  g.generateConsistent();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* f : {"campaign.ini", "start.ini", "Slot1.ini", "Oldtown.ini"}) touch(atlas / f, f);
    generator::TCityGenerator city;
    configureCityGenerator(city);
    city.setTileSet(c.tiles);
    city.requirePictures = true;
    TCampaignWriter writer(g, city, atlas);
    writer.settings.bigCities = c.bigCities;
    CancellingProgress progress(0);
    try {
      writer.write(progress, true);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
    for (const char* f : {"campaign.ini", "start.ini", "Slot1.ini", "Oldtown.ini"}) EXPECT_EQ(readAll(atlas / f), f);
    EXPECT_EQ(folderContents(atlas).size(), 4u);
  }
}

// A campaign written into the folder, with a running campaign, saved games,
// the single-mission city and a folder of the user's beside it.
void writeOldCampaign(const fs::path& atlas, const TCampaignGenerator& g) {
  generator::TCityGenerator city;
  configureCityGenerator(city);
  TCampaignWriter writer(g, city, atlas);
  writer.paintingThreads = 1;
  writer.settings.bigCities = false;
  CancellingProgress progress(0);
  RandomSeed(100);
  ASSERT_EQ(writer.write(progress, true), TCampaignWriteResult::Completed);
  fs::copy_file(atlas / "start.ini", atlas / "campaign.ini");
  for (const char* f : {"Slot1.ini", "Slot4.ini"}) touch(atlas / f, std::string("saved ") + f);
  for (const auto& f : kSingleMissionFiles) touch(atlas / f, "single " + f);
  fs::create_directories(atlas / "mine");
  touch(atlas / "mine" / "notes.txt", "notes");
}

// Sets the progress window's cancel flag when the writer reports saving the
// given city, as a click during that city would.
class CancelWhileSaving : public generator::TProgress {
 public:
  explicit CancelWhileSaving(std::string city) : city_(std::move(city)) {}
  void setTaskText(const std::string& text) override {
    if (text == "Current task: saving " + city_) cancelled_ = true;
  }
  bool cancelRequested() const override { return cancelled_; }

 private:
  std::string city_;
  bool cancelled_ = false;
};

TEST_F(CampaignWriterTest, CancelMidWriteLeavesThePreviousCampaignByteForByte) {
  TCampaignGenerator g = makeGenerator(30, 6);
  RandomSeed(4);
  g.generateConsistent();
  writeOldCampaign(atlas, g);
  const auto before = treeContents(atlas.parent_path());

  RandomSeed(5);
  g.generateConsistent();  // a new layout, other names
  generator::TCityGenerator city;
  configureCityGenerator(city);
  TCampaignWriter writer(g, city, atlas);
  writer.paintingThreads = 1;
  CancelWhileSaving progress(g.cityList[17].name);
  EXPECT_EQ(writer.write(progress, true), TCampaignWriteResult::Cancelled);
  // The old campaign, its saves and nothing beside the atlas folder.
  EXPECT_EQ(treeContents(atlas.parent_path()), before);
}

TEST_F(CampaignWriterTest, ACompletedWriteReplacesTheOldCampaignWhole) {
  TCampaignGenerator g = makeGenerator(30, 6);
  RandomSeed(4);
  g.generateConsistent();
  writeOldCampaign(atlas, g);
  const std::string oldFirst = g.cityList[1].name;

  RandomSeed(6);
  g.generateConsistent();
  generator::TCityGenerator city;
  configureCityGenerator(city);
  TCampaignWriter writer(g, city, atlas);
  CancellingProgress progress(0);
  ASSERT_EQ(writer.write(progress, true), TCampaignWriteResult::Completed);

  const auto after = treeContents(atlas.parent_path());
  std::map<std::string, std::string> expected;
  expected["atlas"] = "/";
  expected["atlas/mine"] = "/";
  expected["atlas/mine/notes.txt"] = "notes";
  for (const auto& f : kSingleMissionFiles) expected["atlas/" + f] = "single " + f;
  expected["atlas/start.ini"] = readAll(atlas / "start.ini");
  expected["atlas/moon.bmp"] = readAll(atlas / "moon.bmp");
  for (int i = 1; i <= g.numCities + 1; ++i)
    for (const char* suffix : {".ini", "PLAN.bmp", "GROUND.bmp", "HIGHT.bmp"}) {
      const std::string name = g.cityList[i].name + suffix;
      ASSERT_TRUE(fs::exists(atlas / name)) << name;
      expected["atlas/" + name] = readAll(atlas / name);
    }
  // No saved game, running campaign or city of the old campaign, nothing beside the folder.
  EXPECT_EQ(after.size(), expected.size());
  for (const auto& [name, bytes] : after) EXPECT_TRUE(expected.count(name)) << name << " is left";
  EXPECT_TRUE(ProfileFile(atlas / "start.ini").keyExists("General", "NumTasks"));
  EXPECT_FALSE(fs::exists(atlas / (oldFirst + ".ini")));
  expectCityFilesAgree(atlas, ProfileFile(atlas / "start.ini"), true);
}

// A write failed (full disk) or killed at many of its file operations
// leaves the old campaign or the new one, byte for byte, once the next start
// has taken away what the kill left.
TEST_F(CampaignWriterTest, AWriteFailedOrKilledAnywhereLeavesTheOldCampaignOrTheNewOne) {
  TCampaignGenerator g = makeGenerator(30, 6);
  RandomSeed(4);
  g.generateConsistent();
  const fs::path pristine = scratchFolder("pristine") / "atlas";
  fs::create_directories(pristine);
  writeOldCampaign(pristine, g);
  RandomSeed(7);
  g.generateConsistent();

  const fs::path home = atlas.parent_path();
  auto restore = [&] {
    fs::remove_all(home);
    fs::create_directories(home);
    fs::copy(pristine, atlas, fs::copy_options::recursive);
  };
  auto write = [&] {
    generator::TCityGenerator city;
    configureCityGenerator(city);
    TCampaignWriter writer(g, city, atlas);
    writer.paintingThreads = 1;
    writer.settings.bigCities = false;
    CancellingProgress progress(0);
    RandomSeed(8);
    writer.write(progress, true);
  };
  restore();
  const auto before = treeContents(home);
  const long ops = writefaults_test::countOperations(write);
  const auto after = treeContents(home);
  ASSERT_NE(before, after);
  ASSERT_GT(ops, 4 * 31 * 4);

  // After the exchange of the folders: two to flush the program folder, then
  // the tidying (the user's folder moved back, every old file removed, the
  // old folder removed, both folders flushed).
  long oldFiles = 0;
  for (const auto& e : fs::directory_iterator(pristine)) oldFiles += e.is_regular_file();
  const long exchange = ops - 2 - (1 + oldFiles + 1 + 4);
  std::vector<long> points = {1, 2, 3, ops / 4, ops / 2, ops * 3 / 4, ops};
  for (long n = exchange - 12; n <= exchange + 5; ++n) points.push_back(n);  // moon.bmp, the kept files, the swap
  int sawOld = 0, sawNew = 0;
  for (long n : points) {
    SCOPED_TRACE("operation " + std::to_string(n) + " of " + std::to_string(ops));
    restore();
    const std::string error = writefaults_test::failAt(n, write);
    auto now = treeContents(home);
    if (!error.empty()) {
      EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    }
    if (now == before) {
      EXPECT_FALSE(error.empty());
    } else {
      // The swap was made; at most the tidying after it or the flush of the
      // folder failed: every new file is in place.
      for (const auto& [name, bytes] : after)
        if (name.find("atlas/mine") != 0) {
          EXPECT_TRUE(now[name] == bytes) << name;
        }
    }

    restore();
    ASSERT_TRUE(writefaults_test::killAt(n, write));
    common::removeStaleTemporaries(home);
    common::removeStaleTemporaries(atlas);
    now = treeContents(home);
    EXPECT_TRUE(now == before || now == after);
    EXPECT_EQ(now == after, n > exchange);
    (now == before ? sawOld : sawNew)++;
  }
  EXPECT_GT(sawOld, 10);
  EXPECT_GT(sawNew, 5);
}

// The single-city save failed or killed at each of its file operations: the
// old set, the new set, or (a kill between the renames) the old city file
// beside new pictures that do not fit its size, which the game refuses.
TEST(CitySaveFaults, AFailedOrKilledSaveLeavesOldFilesNewFilesOrPicturesThatDoNotFit) {
  const fs::path atlas = scratchFolder("city-faults") / "atlas";
  fs::create_directories(atlas);
  generator::TCityGenerator city;
  configureCityGenerator(city);
  city.settings.cityName = "SingleCity";
  city.changeSize(31);
  RandomSeed(3);
  city.generateCity();
  city.saveCity(atlas);
  const auto before = treeContents(atlas);
  city.changeSize(7);
  city.generateCity();
  auto write = [&] { city.saveCity(atlas); };
  const long ops = writefaults_test::countOperations(write);
  const auto after = treeContents(atlas);
  EXPECT_EQ(ops, 4 * 3 + 4 + 2);  // four flushed temporaries, four renames, the folder flushed
  auto restore = [&] {
    for (const auto& [name, bytes] : before) common::writeFileAtomically(atlas / name, bytes);
  };
  int mixed = 0;
  for (long n = 1; n <= ops; ++n) {
    for (bool kill : {false, true}) {
      SCOPED_TRACE("operation " + std::to_string(n) + (kill ? ", killed" : ", failed"));
      restore();
      if (kill) {
        ASSERT_TRUE(writefaults_test::killAt(n, write));
        common::removeStaleTemporaries(atlas);
      } else {
        writefaults_test::failAt(n, write);
      }
      const auto now = treeContents(atlas);
      ASSERT_EQ(now.size(), 4u);  // no temporary left
      if (now == before || now == after) continue;
      ++mixed;
      EXPECT_EQ(now.at("SingleCity.ini"), before.at("SingleCity.ini"));
      for (const char* picture : {"SingleCityPLAN.bmp", "SingleCityGROUND.bmp", "SingleCityHIGHT.bmp"})
        if (now.at(picture) != before.at(picture)) {
          EXPECT_EQ(now.at(picture), after.at(picture)) << picture;
          EXPECT_LT(QImage(QString::fromStdString((atlas / picture).string())).width(), 32 * 32) << picture;
        }
    }
  }
  EXPECT_EQ(mixed, 6);  // failed or killed at the second, third or fourth rename
}

TEST(CampaignWriterTexts, BothLanguages) {
  EXPECT_EQ(generator::campaignWriterTexts("Eng").overwriteQuestion,
            "Campaign already exists.\nDo you want to overwrite it?");
  EXPECT_EQ(generator::campaignWriterTexts("Cze").successStep, "Kampaň byla úspěšně vygenerována");
  EXPECT_EQ(generator::campaignWriterTexts("cze").successMessage,
            "Campaign successfuly generated.\nExit this program and run Tarvex to play the game");
}

}  // namespace

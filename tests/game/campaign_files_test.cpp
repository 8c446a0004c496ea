#include "game/campaign/campaign_files.h"
#include "game/campaign/saved_game.h"

#include "common/paths.h"
#include "write_faults.h"
#include "common/profile_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>

namespace fs = std::filesystem;
using namespace game;

namespace {

const fs::path kBundledStart = fs::path(TARVEX_DIST_DIR) / "atlas" / "start.ini";

class CampaignFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    atlas = fs::temp_directory_path() /
            ("game_campaign_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())) / "atlas";
    fs::remove_all(atlas.parent_path());
    fs::create_directories(atlas);
  }
  void TearDown() override { fs::remove_all(atlas.parent_path()); }
  void put(const std::string& name, const std::string& text) { common::writeFileAtomically(atlas / name, text); }
  std::string get(const std::string& name) { return common::readFile(atlas / name); }
  // A campaign just started from the bundled start file, with its cities.
  TCampaignState startBundled() {
    linkBundledCities();
    fs::copy_file(kBundledStart, atlas / "start.ini");
    startNewCampaign(atlas);
    return readCampaign(atlas / "campaign.ini");
  }
  // The bundled campaign's city files, linked (never written through).
  void linkBundledCities() {
    for (const auto& e : fs::directory_iterator(kBundledStart.parent_path())) {
      const std::string name = e.path().filename().string();
      if (name.ends_with(".bmp") || (name.ends_with(".ini") && name != "start.ini" && name != "campaign.ini"))
        fs::create_hard_link(e.path(), atlas / name);
    }
  }
  // A whole start file of one city and one task, with the city's files.
  std::string putWholeStart(const std::string& name = "start.ini") {
    const std::string text =
        "[General]\r\nNumber of cities=1\r\nCash=100\r\nNumTasks=1\r\n[1]\r\nName=Oneville\r\n[Task1]\r\n"
        "Found=1\r\n";
    put(name, text);
    for (const char* f : {"Oneville.ini", "OnevillePLAN.bmp", "OnevilleGROUND.bmp", "OnevilleHIGHT.bmp"}) put(f, f);
    return text;
  }
  fs::path atlas;
};

// Sections in order of first appearance.
std::vector<std::string> sectionsOf(const std::string& text) { return common::ProfileFile::fromText(text).sections(); }

}  // namespace

TEST(BundledCampaign, ReadsStartValuesCitiesLinksAndTasks) {
  const TCampaignState s = readCampaign(kBundledStart);
  const common::ProfileFile raw(kBundledStart);
  const int n = raw.readInteger("General", "Number of cities", 0);
  ASSERT_GE(n, 31);
  ASSERT_EQ(s.numberOfCities(), n);

  EXPECT_EQ(s.locationFrom, 1);
  EXPECT_EQ(s.locationTo, -2);
  EXPECT_EQ(s.locationLastPos, "Spaceport");
  EXPECT_EQ(s.cash, 100);
  EXPECT_EQ(s.health, (std::array<float, 5>{100, 20, 20, 20, 20}));
  for (int k = 0; k < 30; ++k) EXPECT_EQ(s.carHealths[k], k < 5 ? (k == 0 ? 100.0f : 20.0f) : 0.0f) << k;
  EXPECT_EQ(s.allowed, TAllowed{});  // no [Allowed] yet: buggy and machine gun

  for (int i = 1; i <= n; ++i) {
    const TCampaignCity& c = *s.city(i);
    EXPECT_FALSE(c.name.empty()) << i;
    EXPECT_TRUE(findAtlasFile(kBundledStart.parent_path(), c.name + ".ini")) << c.name;
    EXPECT_EQ(c.explored, i == 1) << i;
    EXPECT_GE(c.moonX, 0.0f);
    EXPECT_LT(c.moonX, 1.0f);
    EXPECT_EQ(c.moonX, static_cast<float>(raw.readReal(std::to_string(i), "MoonX", -1))) << i;
    EXPECT_EQ(c.rebels, static_cast<float>(raw.readInteger(std::to_string(i), "Rebels", -1))) << i;
    // Links are symmetric: NW <-> SE, NE <-> SW.
    static constexpr int kOpposite[4] = {neighbourSE, neighbourSW, neighbourNE, neighbourNW};
    for (int d = 0; d < 4; ++d) {
      const int j = c.neighbours[d];
      if (j == -1) continue;
      ASSERT_NE(s.city(j), nullptr) << i << " links " << j;
      EXPECT_EQ(s.city(j)->neighbours[kOpposite[d]], i) << i << " -> " << j;
    }
  }
  const TCampaignCity& hq = *s.city(n);
  EXPECT_EQ(hq.name, "Rebel Headquarters");
  EXPECT_EQ(hq.landmark, "RebelHQ");
  EXPECT_EQ(hq.size, 3);
  EXPECT_EQ(hq.neighbours, (std::array<std::int32_t, 4>{-1, -1, -1, -1}));
  EXPECT_EQ(s.city(1)->landmark, "Spaceport");
  EXPECT_EQ(s.city(0), nullptr);
  EXPECT_EQ(s.city(n + 1), nullptr);

  ASSERT_EQ(s.numTasks(), 14);
  ASSERT_EQ(s.objectives.size(), 15u);
  EXPECT_TRUE(s.objectives[1].found);
  EXPECT_TRUE(s.objectives[1].completed);
  EXPECT_EQ(s.objectives[1].startCity, s.city(1)->name);
  EXPECT_EQ(s.objectives[2].destination, s.city(2)->name);
  EXPECT_EQ(s.objectives[2].reward, 200);
  EXPECT_EQ(s.objectives[14].startCity, "Rebel Headquarters");
  for (int t = 1; t <= 14; ++t) {
    const TObjective& o = s.objectives[t];
    EXPECT_NE(o.heading, "none") << t;
    for (const std::string& place : {o.startCity, o.destination}) {
      if (place == "none") continue;
      bool known = false;
      for (int i = 1; i <= n; ++i) known = known || s.city(i)->name == place;
      EXPECT_TRUE(known) << "task " << t << " names " << place;
    }
    EXPECT_GE(o.carToBuy, -1);
    EXPECT_LE(o.carToBuy, 5);
  }
}

TEST_F(CampaignFolder, StartingReplacesCampaignAndDeletesEverySpellingOfTheSlots) {
  putWholeStart("START.INI");
  put("Campaign.ini", "old campaign");
  put("Slot1.ini", "old");
  put("slot3.ini", "old");
  put("SLOT5.INI", "old");
  put("Slot6.ini", "not a slot");
  put("SingleCity.ini", "single");
  startNewCampaign(atlas);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(atlas)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"Campaign.ini", "Oneville.ini", "OnevilleGROUND.bmp", "OnevilleHIGHT.bmp",
                                            "OnevillePLAN.bmp", "START.INI", "SingleCity.ini", "Slot6.ini"}));
  EXPECT_EQ(get("Campaign.ini"), get("START.INI"));  // byte for byte, over the old file whatever its case
}

TEST_F(CampaignFolder, StartingWithoutStartFileFailsAndKeepsTheRunningCampaign) {
  put("campaign.ini", "running");
  put("Slot2.ini", "saved");
  try {
    startNewCampaign(atlas);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("start.ini"), std::string::npos) << e.what();
  }
  EXPECT_EQ(get("campaign.ini"), "running");
  EXPECT_EQ(get("Slot2.ini"), "saved");
  EXPECT_FALSE(startFileExists(atlas));
  EXPECT_TRUE(campaignFileExists(atlas));
}

// Starting a campaign failed (full disk) or killed at each of its file
// operations: the running campaign is the old one with all its saved games,
// or the new one; never none.
TEST_F(CampaignFolder, StartingFailedOrKilledAnywhereLeavesTheOldCampaignOrTheNewOne) {
  const std::string start = putWholeStart();
  auto oldSet = [&] {
    put("campaign.ini", "running");
    put("Slot2.ini", "saved 2");
    put("Slot4.ini", "saved 4");
  };
  auto write = [&] { startNewCampaign(atlas); };
  oldSet();
  const long ops = writefaults_test::countOperations(write);
  EXPECT_EQ(get("campaign.ini"), start);
  EXPECT_FALSE(fs::exists(atlas / "Slot2.ini"));
  for (long n = 1; n <= ops; ++n) {
    for (bool kill : {false, true}) {
      SCOPED_TRACE("operation " + std::to_string(n) + (kill ? ", killed" : ", failed"));
      oldSet();
      if (kill) {
        ASSERT_TRUE(writefaults_test::killAt(n, write));
        common::removeStaleTemporaries(atlas);
      } else {
        const std::string error = writefaults_test::failAt(n, write);
        if (get("campaign.ini") == "running") {
          EXPECT_NE(error.find("campaign.ini"), std::string::npos) << error;
        }
      }
      const std::string running = get("campaign.ini");
      ASSERT_TRUE(running == "running" || running == start) << running;
      if (running == "running") {
        EXPECT_EQ(get("Slot2.ini"), "saved 2");
        EXPECT_EQ(get("Slot4.ini"), "saved 4");
      }
      size_t files = 0;
      for ([[maybe_unused]] const auto& e : fs::directory_iterator(atlas)) ++files;
      EXPECT_LE(files, 8u);  // no temporary left
    }
  }
}

// A start file the generator did not finish is no campaign to start.
TEST_F(CampaignFolder, AStartFileThatIsNotWholeIsRefusedAndNothingIsDeleted) {
  const std::string whole = putWholeStart();
  struct Case {
    const char* what;
    std::string text;
    const char* missingFile;
    const char* error;
  } cases[] = {
      {"whole", whole, nullptr, nullptr},
      {"no tasks", "[General]\r\nNumber of cities=1\r\n[1]\r\nName=Oneville\r\n", nullptr, "no tasks"},
      {"fewer cities than counted",
       "[General]\r\nNumber of cities=2\r\nNumTasks=1\r\n[1]\r\nName=Oneville\r\n[Task1]\r\nFound=1\r\n", nullptr,
       "city 2 of 2 is missing"},
      {"no city count", "[General]\r\nNumTasks=1\r\n[1]\r\nName=Oneville\r\n[Task1]\r\n", nullptr,
       "\"Number of cities\""},
      {"a city's picture missing", whole, "OnevilleHIGHT.bmp", "OnevilleHIGHT.bmp of city 1 is missing"},
      {"a city's file missing", whole, "Oneville.ini", "Oneville.ini of city 1 is missing"},
      {"a city without a name", "[General]\r\nNumber of cities=1\r\nNumTasks=1\r\n[1]\r\nMoonX=0.5\r\n[Task1]\r\n",
       nullptr, "city 1 has no name"},
      {"more tasks than sections",
       "[General]\r\nNumber of cities=1\r\nNumTasks=14\r\n[1]\r\nName=Oneville\r\n[Task1]\r\n", nullptr,
       "task 2 is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    putWholeStart();
    put("start.ini", c.text);
    put("campaign.ini", "running");
    put("Slot3.ini", "saved");
    if (c.missingFile) fs::remove(atlas / c.missingFile);
    if (!c.error) {
      EXPECT_NO_THROW(startNewCampaign(atlas));
      EXPECT_EQ(get("campaign.ini"), c.text);
      continue;
    }
    try {
      startNewCampaign(atlas);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find((atlas / "start.ini").string() + " is incomplete"), std::string::npos) << what;
      EXPECT_NE(what.find(c.error), std::string::npos) << what;
    }
    EXPECT_EQ(get("campaign.ini"), "running");
    EXPECT_EQ(get("Slot3.ini"), "saved");
  }
}

TEST_F(CampaignFolder, FreshCampaignStartsOnTheMoonMapWithBuggyOnly) {
  const TCampaignState s = startBundled();
  EXPECT_EQ(get("campaign.ini"), common::readFile(kBundledStart));
  EXPECT_EQ(s.locationTo, -2);
  EXPECT_EQ(s.locationLastPos, "Spaceport");
  EXPECT_EQ(readAllowedCars(atlas), TAllowed{});
  EXPECT_EQ(readAllowedCars(atlas / "nowhere"), TAllowed{});
  put("campaign.ini", "[Allowed]\r\ncarAllowedPatrol=1\r\ngunAllowedMachinegun=0\r\n");
  TAllowed a = readAllowedCars(atlas);
  EXPECT_EQ(a.carAllowed, (std::array<bool, 6>{true, false, false, false, true, false}));  // buggy stays allowed
  EXPECT_EQ(a.gunAllowed, (std::array<bool, 3>{false, false, false}));
}

// The state a player has after some play, saved inside city 3.
static TCampaignState playedState(const TCampaignState& campaign) {
  TCampaignState s = campaign;
  s.locationFrom = 3;
  s.locationTo = 0;
  s.locationLastPos = "";
  s.cityName = campaign.city(3)->name;
  s.playerPos = {123.456f, -7.1f, 0.3f};
  s.carName = "patrol";
  s.gunName = "rocketlauncher";
  s.cash = -250;
  s.health = {37.3f, 1.1f, 0.0f, 19.9f, 20.0f};
  for (int k = 0; k < 30; ++k) s.carHealths[k] = 0.1f * static_cast<float>(k);
  s.allowed.carAllowed = {true, false, true, false, true, false};
  s.allowed.gunAllowed = {true, true, false};
  s.objectives[2].found = true;
  s.objectives[2].completed = true;
  s.objectives[6].found = true;
  s.objectives[6].carsToKill = 7;
  s.objectives[6].carsTypeToKill = 4;
  s.objectives[6].text = "Zni\x9A\x9D\xEC rebely";  // code page 1250 bytes stay as they are
  return s;
}

TEST_F(CampaignFolder, SlotRoundTripRestoresThePlayerInsideTheCity) {
  const TCampaignState campaign = startBundled();
  TCampaignState saved = playedState(campaign);
  saveGame(saved, atlas, "Slot2");
  // The car's health went into the patrol's slot before writing.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(saved.carHealths[15 + k], saved.health[k]);

  const TSavedGame g = loadGame(atlas, "slot2");
  ASSERT_FALSE(g.resumesOnMoonMap);
  const TCampaignState& s = g.state;
  EXPECT_EQ(s.locationFrom, 3);
  EXPECT_EQ(s.cityName, campaign.city(3)->name);
  EXPECT_EQ(s.playerPos, saved.playerPos);
  EXPECT_EQ(s.carName, "patrol");
  EXPECT_EQ(s.gunName, "rocketlauncher");
  EXPECT_EQ(s.cash, -250);
  EXPECT_EQ(s.health, saved.health);
  EXPECT_EQ(s.carHealths, saved.carHealths);
  EXPECT_EQ(s.allowed, saved.allowed);
  EXPECT_EQ(s.objectives, saved.objectives);
  EXPECT_EQ(g.moonPosX, campaign.city(3)->moonX);
  EXPECT_EQ(g.moonPosY, campaign.city(3)->moonY);
  EXPECT_EQ(g.neighbourIndices, campaign.city(3)->neighbours);
  for (int d = 0; d < 4; ++d) {
    const int j = g.neighbourIndices[d];
    EXPECT_EQ(g.neighbourNames[d], j == -1 ? "" : campaign.city(j)->name) << d;
  }

  const std::string text = get("Slot2.ini");
  for (const char* line : {"\r\nHealthBody=37.2999992370605\r\n", "\r\nHealthWheelFL=1.10000002384186\r\n",
                           "\r\nPosX=123.456001281738\r\n", "\r\nPosZ=0.300000011920929\r\n",
                           "\r\n15=37.2999992370605\r\n", "\r\nCarsToKill=7\r\n", "\r\nLocation lastPos=\r\n",
                           "\r\nLocation to=0\r\n", "\r\ncarAllowedLunochod=0\r\ncarAllowedPatrol=1\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // A fresh slot: General, Healthes, the current city, Allowed, the other cities, the tasks.
  std::vector<std::string> expected = {"General", "Healthes", "3", "Allowed"};
  for (int i = 1; i <= campaign.numberOfCities(); ++i)
    if (i != 3) expected.push_back(std::to_string(i));
  for (int t = 1; t <= 14; ++t) expected.push_back("Task" + std::to_string(t));
  EXPECT_EQ(sectionsOf(text), expected);
  const auto general = common::ProfileFile::fromText(text).keys("General");
  ASSERT_GE(general.size(), 2u);
  EXPECT_EQ(general[general.size() - 2], "Time stamp");
  EXPECT_EQ(general.back(), "NumTasks");
}

TEST_F(CampaignFolder, StoredCarHealthUsesTheSlotOrderNotTheCarTypeOrder) {
  startBundled();
  struct Case {
    const char* car;
    int firstKey;
  };
  for (const Case c : {Case{"buggy", 0}, Case{"rapid", 5}, Case{"tractor", 10}, Case{"patrol", 15},
                       Case{"lunochod", 20}, Case{"police", 25}}) {
    TCampaignState s;
    s.carName = c.car;
    s.health = {41, 11, 12, 13, 14};
    saveGame(s, atlas, "Slot1");
    const common::ProfileFile slot(atlas / "Slot1.ini");
    for (int k = 0; k < 30; ++k) {
      const bool own = k >= c.firstKey && k < c.firstKey + 5;
      EXPECT_EQ(slot.readReal("Healthes", std::to_string(k), -1), own ? s.health[k - c.firstKey] : 0.0) << c.car << k;
    }
    std::array<float, 5> back{};
    EXPECT_TRUE(restoreCarHealth(s.carHealths, c.car, back));
    EXPECT_EQ(back, s.health) << c.car;
  }
  // Another spelling is no car type: nothing stored, nothing restored.
  std::array<float, 30> healths{};
  EXPECT_FALSE(storeCarHealth(healths, "Patrol", {1, 2, 3, 4, 5}));
  EXPECT_EQ(healths, (std::array<float, 30>{}));
  std::array<float, 5> health = {9, 9, 9, 9, 9};
  EXPECT_FALSE(restoreCarHealth(healths, "tank", health));
  EXPECT_EQ(health, (std::array<float, 5>{9, 9, 9, 9, 9}));
}

TEST_F(CampaignFolder, SaveCopiesExplorationFromTheRunningCampaign) {
  TCampaignState campaign = startBundled();
  {
    common::ProfileFile running(atlas / "campaign.ini");
    running.writeBool("5", "Explored", true);
    running.writeInteger("2", "Rebels", 45);
    running.eraseKey("4", "Rebels");
  }
  TCampaignState s = playedState(campaign);
  saveGame(s, atlas, "Slot4");
  const common::ProfileFile slot(atlas / "Slot4.ini");
  for (int i = 1; i <= campaign.numberOfCities(); ++i)
    EXPECT_EQ(slot.readBool(std::to_string(i), "Explored", false), i == 1 || i == 3 || i == 5) << i;
  EXPECT_EQ(slot.readString("2", "Rebels", ""), "45");
  EXPECT_EQ(slot.readString("4", "Rebels", ""), "50");  // missing: the campaign load's default
  EXPECT_FALSE(slot.keyExists("3", "Name"));            // names and links stay in campaign.ini

  // The automatic save writes into the running campaign and keeps its cities.
  s.locationLastPos = "NE";
  s.locationTo = campaign.city(3)->neighbours[neighbourNE];
  saveGame(s, atlas, "campaign");
  const TCampaignState after = readCampaign(atlas / "campaign.ini");
  ASSERT_EQ(after.numberOfCities(), campaign.numberOfCities());
  for (int i = 1; i <= campaign.numberOfCities(); ++i) {
    TCampaignCity expected = *campaign.city(i);
    expected.explored = i == 1 || i == 3 || i == 5;
    if (i == 2) expected.rebels = 45;
    if (i == 4) expected.rebels = 50;
    EXPECT_EQ(*after.city(i), expected) << i;
  }
  EXPECT_EQ(after.locationTo, s.locationTo);
  EXPECT_EQ(after.objectives, s.objectives);
  EXPECT_EQ(after.allowed, s.allowed);
  // New keys are appended: the start file's layout stays, Allowed comes last.
  const common::ProfileFile running(atlas / "campaign.ini");
  EXPECT_EQ(running.keys("General"),
            (std::vector<std::string>{"Number of cities", "Location from", "Location to", "Location lastPos", "Cash",
                                      "HealthBody", "HealthWheelFL", "HealthWheelFR", "HealthWheelBL", "HealthWheelBR",
                                      "NumTasks", "City", "PosX", "PosY", "PosZ", "Car", "Gun", "Time stamp"}));
  EXPECT_EQ(running.keys("Healthes").size(), 30u);
  EXPECT_EQ(running.keys("Healthes")[5], "5");
  EXPECT_EQ(running.sections().back(), "Allowed");
  // ...and loading it opens the Moon map.
  const TSavedGame g = loadGame(atlas, "Campaign");
  EXPECT_TRUE(g.resumesOnMoonMap);
  EXPECT_EQ(g.locationLastPos, "NE");
}

TEST_F(CampaignFolder, SlotFilesAreFoundAndRewrittenWhateverTheirCase) {
  startBundled();
  put("SLOT3.INI", "[General]\r\nNumTasks=0\r\nTime stamp=old\r\n");
  TCampaignState s;
  s.cityName = "Apollo";
  const fs::path otherSpelling = atlas.parent_path() / "ATLAS";
  saveGame(s, otherSpelling, "slot3");
  // The old file is rewritten in place, not joined by a second spelling.
  std::vector<std::string> slots;
  for (const auto& e : fs::directory_iterator(atlas))
    if (common::equalsNoCase(e.path().filename().string(), "slot3.ini")) slots.push_back(e.path().filename().string());
  EXPECT_EQ(slots, std::vector<std::string>{"SLOT3.INI"});
  EXPECT_EQ(common::ProfileFile(atlas / "SLOT3.INI").readInteger("General", "NumTasks", -1), 1);
  const auto stamps = readSlotStamps(otherSpelling);
  ASSERT_TRUE(stamps[2]);
  EXPECT_EQ(stamps[2]->rfind("Apollo-", 0), 0u) << *stamps[2];
  EXPECT_EQ(loadGame(atlas, "SLOT3").state.numTasks(), 1);
  put("slot5.ini", "[General]\r\nNumTasks=0\r\n");
  const auto again = readSlotStamps(atlas);
  EXPECT_FALSE(again[0]);
  EXPECT_EQ(again[4], "Load");
}

TEST(TimeStamp, CityDashDateSpaceTime) {
  setenv("TZ", "UTC", 1);
  tzset();
  const auto when = std::chrono::system_clock::from_time_t(1798259405);  // 2026-12-26 04:30:05 UTC
  EXPECT_EQ(timeStampText("Copernicus", when), "Copernicus-26.12.2026 04:30:05");
}

TEST_F(CampaignFolder, FailedSaveKeepsTheOldSlot) {
  const TCampaignState campaign = startBundled();
  TCampaignState s = playedState(campaign);
  saveGame(s, atlas, "Slot1");
  const std::string before = get("Slot1.ini");

  // A file-size limit makes the write itself fail, for root too.
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = old;
  tiny.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  s.cash = 999999;
  EXPECT_THROW(saveGame(s, atlas, "Slot1"), std::runtime_error);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(get("Slot1.ini"), before);
  for (const auto& e : fs::directory_iterator(atlas))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(CampaignFolder, MissingDamagedOrUnknownSlotsErrorClearly) {
  startBundled();
  struct Case {
    const char* file;
    const char* text;
    const char* message;
  };
  for (const Case c : {Case{nullptr, nullptr, "does not exist"}, Case{"Slot4.ini", "", "no [General] section"},
                       Case{"Slot4.ini", "[General]\r\nCash=5\r\n", "no task count"},
                       Case{"Slot4.ini", "[General]\r\nNumTasks=2\r\n[Task1]\r\nFound=1\r\n", "task 2 is missing"}}) {
    if (c.file) put(c.file, c.text);
    try {
      loadGame(atlas, "Slot4");
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("Slot4.ini"), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
  TCampaignState s;
  EXPECT_THROW(saveGame(s, atlas, "../config"), std::invalid_argument);
  EXPECT_THROW(loadGame(atlas, "Slot6"), std::invalid_argument);
  EXPECT_FALSE(fs::exists(atlas.parent_path() / "config.ini"));
}

TEST_F(CampaignFolder, SlotKeysMissingReadAsTheSlotDefaults) {
  startBundled();
  put("Slot1.ini", "[General]\r\nLocation from=2\r\nNumTasks=0\r\n");
  const TSavedGame g = loadGame(atlas, "Slot1");
  const TCampaignState& s = g.state;
  EXPECT_EQ(s.cash, 100);
  EXPECT_EQ(s.carName, "buggy");
  EXPECT_EQ(s.gunName, "machinegun");
  EXPECT_EQ(s.health, (std::array<float, 5>{100, 20, 20, 20, 20}));
  EXPECT_EQ(s.playerPos, (std::array<float, 3>{5, 5, -100}));  // -100: on the ground
  EXPECT_EQ(s.carHealths, (std::array<float, 30>{}));
  EXPECT_EQ(s.allowed, TAllowed{});
  EXPECT_EQ(s.numTasks(), 0);
  EXPECT_EQ(s.cityName, readCampaign(atlas / "campaign.ini").city(2)->name);
}

TEST_F(CampaignFolder, ClosingTheMapWritesLocationToInPlace) {
  startBundled();
  writeLocationTo(atlas, 0);
  const std::string text = get("campaign.ini");
  EXPECT_NE(text.find("\r\nLocation from=1\r\nLocation to=0\r\n"), std::string::npos);
  EXPECT_EQ(readCampaign(atlas / "campaign.ini").locationTo, 0);
  fs::remove(atlas / "campaign.ini");
  writeLocationTo(atlas, 0);  // no running campaign: no file appears
  EXPECT_FALSE(campaignFileExists(atlas));
  // A missing campaign file loads as a campaign without cities.
  EXPECT_EQ(readCampaign(atlas / "campaign.ini").numberOfCities(), 0);
}

TEST_F(CampaignFolder, DamagedCountsStayWithinTheFile) {
  put("campaign.ini", "[General]\r\nNumber of cities=2000000000\r\nNumTasks=300\r\n[1]\r\nName=A\r\n");
  const TCampaignState s = readCampaign(atlas / "campaign.ini");
  EXPECT_LE(s.numberOfCities(), 2);
  EXPECT_EQ(s.city(1)->name, "A");
  EXPECT_EQ(s.numTasks(), 255);
}

// A running campaign that is not whole loads as no game: the slot load and
// the automatic save's load refuse it and keep every file.
TEST_F(CampaignFolder, LoadingRefusesARunningCampaignThatIsNotWhole) {
  startBundled();
  TCampaignState s = playedState(readCampaign(atlas / "campaign.ini"));
  saveGame(s, atlas, "Slot1");
  EXPECT_NO_THROW(loadGame(atlas, "Slot1"));
  const std::string slot = get("Slot1.ini");
  common::ProfileFile running(atlas / "campaign.ini");
  running.eraseSection("Task3");
  const std::string damaged = get("campaign.ini");
  for (const char* which : {"Slot1", "campaign"}) {
    try {
      loadGame(atlas, which);
      ADD_FAILURE() << which << " loads";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("task 3 is missing"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(get("Slot1.ini"), slot);
  EXPECT_EQ(get("campaign.ini"), damaged);
}

// A save failed (full disk) or killed at each of its file operations: the
// slot, or the running campaign for the automatic save, is old or new, whole.
TEST_F(CampaignFolder, ASaveFailedOrKilledAnywhereLeavesTheOldFileOrTheNewOne) {
  startBundled();
  const TCampaignState campaign = readCampaign(atlas / "campaign.ini");
  for (const char* slot : {"Slot2", "campaign"}) {
    SCOPED_TRACE(slot);
    const std::string file = slotFileName(slot);
    TCampaignState s = playedState(campaign);
    const auto when = std::chrono::system_clock::from_time_t(1798259405);
    saveGame(s, atlas, slot, when);
    const std::string before = get(file);
    s.cash += 1234;
    auto save = [&] {
      TCampaignState copy = s;
      saveGame(copy, atlas, slot, when);
    };
    const long ops = writefaults_test::countOperations(save);
    const std::string after = get(file);
    ASSERT_NE(after, before);
    for (long n = 1; n <= ops; ++n) {
      for (bool kill : {false, true}) {
        SCOPED_TRACE("operation " + std::to_string(n) + (kill ? ", killed" : ", failed"));
        put(file, before);
        if (kill) {
          ASSERT_TRUE(writefaults_test::killAt(n, save));
          common::removeStaleTemporaries(atlas);
        } else {
          const std::string error = writefaults_test::failAt(n, save);
          EXPECT_NE(error.find(file), std::string::npos) << error;
        }
        const std::string now = get(file);
        EXPECT_TRUE(now == before || now == after);
        for (const auto& e : fs::directory_iterator(atlas))
          EXPECT_NE(e.path().filename().string().find(".tmp"), 1u + file.size()) << e.path();
      }
    }
  }
}

// The Moon map shows a city's rebels in tens and sizes its marker by the size
// class: values past what Korvane writes are kept to its ranges.
TEST_F(CampaignFolder, CityRebelsAndSizeKeepToKorvanesRanges) {
  put("campaign.ini",
      "[General]\r\nNumber of cities=4\r\n"
      "[1]\r\nName=A\r\nRebels=5.1232e+14\r\nSize=2147483647\r\n"
      "[2]\r\nName=B\r\nRebels=-7\r\nSize=-2147483648\r\n"
      "[3]\r\nName=C\r\nRebels=1e400\r\nSize=1\r\n"
      "[4]\r\nName=D\r\nRebels=80\r\nSize=3\r\n");
  const TCampaignState s = readCampaign(atlas / "campaign.ini");
  ASSERT_EQ(s.numberOfCities(), 4);
  struct Expected {
    float rebels;
    int size;
  };
  const Expected expected[] = {{100, 3}, {0, 0}, {50, 1}, {80, 3}};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(s.city(i)->rebels, expected[i - 1].rebels) << s.city(i)->name;
    EXPECT_EQ(s.city(i)->size, expected[i - 1].size) << s.city(i)->name;
  }
}

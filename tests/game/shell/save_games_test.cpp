// Saving and loading games from the menus and the automatic save on the way
// to the Moon map, headless, in a program folder of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/profile_file.h"
#include "game/campaign/campaign_files.h"
#include "headless_host.h"
#include "simulation/ode_world.h"

namespace fs = std::filesystem;

namespace {

class SaveGames : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
    skipCinematic();
    ASSERT_TRUE(s.isOpen("MainMenu"));
    // A new campaign, then into its first city from the map.
    s.command("ACTION_StartCamp");
    for (int i = 0; i < 3 && f().cinematicPlaying; ++i) skipCinematic();
    s.command("SHOW_Campaign");
    ASSERT_TRUE(f().GLDCmoon->Visible);
    ASSERT_FALSE(f().cinematicPlaying);
    start = game::readCampaign(atlas() / "campaign.ini");
    ASSERT_TRUE(f().moonClick(1));
    ASSERT_NE(ODEWorld, nullptr) << (s.host.errors.empty() ? "" : s.host.errors[0]);
    ASSERT_EQ(f().cityName, start.cities[1].name);
    ASSERT_EQ(currentCityIndex, 1);
    // The city's opening flight, skipped.
    for (int i = 0; i < 3 && f().cinematicPlaying; ++i) skipCinematic();
    ASSERT_FALSE(f().cinematicPlaying);
  }
  void TearDown() override {
    nearLandmarkName.clear();
    nearHangarIndex = 0;
    if (ODEWorld) ODEWorld->freeWorld();
  }
  void skipCinematic() {
    s.host.press(platform::vk::Escape);
    s.run(0.025);
    s.host.release(platform::vk::Escape);
    s.run(0.05);
  }
  game::TFormMain& f() { return *s.form; }
  fs::path atlas() const { return folder / "atlas"; }

  fs::path folder = shelltest::campaignProgramFolder("save-games");
  shelltest::Shell s{folder};
  game::TCampaignState start;
};

TEST_F(SaveGames, ASlotLoadsBackIntoTheCityAtThePosition) {
  f().carName = "rapid";
  f().gunName = "rocketlauncher";
  f().cash = 777;
  f().health[0] = 37;
  f().carAllowed[1] = true;
  f().playerPos[0] = 12;
  f().playerPos[1] = 14;
  f().playerPos[2] = -100;
  // Standing at a landmark does not keep the slot from loading into the city.
  nearLandmarkName = "Spaceport";
  nearHangarIndex = -2;
  s.command("ACTION_Save_2");
  ASSERT_TRUE(fs::exists(atlas() / "Slot2.ini"));
  EXPECT_TRUE(nearLandmarkName.empty());
  EXPECT_EQ(f().carHealths[5], 37);  // the rapid's slot
  EXPECT_TRUE(s.isOpen("Save"));

  f().carName = "buggy";
  f().gunName = "machinegun";
  f().cash = 1;
  f().health[0] = 5;
  f().carAllowed[1] = false;
  f().carHealths[5] = 0;
  s.command("SHOW_Load");
  ASSERT_TRUE(s.isOpen("Load"));
  s.command("ACTION_Load_2");
  ASSERT_NE(ODEWorld, nullptr) << (s.host.errors.empty() ? "" : s.host.errors[0]);
  EXPECT_FALSE(s.isOpen("Load"));
  EXPECT_FALSE(f().GLDCmoon->Visible);
  EXPECT_EQ(f().cityName, start.cities[1].name);
  EXPECT_EQ(currentCityIndex, 1);
  EXPECT_EQ(f().carName, "rapid");
  EXPECT_EQ(f().gunName, "rocketlauncher");
  EXPECT_EQ(f().cash, 777);
  EXPECT_EQ(f().health[0], 37);
  EXPECT_EQ(f().carHealths[5], 37);
  EXPECT_TRUE(f().carAllowed[1]);
  for (size_t d = 0; d < 4; ++d) EXPECT_EQ(ODEWorld->neighbourIndices[d], start.cities[1].neighbours[d]) << d;
  s.run(0.05);
  EXPECT_NEAR(f().playerPos[0], 12, 1);
  EXPECT_NEAR(f().playerPos[1], 14, 1);
  EXPECT_TRUE(s.host.errors.empty()) << s.host.errors[0];
}

TEST_F(SaveGames, UseSpaceportSavesAndOpensTheMapWhoseTerminalTripGoesOn) {
  const int k = start.cities[1].neighbours[game::neighbourSE];
  ASSERT_GE(k, 1);
  f().cash = 321;
  nearLandmarkName = "SE";
  nearHangarIndex = k;
  s.command("UseSpaceport");
  EXPECT_TRUE(f().GLDCmoon->Visible);
  EXPECT_TRUE(s.isOpen("Campaign"));
  EXPECT_EQ(f().GLDCworld->Count(), 0);
  EXPECT_FALSE(f().GLDChud->Visible);
  const common::ProfileFile file(atlas() / "campaign.ini");
  EXPECT_EQ(file.readInteger("General", "Location to", 0), k);
  EXPECT_EQ(file.readString("General", "Location lastPos", ""), "SE");
  EXPECT_EQ(file.readInteger("General", "Cash", 0), 321);
  EXPECT_EQ(file.readString(std::to_string(1), "Explored", "0"), "1");
  EXPECT_EQ(f().locationTo, k);

  // The automatic save resumes on the map with the file's state.
  f().cash = 5;
  s.command("ACTION_Load_Auto");
  EXPECT_TRUE(f().GLDCmoon->Visible);
  EXPECT_TRUE(s.isOpen("Campaign"));
  EXPECT_EQ(f().cash, 321);
  EXPECT_EQ(f().locationTo, k);

  // On through the terminal into the linked city, entering at the far side.
  f().moonHover(k);
  const int fare = f().travelCost;
  ASSERT_TRUE(f().moonClick(k));
  ASSERT_NE(ODEWorld, nullptr) << (s.host.errors.empty() ? "" : s.host.errors[0]);
  EXPECT_EQ(f().cityName, start.cities[size_t(k)].name);
  EXPECT_EQ(f().locationLastPos, "NW");
  EXPECT_EQ(f().cash, 321 - fare);
  EXPECT_EQ(currentCityIndex, k);
}

TEST_F(SaveGames, AMissingOrDamagedSlotChangesNothing) {
  f().cash = 444;
  s.command("SHOW_Load");
  s.command("ACTION_Load_4");
  EXPECT_TRUE(s.isOpen("Load"));
  EXPECT_FALSE(fs::exists(atlas() / "Slot4.ini"));
  EXPECT_TRUE(s.host.errors.empty());
  {
    std::ofstream damaged(atlas() / "Slot3.ini", std::ios::binary);
    damaged << "[Healthes]\r\n0=1\r\n";
  }
  s.command("ACTION_Load_3");
  EXPECT_TRUE(s.isOpen("Load"));
  EXPECT_EQ(s.host.errors.size(), 1u);
  EXPECT_EQ(f().cash, 444);
  EXPECT_EQ(f().cityName, start.cities[1].name);
}

TEST_F(SaveGames, TheSingleMissionHasNoSaveMenu) {
  f().cityName = "SingleCity";
  s.command("SHOW_Game_Menu");
  s.command("SHOW_Save");
  EXPECT_TRUE(s.isOpen("GameMenu"));
  EXPECT_FALSE(s.isOpen("Save"));
  s.command("UseSpaceport");
  EXPECT_FALSE(f().GLDCmoon->Visible);
  EXPECT_FALSE(fs::exists(atlas() / "Slot1.ini"));
}

}  // namespace

namespace {

// The shop prompts in a running level, away from any shop.
class ShopPrompts : public SaveGames {};

TEST_F(ShopPrompts, TheCarShopAsksForAnAllowedCarAndBuysANewOneAtOnce) {
  shopCarName = "rapid";
  f().carAllowed[1] = false;
  f().keyDelay = 0;
  s.command("UseCarshop");  // too soon after the last key
  EXPECT_FALSE(f().carBuyRequest);
  f().keyDelay = 3;
  s.command("UseCarshop");
  EXPECT_TRUE(f().carBuyRequest);
  EXPECT_FALSE(s.isOpen("CarBuy"));
  s.command("ACTION_CarNoBuy");
  EXPECT_FALSE(f().carBuyRequest);

  f().carAllowed[1] = true;
  f().keyDelay = 3;
  s.command("UseCarshop");
  s.run(0.025);  // the prompt is the next frame's command
  EXPECT_TRUE(s.isOpen("CarBuy"));
  EXPECT_FALSE(f().carBuyRequest);
  s.command("ACTION_CarBuy");
  EXPECT_TRUE(f().carBuyRequest);
  EXPECT_FALSE(s.isOpen("CarBuy"));
}

TEST_F(ShopPrompts, TheGunShopAndTheGarage) {
  const struct {
    int weapon;
    bool allowed, prompt, request;
  } cases[] = {{0, true, true, false}, {2, false, false, true}, {2, true, true, false}, {3, false, false, false}};
  for (const auto& c : cases) {
    s.command("ACTION_CarNoBuy");
    shopWeaponIndex = std::int16_t(c.weapon);
    if (c.weapon < 3) f().gunAllowed[c.weapon] = c.allowed;
    f().keyDelay = 3;
    s.command("UseGunshop");
    s.run(0.025);
    EXPECT_EQ(s.isOpen("GunBuy"), c.prompt) << c.weapon;
    EXPECT_EQ(f().gunBuyRequest, c.request) << c.weapon;
  }
  f().garageRequest = false;
  s.command("UseGarage");
  EXPECT_TRUE(f().garageRequest);
}

}  // namespace

namespace {

TEST_F(SaveGames, LeavingTheLevelWithOrWithoutTheSave) {
  f().cash = 654;
  nearLandmarkName = "NE";
  nearHangarIndex = 3;
  s.command("ACTION_WorldExitSave");
  EXPECT_TRUE(s.isOpen("MainMenu"));
  EXPECT_EQ(f().GLDCworld->Count(), 0);
  {
    const common::ProfileFile file(atlas() / "campaign.ini");
    EXPECT_EQ(file.readInteger("General", "Cash", 0), 654);
    // Saved inside the city: the automatic save then loads into it.
    EXPECT_EQ(file.readString("General", "Location lastPos", "x"), "");
    EXPECT_EQ(file.readInteger("General", "Location to", 9), 0);
  }
  s.command("ACTION_Load_Auto");
  ASSERT_NE(ODEWorld, nullptr) << (s.host.errors.empty() ? "" : s.host.errors[0]);
  EXPECT_EQ(f().cityName, start.cities[1].name);
  EXPECT_EQ(f().cash, 654);

  common::ProfileFile(atlas() / "campaign.ini").writeInteger("General", "Location to", 2);
  f().cash = 1;
  s.command("ACTION_WorldExitNoSave");
  EXPECT_TRUE(s.isOpen("MainMenu"));
  const common::ProfileFile file(atlas() / "campaign.ini");
  EXPECT_EQ(file.readInteger("General", "Location to", 9), 0);
  EXPECT_EQ(file.readInteger("General", "Cash", 0), 654);
}

}  // namespace

namespace {

TEST_F(SaveGames, AFailedAutomaticSaveKeepsThePlayerInTheCity) {
  // A folder where the file should be: it cannot be replaced.
  fs::remove(atlas() / "campaign.ini");
  fs::create_directories(atlas() / "campaign.ini" / "blocked");
  nearLandmarkName = "SE";
  nearHangarIndex = 2;
  s.command("UseSpaceport");
  EXPECT_FALSE(s.host.errors.empty());
  EXPECT_FALSE(f().GLDCmoon->Visible);
  EXPECT_NE(ODEWorld, nullptr);
  EXPECT_GT(f().GLDCworld->Count(), 0);
  s.host.errors.clear();
  s.command("ACTION_WorldExitSave");
  EXPECT_FALSE(s.host.errors.empty());
  EXPECT_NE(ODEWorld, nullptr);
  EXPECT_FALSE(s.isOpen("MainMenu"));
}

}  // namespace

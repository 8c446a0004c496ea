// The end of a campaign game, headless: a destroyed player car always ends in
// "GameOver", wherever the camera is, and going on from there writes neither
// the campaign file nor a saved game.

#include <gtest/gtest.h>

#include <filesystem>

#include "common/paths.h"
#include "common/profile_file.h"
#include "headless_host.h"
#include "simulation/car.h"
#include "simulation/ode_world.h"

namespace fs = std::filesystem;

namespace {

class GameOver : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
    s.skipCinematics();
    s.command("ACTION_StartCamp");
    s.skipCinematics();
    s.command("SHOW_Campaign");
    ASSERT_TRUE(f().moonClick(1));
    ASSERT_NE(ODEWorld, nullptr) << (s.host.errors.empty() ? "" : s.host.errors[0]);
    s.skipCinematics();
    s.command("ACTION_Depot_Select");
    f().objectives.clear();  // no task notice pauses the game meanwhile
    f().taskFoundFlag = f().taskCompletedFlag = false;
    ASSERT_TRUE(f().gameRunning);
  }
  void TearDown() override {
    nearLandmarkName.clear();
    nearHangarIndex = 0;
    if (ODEWorld) ODEWorld->freeWorld();
  }
  game::TFormMain& f() { return *s.form; }
  fs::path atlas() const { return folder / "atlas"; }
  TCar* player() {
    if (!ODEWorld) return nullptr;
    for (auto* c : ODEWorld->cars)
      if (auto* car = dynamic_cast<TCar*>(c); car && car->mainBody->team == 2 && !car->mainBody->discard) return car;
    return nullptr;
  }
  void click(const std::string& menu, const std::string& command) {
    ASSERT_TRUE(s.clickLine(menu, command)) << menu << " is not open or has no line issuing " << command;
  }

  fs::path folder = shelltest::campaignProgramFolder("game-over");
  shelltest::Shell s{folder};
};

TEST_F(GameOver, ACarDestroyedFarFromTheCameraEndsTheGame) {
  s.command("ACTION_Save_1");
  f().closeAllMenus();
  // The saved car stands in the city's first cell; after loading, the camera
  // starts over the city's middle, beyond the view distance.
  {
    common::ProfileFile slot(atlas() / "Slot1.ini");
    slot.writeReal("General", "PosX", 15);
    slot.writeReal("General", "PosY", 15);
    slot.writeReal("General", "PosZ", -100);
  }
  s.command("ACTION_Load_1");
  ASSERT_NE(ODEWorld, nullptr) << (s.host.errors.empty() ? "" : s.host.errors[0]);
  TCar* car = player();
  ASSERT_NE(car, nullptr);
  ASSERT_GT(car->mainBody->DistanceTo(f().GLCamera), f().viewDistance) << "the camera starts far away";
  car->mainBody->health[0] = -5;  // a hit in its first step destroys it there
  s.run(0.5);
  EXPECT_TRUE(s.isOpen("GameOver"));
  EXPECT_FALSE(f().gameRunning);
  EXPECT_TRUE(s.host.errors.empty()) << s.host.errors[0];
}

TEST_F(GameOver, GoingOnAfterAGameOverWritesNeitherTheCampaignFileNorASave) {
  s.command("ACTION_Save_2");
  f().closeAllMenus();
  const std::string campaign = common::readFile(atlas() / "campaign.ini");
  const std::string saved = common::readFile(atlas() / "Slot2.ini");
  const std::string city = f().cityName;
  ASSERT_NE(player(), nullptr);
  player()->mainBody->health[0] = -1;  // a hit destroys the car
  s.run(0.2);
  ASSERT_TRUE(s.isOpen("GameOver"));
  ASSERT_NO_FATAL_FAILURE(click("GameOver", "ACTION_Game_Over_Continue"));
  EXPECT_EQ(ODEWorld, nullptr) << "the level is left";
  EXPECT_TRUE(s.isOpen("MainMenu"));
  EXPECT_EQ(common::readFile(atlas() / "campaign.ini"), campaign);
  EXPECT_EQ(common::readFile(atlas() / "Slot2.ini"), saved);
  for (int k : {1, 3, 4, 5}) EXPECT_FALSE(fs::exists(atlas() / ("Slot" + std::to_string(k) + ".ini"))) << k;
  // The saved game still loads into the city it was saved in.
  s.command("ACTION_Load_2");
  ASSERT_NE(ODEWorld, nullptr);
  EXPECT_EQ(f().cityName, city);
}

}  // namespace

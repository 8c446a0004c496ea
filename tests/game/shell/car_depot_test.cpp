// The spaceport's car depot, headless: the allowed cars on their bays, the
// camera easing to the chosen bay, and driving off in the chosen car with its
// stored health.

#include <gtest/gtest.h>

#include <filesystem>

#include "common/profile_file.h"
#include "game/shell/cinematic.h"
#include "headless_host.h"
#include "simulation/car.h"
#include "simulation/ode_world.h"

namespace fs = std::filesystem;

namespace {

class CarDepot : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
    skipCinematic();
    s.command("ACTION_StartCamp");
    for (int i = 0; i < 3 && f().cinematicPlaying; ++i) skipCinematic();
    s.command("SHOW_Campaign");
    ASSERT_TRUE(f().moonClick(1));
    ASSERT_NE(ODEWorld, nullptr) << (s.host.errors.empty() ? "" : s.host.errors[0]);
    for (int i = 0; i < 3 && f().cinematicPlaying; ++i) skipCinematic();
    ASSERT_FALSE(f().cinematicPlaying);
  }
  void TearDown() override {
    if (ODEWorld) ODEWorld->freeWorld();
  }
  void skipCinematic() {
    s.host.press(platform::vk::Escape);
    s.run(0.025);
    s.host.release(platform::vk::Escape);
    s.run(0.05);
  }
  // Arrival at the spaceport as after its cinematic: no player car yet, the
  // depot opened by the pending command (the first city's own arrival left first).
  void openDepot(const std::string& car) {
    if (f().GLDCdepot->Visible) s.command("ACTION_Depot_Select");
    ODEWorld->removePlayerCars();
    game::startX = 20;
    game::startY = 30;
    game::startZ = 7.12f;
    game::startHeading = 0;
    game::startCarName = car;
    game::startGunName = "machinegun";
    f().pendingCommand = "addDepot";
    s.run(0.025);
  }
  int playerCars() const {
    int n = 0;
    for (auto* c : ODEWorld->cars)
      if (auto* car = dynamic_cast<TCar*>(c)) n += car->mainBody && car->mainBody->state == 0;
    return n;
  }
  int bayCars(TGLDummyCube* bay) const { return bay->Count(); }
  game::TFormMain& f() { return *s.form; }

  fs::path folder = shelltest::campaignProgramFolder("car-depot");
  shelltest::Shell s{folder};
};

TEST_F(CarDepot, TheCampaignStartsInTheSpaceportDepotWithTheCarBrought) {
  ASSERT_TRUE(f().GLDCdepot->Visible);
  EXPECT_TRUE(s.isOpen("CarDepot"));
  EXPECT_EQ(game::startCarName, f().carName);
  EXPECT_EQ(playerCars(), 0);
  int cars = 0;
  for (int i = 0; i < 6; ++i) cars += f().carAllowed[i];
  int standing = 0;
  for (TGLDummyCube* bay : {f().GLDCdepotBuggy, f().GLDCdepotRapid, f().GLDCdepotTractor, f().GLDCdepotLunochod,
                            f().GLDCdepotPatrol, f().GLDCdepotPolice})
    standing += bayCars(bay);
  EXPECT_EQ(standing, cars);
  s.command("ACTION_Depot_Select");
  EXPECT_FALSE(f().GLDCdepot->Visible);
  EXPECT_EQ(playerCars(), 1);
}

TEST_F(CarDepot, OnlyTheAllowedCarsStandOnTheirBays) {
  // carAllowed is indexed buggy, rapid, tractor, lunochod, patrol, police.
  for (int i = 0; i < 6; ++i) f().carAllowed[i] = i == 0 || i == 3 || i == 5;
  openDepot("buggy");
  ASSERT_TRUE(f().GLDCdepot->Visible);
  ASSERT_NE(f().depotModel, nullptr);
  EXPECT_TRUE(s.isOpen("CarDepot"));
  EXPECT_FALSE(f().GLDChud->Visible);
  EXPECT_EQ(playerCars(), 0);
  const struct {
    TGLDummyCube* bay;
    bool car;
  } bays[] = {{f().GLDCdepotBuggy, true},    {f().GLDCdepotRapid, false},  {f().GLDCdepotTractor, false},
              {f().GLDCdepotLunochod, true}, {f().GLDCdepotPatrol, false}, {f().GLDCdepotPolice, true}};
  for (const auto& b : bays) EXPECT_EQ(bayCars(b.bay), b.car ? 1 : 0) << b.bay->Name;
}

TEST_F(CarDepot, ChoosingACarMovesTheCameraToItsBay) {
  for (int i = 0; i < 6; ++i) f().carAllowed[i] = true;
  openDepot("buggy");
  const float camY = f().GLDCcam->Position.Y();
  EXPECT_FLOAT_EQ(camY, 30 + f().depotCamOffset);
  s.command("ACTION_Police");
  EXPECT_EQ(game::startCarName, "police");
  EXPECT_FLOAT_EQ(f().depotCamTarget, 5);
  EXPECT_TRUE(s.isOpen("CarDepot"));
  s.run(8);
  EXPECT_NEAR(f().depotCamOffset, 5, 0.05);
  EXPECT_NEAR(f().GLDCcam->Position.Y(), 30 + 5, 0.05);
  EXPECT_NEAR(f().GLCamera->Position.Y(), 30 + 0.85 * 5, 0.05);
  // Back toward the other end.
  s.command("ACTION_Rapid");
  EXPECT_FLOAT_EQ(f().depotCamTarget, -3);
  s.run(10);
  EXPECT_NEAR(f().GLDCcam->Position.Y(), 30 - 3, 0.05);
}

TEST_F(CarDepot, ACarNotYetWonCannotBeChosen) {
  for (int i = 0; i < 6; ++i) f().carAllowed[i] = i == 0;
  openDepot("buggy");
  s.command("ACTION_Tractor");
  EXPECT_EQ(game::startCarName, "buggy");
  EXPECT_TRUE(s.isOpen("CarDepot"));
}

TEST_F(CarDepot, DrivingOffTakesTheChosenCarWithItsStoredHealth) {
  for (int i = 0; i < 6; ++i) f().carAllowed[i] = true;
  for (int i = 0; i < 30; ++i) f().carHealths[i] = float(100 + i);
  f().carName = "buggy";
  openDepot("buggy");
  s.command("ACTION_Patrol");
  s.command("ACTION_Depot_Select");
  EXPECT_EQ(f().carName, "patrol");
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(f().health[k], float(115 + k)) << k;  // the patrol's slot
  // The depot is gone and the level runs on in the chosen car.
  EXPECT_FALSE(f().GLDCdepot->Visible);
  EXPECT_EQ(f().depotModel, nullptr);
  for (TGLDummyCube* bay : {f().GLDCdepotBuggy, f().GLDCdepotRapid, f().GLDCdepotTractor, f().GLDCdepotLunochod,
                            f().GLDCdepotPatrol, f().GLDCdepotPolice})
    EXPECT_EQ(bayCars(bay), 0) << bay->Name;
  EXPECT_EQ(f().GLDCdepot->Count(), 6);  // only the six bays stay
  EXPECT_FALSE(s.isOpen("CarDepot"));
  EXPECT_TRUE(f().GLDChud->Visible);
  ASSERT_EQ(playerCars(), 1);
  s.run(0.1);
  EXPECT_TRUE(s.host.errors.empty()) << s.host.errors[0];
}

TEST_F(CarDepot, DrivingOffInTheCarBroughtKeepsItsStoredHealth) {
  for (int i = 0; i < 6; ++i) f().carAllowed[i] = true;
  for (int i = 0; i < 30; ++i) f().carHealths[i] = float(i);
  openDepot("rapid");
  s.command("ACTION_Depot_Select");
  EXPECT_EQ(f().carName, "rapid");
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(f().health[k], float(5 + k)) << k;
  EXPECT_EQ(playerCars(), 1);
}

TEST_F(CarDepot, ADepotModelThatCannotBeLoadedIsReportedOnceAndTheCarsCanStillBeChosen) {
  for (int i = 0; i < 6; ++i) f().carAllowed[i] = true;
  for (const char* file : {"cardepot.3ds", "shuttle.jpg"}) {
    SCOPED_TRACE(file);
    const fs::path data = folder / "data" / file;
    fs::remove(data);
    s.host.errors.clear();
    openDepot("buggy");
    s.run(1);
    ASSERT_EQ(s.host.errors.size(), 1u) << "one error, not one a frame";
    EXPECT_NE(s.host.errors[0].find(file), std::string::npos) << s.host.errors[0];
    EXPECT_TRUE(f().pendingCommand.empty());
    EXPECT_EQ(f().depotModel, nullptr);
    EXPECT_EQ(f().GLDCdepot->Count(), 6) << "no empty building left behind";
    EXPECT_TRUE(f().GLDCdepot->Visible);
    EXPECT_TRUE(s.isOpen("CarDepot"));
    EXPECT_EQ(bayCars(f().GLDCdepotRapid), 1);
    // The player drives off in the car chosen.
    s.command("ACTION_Rapid");
    s.command("ACTION_Depot_Select");
    EXPECT_EQ(f().carName, "rapid");
    EXPECT_EQ(playerCars(), 1);
    EXPECT_TRUE(f().GLDChud->Visible);
    fs::create_symlink(shelltest::distFolder() / "data" / file, data);
  }
}

}  // namespace

namespace {

TEST_F(CarDepot, EveryCarStartsUprightOnThePad) {
  for (int i = 0; i < 6; ++i) f().carAllowed[i] = true;
  f().objectives.clear();  // no task notice pauses the game meanwhile
  f().taskFoundFlag = f().taskCompletedFlag = false;
  // The arrival of the campaign's first city, as the depot opened it.
  const float x = game::startX, y = game::startY, z = game::startZ;
  const float pad = z - 7.12f;  // the ground under the spaceport
  EXPECT_FLOAT_EQ(pad, ODEWorld->groundHeight(x, y));
  for (const char* command :
       {"ACTION_Buggy", "ACTION_Rapid", "ACTION_Tractor", "ACTION_Patrol", "ACTION_Lunochod", "ACTION_Police"}) {
    SCOPED_TRACE(command);
    if (!f().GLDCdepot->Visible) {
      ODEWorld->removePlayerCars();
      game::startX = x, game::startY = y, game::startZ = z;
      f().pendingCommand = "addDepot";
      s.run(0.025);
    }
    s.command(command);
    s.command("ACTION_Depot_Select");
    ASSERT_TRUE(f().gameRunning);
    TCar* player = nullptr;
    for (auto* c : ODEWorld->cars)
      if (auto* car = dynamic_cast<TCar*>(c); car && car->mainBody->state == 0) player = car;
    ASSERT_NE(player, nullptr);
    s.run(3);
    const dReal* at = dBodyGetPosition(player->chassisBody);
    EXPECT_GT(dBodyGetRotation(player->chassisBody)[10], 0.99) << "upright";
    EXPECT_GT(at[2], pad + 8.4) << "on the pad, not under it";
    EXPECT_LT(at[2], pad + 9.4);
    EXPECT_NEAR(at[0], x, 0.3);
    EXPECT_NEAR(at[1], y, 0.3);
  }
}

}  // namespace

namespace {

TCar* playerCar() {
  for (auto* c : ODEWorld->cars)
    if (auto* car = dynamic_cast<TCar*>(c); car && car->mainBody->state == 0) return car;
  return nullptr;
}

TEST_F(CarDepot, ACarWonAsATaskRewardLeavesTheDepotWholeAndALeftDamagedOneKeepsItsDamage) {
  // A fresh campaign stores health for the buggy only.
  for (int i = 5; i < 30; ++i) ASSERT_EQ(f().carHealths[i], 0) << i;
  ASSERT_FALSE(f().carAllowed[1]);
  // A task of this city rewards the rapid.
  game::TObjective reward;
  reward.startCity = reward.destination = f().cityName;
  reward.carToBuy = 1;
  f().objectives = {reward};
  for (int i = 0; i < 10 && !f().objectives[0].completed; ++i) f().AsyncTimerTimer();
  ASSERT_TRUE(f().carAllowed[1]);
  f().taskFoundFlag = f().taskCompletedFlag = false;

  const TCarSpec& rapid = f().carSpecs[f().carNameToIndex("rapid")];
  struct Visit {
    const char* what;
    float body, wheel;
  };
  for (const Visit& v :
       {Visit{"never driven: whole", rapid.cHEALTH, rapid.cWHEEL_HEALTH}, Visit{"left damaged: kept", 30, 7}}) {
    SCOPED_TRACE(v.what);
    openDepot("buggy");
    ASSERT_EQ(bayCars(f().GLDCdepotRapid), 1);
    s.command("ACTION_Rapid");
    s.command("ACTION_Depot_Select");
    ASSERT_EQ(f().carName, "rapid");
    TCar* car = playerCar();
    ASSERT_NE(car, nullptr);
    s.run(0.1);
    EXPECT_FLOAT_EQ(car->mainBody->health[0], v.body);
    for (int k = 1; k < 5; ++k) EXPECT_FLOAT_EQ(car->mainBody->health[k], v.wheel) << k;
    for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(f().carHealths[5 + k], k ? v.wheel : v.body) << "stored " << k;
    EXPECT_FLOAT_EQ(f().GLHUDCar->Material.Texture.EnvColor.g, v.body / rapid.cHEALTH) << "the HUD's car";
    EXPECT_FLOAT_EQ(dynamic_cast<TGLHUDSprite*>(f().GLDChud->Children(1))->Material.Texture.EnvColor.g,
                    v.wheel / rapid.cWHEEL_HEALTH);
    // A save writes what the car has.
    s.command("ACTION_Save_1");
    const common::ProfileFile slot(folder / "atlas" / "Slot1.ini");
    EXPECT_FLOAT_EQ(float(slot.readReal("General", "HealthBody", -1)), v.body);
    EXPECT_FLOAT_EQ(float(slot.readReal("General", "HealthWheelFL", -1)), v.wheel);
    f().closeAllMenus();
    // Damage taken in this visit stays with the rapid when it is left here.
    car->mainBody->health[0] = 30;
    for (int k = 1; k < 5; ++k) car->mainBody->health[k] = 7;
    s.run(0.05);
    s.command("ACTION_Save_1");
    f().closeAllMenus();
  }
}

}  // namespace

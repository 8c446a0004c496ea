// Campaign rules as a player meets them, headless: the display cars' geometry,
// the end of the campaign after the boss's death, and the flight ban on the
// Rebel Headquarters until its notice has been closed.

#include <gtest/gtest.h>

#include <filesystem>

#include "common/profile_file.h"
#include "game/campaign/campaign_files.h"
#include "headless_host.h"
#include "simulation/boss.h"
#include "simulation/car.h"
#include "simulation/ode_world.h"

namespace fs = std::filesystem;

namespace {

class CampaignRules : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
    s.skipCinematics();
  }
  void TearDown() override {
    if (ODEWorld) ODEWorld->freeWorld();
    campaignEndCountdown = 0;
  }
  game::TFormMain& f() { return *s.form; }
  fs::path atlas() const { return folder / "atlas"; }
  void click(const std::string& menu, const std::string& command) {
    ASSERT_TRUE(s.clickLine(menu, command)) << menu << " is not open or has no line issuing " << command;
  }
  // The cursor on campaign city k's marker, the globe turned with the right
  // button until the marker faces the camera, then a click.
  void clickCity(int k) {
    for (int turn = 0; turn < 40; ++turn) {
      glm::vec2 at;
      const bool onScreen =
          f().GLCamMoon->WorldToScreen(f().moonMarker(k)->AbsolutePosition(), f().windowWidth, f().windowHeight, &at);
      const glm::ivec2 pixel(int(at.x + 0.5f), int(at.y + 0.5f));
      if (onScreen) {
        s.host.cursor = pixel;
        s.run(0.05);
        if (f().moonPicked == f().moonMarker(k)) {
          s.host.click(pixel.x, pixel.y);
          s.run(0.05);
          return;
        }
      }
      s.host.cursor = {f().windowWidth / 2, f().windowHeight / 2};
      s.run(0.025);
      f().rightButtonDown = true;
      s.host.cursor.x -= 50;
      s.run(0.025);
      f().rightButtonDown = false;
    }
    FAIL() << "city " << k << " never came under the cursor";
  }
  fs::path folder = shelltest::campaignProgramFolder("campaign-rules");
  shelltest::Shell s{folder};
};

TEST_F(CampaignRules, TheDisplayCarsStandOnTheirTypesGeometry) {
  s.command("SHOW_Single");
  ASSERT_TRUE(s.isOpen("CarSelect"));
  const char* const guns[] = {"machinegun", "rocketlauncher", "mortarlauncher"};
  for (int c = 0; c < 6; ++c) {
    for (int g = 0; g < 3; ++g) {
      SCOPED_TRACE(f().carName + " " + f().gunName);
      ASSERT_EQ(f().gunName, guns[g]);
      const TCarSpec& spec = f().carSpecs[f().carNameToIndex(f().carName)];
      ASSERT_EQ(f().GLDCfake->Count(), 1);
      auto* body = dynamic_cast<TGLFreeForm*>(f().GLDCfake->Children(0));
      ASSERT_NE(body, nullptr);
      EXPECT_FALSE(body->MeshObjects.empty());
      EXPECT_EQ(body->Material.LibMaterialName, f().carName + "MAT");
      EXPECT_EQ(body->Position.asVector(), glm::vec3(0, 0, -0.5f + spec.cSTARTZ));
      ASSERT_EQ(body->Count(), 5) << "four wheels and the weapon";
      const float ax = spec.cLENGTH * spec.cWHEEL_OFFSET_X, wy = spec.cWIDTH / 2,
                  wz = -spec.cHEIGHT / 2 - spec.cWHEEL_OFFSET;
      const glm::vec3 wheels[4] = {{ax, wy, wz}, {ax, -wy, wz}, {-ax, wy, wz}, {-ax, -wy, wz}};
      for (int w = 0; w < 4; ++w) {
        auto* wheel = dynamic_cast<TGLFreeForm*>(body->Children(w));
        ASSERT_NE(wheel, nullptr);
        EXPECT_EQ(wheel->Material.LibMaterialName, f().carName + "wheelMAT");
        EXPECT_EQ(wheel->Position.asVector(), wheels[w]) << "wheel " << w;
        EXPECT_EQ(wheel->Direction.asVector(), glm::vec3(0, w % 2 ? -1 : 1, 0)) << "wheel " << w;
      }
      auto* weapon = dynamic_cast<TGLFreeForm*>(body->Children(4));
      ASSERT_NE(weapon, nullptr);
      EXPECT_FALSE(weapon->MeshObjects.empty());
      EXPECT_EQ(weapon->Material.LibMaterialName, f().gunName + "MAT");
      EXPECT_EQ(weapon->Position.asVector(), glm::vec3(spec.cGUN_X, 0, spec.cGUN_Z));
      EXPECT_EQ(weapon->Direction.asVector(), glm::vec3(1, 0, 0));
      EXPECT_EQ(weapon->Up.asVector(), glm::vec3(0, 0, 1));
      if (g < 2) s.command("ACTION_Gun_Plus");
    }
    s.command("ACTION_Gun_Minus");
    s.command("ACTION_Gun_Minus");
    if (c < 5) s.command("ACTION_Car_Plus");
  }
  EXPECT_EQ(f().carName, "police");
}

TEST_F(CampaignRules, TheBossDeathOpensCampaignCompletedOnceAfterTwentyRefreshes) {
  s.command("ACTION_StartCamp");
  s.skipCinematics();
  f().closeAllMenus();
  f().objectives.clear();
  f().cityName = "Rebel Headquarters";
  f().enterCity("SW", "tractor", "machinegun", 5, 5, -100);
  ASSERT_NE(ODEWorld, nullptr) << (s.host.errors.empty() ? "" : s.host.errors[0]);
  s.skipCinematics();
  ASSERT_TRUE(bossActive);
  ASSERT_EQ(campaignEndCountdown, 100);
  static_cast<TBOSS*>(boss)->actor->TagFloat = -1;
  // Counts the HUD refreshes (each turns the blink phase) until the menu opens.
  int refreshes = 0, opened = 0;
  bool phase = f().blinkPhase, wasOpen = false;
  for (int frame = 0; frame < 40 * 30; ++frame) {
    for (auto* c : ODEWorld->cars)  // the player outlives the turrets meanwhile
      if (auto* car = dynamic_cast<TCar*>(c); car && car->mainBody->state == 0) car->mainBody->health[0] = 1000;
    s.run(0.025);
    if (frame == 0) ASSERT_FALSE(bossActive);
    if (f().blinkPhase != phase) ++refreshes, phase = f().blinkPhase;
    const bool open = s.isOpen("CampaignCompleted");
    if (open && !wasOpen) {
      ++opened;
      EXPECT_EQ(refreshes, 20) << "opened on the 20th refresh after the death";
      f().closeAllMenus();
      f().gameRunning = true;
    }
    wasOpen = open;
  }
  EXPECT_EQ(opened, 1);
  EXPECT_GT(refreshes, 40);
  EXPECT_EQ(campaignEndCountdown, 30);
}

TEST_F(CampaignRules, TheRebelHeadquartersAreBannedUntilTheirNoticeIsClosed) {
  s.command("ACTION_StartCamp");
  s.skipCinematics();
  {
    common::ProfileFile file(atlas() / "campaign.ini");
    file.writeInteger("General", "Cash", 1000000);
  }
  s.command("SHOW_Campaign");
  ASSERT_TRUE(f().GLDCmoon->Visible);
  const int hq = int(f().campaign.cities.size()) - 1;
  ASSERT_EQ(f().campaign.cities[size_t(hq)].landmark, "RebelHQ");
  s.run(3);  // the globe turns to the current city

  ASSERT_NO_FATAL_FAILURE(clickCity(hq));
  EXPECT_EQ(ODEWorld, nullptr) << "no flight";
  EXPECT_EQ(f().GLHUDmessage->Text, f().langStrings.at(24));

  // Into the own city, all tasks but the last done and the Moon explored.
  ASSERT_NO_FATAL_FAILURE(clickCity(1));
  ASSERT_NE(ODEWorld, nullptr);
  s.skipCinematics();
  s.command("ACTION_Depot_Select");
  for (size_t i = 0; i + 1 < f().objectives.size(); ++i) f().objectives[i].found = f().objectives[i].completed = true;
  f().objectives.back().completed = false;
  f().exploredPercent = 95;
  f().taskFoundFlag = f().taskCompletedFlag = false;
  s.command("ACTION_Resume");  // past a task notice of the arrival
  s.run(1);
  ASSERT_TRUE(s.isOpen("HQready"));
  ASSERT_NO_FATAL_FAILURE(click("HQready", "ACTION_Close_HQinfo"));
  EXPECT_TRUE(f().hqInfoShown);
  EXPECT_FALSE(s.isOpen("HQready"));

  // Back to the map from the spaceport, and off to the headquarters.
  nearLandmarkName = "Spaceport";
  nearHangarIndex = -2;
  s.command("UseSpaceport");
  ASSERT_TRUE(f().GLDCmoon->Visible);
  s.run(3);
  ASSERT_NO_FATAL_FAILURE(clickCity(hq));
  ASSERT_NE(ODEWorld, nullptr) << "the flight goes";
  EXPECT_EQ(f().cityName, f().campaign.cities[size_t(hq)].name);
}

}  // namespace

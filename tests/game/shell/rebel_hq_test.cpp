// The rebel headquarters as the game enters it, headless: the boss stands
// after its taunt, and when it falls its ragdoll is drawn with the boss's
// part models, which the game loads itself.

#include <gtest/gtest.h>

#include "game/shell/cinematic.h"
#include "headless_host.h"
#include "simulation/boss.h"
#include "simulation/car.h"
#include "simulation/ode_world.h"
#include "simulation/ragdoll.h"

namespace {

class RebelHQ : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
    s.skipCinematic();
  }
  void TearDown() override {
    if (ODEWorld) ODEWorld->freeWorld();
    campaignEndCountdown = 0;
  }
  void enterHQ(const std::string& car = "buggy", const std::string& gun = "machinegun") {
    f().cityName = "Rebel Headquarters";
    f().enterCity("SW", car, gun, 5, 5, -100);
    ASSERT_NE(ODEWorld, nullptr) << (s.host.errors.empty() ? "" : s.host.errors[0]);
    ASSERT_TRUE(f().cinematicPlaying) << "the boss's taunt";
    s.skipCinematic();
    ASSERT_TRUE(bossActive);
  }
  int mastersNamed(const std::string& name) const {
    int n = 0;
    for (int i = 0; i < f().GLDCproxyMasters->Count(); ++i) n += f().GLDCproxyMasters->Children(i)->Name == name;
    return n;
  }
  game::TFormMain& f() const { return *s.form; }
  shelltest::Shell s{shelltest::campaignProgramFolder("rebel-hq")};
};

TEST_F(RebelHQ, TheFallenBossIsARagdollOfItsOwnPartModels) {
  const char* const parts[] = {"BOSShead", "BOSStorso", "BOSSarm", "BOSSleg"};
  for (const char* part : parts) EXPECT_EQ(mastersNamed(part), 0) << "not loaded before the boss is needed";
  ASSERT_NO_FATAL_FAILURE(enterHQ());
  const auto* bossMaterial = f().GLMatLib->LibMaterialByName("bossMAT");
  ASSERT_NE(bossMaterial, nullptr);
  EXPECT_GT(bossMaterial->Material.Texture.Image->Width, 0) << "boss.bmp";

  static_cast<TBOSS*>(boss)->actor->TagFloat = -1;
  s.run(0.1);
  ASSERT_FALSE(bossActive);
  const auto* ragdoll = dynamic_cast<TPedestrian*>(ODEWorld->pedestrians.back());
  ASSERT_NE(ragdoll, nullptr);
  ASSERT_EQ(ragdoll->scale, 10);
  const char* const shown[TPedestrian::partCount] = {"BOSShead", "BOSStorso", "BOSSarm",
                                                     "BOSSarm",  "BOSSleg",   "BOSSleg"};
  for (int i = 0; i < TPedestrian::partCount; ++i) {
    const auto* master = dynamic_cast<const TGLFreeForm*>(ragdoll->proxies[i]->MasterObject());
    ASSERT_NE(master, nullptr) << i;
    EXPECT_EQ(master->Name, shown[i]);
    EXPECT_FALSE(master->MeshObjects.empty()) << shown[i] << " has its model";
    EXPECT_EQ(master->Material.LibMaterialName, "bossMAT");
  }

  // A second visit finds the masters loaded: they are added once per run.
  s.command("ACTION_WorldExitNoSave");
  ASSERT_EQ(ODEWorld, nullptr);
  ASSERT_NO_FATAL_FAILURE(enterHQ());
  for (const char* part : parts) EXPECT_EQ(mastersNamed(part), 1) << part;
  EXPECT_TRUE(s.host.errors.empty()) << s.host.errors[0];
}

// The boss's box floats 5 to 7 above its feet: the player's shots aimed
// at the ground pass under it, but a mortar round aimed a little past it
// falls onto the box and bounces there, hurting it at every contact.
TEST_F(RebelHQ, MortarRoundsDroppedPastTheBossDestroyItBeforeItDestroysTheCar) {
  const TCarSpec& tractor = f().carSpecs[2];
  f().health[0] = tractor.cHEALTH;
  for (int i = 1; i < 5; ++i) f().health[i] = tractor.cWHEEL_HEALTH;
  ASSERT_NO_FATAL_FAILURE(enterHQ("tractor", "mortarlauncher"));
  TCar* car = nullptr;
  for (TCarBase* c : ODEWorld->cars)
    if (auto* t = dynamic_cast<TCar*>(c); t && t->mainBody->state == 0) car = t;
  ASSERT_NE(car, nullptr);
  auto* theBoss = static_cast<TBOSS*>(boss);
  // 26 units short of the boss on the way from the arrival, facing it.
  const glm::vec2 bossAt(theBoss->AbsolutePosition());
  const glm::vec2 toBoss = glm::normalize(bossAt - glm::vec2(car->mainBody->AbsolutePosition()));
  const glm::vec2 at = bossAt - 26.0f * toBoss;
  placeCarRigidly(*car, {at, ODEWorld->groundHeight(at.x, at.y) + 1.5f}, std::atan2(toBoss.y, toBoss.x));
  s.run(0.5);

  // The fire button held, the cursor a few rows above the boss's feet.
  s.host.keySource.buttons = SDL_BUTTON_LMASK;
  s.host.onMouseDown(platform::vk::LButton, {.left = true}, s.host.cursor.x, s.host.cursor.y);
  double seconds = 0;
  for (; bossActive && seconds < 40; seconds += 0.1) {
    glm::vec2 feet;
    if (f().GLCamera->WorldToScreen(theBoss->AbsolutePosition(), 2 * f().screenCenterX, 2 * f().screenCenterY, &feet))
      s.host.cursor = glm::ivec2(feet) - glm::ivec2(0, 8);
    s.run(0.1);
    ASSERT_EQ(car->mainBody->state, 0) << "the car destroyed after " << seconds << " s";
  }
  s.host.keySource.buttons = 0;
  ASSERT_FALSE(bossActive) << "the boss stands after 40 s, health " << theBoss->actor->TagFloat;
  EXPECT_LE(campaignEndCountdown, 19) << "the countdown to the campaign's end runs";
  EXPECT_GT(car->mainBody->health[0], 0);
}

}  // namespace

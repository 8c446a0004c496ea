// The rebel headquarters as the game enters it, headless: the boss stands
// after its taunt, and when it falls its ragdoll is drawn with the boss's
// part models, which the game loads itself.

#include <gtest/gtest.h>

#include "game/shell/cinematic.h"
#include "headless_host.h"
#include "simulation/boss.h"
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
  void enterHQ() {
    f().cityName = "Rebel Headquarters";
    f().enterCity("SW", "buggy", "machinegun", 5, 5, -100);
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

}  // namespace

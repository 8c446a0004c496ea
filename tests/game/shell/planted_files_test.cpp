// Files a hostile user plants in the program folder, taken through what the
// game does with their values, headless: the settings applied and frames run,
// a saved game loaded and its city stepped, campaign names that lead out of
// the atlas, a new campaign in an atlas the game may not write, and a menu
// file of a hundred thousand menus. The planted files are the fuzzers'
// regression inputs.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/paths.h"
#include "game/campaign/campaign_state.h"
#include "headless_host.h"
#include "regression_input.h"
#include "simulation/car.h"
#include "simulation/ode_world.h"

namespace fs = std::filesystem;
using shelltest::Shell;

namespace {

TCar* playerCar() {
  if (!ODEWorld) return nullptr;
  for (auto* c : ODEWorld->cars)
    if (auto* car = dynamic_cast<TCar*>(c); car && car->mainBody && car->mainBody->state == 0) return car;
  return nullptr;
}

glm::vec3 bodyPosition(const TCar& car) {
  const dReal* p = dBodyGetPosition(car.chassisBody);
  return {float(p[0]), float(p[1]), float(p[2])};
}

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A regression input of the settings reader as the settings file.
fs::path plantedConfig(const std::string& input) {
  const fs::path folder = shelltest::tempFolder("planted-config");
  fs::copy_file(testsupport::regressionPath("config_ini", input), folder / "config.ini");
  return folder / "config.ini";
}

}  // namespace

// A smoothness beyond 0.3 or below 0 sent the camera to infinity and ODE
// aborted a second into the city.
TEST(PlantedSettings, CameraValuesBeyondTheirMenusKeepTheCameraBehindTheCar) {
  const struct {
    const char* input;
    float smoothness;
  } cases[] = {{"camera-smoothness-above-its-menu.ini", 0.3f},
               {"camera-smoothness-negative.ini", 0.03f},
               {"numbers-beyond-their-menus.ini", 0.1f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    Shell s{shelltest::distFolder(), plantedConfig(c.input)};
    ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
    EXPECT_FLOAT_EQ(s.form->camSmoothness, c.smoothness);
    s.skipCinematic();
    s.command("SHOW_Single");
    s.command("ACTION_Start_Single");
    ASSERT_NE(ODEWorld, nullptr) << (s.host.errors.empty() ? "" : s.host.errors[0]);
    s.run(3);
    const TCar* car = playerCar();
    ASSERT_NE(car, nullptr);
    const glm::vec3 camera = s.form->GLCamera->AbsolutePosition();
    EXPECT_TRUE(finite(camera));
    EXPECT_LT(glm::distance(camera, bodyPosition(*car)), 20.0f);
    EXPECT_TRUE(s.host.errors.empty()) << s.host.errors[0];
    ODEWorld->freeWorld();
  }
}

TEST(PlantedSettings, ALanguageWithoutMenusFallsBackToEnglishAndSaysSo) {
  const struct {
    const char* input;
    const char* language;
  } cases[] = {{"language-without-menus.ini", "Ger"}, {"language-path.ini", "../../../outside/Evil"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    Shell s{shelltest::distFolder(), plantedConfig(c.input)};
    ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
    EXPECT_EQ(s.form->language, "Eng");
    ASSERT_EQ(s.host.errors.size(), 1u);
    const std::string& said = s.host.errors[0];
    EXPECT_TRUE(contains(said, std::string("\"") + c.language + "\"")) << said;
    EXPECT_TRUE(contains(said, "config.ini")) << said;
    EXPECT_TRUE(contains(said, "English")) << said;
    EXPECT_TRUE(contains(s.form->GLHUDmessage->Text, "English")) << s.form->GLHUDmessage->Text;
    s.skipCinematic();
    EXPECT_TRUE(s.isOpen("MainMenu"));
    s.command("SHOW_Options");
    EXPECT_TRUE(s.isOpen("Options"));
  }
}

namespace {

// On the Moon map of a new campaign, with saved games planted in slot 1.
class PlantedSlot : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
    s.skipCinematic();
    s.command("ACTION_StartCamp");
    s.skipCinematics();
    ASSERT_TRUE(s.form->GLDCmoon->Visible);
    s.host.errors.clear();
  }
  void TearDown() override {
    if (ODEWorld) ODEWorld->freeWorld();
  }
  void plant(const std::string& input, const std::string& as = "Slot1.ini") {
    fs::copy_file(testsupport::regressionPath("campaign", input), folder / "atlas" / as,
                  fs::copy_options::overwrite_existing);
  }
  // Loads slot 1 and runs into its city, past a landmark's opening flight.
  void loadAndStep() {
    s.command("ACTION_Load_1");
    ASSERT_NE(ODEWorld, nullptr) << (s.host.errors.empty() ? "" : s.host.errors[0]);
    s.skipCinematics();
    s.run(1.5);
    ASSERT_NE(playerCar(), nullptr);
  }
  game::TFormMain& f() { return *s.form; }

  fs::path folder = shelltest::campaignProgramFolder("planted-slot");
  Shell s{folder};
};

}  // namespace

TEST_F(PlantedSlot, APositionOffTheGridOrNotFiniteStartsAtTheEntryOnTheGround) {
  for (const char* input :
       {"slot-height-1e30.ini", "slot-posxy-1e30.ini", "slot-pos-beyond-float.ini", "slot-pos-off-the-grid.ini"}) {
    SCOPED_TRACE(input);
    plant(input);
    ASSERT_NO_FATAL_FAILURE(loadAndStep());
    const glm::vec3 p = bodyPosition(*playerCar());
    ASSERT_TRUE(finite(p));
    EXPECT_NEAR(p.x, 5, 3);
    EXPECT_NEAR(p.y, 5, 3);
    EXPECT_NEAR(p.z, ODEWorld->groundHeight(p.x, p.y), 3);
    EXPECT_TRUE(s.host.errors.empty()) << s.host.errors[0];
  }
}

TEST_F(PlantedSlot, HealthAndCashAreKeptToTheirRanges) {
  plant("slot-health-cash-extreme.ini");
  ASSERT_NO_FATAL_FAILURE(loadAndStep());
  const TCarSpec& buggy = f().carSpecs[0];
  EXPECT_EQ(f().cash, game::kCashLimit);
  EXPECT_FLOAT_EQ(f().health[0], buggy.cHEALTH);
  EXPECT_FLOAT_EQ(f().health[1], 0);
  EXPECT_FLOAT_EQ(f().health[2], buggy.cWHEEL_HEALTH);
  EXPECT_FLOAT_EQ(f().carHealths[0], buggy.cHEALTH);
  EXPECT_FLOAT_EQ(f().carHealths[5], 0);  // the rapid's body
  // A position on the grid is kept.
  const glm::vec3 p = bodyPosition(*playerCar());
  EXPECT_NEAR(p.x, 12, 3);
  EXPECT_NEAR(p.y, 14, 3);

  // Its task's reward of 2^31 - 1, paid on top, stays within the limit.
  ASSERT_EQ(f().objectives.size(), 1u);
  f().objectives[0].found = true;
  s.run(0.5);
  EXPECT_TRUE(f().objectives[0].completed);
  EXPECT_EQ(f().cash, game::kCashLimit);
}

TEST_F(PlantedSlot, NamesThatLeadOutOfTheFoldersAreRefusedNamingFileAndKey) {
  // A car type with a path: its picture and model would come from outside data/.
  plant("slot-car-name-path.ini");
  s.command("ACTION_Load_1");
  ASSERT_EQ(s.host.errors.size(), 1u);
  EXPECT_TRUE(contains(s.host.errors[0], "Slot1.ini: [General] Car=../../../outside/Evil")) << s.host.errors[0];
  EXPECT_EQ(ODEWorld, nullptr);
  EXPECT_EQ(f().carName, "buggy");

  // A running campaign whose first city is named with a path.
  plant("city-name-path.ini", "campaign.ini");
  plant("slot-height-1e30.ini");
  for (const char* command : {"ACTION_Load_1", "SHOW_Campaign"}) {
    SCOPED_TRACE(command);
    s.host.errors.clear();
    s.command(command);
    ASSERT_EQ(s.host.errors.size(), 1u);
    EXPECT_TRUE(contains(s.host.errors[0], "campaign.ini: [1] Name=../../../outside/Evil")) << s.host.errors[0];
    EXPECT_EQ(ODEWorld, nullptr);
    EXPECT_NE(f().cityName, "../../../outside/Evil");
  }
  // The map was refused: back to a usable main menu.
  EXPECT_FALSE(f().GLDCmoon->Visible);
  EXPECT_TRUE(s.isOpen("MainMenu"));
  s.command("SHOW_Options");
  EXPECT_TRUE(s.isOpen("Options"));
}

namespace {

// The child's part: 0 when the game showed what it should.
int newCampaignInReadOnlyAtlas(const fs::path& folder, const fs::path& config, bool root) {
  if (root ? setgid(65534) != 0 || setuid(65534) != 0 : chmod((folder / "atlas").c_str(), 0555) != 0) return 2;
  Shell s{folder, config};
  bool ok = s.form->FormCreate();
  s.skipCinematic();
  s.command("SHOW_StartCamp");
  ok = ok && s.isOpen("StartCamp");
  s.host.errors.clear();
  s.command("ACTION_StartCamp");
  for (const std::string& e : s.host.errors) std::fprintf(stderr, "error: %s\n", e.c_str());
  ok = ok && s.host.errors.size() == 1 && contains(s.host.errors[0], "atlas/campaign.ini") &&
       contains(s.form->GLHUDmessage->Text, "campaign.ini");
  ok = ok && s.isOpen("StartCamp") && !s.isOpen("NoCampaign") && !s.form->cinematicPlaying;
  std::fflush(stderr);
  return ok ? 0 : 1;
}

}  // namespace

// "New campaign" in an atlas the game may not write deletes nothing and says
// which file it could not write; the start file is there, so the campaign
// screen stays offered. Root writes anywhere: as root, the form runs in a
// child that has dropped to the user "nobody".
TEST(ReadOnlyAtlas, NewCampaignNamesTheFailedWriteAndDeletesNothing) {
  const fs::path folder = shelltest::campaignProgramFolder("read-only-atlas");
  const fs::path atlas = folder / "atlas";
  const std::string start = common::readFile(atlas / "start.ini");
  common::writeFileAtomically(atlas / "campaign.ini", start + "; the running campaign\r\n");
  common::writeFileAtomically(atlas / "Slot1.ini", "[General]\r\nCash=5\r\n");
  const fs::path config = shelltest::tempFolder("read-only-atlas-config") / "config.ini";
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(config.parent_path().c_str(), 65534, 65534), 0);
  }

  EXPECT_EXIT(_exit(newCampaignInReadOnlyAtlas(folder, config, root)), ::testing::ExitedWithCode(0), "");
  if (!root) fs::permissions(atlas, fs::perms(0755));
  EXPECT_EQ(common::readFile(atlas / "campaign.ini"), start + "; the running campaign\r\n");
  EXPECT_TRUE(fs::exists(atlas / "Slot1.ini"));
}

// Each menu name used to be compared with every earlier one (20 s before the
// first frame); the names are indexed, still compared without regard to case
// and looked up exactly.
TEST(ManyMenus, AMenuFileOfAHundredThousandMenusStartsTheGame) {
  const fs::path folder = shelltest::linkedProgramFolder("many-menus", {"Tvx2Eng.txt"});
  const std::string shipped = common::readFile(shelltest::distFolder() / "data" / "Tvx2Eng.txt");
  // Two ignored lines, then the count: the extra menus go before the shipped ones.
  const size_t countStart = shipped.find("\r\n", shipped.find("\r\n") + 2) + 2;
  const size_t countEnd = shipped.find("\r\n", countStart);
  const int shippedCount = std::stoi(shipped.substr(countStart, countEnd - countStart));
  constexpr int kExtra = 100000;
  std::string text = shipped.substr(0, countStart) + std::to_string(shippedCount + kExtra) + "\r\n";
  for (int i = 0; i < kExtra; ++i) text += "==\r\nname:\r\nExtra" + std::to_string(i) + "\r\nlines:\r\n0\r\n";
  text += shipped.substr(countEnd + 2);
  common::writeFileAtomically(folder / "data" / "Tvx2Eng.txt", text);

  Shell s{folder};
  ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
  EXPECT_NE(s.form->menus()->getMenu("Extra99999"), nullptr);
  EXPECT_EQ(s.form->menus()->getMenu("extra99999"), nullptr);
  s.skipCinematic();
  EXPECT_TRUE(s.isOpen("MainMenu"));
  s.command("SHOW_Options");
  EXPECT_TRUE(s.isOpen("Options"));
  EXPECT_FALSE(s.isOpen("MainMenu"));
}

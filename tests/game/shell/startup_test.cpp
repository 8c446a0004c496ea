// Start-up and shut-down of the main form from the built program folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/profile_file.h"
#include "game/files/car_specs.h"
#include "game/shell/cinematic.h"
#include "headless_host.h"
#include "write_faults.h"

namespace fs = std::filesystem;
using shelltest::Shell;

namespace {

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(ShellStartup, LoadsTheSharedAssetsAndPlaysTheTitleBeforeTheMainMenu) {
  Shell s(shelltest::distFolder());
  ASSERT_TRUE(s.form->FormCreate()) << (s.host.errors.empty() ? "" : s.host.errors[0]);
  game::TFormMain& f = *s.form;
  EXPECT_EQ(f.GLMatLib->Count(), 46);
  EXPECT_NE(f.GLMatLib->LibMaterialByName("walkerMAT"), nullptr);
  EXPECT_EQ(f.GLMatLibIcons->Count(), 18);
  EXPECT_EQ(f.GLHUDcursor->Material.LibMaterialName, "iconCUR");
  EXPECT_EQ(f.GLDCproxyMasters->Count(), 22);  // the pedestrian and 21 masters
  EXPECT_NE(f.GLDCproxyMasters->FindChild("torso"), nullptr);
  EXPECT_EQ(f.soundManager()->library().size(), 23u);
  EXPECT_GE(f.langStrings.size(), 68u);
  const auto specs = game::files::readCarSpecs(shelltest::distFolder() / "data" / "cars.ini");
  EXPECT_EQ(f.carSpecs[5].cPRICE, specs[5].cPRICE);
  EXPECT_FLOAT_EQ(f.carSpecs[2].cHEALTH, specs[2].cHEALTH);
  EXPECT_TRUE(f.carAllowed[0]);
  EXPECT_FALSE(f.carAllowed[1]);
  EXPECT_EQ(f.keys[0], 87);
  EXPECT_EQ(f.windowWidth, 800);
  EXPECT_EQ(f.windowHeight, 600);

  // Ready: the title plays, the main menu waits for its end.
  EXPECT_TRUE(f.cinematicPlaying);
  EXPECT_EQ(f.pendingCommand, "SHOW_MainMenu");
  EXPECT_EQ(f.GLViewer.Camera, f.GLCamCinematic);
  EXPECT_FALSE(s.isOpen("MainMenu"));

  // Escape skips it; the main menu opens on the next frame.
  s.host.press(platform::vk::Escape);
  s.run(0.025);
  s.host.release(platform::vk::Escape);
  EXPECT_FALSE(f.cinematicPlaying);
  EXPECT_EQ(game::cinematic, nullptr);
  EXPECT_EQ(f.GLDCCinematic->Count(), 0);
  s.run(0.05);
  EXPECT_TRUE(s.isOpen("MainMenu"));
  EXPECT_EQ(f.GLViewer.Camera, f.GLCamMenu);
  EXPECT_TRUE(f.GLFFlogo->Visible);
  EXPECT_TRUE(s.host.errors.empty()) << s.host.errors[0];

  f.FormClose();
  EXPECT_EQ(f.GLDCproxyMasters->Count(), 0);
  EXPECT_EQ(f.GLDCmenus->Count(), 0);
  const common::ProfileFile config(s.configPath);
  EXPECT_EQ(config.readInteger("Controls", "Mortar", 0), 51);
  EXPECT_EQ(config.readString("General", "EngineVolume", ""), "0.699999988079071");
}

TEST(ShellStartup, TheTitleEndsByItselfAndOpensTheMainMenu) {
  Shell s(shelltest::distFolder());
  ASSERT_TRUE(s.form->FormCreate());
  const int frames = game::cinematic->frameCount;
  // One key frame per 0.06 s of frame time; the end comes after F - 1 of them.
  s.run(0.06 * (frames - 1) + 0.2);
  EXPECT_FALSE(s.form->cinematicPlaying);
  EXPECT_TRUE(s.isOpen("MainMenu"));
}

TEST(ShellStartup, SettingsAreWrittenBackKeepingOtherKeys) {
  const fs::path config = shelltest::tempFolder("settings") / "config.ini";
  {
    std::ofstream out(config, std::ios::binary);
    out << "[General]\r\nresolution=1024\r\nFullscreen=0\r\nCC=1\r\nCamera Invert Y=1\r\n[Mine]\r\nkept=yes\r\n";
  }
  Shell s(shelltest::distFolder(), config);
  ASSERT_TRUE(s.form->FormCreate());
  EXPECT_EQ(s.form->resolution, 1024);
  EXPECT_EQ(s.form->windowWidth, 1024);
  EXPECT_FLOAT_EQ(s.form->camVerticalSpeed, -0.05f);
  s.form->bestScore = 1234;
  s.form->FormClose();
  const common::ProfileFile f(config);
  EXPECT_TRUE(f.readBool("General", "CC", false));
  EXPECT_EQ(f.readString("Mine", "kept", ""), "yes");
  EXPECT_EQ(f.readInteger("General", "Best score", 0), 1234);
  EXPECT_EQ(f.readString("General", "Camera Vertical", ""), "0.0500000007450581");
  EXPECT_TRUE(f.readBool("General", "Camera Invert Y", false));
}

TEST(ShellStartup, AFailedStartIsReportedAndNeverOverwritesTheSettings) {
  const fs::path empty = shelltest::tempFolder("empty-program");
  const fs::path config = shelltest::tempFolder("untouched") / "config.ini";
  Shell s(empty, config);
  EXPECT_FALSE(s.form->FormCreate());
  ASSERT_EQ(s.host.errors.size(), 1u);
  EXPECT_NE(s.host.errors[0].find("font.gsf"), std::string::npos) << s.host.errors[0];
  s.run(0.5);  // the window goes on with what was set up
  s.form->FormClose();
  EXPECT_FALSE(fs::exists(config));
}

TEST(ShellStartup, AMenuFileWithoutAMenuTheGameOpensIsAClearError) {
  const fs::path folder = shelltest::linkedProgramFolder("no-gameover", {"Tvx2Eng.txt"});
  std::string menus = readAll(shelltest::distFolder() / "data" / "Tvx2Eng.txt");
  const size_t at = menus.find("\nGameOver\r");
  ASSERT_NE(at, std::string::npos);
  menus.replace(at + 1, 8, "GameOvex");
  std::ofstream(folder / "data" / "Tvx2Eng.txt", std::ios::binary) << menus;
  Shell s(folder);
  EXPECT_FALSE(s.form->FormCreate());
  ASSERT_EQ(s.host.errors.size(), 1u);
  EXPECT_NE(s.host.errors[0].find("GameOver"), std::string::npos) << s.host.errors[0];
}

// What a killed save left (hidden temporaries of the common pattern) goes at
// the next start, in the program folder and in atlas/; a temporary of a
// running process and every other file stay.
TEST(ShellStartup, TemporariesOfKilledWritesAreRemovedAtStart) {
  namespace fs = std::filesystem;
  const fs::path folder = shelltest::campaignProgramFolder("stale-temporaries");
  const std::string ended = std::to_string(writefaults_test::endedProcessId());
  const std::string live = std::to_string(::getppid());
  const std::vector<fs::path> stale = {folder / (".config.ini.tmp" + ended + "_1"),
                                       folder / "atlas" / (".Slot1.ini.tmp" + ended + "_2"),
                                       folder / "atlas" / (".campaign.ini.tmp" + ended + "_3")};
  const std::vector<fs::path> kept = {folder / "atlas" / (".Slot2.ini.tmp" + live + "_4"), folder / "atlas" / ".notes",
                                      folder / "atlas" / "Slot3.ini"};
  for (const auto& file : stale) std::ofstream(file) << "partial";
  for (const auto& file : kept) std::ofstream(file) << "kept";
  Shell s(folder);
  ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
  for (const auto& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
  for (const auto& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
}

TEST(ShellStartup, TheRunningCampaignsAllowedCarsAndWeaponsAreReadWhateverTheLetterCase) {
  const fs::path folder = shelltest::campaignProgramFolder("allowed-at-start");
  std::ofstream(folder / "atlas" / "CAMPAIGN.INI", std::ios::binary)
      << readAll(folder / "atlas" / "start.ini")
      << "[Allowed]\r\ncarAllowedRapid=1\r\ncarAllowedPolice=1\r\ngunAllowedMortarLauncher=1\r\n";
  Shell s(folder);
  ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
  const game::TFormMain& f = *s.form;
  EXPECT_TRUE(f.carAllowed[0]);
  EXPECT_TRUE(f.carAllowed[1]);
  EXPECT_FALSE(f.carAllowed[2]);
  EXPECT_TRUE(f.carAllowed[5]);
  EXPECT_TRUE(f.gunAllowed[0]);
  EXPECT_FALSE(f.gunAllowed[1]);
  EXPECT_TRUE(f.gunAllowed[2]);
}

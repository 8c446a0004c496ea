// The road of a single mission, headless: main menu, car selection, start,
// the running level, pause and resume, game over and back.

#include <gtest/gtest.h>

#include <cmath>

#include "common/paths.h"
#include "common/profile_file.h"
#include "game/shell/cinematic.h"
#include "scene/material.h"
#include "headless_host.h"
#include "regression_input.h"
#include "simulation/ode_world.h"

using shelltest::Shell;

namespace {

class SingleMission : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
    s.host.press(platform::vk::Escape);
    s.run(0.025);
    s.host.release(platform::vk::Escape);
    s.run(0.05);
    ASSERT_TRUE(s.isOpen("MainMenu"));
  }
  // Escape held over enough timer ticks for one press.
  void escape() {
    s.host.press(platform::vk::Escape);
    for (int i = 0; i < 16 && f().keyDelay != 0; ++i) s.run(0.025);
    s.host.release(platform::vk::Escape);
    s.run(0.025);
  }
  game::TFormMain& f() { return *s.form; }
  Shell s{shelltest::distFolder()};
};

}  // namespace

TEST_F(SingleMission, CarSelectionShowsThePreviewAndRefusesCarsNotAllowed) {
  s.command("SHOW_Single");
  EXPECT_TRUE(s.isOpen("CarSelect"));
  EXPECT_EQ(f().GLViewer.Camera, f().GLCamMoon);
  ASSERT_EQ(f().GLDCfake->Count(), 1);
  EXPECT_EQ(f().GLDCfake->Children(0)->Count(), 5);  // four wheels and the weapon
  EXPECT_FALSE(f().GLHUDiconNO->Visible);

  s.command("ACTION_Car_Plus");
  EXPECT_EQ(f().carName, "rapid");
  EXPECT_TRUE(f().GLHUDiconNO->Visible);
  EXPECT_EQ(f().GLDCfake->Count(), 1);
  s.command("ACTION_Start_Single");
  EXPECT_EQ(ODEWorld, nullptr);
  EXPECT_TRUE(s.isOpen("CarSelect"));

  s.command("ACTION_Car_Minus");
  s.command("ACTION_Car_Minus");  // past the first car: nothing at all
  EXPECT_EQ(f().carName, "buggy");
  EXPECT_FALSE(f().GLHUDiconNO->Visible);
  s.command("ACTION_Gun_Plus");
  EXPECT_EQ(f().gunName, "rocketlauncher");
  EXPECT_TRUE(f().GLHUDiconNO->Visible);
  s.command("ACTION_Gun_Minus");
  EXPECT_EQ(f().gunName, "machinegun");

  // Escape goes back to the main menu.
  escape();
  s.run(0.025);
  EXPECT_TRUE(s.isOpen("MainMenu"));
  EXPECT_EQ(f().GLDCfake->Count(), 0);
}

TEST_F(SingleMission, StartPauseResumeGameOverAndBack) {
  s.command("SHOW_Single");
  s.command("ACTION_Start_Single");
  ASSERT_NE(ODEWorld, nullptr) << (s.host.errors.empty() ? "" : s.host.errors[0]);
  EXPECT_EQ(f().cityName, "SingleCity");
  EXPECT_TRUE(f().gameRunning);
  EXPECT_TRUE(f().GLDCworld->Visible);
  EXPECT_GT(f().GLDCworld->Count(), 0);
  EXPECT_FALSE(s.isOpen("Loading"));
  EXPECT_EQ(f().GLViewer.Camera, f().GLCamera);
  EXPECT_TRUE(f().GLDChud->Visible);
  ASSERT_EQ(ODEWorld->cars.size(), 1u);  // the player's car, placed directly
  EXPECT_FLOAT_EQ(f().health[0], f().carSpecs[0].cHEALTH);
  EXPECT_FLOAT_EQ(f().health[4], f().carSpecs[0].cWHEEL_HEALTH);
  EXPECT_FLOAT_EQ(f().mapScale, f().GLHUDmap->Width / ((f().citySize + 1) * 10.0f));
  EXPECT_GT(f().GLMatLibGround->Items(0)->Material.Texture.Image->Width, 0);
  EXPECT_TRUE(s.host.errors.empty()) << s.host.errors[0];

  // The level runs: physics sub-steps, HUD refresh on the timer.
  f().physicsAccumulator = 0;
  f().GLCadencerProgress(0.025, 0);
  EXPECT_NEAR(f().physicsAccumulator, 0.025 - 2 * double(float(1.0 / 90)), 1e-6);
  s.run(1.0);
  EXPECT_EQ(f().GLHUDhealth->Text, std::to_string(int(f().health[0])));

  // Escape pauses into the game menu; Escape again resumes.
  escape();
  EXPECT_FALSE(f().gameRunning);
  EXPECT_TRUE(s.isOpen("GameMenu"));
  EXPECT_FALSE(f().GLDChud->Visible);
  s.run(0.2);
  escape();
  EXPECT_TRUE(f().gameRunning);
  EXPECT_FALSE(s.isOpen("GameMenu"));
  EXPECT_TRUE(f().GLDChud->Visible);

  // The destroyed player's car ends the game; continuing leaves the level.
  s.command("SHOW_Game_Over");
  EXPECT_FALSE(f().gameRunning);
  EXPECT_TRUE(s.isOpen("GameOver"));
  s.command("ACTION_Game_Over_Continue");
  EXPECT_EQ(ODEWorld, nullptr);
  EXPECT_TRUE(s.isOpen("MainMenu"));
  EXPECT_EQ(f().GLDCworld->Count(), 0);
  EXPECT_FALSE(f().GLDChud->Visible);
  EXPECT_EQ(f().GLViewer.Camera, f().GLCamMenu);

  // A second mission starts cleanly after the first.
  s.command("SHOW_Single");
  s.command("ACTION_Start_Single");
  ASSERT_NE(ODEWorld, nullptr);
  s.run(0.5);
  s.command("SHOW_GameExit");  // in the single mission: leave at once
  EXPECT_EQ(ODEWorld, nullptr);
  EXPECT_TRUE(s.isOpen("MainMenu"));
}

TEST_F(SingleMission, ACityThatCannotBeBuiltReturnsToTheMainMenuWithTheReason) {
  f().cityName = "NoSuchCity";
  f().screenCommand.clear();
  f().enterCity("Single", "buggy", "machinegun", 5, 5, -100);
  EXPECT_EQ(ODEWorld, nullptr);
  EXPECT_FALSE(f().gameRunning);
  EXPECT_FALSE(s.isOpen("Loading"));
  EXPECT_TRUE(s.isOpen("MainMenu"));
  EXPECT_TRUE(f().GLCadencer->enabled());
  ASSERT_EQ(s.host.errors.size(), 1u);
  EXPECT_NE(s.host.errors[0].find("NoSuchCityGROUND.bmp"), std::string::npos) << s.host.errors[0];
  EXPECT_NE(f().GLHUDmessage->Text.find("NoSuchCity"), std::string::npos);
  s.run(0.5);  // frames go on
  EXPECT_TRUE(s.isOpen("MainMenu"));
}

TEST_F(SingleMission, LoadingFramesNeverRunTheCommandHandler) {
  s.command("SHOW_Single");
  // A command that the level build's frames would run if they ran the handler.
  f().GLCadencer->addProgressHandler(platform::ProgressStage::Scene, [this](double, double) {
    if (f().GLDCworld->Count() > 0 && !f().gameRunning) f().screenCommand = "SHOW_Exit";
  });
  // Outside a cadencer step, so the loading frames run every stage.
  f().handleScreenCommand("ACTION_Start_Single");
  ASSERT_NE(ODEWorld, nullptr);
  EXPECT_FALSE(s.isOpen("Exit"));
  EXPECT_EQ(f().screenCommand, "SHOW_Exit");  // left for the next frame
  EXPECT_GT(s.host.frames, 4);                // the loading screen was drawn while building
}

TEST_F(SingleMission, ClosingTheWindowDuringALevelWritesTheSettings) {
  s.command("SHOW_Single");
  s.command("ACTION_Start_Single");
  ASSERT_NE(ODEWorld, nullptr);
  s.run(0.5);
  s.command("ACTION_Quit");
  EXPECT_TRUE(s.host.quit);
  f().FormClose();
  EXPECT_TRUE(std::filesystem::exists(s.configPath));
  s.form.reset();  // the level goes with the form
  EXPECT_EQ(ODEWorld, nullptr);
}

TEST_F(SingleMission, TheEntryGivesTheStartCell) {
  struct Case {
    const char* entry;
    bool farX, farY;  // the city's last column or row, else the first
  };
  const Case cases[] = {
      {"Single", false, false}, {"SW", false, false}, {"NE", true, true}, {"NW", false, true}, {"SE", true, false}};
  for (const Case& c : cases) {
    f().cityName = "SingleCity";
    f().enterCity(c.entry, "buggy", "machinegun", 0, 0, -100);
    ASSERT_NE(ODEWorld, nullptr) << c.entry;
    ASSERT_EQ(ODEWorld->cars.size(), 1u) << c.entry;
    const dReal* at = dBodyGetPosition(ODEWorld->cars[0]->partBody(0));
    const float far = 10.0f * f().citySize + 5;
    EXPECT_NEAR(at[0], c.farX ? far : 5, 0.01) << c.entry;
    EXPECT_NEAR(at[1], c.farY ? far : 5, 0.01) << c.entry;
    ODEWorld->freeWorld();
  }
}

TEST_F(SingleMission, TheShownLevelLeavesOutObjectsOutsideTheView) {
  EXPECT_EQ(f().GLScene->VisibilityCulling, TGLVisibilityCulling::vcObjectBased);  // as designed
  f().GLScene->VisibilityCulling = TGLVisibilityCulling::vcNone;
  s.command("SHOW_Single");
  s.command("ACTION_Start_Single");
  ASSERT_NE(ODEWorld, nullptr) << (s.host.errors.empty() ? "" : s.host.errors[0]);
  EXPECT_EQ(f().GLScene->VisibilityCulling, TGLVisibilityCulling::vcObjectBased);
}

// City files that could not make a level are refused when read, before the
// world or any of its pictures is touched: the city set here has no pictures,
// so any later failure would name a picture instead.
TEST(CityEntry, ABrokenCityFileReturnsToTheMainMenuNamingIt) {
  const std::filesystem::path folder = shelltest::campaignProgramFolder("brokencity");
  Shell s{folder};
  ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
  struct Case {
    const char* input;
    const char* says;
  };
  const Case cases[] = {
      {"size-int-max.ini", "[General] Size=2147483647 is not 3, 7, 15 or 31"},
      {"size-beyond-int.ini", "[General] Size=99999999999 is not 3, 7, 15 or 31"},
      {"hillness-huge.ini", "[General] Hillness=1e300 is out of range"},
      {"landmark-off-the-grid.ini", "[General] Landmark X=2000000000 is out of range"},
  };
  for (const Case& c : cases) {
    std::filesystem::copy_file(testsupport::regressionPath("city", c.input), folder / "atlas" / "Broken.ini",
                               std::filesystem::copy_options::overwrite_existing);
    s.form->cityName = "Broken";
    s.host.errors.clear();
    s.form->enterCity("Single", "buggy", "machinegun", 5, 5, -100);
    EXPECT_EQ(ODEWorld, nullptr);
    EXPECT_FALSE(s.form->gameRunning);
    EXPECT_TRUE(s.isOpen("MainMenu"));
    ASSERT_EQ(s.host.errors.size(), 1u) << c.input;
    EXPECT_NE(s.host.errors[0].find("Broken.ini"), std::string::npos) << s.host.errors[0];
    EXPECT_NE(s.host.errors[0].find(c.says), std::string::npos) << s.host.errors[0];
    s.run(0.2);  // frames go on
  }
}

// A city file beside pictures of another size (a save killed between its
// files) is refused on entering it, naming the picture; the game goes on.
TEST(CityEntryPictures, PicturesThatDoNotFitTheCitySizeAreRefusedNamingTheFile) {
  namespace fs = std::filesystem;
  const fs::path folder = shelltest::campaignProgramFolder("pictures-fit");
  const fs::path atlas = folder / "atlas";
  common::ProfileFile city = common::ProfileFile::fromText(common::readFile(atlas / "SingleCity.ini"));
  ASSERT_EQ(city.readInteger("General", "Size", 0), 31);
  city.writeInteger("General", "Landmark", 0);
  city.writeInteger("General", "Landmark X", -1);
  city.writeInteger("General", "Landmark Y", -1);
  // The cells of a Size 7 city: the first 8 x 8 of the large one.
  common::ProfileFile small = common::ProfileFile::fromText("");
  for (const std::string& key : city.keys("General")) small.writeString("General", key, *city.readRaw("General", key));
  small.writeInteger("General", "Size", 7);
  for (int x = 0; x <= 7; ++x)
    for (int y = 0; y <= 7; ++y) {
      const std::string cell = std::to_string(x) + "x" + std::to_string(y);
      for (const std::string& key : city.keys(cell)) small.writeString(cell, key, *city.readRaw(cell, key));
    }
  small.saveAs(atlas / "Mixed.ini");
  Shell s(folder);
  ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
  struct Case {
    const char* picture;  // the one left at the large city's size
    const char* says;
  } cases[] = {
      {"GROUND.bmp", "MixedGROUND.bmp\": the picture is 1024 x 1024 pixels; the city's size needs 256 x 256"},
      {"HIGHT.bmp", "MixedHIGHT.bmp\": the picture is 64 x 64 pixels; the city's size needs 16 x 16"},
      {"PLAN.bmp", "MixedPLAN.bmp\": the picture is 320 x 320 pixels; the city's size needs 80 x 80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    for (const auto& [suffix, side] : {std::pair{"PLAN.bmp", 80}, {"GROUND.bmp", 256}, {"HIGHT.bmp", 16}}) {
      const fs::path file = atlas / ("Mixed" + std::string(suffix));
      fs::remove(file);
      if (std::string(suffix) == c.picture) {
        fs::copy_file(atlas / ("SingleCity" + std::string(suffix)), file);
      } else {
        // A picture of the right size: the large city's, cut to the small one.
        TGLImage big;
        big.LoadFromFile((atlas / ("SingleCity" + std::string(suffix))).string());
        std::string bmp = "BM" + std::string(12, '\0');
        auto le = [&bmp](long long v, int bytes) {
          for (int i = 0; i < bytes; ++i) bmp += char((v >> (8 * i)) & 0xFF);
        };
        const int row = (side * 3 + 3) / 4 * 4;
        le(40, 4), le(side, 4), le(side, 4), le(1, 2), le(24, 2), le(0, 4), le(row * side, 4), le(0, 16);
        for (int y = side - 1; y >= 0; --y) {
          std::string line(size_t(row), '\0');
          for (int x = 0; x < side; ++x)
            for (int k = 0; k < 3; ++k)
              line[size_t(3 * x + k)] = char(big.Pixels[size_t((y * big.Width + x) * 4 + 2 - k)]);
          bmp += line;
        }
        const long long total = (long long)bmp.size();
        for (int i = 0; i < 4; ++i) bmp[size_t(2 + i)] = char((total >> (8 * i)) & 0xFF);
        bmp[10] = 54;
        common::writeFileAtomically(file, bmp);
      }
    }
    s.host.errors.clear();
    s.form->cityName = "Mixed";
    s.form->enterCity("Single", "buggy", "machinegun", 5, 5, -100);
    EXPECT_EQ(ODEWorld, nullptr);
    EXPECT_TRUE(s.isOpen("MainMenu"));
    ASSERT_EQ(s.host.errors.size(), 1u);
    EXPECT_NE(s.host.errors[0].find(c.says), std::string::npos) << s.host.errors[0];
  }
}

#include "game/game_settings.h"

#include "common/paths.h"
#include "write_faults.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using game::TGameSettings;

class GameSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("game_settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = dir / "config.ini";
  }
  void TearDown() override { fs::remove_all(dir); }
  void write(const std::string& text) { common::writeFileAtomically(path, text); }
  std::string read() { return common::readFile(path); }
  fs::path dir, path;
};

TEST_F(GameSettingsFile, FreshStartGivesDefaultsAndWritesBothSectionsInOrder) {
  TGameSettings s;
  game::readConfig(s, path);
  EXPECT_EQ(s.resolution, 800);
  EXPECT_TRUE(s.fullScreen);
  EXPECT_FLOAT_EQ(s.engineVolume, 0.7f);
  EXPECT_EQ(s.language, "Eng");
  EXPECT_EQ(s.keys, game::kDefaultKeys);
  ASSERT_TRUE(game::writeConfig(s, path));
  EXPECT_EQ(read(),
            "[General]\r\nResolution=800\r\nFullscreen=1\r\nHighPoly=1\r\nMusicON=1\r\nSoundVolume=1\r\n"
            "EngineVolume=0.699999988079071\r\nDifficulty=0.300000011920929\r\nBest score=0\r\n"
            "Camera Vertical=0.0500000007450581\r\nCamera Horizontal=0.00999999977648258\r\n"
            "Camera Smoothness=0.100000001490116\r\nCamera Invert X=0\r\nCamera Invert Y=0\r\nLanguage=Eng\r\n"
            "[Controls]\r\nAcceleration=87\r\nBreak=83\r\nLeft=65\r\nRight=68\r\nFlip=88\r\nRadar=82\r\n"
            "Map=77\r\nObjectives=79\r\nUse=32\r\nMachinegun=49\r\nRockets=50\r\nMortar=51\r\n");
}

TEST_F(GameSettingsFile, CameraInversionNegatesOnReadAndWritesAbsoluteValue) {
  write("[General]\r\nCamera Invert Y=1\r\nCamera Vertical=0.05\r\nCamera Horizontal=-0.02\r\nCamera Invert X=1\r\n");
  TGameSettings s;
  game::readConfig(s, path);
  EXPECT_FLOAT_EQ(s.camVerticalSpeed, -0.05f);
  EXPECT_FLOAT_EQ(s.camHorizontalSpeed, -0.02f);  // already negative: not inverted again
  ASSERT_TRUE(game::writeConfig(s, path));
  TGameSettings again;
  game::readConfig(again, path);
  EXPECT_FLOAT_EQ(again.camVerticalSpeed, -0.05f);
  EXPECT_NE(read().find("Camera Vertical=0.0500000007450581\r\n"), std::string::npos);
  EXPECT_NE(read().find("Camera Invert Y=1\r\n"), std::string::npos);
}

TEST_F(GameSettingsFile, BadValuesCaseAndLowBitsOfKeys) {
  write("[general]\r\nresolution=1024\r\nDifficulty=abc\r\nHighPoly=x\r\n[Controls]\r\nUse=288\r\nLeft=-1\r\n");
  TGameSettings s;
  game::readConfig(s, path);
  EXPECT_EQ(s.resolution, 1024);
  EXPECT_FLOAT_EQ(s.difficulty, 0.3f);
  EXPECT_TRUE(s.highPoly);
  EXPECT_EQ(s.keys[game::keyUse], 288 & 0xFF);
  EXPECT_EQ(s.keys[game::keyLeft], 255);
}

// Every number of the file stays within the bounds of the menu line that
// changes it; one beyond a float takes the key's default.
TEST_F(GameSettingsFile, NumbersAreKeptToTheirMenusBounds) {
  struct Case {
    const char* text;
    float TGameSettings::*field;
    float expected;
  };
  const Case cases[] = {
      {"Camera Smoothness=3", &TGameSettings::camSmoothness, 0.3f},
      {"Camera Smoothness=-1", &TGameSettings::camSmoothness, 0.03f},
      {"Camera Smoothness=1e39", &TGameSettings::camSmoothness, 0.1f},
      {"Camera Vertical=5", &TGameSettings::camVerticalSpeed, 0.1f},
      {"Camera Vertical=0", &TGameSettings::camVerticalSpeed, 0.01f},
      {"Camera Horizontal=0.0001", &TGameSettings::camHorizontalSpeed, 0.001f},
      {"Camera Horizontal=-1e30", &TGameSettings::camHorizontalSpeed, -0.1f},  // negative: inverted
      {"Camera Vertical=7\r\nCamera Invert Y=1", &TGameSettings::camVerticalSpeed, -0.1f},
      {"SoundVolume=1e39", &TGameSettings::soundVolume, 1.0f},
      {"SoundVolume=-0.5", &TGameSettings::soundVolume, 0.0f},
      {"EngineVolume=2", &TGameSettings::engineVolume, 1.0f},
      {"Difficulty=7", &TGameSettings::difficulty, 0.5f},
      {"Difficulty=0", &TGameSettings::difficulty, 0.1f},
      {"Difficulty=0.2", &TGameSettings::difficulty, 0.2f},
  };
  for (const Case& c : cases) {
    write(std::string("[General]\r\n") + c.text + "\r\n");
    TGameSettings s;
    game::readConfig(s, path);
    EXPECT_FLOAT_EQ(s.*c.field, c.expected) << c.text;
  }
  write("[General]\r\nBest score=-5\r\n");
  TGameSettings s;
  game::readConfig(s, path);
  EXPECT_EQ(s.bestScore, 0);
}

TEST_F(GameSettingsFile, UnknownKeysSurviveAndCampaignFlagStays) {
  write("; mine\r\n[General]\r\nResolution=1280\r\nCC=1\r\nOther=x\r\n");
  TGameSettings s;
  game::readConfig(s, path);
  s.resolution = 1600;
  ASSERT_TRUE(game::writeConfig(s, path));
  std::string text = read();
  EXPECT_EQ(text.rfind("; mine\r\n[General]\r\nResolution=1600\r\nCC=1\r\nOther=x\r\n", 0), 0u);
}

TEST_F(GameSettingsFile, NeverWritesSettingsThatWereNotRead) {
  write("[General]\r\nResolution=1280\r\n");
  TGameSettings blank;
  EXPECT_FALSE(game::writeConfig(blank, path));
  EXPECT_EQ(read(), "[General]\r\nResolution=1280\r\n");
}

TEST_F(GameSettingsFile, CampaignCompletedGoesToEndOfGeneral) {
  write("[General]\r\nResolution=1280\r\n[Controls]\r\nUse=32\r\n");
  game::writeCampaignCompleted(path);
  EXPECT_EQ(read(), "[General]\r\nResolution=1280\r\nCC=1\r\n[Controls]\r\nUse=32\r\n");
}

// Saving the settings failed (full disk) or killed at each of its file
// operations: config.ini holds the old settings or the new ones, whole.
TEST_F(GameSettingsFile, ASaveFailedOrKilledAnywhereLeavesTheOldSettingsOrTheNewOnes) {
  write("[General]\r\nResolution=1024\r\nFullscreen=0\r\nCC=1\r\n");
  TGameSettings s;
  game::readConfig(s, path);
  const std::string before = read();
  s.resolution = 640;
  s.language = "Cze";
  auto save = [&] { ASSERT_TRUE(game::writeConfig(s, path)); };
  const long ops = writefaults_test::countOperations(save);
  const std::string after = read();
  ASSERT_NE(after, before);
  for (long n = 1; n <= ops; ++n) {
    for (bool kill : {false, true}) {
      SCOPED_TRACE("operation " + std::to_string(n) + (kill ? ", killed" : ", failed"));
      write(before);
      if (kill) {
        ASSERT_TRUE(writefaults_test::killAt(n, [&] { game::writeConfig(s, path); }));
        common::removeStaleTemporaries(dir);
      } else {
        const std::string error = writefaults_test::failAt(n, [&] { game::writeConfig(s, path); });
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
      }
      const std::string now = read();
      EXPECT_TRUE(now == before || now == after) << now;
      size_t files = 0;
      for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++files;
      EXPECT_EQ(files, 1u);
    }
  }
}

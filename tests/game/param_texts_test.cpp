#include "game/menus/param_texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace {

using State = game::TParamTextState;

State baseState() {
  State s;
  // appended, not concatenated: GCC 12 warns falsely on literal + temporary string
  for (int i = 0; i < 68; ++i) s.phrases.push_back(std::string("P").append(std::to_string(i)));
  s.keys = {87, 83, 65, 68, 70, 82, 77, 79, 69, 49, 50, 51};
  s.carAllowed = {true, false, false, false, false, false};
  s.tasks.resize(14);
  for (int i = 0; i < 14; ++i) {
    auto& t = s.tasks[static_cast<std::size_t>(i)];
    t.heading = "Task";
    t.heading += std::to_string(i + 1);
    t.text = "Do ";
    t.text += std::to_string(i + 1);
    t.reward = 100 * (i + 1);
  }
  return s;
}

struct ParamCase {
  const char* name;
  std::string key;
  std::function<void(State&)> set;
  std::optional<std::string> text;  // nullopt: the line keeps its own text
  bool active;
};

void none(State&) {}

const ParamCase kCases[] = {
    // settings marked as the current choice
    {"Res1024Active", "PARAM_Res_1024", [](State& s) { s.resolution = 1024; }, std::nullopt, true},
    {"Res800Inactive", "PARAM_Res_800", [](State& s) { s.resolution = 1024; }, std::nullopt, false},
    {"Res1600", "PARAM_Res_1600", [](State& s) { s.resolution = 1600; }, std::nullopt, true},
    {"FullscreenOn", "PARAM_Fullscreen_ON", [](State& s) { s.fullScreen = true; }, std::nullopt, true},
    {"FullscreenOffWhenOn", "PARAM_Fullscreen_OFF", [](State& s) { s.fullScreen = true; }, std::nullopt, false},
    {"Difficulty03IsLevel3", "PARAM_diff_3", [](State& s) { s.difficulty = 0.3f; }, std::nullopt, true},
    {"Difficulty03IsNotLevel2", "PARAM_diff_2", [](State& s) { s.difficulty = 0.3f; }, std::nullopt, false},
    {"Difficulty05IsLevel5", "PARAM_diff_5", [](State& s) { s.difficulty = 0.5f; }, std::nullopt, true},
    {"Difficulty07IsNoLevel", "PARAM_diff_5", [](State& s) { s.difficulty = 0.7f; }, std::nullopt, false},
    {"DetailLow", "PARAM_Detail_L", [](State& s) { s.highPoly = false; }, std::nullopt, true},
    {"DetailHighWhenLow", "PARAM_Detail_H", [](State& s) { s.highPoly = false; }, std::nullopt, false},
    {"MusicOff", "PARAM_Music_Off", [](State& s) { s.musicOn = false; }, std::nullopt, true},
    {"MusicOn", "PARAM_Music_On", [](State& s) { s.musicOn = true; }, std::nullopt, true},
    {"InvertVertYes", "PARAM_Invert_Vert_YES", [](State& s) { s.camInvertY = true; }, std::nullopt, true},
    {"InvertVertNo", "PARAM_Invert_Vert_NO", [](State& s) { s.camInvertY = true; }, std::nullopt, false},
    {"InvertHorizNo", "PARAM_Invert_Horiz_NO", none, std::nullopt, true},
    {"InvertHorizYes", "PARAM_Invert_Horiz_YES", [](State& s) { s.camInvertX = true; }, std::nullopt, true},
    {"English", "PARAM_English", [](State& s) { s.language = "Eng"; }, std::nullopt, true},
    {"CzechWhenEnglish", "PARAM_Czech", [](State& s) { s.language = "Eng"; }, std::nullopt, false},
    {"Czech", "PARAM_Czech", [](State& s) { s.language = "Cze"; }, std::nullopt, true},
    // live values, truncated in single precision
    // the product is single precision: 0.7f x 100 is 70 (widened to double it would be 69)
    {"SoundVolume", "0PARAM_Sound", [](State& s) { s.soundVolume = 0.7f; }, "70%", false},
    {"SoundVolumeFull", "0PARAM_Sound", [](State& s) { s.soundVolume = 1.0f; }, "100%", false},
    {"EngineVolume", "0PARAM_Engine", [](State& s) { s.engineVolume = 0.5f; }, "50%", false},
    {"Smoothness", "0PARAM_Smooth", [](State& s) { s.camSmoothness = 0.1f; }, "100", false},
    {"VertSpeed", "0PARAM_VertSpeed", [](State& s) { s.camVerticalSpeed = 0.05f; }, "500", false},
    {"VertSpeedInverted", "0PARAM_VertSpeed", [](State& s) { s.camVerticalSpeed = -0.05f; }, "-500", false},
    {"HorizSpeed", "0PARAM_HorizSpeed", [](State& s) { s.camHorizontalSpeed = 0.02f; }, "200", false},
    {"Weapon", "0PARAM_Weapon", [](State& s) { s.gunName = "rocketlauncher"; }, "rocketlauncher", false},
    {"Car", "0PARAM_Car", [](State& s) { s.carName = "tractor"; }, "tractor", false},
    // key bindings by name, in brackets
    {"KeyForward", "PARAM_Key_Forward", none, "[W]", false},
    {"KeyMortar", "PARAM_Key_Mortar", none, "[3]", false},
    {"KeyRightButton", "PARAM_Key_Left", [](State& s) { s.keys[2] = 2; }, "[RBUTTON]", false},
    {"KeyLeftButton", "PARAM_Key_Use", [](State& s) { s.keys[8] = 1; }, "[LBUTTON]", false},
    {"KeyMiddleButton", "PARAM_Key_Radar", [](State& s) { s.keys[5] = 4; }, "[MBUTTON]", false},
    {"KeySpace", "PARAM_Key_Flip", [](State& s) { s.keys[4] = 0x20; }, "[Space]", false},
    // loading line, saves, campaign
    {"Loading", "PARAM_Loading", [](State& s) { s.cityName = "Tycho"; }, "P1 Tycho...", false},
    {"EmptySlotShowsItsPhrase", "PARAM_Save_3", none, "P4", false},
    {"EmptySlot1ShowsPhrase2", "PARAM_Save_1", none, "P2", false},
    {"SlotShowsItsTimeStamp", "PARAM_Save_5", [](State& s) { s.slotTimeStamps[4] = "12.3.2026 10:00"; },
     "12.3.2026 10:00", false},
    {"ContinueWithCampaign", "PARAM_Continue", [](State& s) { s.campaignFileExists = true; }, "P0", false},
    {"ContinueWithoutCampaignIsEmpty", "PARAM_Continue", none, "", false},
    {"CanSaveEmptyInSingleMission", "PARAM_CanSave", [](State& s) { s.cityName = "SingleCity"; }, "", false},
    {"CanSaveKeepsTextInCampaign", "PARAM_CanSave", [](State& s) { s.cityName = "Tycho"; }, std::nullopt, false},
    // the task shown and the task list
    {"ObjHeading", "0PARAM_Obj_Heading", [](State& s) { s.currentObjective = 2; }, "Task2", false},
    {"ObjText", "0PARAM_Obj_Text", [](State& s) { s.currentObjective = 14; }, "Do 14", false},
    {"ObjReward", "0PARAM_Obj_Reward", [](State& s) { s.currentObjective = 3; }, "reward: 300", false},
    {"ObjCompleted", "0PARAM_Obj_Is_Completed",
     [](State& s) {
       s.currentObjective = 1;
       s.tasks[0].completed = true;
     },
     "P7", false},
    {"ObjNotCompleted", "0PARAM_Obj_Is_Completed", [](State& s) { s.currentObjective = 1; }, "P8", false},
    {"ObjOfNoTaskIsEmpty", "0PARAM_Obj_Heading", [](State& s) { s.currentObjective = 0; }, "", false},
    {"ObjWithoutCampaignIsEmpty", "0PARAM_Obj_Text",
     [](State& s) {
       s.tasks.clear();
       s.currentObjective = 1;
     },
     "", false},
    {"TaskNotFoundIsEmpty", "PARAM_Obj_04", none, "", false},
    {"TaskFoundShowsHeading", "PARAM_Obj_04", [](State& s) { s.tasks[3].found = true; }, "Task4", false},
    {"TaskCompletedIsActive", "PARAM_Obj_14",
     [](State& s) {
       s.tasks[13].found = true;
       s.tasks[13].completed = true;
     },
     "Task14", true},
    {"TaskBeyondTheListIsEmpty", "PARAM_Obj_09", [](State& s) { s.tasks.resize(5); }, "", false},
    {"TaskKeyWithoutLeadingZeroIsNoKey", "PARAM_Obj_4", none, std::nullopt, false},
    {"TaskKeyBeyond14IsNoKey", "PARAM_Obj_15", none, std::nullopt, false},
    // the depot's cars and the chosen car's armour
    {"DepotAllowedCarKeepsText", "PARAM_Buggy", none, std::nullopt, false},
    {"DepotChosenCarIsActive", "PARAM_Buggy", [](State& s) { s.startCarName = "buggy"; }, std::nullopt, true},
    {"DepotCarNotAllowedIsEmpty", "PARAM_Patrol", none, "", false},
    {"DepotChosenCarNotAllowedIsEmptyAndActive", "PARAM_Patrol", [](State& s) { s.startCarName = "patrol"; }, "", true},
    {"ArmourBody", "0PARAM_Armour",
     [](State& s) {
       s.startCarName = "patrol";  // health base 15, car index 4
       s.carHealths[15] = 87.9f;
       s.maxBodyHealth[4] = 150.5f;
     },
     "P987/150", false},
    {"ArmourBackRight", "0PARAM_Armour_BR",
     [](State& s) {
       s.startCarName = "lunochod";  // health base 20, car index 3
       s.carHealths[24] = 12.5f;
       s.maxWheelHealth[3] = 30;
     },
     "P1312/30", false},
    {"ArmourFrontLeft", "0PARAM_Armour_FL",
     [](State& s) {
       s.startCarName = "buggy";
       s.carHealths[1] = 20;
     },
     "P1020/20", false},
    {"ArmourOfNoCarKeepsText", "0PARAM_Armour", [](State& s) { s.startCarName = "tank"; }, std::nullopt, false},
    // not a key
    {"UnknownKey", "NONE", none, std::nullopt, false},
    {"KeysAreCaseSensitive", "param_res_800", [](State& s) { s.resolution = 800; }, std::nullopt, false},
};

void PrintTo(const ParamCase& c, std::ostream* os) { *os << c.name; }

class ParamTextTest : public ::testing::TestWithParam<ParamCase> {};

TEST_P(ParamTextTest, GivesItsTextAndActiveFlag) {
  const ParamCase& c = GetParam();
  State s = baseState();
  c.set(s);
  const game::TParamText r = game::paramText(c.key, s);
  EXPECT_EQ(r.text, c.text);
  EXPECT_EQ(r.active, c.active);
}

INSTANTIATE_TEST_SUITE_P(Keys, ParamTextTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParamTextDepotTest, ActiveCarLineMovesTheDepotCameraToItsSlot) {
  const std::pair<const char*, float> cars[] = {{"buggy", -5}, {"rapid", -3},   {"tractor", -1},
                                                {"patrol", 1}, {"lunochod", 3}, {"police", 5}};
  const char* keys[] = {"PARAM_Buggy",  "PARAM_Rapid",    "PARAM_Tractor",
                        "PARAM_Patrol", "PARAM_Lunochod", "PARAM_Police"};
  for (int i = 0; i < 6; ++i) {
    State s = baseState();
    s.startCarName = cars[i].first;
    for (int k = 0; k < 6; ++k) {
      const auto r = game::paramText(keys[k], s);
      EXPECT_EQ(r.active, k == i) << keys[k];
      if (k == i) {
        ASSERT_TRUE(r.depotCamTarget.has_value()) << keys[k];
        EXPECT_FLOAT_EQ(*r.depotCamTarget, cars[i].second);
      } else {
        EXPECT_FALSE(r.depotCamTarget.has_value()) << keys[k];
      }
    }
  }
}

TEST(ParamTextDepotTest, AllowedFlagsFollowTheCarIndexOrder) {
  State s = baseState();
  s.carAllowed = {false, false, false, true, false, false};  // index 3 is the lunochod
  EXPECT_FALSE(game::paramText("PARAM_Lunochod", s).text.has_value());
  EXPECT_EQ(game::paramText("PARAM_Patrol", s).text, "");
  EXPECT_EQ(game::paramText("PARAM_Buggy", s).text, "");
}

TEST(ParamTextPhraseTest, MissingPhraseNamesItsIndex) {
  State s = baseState();
  s.phrases.resize(9);
  s.startCarName = "buggy";
  try {
    game::paramText("0PARAM_Armour_FR", s);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("List index out of bounds (11)"), std::string::npos) << e.what();
  }
}

TEST(CampaignFileFactsTest, ReadsSlotStampsAndTheCampaignFileWithoutRegardToCase) {
  const auto atlas = std::filesystem::path(std::getenv("TMPDIR")) / "atlas";
  std::filesystem::create_directories(atlas);
  std::ofstream(atlas / "Slot2.ini", std::ios::binary) << "[General]\r\nTime stamp=1.1.2027 12:00\r\n";
  std::ofstream(atlas / "SLOT4.INI", std::ios::binary) << "[General]\r\nCash=5\r\n";
  State s = baseState();
  s.slotTimeStamps[0] = "stale";
  game::readCampaignFileFacts(s, atlas);
  EXPECT_FALSE(s.slotTimeStamps[0].has_value());
  EXPECT_EQ(s.slotTimeStamps[1], "1.1.2027 12:00");
  EXPECT_EQ(s.slotTimeStamps[3], "Load");  // a slot without a stamp
  EXPECT_FALSE(s.campaignFileExists);
  EXPECT_EQ(game::paramText("PARAM_Save_4", s).text, "Load");

  std::ofstream(atlas / "Campaign.ini", std::ios::binary) << "[General]\r\n";
  game::readCampaignFileFacts(s, atlas);
  EXPECT_TRUE(s.campaignFileExists);
}

TEST(TruncTextTest, TruncatesTowardZero) {
  EXPECT_EQ(game::truncText(2.9f), "2");
  EXPECT_EQ(game::truncText(-2.9f), "-2");
  EXPECT_EQ(game::truncText(-0.5f), "0");
}

}  // namespace

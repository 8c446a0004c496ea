// The menu files and phrase lists of the program folder work with the menu
// system: every menu the game needs is there, every menu shows with a live
// campaign's state, and the lines the game writes by index carry their keys.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/files/menu_file.h"
#include "game/files/phrase_list.h"
#include "game/menus/menu_system.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(TARVEX_DIST_DIR) / "data";

class ShippedMenusTest : public ::testing::TestWithParam<std::string> {
 protected:
  int windowWidth = 1024, windowHeight = 768;
  std::int32_t cursorX = 0, cursorY = 0;
  bool leftButtonDown = false;
  std::string screenCommand;
  std::int32_t lastHoveredLine = 0, currentObjective = 1;
  std::uint8_t keys[12] = {38, 40, 37, 39, 70, 82, 77, 79, 69, 49, 50, 51};
  float depotCamTarget = 0;
  TGLDummyCube menuGroup;
  TGLHUDText message;
  TGLStoredBitmapFont font;
  game::TParamTextState state;
  game::TMenuSystem menus{game::TMenuShell{
      .menuGroup = &menuGroup,
      .font = &font,
      .message = &message,
      .windowWidth = windowWidth,
      .windowHeight = windowHeight,
      .cursorX = cursorX,
      .cursorY = cursorY,
      .leftButtonDown = leftButtonDown,
      .screenCommand = screenCommand,
      .lastHoveredLine = lastHoveredLine,
      .currentObjective = currentObjective,
      .keys = keys,
      .depotCamTarget = depotCamTarget,
      .paramState = [this] { return state; },
  }};

  void SetUp() override {
    font.LoadFromFile((kData / "font.gsf").string());
    menus.loadMenus(GetParam(), state.phrases, {}, kData);
    state.cityName = "Tycho";
    state.startCarName = "buggy";
    state.carAllowed = {true, true, false, false, false, false};
    state.slotTimeStamps[1] = "1.1.2027 12:00";
    state.campaignFileExists = true;
    for (int i = 1; i <= 14; ++i) state.tasks.push_back({i < 5, i < 3, "heading", "text", 100 * i});
    state.currentObjective = 1;
  }
};

TEST_P(ShippedMenusTest, HasEveryMenuAndPhraseTheGameNeeds) {
  const auto file = game::files::MenuFile::read(kData / game::files::menuFilePath(GetParam()).filename());
  EXPECT_NO_THROW(game::checkRequiredMenus(file));
  EXPECT_GE(state.phrases.size(), game::files::kMinPhraseCount);
}

TEST_P(ShippedMenusTest, EveryMenuShowsWithTheStateOfACampaign) {
  for (int i = 0; i < menuGroup.Count(); ++i) {
    auto* menu = dynamic_cast<game::TMenu*>(menuGroup.Children(i));
    ASSERT_NE(menu, nullptr);
    EXPECT_NO_THROW(menu->show()) << menu->Name;
    EXPECT_EQ(menu->Count(), static_cast<int>(menu->infos.size())) << menu->Name;
    menu->hide();
  }
}

TEST_P(ShippedMenusTest, LinesWrittenByIndexCarryTheirKeys) {
  auto keyAt = [&](const std::string& menu, std::size_t i) {
    const auto& infos = menus.requireMenu(menu).infos;
    return i < infos.size() ? infos[i].param : std::string("<no line>");
  };
  EXPECT_EQ(keyAt("Sound", 6), "0PARAM_Sound");
  EXPECT_EQ(keyAt("Sound", 9), "0PARAM_Engine");
  EXPECT_EQ(keyAt("Mouse", 3), "0PARAM_Smooth");
  EXPECT_EQ(keyAt("Mouse", 6), "0PARAM_VertSpeed");
  EXPECT_EQ(keyAt("Mouse", 9), "0PARAM_HorizSpeed");
  EXPECT_FALSE(menus.requireMenu("Loading").infos.empty());
  // Clicking a task line selects the task by the line's index.
  const auto& objectives = menus.requireMenu("Objectives").infos;
  for (std::size_t i = 0; i < objectives.size(); ++i) {
    const std::string& key = objectives[i].param;
    if (key.rfind("PARAM_Obj_", 0) == 0) {
      EXPECT_EQ(std::stoul(key.substr(10)), i) << key;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedMenusTest, ::testing::Values("Eng", "Cze"));

}  // namespace

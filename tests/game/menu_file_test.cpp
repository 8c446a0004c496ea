#include "game/files/menu_file.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using game::files::MenuFile;

namespace {

std::string joinLines(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

std::vector<std::string> menuHeader(const std::string& name, int lines) {
  return {"----", "menu", name, "lines", std::to_string(lines)};
}

std::vector<std::string> lineBlock(const std::string& text, const std::string& param, const std::string& command,
                                   const std::string& hint = "NONE") {
  return {"--", text, param, command, hint, "40", "60", "100", "255", "128", "0"};
}

std::string menuText(const std::vector<std::vector<std::string>>& blocks, int menuCount) {
  std::vector<std::string> all = {"menu file", "comment", std::to_string(menuCount)};
  for (const auto& b : blocks) all.insert(all.end(), b.begin(), b.end());
  return joinLines(all);
}

}  // namespace

TEST(MenuFile, ReadsMenusLinesAndFields) {
  std::string text = menuText({menuHeader("MainMenu", 2), lineBlock(" Start  ", "NONE", "SHOW_Single", "Play one city"),
                               lineBlock("Volume", "0PARAM_Sound", "NONE"), menuHeader("Exit", 0)},
                              2);
  MenuFile f = MenuFile::parse(text, "test.txt");
  ASSERT_EQ(f.menus().size(), 2u);
  const auto& main = f.require("MainMenu");
  ASSERT_EQ(main.infos.size(), 2u);
  const auto& first = main.infos[0];
  EXPECT_EQ(first.text, " Start  ");  // lines are taken whole
  EXPECT_EQ(first.command, "SHOW_Single");
  EXPECT_EQ(first.hint, "Play one city");
  EXPECT_TRUE(first.selectable);
  EXPECT_EQ(first.size, 40);
  EXPECT_EQ(first.x, 60);
  EXPECT_EQ(first.y, 100);
  EXPECT_FLOAT_EQ(first.red, 1.0f);
  EXPECT_FLOAT_EQ(first.green, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(first.blue, 0.0f);
  EXPECT_FALSE(main.infos[1].selectable);  // "0PARAM_" keys are display-only
  EXPECT_TRUE(f.require("Exit").infos.empty());
}

TEST(MenuFile, FindIsCaseSensitiveAndRequireNamesTheMenuAndFile) {
  MenuFile f = MenuFile::parse(menuText({menuHeader("Loading", 0)}, 1), "data/Tvx2Eng.txt");
  EXPECT_EQ(f.find("loading"), nullptr);
  try {
    f.require("Sound");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    std::string m = e.what();
    EXPECT_NE(m.find("Sound"), std::string::npos);
    EXPECT_NE(m.find("data/Tvx2Eng.txt"), std::string::npos);
  }
}

TEST(MenuFile, ReportsBrokenFiles) {
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  std::vector<Case> cases = {
      {"empty file", "", "'' is not a valid integer value"},
      {"count not a number", joinLines({"a", "b", "x3"}), "'x3' is not a valid integer value"},
      {"bad line count", joinLines({"a", "b", "1", "-", "-", "Main", "-", "two"}),
       "'two' is not a valid integer value"},
      {"short file", joinLines({"a", "b", "1", "-", "-", "Main", "-", "1", "-", "t", "p", "c", "h", "40"}),
       "'' is not a valid integer value"},
      {"name not an identifier", menuText({menuHeader("Main Menu", 0)}, 1),
       "''Main Menu'' is not a valid component name"},
      {"name starting with a digit", menuText({menuHeader("1Menu", 0)}, 1), "not a valid component name"},
      {"name twice in other case", menuText({menuHeader("Sound", 0), menuHeader("SOUND", 0)}, 2),
       "A component named SOUND already exists"},
  };
  for (const auto& c : cases) {
    try {
      MenuFile::parse(c.text, "x.txt");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(MenuFile, MissingFileIsAnErrorNamingIt) {
  try {
    MenuFile::read("no/such/Tvx2Xyz.txt");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Tvx2Xyz.txt"), std::string::npos);
  }
}

// The menu files and phrase lists in the program folder, read as the game reads them.

#include "game/files/menu_file.h"
#include "game/files/phrase_list.h"
#include "game_vocabulary.h"
#include "gsf_font.h"

#include "common/codepage.h"
#include "common/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace game::files;

namespace {

const std::filesystem::path kDist = TARVEX_DIST_DIR;
const char* const kLanguages[] = {"Eng", "Cze"};

const std::vector<std::string> kMenusTheGameOpens = {
    "MainMenu",   "GameMenu",        "GameExit",  "GameOver",   "Exit",      "Load",     "Save",
    "Options",    "Languages",       "Graphics",  "Controls",   "Sound",     "Mouse",    "StartCamp",
    "NoCampaign", "NoSingleMission", "CarSelect", "Objectives", "Objective", "CarDepot", "CarBuy",
    "GunBuy",     "RestartGame",     "Campaign",  "CityInfo",   "Loading",   "HQready",  "CampaignCompleted"};

// Lines the game writes into or finds by index: menu -> indexes.
const std::map<std::string, std::vector<int>> kFixedLines = {
    {"Sound", {6, 9}}, {"Mouse", {3, 6, 9}}, {"Campaign", {2}}, {"CityInfo", {0, 1, 2}}, {"Loading", {0}}};

MenuFile readMenus(const std::string& lang) { return MenuFile::read(kDist / menuFilePath(lang)); }

}  // namespace

TEST(MenuFiles, HoldEveryMenuTheGameOpens) {
  for (const char* lang : kLanguages) {
    MenuFile f = readMenus(lang);
    for (const auto& name : kMenusTheGameOpens) EXPECT_NO_THROW(f.require(name)) << lang << " " << name;
    for (const auto& m : f.menus()) EXPECT_TRUE(isValidIdentifier(m.name)) << m.name;
  }
}

TEST(MenuFiles, FixedLinesStandWhereTheGameWritesThem) {
  for (const char* lang : kLanguages) {
    MenuFile f = readMenus(lang);
    for (const auto& [menu, indexes] : kFixedLines) {
      const auto& infos = f.require(menu).infos;
      for (int i : indexes) {
        ASSERT_LT(static_cast<size_t>(i), infos.size()) << lang << " " << menu;
        // A line the code fills is display only: no command, no hint.
        EXPECT_EQ(infos[i].command, "NONE") << lang << " " << menu << " " << i;
      }
    }
    const auto& sound = f.require("Sound").infos;
    EXPECT_EQ(sound[6].param, "0PARAM_Sound");
    EXPECT_EQ(sound[9].param, "0PARAM_Engine");
    const auto& mouse = f.require("Mouse").infos;
    EXPECT_EQ(mouse[3].param, "0PARAM_Smooth");
    EXPECT_EQ(mouse[6].param, "0PARAM_VertSpeed");
    EXPECT_EQ(mouse[9].param, "0PARAM_HorizSpeed");
    const auto& objectives = f.require("Objectives").infos;
    ASSERT_GT(objectives.size(), 14u);
    for (int n = 1; n <= 14; ++n) {
      char key[16];
      std::snprintf(key, sizeof key, "PARAM_Obj_%02d", n);
      EXPECT_EQ(objectives[n].param, key) << lang;
      EXPECT_EQ(objectives[n].command, "SHOW_Objective") << lang;
    }
  }
}

TEST(MenuFiles, UseOnlyKnownCommandsAndKeysAndSaneLayout) {
  const auto commands = knownCommands();
  const auto keys = knownParameterKeys();
  for (const char* lang : kLanguages) {
    MenuFile f = readMenus(lang);
    for (const auto& m : f.menus()) {
      ASSERT_FALSE(m.infos.empty()) << m.name;
      for (size_t j = 0; j < m.infos.size(); ++j) {
        const auto& l = m.infos[j];
        std::string where = std::string(lang) + " " + m.name + " line " + std::to_string(j);
        EXPECT_TRUE(commands.count(l.command)) << where << ": command " << l.command;
        EXPECT_TRUE(keys.count(l.param) || l.param == "NONE" || l.param == "0NONE") << where << ": key " << l.param;
        EXPECT_FALSE(l.hint.empty()) << where;
        EXPECT_TRUE(l.size >= 16 && l.size <= 80) << where;
        EXPECT_TRUE(l.x >= 0 && l.x < 800 && l.y >= 0 && l.y < 600) << where;
        // Normal colours never look like the blue of an active line.
        EXPECT_FALSE(l.red == 0 && l.green == 0 && l.blue == 1) << where;
        // A selectable line does something (the loading line is selectable
        // only because its key's name does not start with '0').
        if (l.selectable && l.param != "PARAM_Loading") {
          EXPECT_NE(l.command, "NONE") << where;
        }
      }
    }
  }
}

TEST(MenuFiles, BothLanguagesHaveTheSameStructure) {
  MenuFile eng = readMenus("Eng"), cze = readMenus("Cze");
  ASSERT_EQ(eng.menus().size(), cze.menus().size());
  size_t translated = 0;
  for (size_t i = 0; i < eng.menus().size(); ++i) {
    const auto& a = eng.menus()[i];
    const auto& b = cze.menus()[i];
    ASSERT_EQ(a.name, b.name);
    ASSERT_EQ(a.infos.size(), b.infos.size()) << a.name;
    for (size_t j = 0; j < a.infos.size(); ++j) {
      const auto& x = a.infos[j];
      const auto& y = b.infos[j];
      EXPECT_EQ(x.param, y.param) << a.name << " " << j;
      EXPECT_EQ(x.command, y.command) << a.name << " " << j;
      EXPECT_EQ(x.size, y.size);
      EXPECT_EQ(x.x, y.x);
      EXPECT_EQ(x.y, y.y);
      EXPECT_EQ(x.red, y.red);
      EXPECT_EQ(x.hint == "NONE", y.hint == "NONE") << a.name << " " << j;
      if (x.text != y.text) ++translated;
    }
  }
  EXPECT_GT(translated, 100u);
}

TEST(MenuFiles, CzechIsCodePage1250) {
  std::string raw = common::readFile(kDist / "data/Tvx2Cze.txt");
  // "Nastavení": í is 0xED in code page 1250; no UTF-8 lead bytes of Czech letters.
  EXPECT_NE(raw.find("Nastaven\xED"), std::string::npos);
  EXPECT_EQ(raw.find("\xC3\xAD"), std::string::npos);
  EXPECT_EQ(common::utf8ToCp1250(common::cp1250ToUtf8(raw)), raw);
  // Every character converted: a '?' stands only where the English file has one.
  std::string eng = common::readFile(kDist / "data/Tvx2Eng.txt");
  EXPECT_EQ(std::count(raw.begin(), raw.end(), '?'), std::count(eng.begin(), eng.end(), '?'));
}

TEST(PhraseLists, HoldEveryPhraseWithItsJoins) {
  for (const char* lang : kLanguages) {
    PhraseList p = PhraseList::read(kDist / phraseListPath(lang));
    ASSERT_GE(p.size(), kMinPhraseCount) << lang;
    for (size_t k = 0; k < p.size(); ++k) {
      if (k == 50) continue;
      EXPECT_FALSE(p.at(k).empty()) << lang << " phrase " << k;
      // Joins with " " would double a blank at the ends, except where the
      // game adds none: the armour labels 9..13 lead straight into a number.
      bool labelBeforeNumber = k >= 9 && k <= 13;
      EXPECT_EQ(p.at(k).back() == ' ', labelBeforeNumber) << lang << " phrase " << k;
      EXPECT_NE(p.at(k).front(), ' ') << lang << " phrase " << k;
    }
    // Joined straight after a name or a number: they open with punctuation.
    for (size_t k : {35, 42, 47, 51}) EXPECT_TRUE(p.at(k)[0] == '.' || p.at(k)[0] == ',') << lang << " " << k;
    EXPECT_EQ(p.at(63)[0], '%');
  }
}

namespace {

// The word wrap of menu lines and messages: pieces cut before each blank, a
// line emitted once it grows wider than 0.8 of the room right of its edge.
std::vector<std::string> wrap(const std::string& text, double scale, double x, const GsfFont& font) {
  const double maxWidth = 0.8 * (800 - x);
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : text) {
    if (c == ' ' && !piece.empty()) {
      pieces.push_back(piece);
      piece.clear();
    }
    piece += c;
  }
  pieces.push_back(piece);
  std::vector<std::string> lines;
  std::string line;
  for (const auto& p : pieces) {
    line += p;
    if (font.textWidth(line) * scale > maxWidth) {
      lines.push_back(line);
      line.clear();
    }
  }
  lines.push_back(line);
  while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

// A long text of what a parameter key shows, or "" when the game writes
// something we cannot foresee (task texts, the Moon map's city panel).
std::string shownText(const TMenuInfo& l, const PhraseList& phrases) {
  const std::string& k = l.param;
  if (k == "PARAM_Continue") return phrases.at(0);
  if (k.rfind("PARAM_Save_", 0) == 0) return phrases.at(std::stoi(k.substr(11)) + 1);
  if (k == "PARAM_Loading") return phrases.at(1) + " SingleCity...";
  if (k == "0PARAM_Sound" || k == "0PARAM_Engine") return "100%";
  if (k == "0PARAM_Smooth") return "300";
  if (k == "0PARAM_VertSpeed" || k == "0PARAM_HorizSpeed") return "-1000";
  if (k.rfind("PARAM_Key_", 0) == 0) return "[Right Shift]";
  if (k == "0PARAM_Car") return "lunochod";
  if (k == "0PARAM_Weapon") return "mortarlauncher";
  if (k == "0PARAM_Armour") return phrases.at(9) + "250/250";
  if (k.rfind("0PARAM_Armour_", 0) == 0) return phrases.at(10) + "45/45";
  if (k.rfind("PARAM_Obj_", 0) == 0) return "Excavation site (investigate archeological dig site in Kestrel Wells)";
  if (k.rfind("0PARAM_Obj_", 0) == 0 || k == "0NONE") return l.text;
  return l.text;
}

}  // namespace

TEST(MenuFiles, LinesFitTheScreenWithoutOverlapping) {
  const GsfFont font = GsfFont::read(kDist / "data/font.gsf");
  size_t measured = 0;
  for (const char* lang : kLanguages) {
    MenuFile f = readMenus(lang);
    PhraseList phrases = PhraseList::read(kDist / phraseListPath(lang));
    for (const auto& m : f.menus()) {
      struct Box {
        double l, t, r, b;
        size_t line;
      };
      std::vector<Box> boxes;
      for (size_t j = 0; j < m.infos.size(); ++j) {
        const auto& info = m.infos[j];
        std::string text = shownText(info, phrases);
        if (text.empty()) continue;
        const double scale = info.size / 40.0;  // size / 24000 of a 600-line screen
        auto lines = wrap(text, scale, info.x, font);
        double width = 0;
        for (const auto& line : lines) width = std::max(width, font.textWidth(line) * scale);
        Box box{double(info.x), double(info.y), info.x + width, info.y + lines.size() * font.charHeight * scale, j};
        std::string where = std::string(lang) + " " + m.name + " line " + std::to_string(j);
        EXPECT_LE(box.r, 800) << where;
        EXPECT_LE(box.b, 600) << where;
        for (const auto& other : boxes)
          EXPECT_FALSE(box.l < other.r && other.l < box.r && box.t < other.b && other.t < box.b)
              << where << " overlaps line " << other.line;
        boxes.push_back(box);
        ++measured;
      }
    }
  }
  EXPECT_GT(measured, 300u);
}

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/files/menu_file.h"
#include "game/hud/message_line.h"
#include "game/menus/logo.h"
#include "game/menus/menu_system.h"
#include "test_font.h"

namespace {

struct LineSpec {
  std::string text;
  std::string param = "NONE";
  std::string command = "NONE";
  std::string hint = "NONE";
  int size = 40;  // scale 1 on a window 600 high
  int x = 100;
  int y = 300;
  int red = 255, green = 255, blue = 255;
};

struct MenuSpec {
  std::string name;
  std::vector<LineSpec> lines;
};

// The menu file layout: 2 ignored lines and the count; per menu 2 ignored,
// the name, 1 ignored and the line count; per line 1 ignored and 10 values.
std::string menuText(const std::vector<MenuSpec>& menus) {
  std::string t = "menus of the test\r\n--\r\n" + std::to_string(menus.size()) + "\r\n";
  for (const auto& m : menus) {
    t += "==\r\n--\r\n" + m.name + "\r\n--\r\n" + std::to_string(m.lines.size()) + "\r\n";
    for (const auto& l : m.lines)
      for (const std::string& v :
           {std::string("-- line"), l.text, l.param, l.command, l.hint, std::to_string(l.size), std::to_string(l.x),
            std::to_string(l.y), std::to_string(l.red), std::to_string(l.green), std::to_string(l.blue)})
        t += v + "\r\n";
  }
  return t;
}

// The form's side of the menus: window 1000 x 600, a font of 10-pixel
// glyphs 20 high, and recorded sounds and messages.
class MenuTest : public ::testing::Test {
 protected:
  int windowWidth = 1000;
  int windowHeight = 600;
  std::int32_t cursorX = -100, cursorY = -100;
  bool leftButtonDown = false;
  std::string screenCommand;
  std::int32_t lastHoveredLine = 0;
  std::int32_t currentObjective = 0;
  std::uint8_t keys[12] = {87, 83, 65, 68, 70, 82, 77, 79, 69, 49, 50, 51};
  float depotCamTarget = 0;

  TGLDummyCube root;
  TGLDummyCube* menuGroup = root.AddNewChild<TGLDummyCube>();
  TGLHUDText* message = root.AddNewChild<TGLHUDText>();
  TGLDummyCube* listener = root.AddNewChild<TGLDummyCube>();
  std::unique_ptr<TGLStoredBitmapFont> font = game_test::makeFont(10, 0, 20);

  std::vector<std::string> sounds;
  std::vector<int> capturedKeys;  // what the key wait gives, in turn
  game::TParamTextState state;
  double time = 0;

  game::TMenuSystem menus{game::TMenuShell{
      .menuGroup = menuGroup,
      .font = font.get(),
      .message = message,
      .listener = listener,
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
      .addMessage = [this](const std::string& text,
                           float seconds) { game::addMessage(*message, text, seconds, windowWidth); },
      .playSound =
          [this](const std::string& sample, TGLBaseSceneObject* at, float, int) {
            EXPECT_EQ(at, listener);
            sounds.push_back(sample);
          },
      .waitForKey =
          [this] {
            if (capturedKeys.empty()) return -1;
            int k = capturedKeys.front();
            capturedKeys.erase(capturedKeys.begin());
            return k;
          },
      .paramState = [this] { return state; },
  }};

  void SetUp() override {
    message->BitmapFont = font.get();
    state.phrases.assign(68, "");
    for (int i = 0; i < 68; ++i) state.phrases[static_cast<std::size_t>(i)] = "phrase" + std::to_string(i);
  }

  void load(const std::vector<MenuSpec>& specs) {
    menus.loadMenus(game::files::MenuFile::parse(menuText(specs), "test menus"));
  }
  void frame() {
    time += 0.025;
    TGLBaseSceneObject::ProgressTree(&root, {0.025, time});
  }
  void settle() {
    for (int i = 0; i < 60; ++i) frame();
  }
  game::TMenuLine* line(const std::string& menu, int i) { return menus.requireMenu(menu).line(i); }
  void pointAt(const game::TMenuLine& l) {
    cursorX = (l.hitRect.left + l.hitRect.right) / 2;
    cursorY = (l.hitRect.top + l.hitRect.bottom) / 2;
  }
  bool isRed(const game::TMenuLine& l) { return l.ModulateColor == glm::vec4(1, 0, 0, 1); }
};

TEST_F(MenuTest, MenusAreBuiltInFileOrderAndFoundByExactName) {
  load({{"MainMenu", {{"Single"}, {"Campaign"}}}, {"Options", {{"Sound"}}}, {"Loading", {{"..."}}}});
  ASSERT_EQ(menuGroup->Count(), 3);
  EXPECT_EQ(menuGroup->Children(0)->Name, "MainMenu");
  EXPECT_EQ(menuGroup->Children(2)->Name, "Loading");
  game::TMenu* main = menus.getMenu("MainMenu");
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(main->infos.size(), 2u);
  EXPECT_EQ(main->infos[1].text, "Campaign");
  EXPECT_FALSE(main->isOpen());
  EXPECT_EQ(menus.getMenu("mainmenu"), nullptr);
  EXPECT_EQ(menus.getMenu("Sound"), nullptr);
  try {
    menus.requireMenu("CarDepot");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("'CarDepot'"), std::string::npos) << e.what();
  }
}

TEST_F(MenuTest, LoadingAgainReplacesTheMenus) {
  load({{"MainMenu", {{"a"}}}, {"Exit", {{"b"}}}});
  menus.requireMenu("MainMenu").show();
  load({{"Options", {{"c"}}}});
  ASSERT_EQ(menuGroup->Count(), 1);
  EXPECT_EQ(menus.getMenu("MainMenu"), nullptr);
  EXPECT_NE(menus.getMenu("Options"), nullptr);
}

TEST_F(MenuTest, MenuNamedLikeAFormComponentIsRefused) {
  load({{"MainMenu", {{"a"}}}});
  const auto file = game::files::MenuFile::parse(menuText({{"Exit", {}}, {"glhudmessage", {}}}), "test menus");
  try {
    menus.loadMenus(file, {"GLScene", "GLHUDmessage"});
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("A component named glhudmessage already exists"), std::string::npos)
        << e.what();
  }
  EXPECT_NE(menus.getMenu("MainMenu"), nullptr);  // the old menus stay
  EXPECT_EQ(menus.getMenu("Exit"), nullptr);
}

TEST_F(MenuTest, ShowBuildsEachLineOffScreenWithItsRestingPlace) {
  load({{"MainMenu",
         {{.text = "Start",
           .command = "SHOW_Single",
           .hint = "Go",
           .size = 80,
           .x = 400,
           .y = 150,
           .red = 0,
           .green = 255,
           .blue = 51},
          {.text = "Quit", .param = "0PARAM_x", .command = "ACTION_Quit"}}}});
  game::TMenu& menu = menus.requireMenu("MainMenu");
  menu.show();
  ASSERT_TRUE(menu.isOpen());
  ASSERT_EQ(menu.Count(), 2);
  game::TMenuLine* start = menu.line(0);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->Tag, 0);
  EXPECT_EQ(menu.line(1)->Tag, 1);
  EXPECT_FLOAT_EQ(start->targetX, 500);  // 400 of 800 on a window 1000 wide
  EXPECT_FLOAT_EQ(start->baseScale, 2);  // 80 / 24000 of 600
  EXPECT_FLOAT_EQ(start->Scale.X(), 2);
  EXPECT_FLOAT_EQ(start->Position.Y(), 150);
  EXPECT_EQ(start->Text, "Start\r");
  EXPECT_FLOAT_EQ(start->Position.X(), -60);  // its unscaled width, return included
  EXPECT_EQ(start->ModulateColor, glm::vec4(0, 1, 0.2f, 1));
  EXPECT_EQ(start->command, "SHOW_Single");
  EXPECT_EQ(start->hint, "Go");
  EXPECT_TRUE(start->selectable);
  EXPECT_FALSE(menu.line(1)->selectable);
  EXPECT_EQ(start->BitmapFont, font.get());
  // width 60 and height 20, both scaled by 2
  EXPECT_EQ(start->hitRect.left, 500);
  EXPECT_EQ(start->hitRect.top, 150);
  EXPECT_EQ(start->hitRect.right, 620);
  EXPECT_EQ(start->hitRect.bottom, 190);

  menu.hide();
  EXPECT_FALSE(menu.isOpen());
  EXPECT_EQ(menu.Count(), 0);
}

TEST_F(MenuTest, PlacesThatComeOutWholeStayWhole) {
  // 49 / 600 x 600 is 48.9999962 when every step is single precision.
  load({{"Exit", {{.text = "a", .x = 200, .y = 49}}}});
  menus.requireMenu("Exit").show();
  EXPECT_FLOAT_EQ(line("Exit", 0)->Position.Y(), 49);
  EXPECT_EQ(line("Exit", 0)->hitRect.top, 49);
  EXPECT_EQ(line("Exit", 0)->hitRect.left, 250);
}

TEST_F(MenuTest, ShowingAnOpenMenuKeepsItsLinesAndTexts) {
  state.soundVolume = 0.5f;
  load({{"Sound", {{.text = "vol", .param = "0PARAM_Sound"}}}});
  game::TMenu& menu = menus.requireMenu("Sound");
  menu.show();
  game::TMenuLine* first = menu.line(0);
  EXPECT_EQ(first->Text, "50%\r");
  state.soundVolume = 0.8f;
  menu.show();
  EXPECT_EQ(menu.Count(), 1);
  EXPECT_EQ(menu.line(0), first);
  EXPECT_EQ(first->Text, "50%\r");
  menu.hide();
  menu.show();
  EXPECT_EQ(menu.line(0)->Text, "80%\r");
}

TEST_F(MenuTest, CloseAllMenusHidesEveryMenu) {
  load({{"MainMenu", {{"a"}}}, {"Options", {{"b"}, {"c"}}}, {"Exit", {{"d"}}}});
  menus.requireMenu("MainMenu").show();
  menus.requireMenu("Options").show();
  EXPECT_TRUE(menus.isOpen("Options"));
  menus.closeAllMenus();
  for (const char* name : {"MainMenu", "Options", "Exit"}) EXPECT_FALSE(menus.isOpen(name)) << name;
  menus.requireMenu("MainMenu").show();
  menus.showOnly("Exit");
  EXPECT_FALSE(menus.isOpen("MainMenu"));
  EXPECT_TRUE(menus.isOpen("Exit"));
  EXPECT_THROW(menus.showOnly("Sound"), std::runtime_error);
  EXPECT_TRUE(menus.isOpen("Exit"));  // a missing menu closes nothing
  menus.freeMenus();
  EXPECT_EQ(menuGroup->Count(), 0);
}

TEST_F(MenuTest, TextWiderThanTheWindowStartsAtMinusHalfTheWindow) {
  // 120 characters: wider than the window, so wrapped to several lines
  // whose combined width still exceeds 1000.
  std::string wide;
  for (int i = 0; i < 20; ++i) wide += "abcde ";
  load({{"Exit", {{.text = wide, .size = 40, .x = 0}}}});
  menus.requireMenu("Exit").show();
  EXPECT_FLOAT_EQ(line("Exit", 0)->Position.X(), -500);
}

TEST_F(MenuTest, ParameterKeysReplaceTextsAndMarkTheCurrentChoice) {
  state.resolution = 1024;
  state.cityName = "SingleCity";
  load({{"Graphics",
         {{.text = "800", .param = "PARAM_Res_800", .red = 10},
          {.text = "1024", .param = "PARAM_Res_1024", .red = 10},
          {.text = "Save", .param = "PARAM_CanSave"},
          {.text = "Other", .param = "PARAM_Unknown"}}}});
  menus.requireMenu("Graphics").show();
  EXPECT_NE(line("Graphics", 0)->ModulateColor, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(line("Graphics", 1)->ModulateColor, glm::vec4(0, 0, 1, 1));
  EXPECT_FLOAT_EQ(line("Graphics", 1)->colorB, 1);
  EXPECT_EQ(line("Graphics", 1)->Text, "1024\r");
  // An empty text leaves a lone line break whose rectangle is one glyph wide.
  game::TMenuLine* hidden = line("Graphics", 2);
  EXPECT_EQ(hidden->Text, "\r");
  EXPECT_EQ(hidden->hitRect.right - hidden->hitRect.left, 10);
  EXPECT_EQ(line("Graphics", 3)->Text, "Other\r");
}

TEST_F(MenuTest, DepotCarLineOfTheChosenCarMovesTheDepotCamera) {
  state.startCarName = "lunochod";
  state.carAllowed = {true, false, false, true, false, false};
  load({{"CarDepot", {{.text = "Buggy", .param = "PARAM_Buggy"}, {.text = "Lunochod", .param = "PARAM_Lunochod"}}}});
  menus.requireMenu("CarDepot").show();
  EXPECT_FLOAT_EQ(depotCamTarget, 3);
  EXPECT_EQ(line("CarDepot", 1)->ModulateColor, glm::vec4(0, 0, 1, 1));
}

TEST_F(MenuTest, MissingPhraseNamesTheMenuLineAndIndexAndLeavesTheMenuClosed) {
  state.phrases.resize(3);
  load({{"Load", {{.text = "x"}, {.text = "slot", .param = "PARAM_Save_3"}}}});
  game::TMenu& menu = menus.requireMenu("Load");
  try {
    menu.show();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("menu 'Load', line 1"), std::string::npos) << what;
    EXPECT_NE(what.find("List index out of bounds (4)"), std::string::npos) << what;
  }
  EXPECT_FALSE(menu.isOpen());
}

TEST_F(MenuTest, LineReactsToTheCursorOnlyOnceItHasSlidIn) {
  load({{"MainMenu", {{.text = "Start", .command = "SHOW_Single", .x = 100}}}});
  menus.requireMenu("MainMenu").show();
  game::TMenuLine* l = line("MainMenu", 0);
  pointAt(*l);
  leftButtonDown = true;
  float lastX = l->Position.X();
  float lastStep = 0;
  int frames = 0;
  while (l->Position.X() < l->targetX) {
    frame();
    ++frames;
    EXPECT_TRUE(screenCommand.empty());
    EXPECT_FALSE(isRed(*l));
    const float step = l->Position.X() - lastX;
    EXPECT_GT(step, lastStep);  // the slide speeds up
    lastStep = step;
    lastX = l->Position.X();
  }
  EXPECT_FLOAT_EQ(lastStep, frames * 1000 * 0.025f * 0.25f);
  frame();  // rests at its place and reacts
  EXPECT_FLOAT_EQ(l->Position.X(), l->targetX);
  EXPECT_EQ(screenCommand, "SHOW_Single");

  // Shown again, it starts from the left once more.
  menus.closeAllMenus();
  menus.requireMenu("MainMenu").show();
  EXPECT_LT(line("MainMenu", 0)->Position.X(), 0);
}

TEST_F(MenuTest, HoverHighlightsPlaysOnceShowsTheHintAndLeavingRestoresIt) {
  load({{"MainMenu",
         {{.text = "Start", .hint = "Begin", .size = 40, .y = 100, .red = 0, .green = 255, .blue = 0},
          {.text = "Quit", .hint = "NONE", .y = 200}}}});
  menus.requireMenu("MainMenu").show();
  settle();
  game::TMenuLine* start = line("MainMenu", 0);
  lastHoveredLine = 5;
  pointAt(*start);
  frame();
  EXPECT_TRUE(isRed(*start));
  EXPECT_FLOAT_EQ(start->Scale.X(), 1.1f);
  EXPECT_FLOAT_EQ(start->Scale.Z(), 1.1f);
  EXPECT_EQ(sounds, std::vector<std::string>{"select.wav"});
  EXPECT_EQ(lastHoveredLine, 0);
  EXPECT_EQ(message->Text, "Begin");
  EXPECT_FLOAT_EQ(message->TagFloat, 0.5f);
  frame();
  frame();
  EXPECT_EQ(sounds.size(), 1u);        // once per new line
  EXPECT_TRUE(screenCommand.empty());  // no button held

  // The cursor moves off: colour and size come back and the hint leaves at once.
  cursorX = -100;
  frame();
  EXPECT_EQ(start->ModulateColor, glm::vec4(0, 1, 0, 1));
  EXPECT_FLOAT_EQ(start->Scale.X(), 1);
  EXPECT_FLOAT_EQ(message->TagFloat, -1);
  EXPECT_EQ(lastHoveredLine, 0);  // leaving does not reset it

  // Back on the same line: no sound, as its index is the last hovered one.
  pointAt(*start);
  frame();
  EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(MenuTest, HitTestIsStrictOnAllFourSides) {
  load({{"MainMenu", {{.text = "Start"}}}});
  menus.requireMenu("MainMenu").show();
  settle();
  game::TMenuLine* l = line("MainMenu", 0);
  const auto r = l->hitRect;
  const std::pair<int, int> outside[] = {
      {r.left, r.top + 1}, {r.right, r.top + 1}, {r.left + 1, r.top}, {r.left + 1, r.bottom}};
  for (auto [x, y] : outside) {
    cursorX = x;
    cursorY = y;
    frame();
    EXPECT_FALSE(isRed(*l)) << x << "," << y;
  }
  cursorX = r.left + 1;
  cursorY = r.top + 1;
  frame();
  EXPECT_TRUE(isRed(*l));
}

TEST_F(MenuTest, SameIndexInAnotherMenuPlaysNoSound) {
  load({{"MainMenu", {{.text = "a", .y = 100}, {.text = "b", .y = 200}}}, {"Exit", {{.text = "c", .y = 400}}}});
  menus.requireMenu("MainMenu").show();
  menus.requireMenu("Exit").show();
  settle();
  pointAt(*line("MainMenu", 1));
  frame();
  pointAt(*line("Exit", 0));
  frame();
  pointAt(*line("MainMenu", 0));
  frame();
  EXPECT_EQ(sounds, (std::vector<std::string>{"select.wav", "select.wav"}));
  EXPECT_EQ(lastHoveredLine, 0);
}

TEST_F(MenuTest, WrappedHintIsNotCutShortWhenLeaving) {
  // Wider than the room right of the message's left edge, so it is wrapped.
  const std::string hint(120, 'h');
  load({{"MainMenu", {{.text = "Start", .hint = hint}}}});
  menus.requireMenu("MainMenu").show();
  settle();
  pointAt(*line("MainMenu", 0));
  frame();
  EXPECT_NE(message->Text, hint);
  cursorX = -100;
  frame();
  EXPECT_FLOAT_EQ(message->TagFloat, 0.5f);  // not cut short
}

TEST_F(MenuTest, HoldingTheButtonWritesTheCommandEveryFrame) {
  load({{"Sound",
         {{.text = "+", .command = "SET_Sound_Plus", .y = 100},
          {.text = "e+", .command = "SET_Engine_Plus", .y = 200}}}});
  menus.requireMenu("Sound").show();
  settle();
  lastHoveredLine = 9;
  leftButtonDown = true;
  pointAt(*line("Sound", 0));
  for (int i = 0; i < 3; ++i) {
    screenCommand.clear();
    frame();
    EXPECT_EQ(screenCommand, "SET_Sound_Plus");
  }
  EXPECT_EQ(sounds, (std::vector<std::string>{"select.wav", "select2.wav", "select2.wav", "select2.wav"}));

  // The engine volume steps click silently.
  sounds.clear();
  pointAt(*line("Sound", 1));
  frame();
  frame();
  EXPECT_EQ(screenCommand, "SET_Engine_Plus");
  EXPECT_EQ(sounds, std::vector<std::string>{"select.wav"});
}

TEST_F(MenuTest, DisplayOnlyLineShowsItsHintButIssuesNothing) {
  load({{"Sound", {{.text = "50%", .param = "0PARAM_Info", .command = "SET_Sound_Plus", .hint = "Volume"}}}});
  menus.requireMenu("Sound").show();
  settle();
  lastHoveredLine = 9;
  leftButtonDown = true;
  pointAt(*line("Sound", 0));
  frame();
  EXPECT_EQ(message->Text, "Volume");
  EXPECT_TRUE(screenCommand.empty());
  EXPECT_TRUE(sounds.empty());
  EXPECT_FALSE(isRed(*line("Sound", 0)));
}

TEST_F(MenuTest, ClickedTaskLineSelectsTheTaskByItsIndex) {
  std::vector<LineSpec> lines;
  for (int i = 0; i < 4; ++i) lines.push_back({.text = "task", .command = "SHOW_Objective", .y = 100 + 50 * i});
  load({{"Objectives", lines}});
  menus.requireMenu("Objectives").show();
  settle();
  leftButtonDown = true;
  pointAt(*line("Objectives", 3));
  frame();
  EXPECT_EQ(screenCommand, "SHOW_Objective");
  EXPECT_EQ(currentObjective, 3);
}

struct KeyCaptureCase {
  const char* command;
  int index;
  int pressed;  // what the wait gives
  int bound;    // the binding afterwards
};

void PrintTo(const KeyCaptureCase& c, std::ostream* os) { *os << c.command << " " << c.pressed; }

class KeyCaptureTest : public MenuTest, public ::testing::WithParamInterface<KeyCaptureCase> {};

TEST_P(KeyCaptureTest, ClickWaitsForAKeyAndBindsIt) {
  const KeyCaptureCase& c = GetParam();
  load({{"Controls", {{.text = "[W]", .command = c.command}}}});
  menus.requireMenu("Controls").show();
  settle();
  std::uint8_t before[12];
  std::copy(std::begin(keys), std::end(keys), before);
  capturedKeys = {c.pressed};
  leftButtonDown = true;
  pointAt(*line("Controls", 0));
  frame();
  EXPECT_EQ(screenCommand, "ACTION_Key_Changed");
  EXPECT_EQ(line("Controls", 0)->Text, "press new key");
  EXPECT_EQ(keys[c.index], c.bound);
  for (int i = 0; i < 12; ++i) {
    if (i != c.index) {
      EXPECT_EQ(keys[i], before[i]) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyCaptureTest,
    ::testing::Values(KeyCaptureCase{"SET_Key_Forward", 0, 0x26, 0x26}, KeyCaptureCase{"SET_Key_Left", 2, 0x41, 0x41},
                      KeyCaptureCase{"SET_Key_Mortar", 11, 2, 2},         // the right mouse button
                      KeyCaptureCase{"SET_Key_Use", 8, 27, 69},           // Escape keeps the binding
                      KeyCaptureCase{"SET_Key_Objectives", 7, -1, 79}));  // the program quits meanwhile

TEST(KeyCaptureIndexTest, MapsTheTwelveCommandsInControlOrder) {
  const char* commands[] = {"SET_Key_Forward", "SET_Key_Back",       "SET_Key_Left",    "SET_Key_Right",
                            "SET_Key_Flip",    "SET_Key_Radar",      "SET_Key_Map",     "SET_Key_Objectives",
                            "SET_Key_Use",     "SET_Key_Machinegun", "SET_Key_Rockets", "SET_Key_Mortar"};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(game::keyCaptureIndex(commands[i]), i);
  EXPECT_EQ(game::keyCaptureIndex("SET_Key_forward"), -1);
  EXPECT_EQ(game::keyCaptureIndex("ACTION_Key_Changed"), -1);
}

TEST_F(MenuTest, LinesStandStillWhileTheMenuGroupIsHidden) {
  load({{"MainMenu", {{.text = "Start", .command = "SHOW_Single"}}}});
  menus.requireMenu("MainMenu").show();
  const float startX = line("MainMenu", 0)->Position.X();
  menuGroup->Visible = false;
  settle();
  EXPECT_FLOAT_EQ(line("MainMenu", 0)->Position.X(), startX);
}

struct EscapeCase {
  const char* name;
  bool gameRunning;
  std::vector<std::string> open;
  bool pause;
  std::optional<std::string> command;
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class EscapeTest : public MenuTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeTest, CommandFollowsTheOpenMenus) {
  const EscapeCase& c = GetParam();
  std::vector<MenuSpec> specs;
  for (const char* name :
       {"GameMenu", "MainMenu", "Exit", "Options", "Graphics", "StartCamp", "GameExit", "Sound", "Controls", "Mouse",
        "CarSelect", "Campaign", "Save", "Load", "Objective", "Objectives", "CarDepot", "Languages"})
    specs.push_back({name, {{"x"}}});
  load(specs);
  for (const auto& name : c.open) menus.requireMenu(name).show();
  const game::TEscapeStep step = menus.escapeNavigation(c.gameRunning);
  EXPECT_EQ(step.pause, c.pause);
  EXPECT_EQ(step.command, c.command);
}

const EscapeCase kEscapeCases[] = {
    {"NothingOpenOutsideALevel", false, {}, false, std::nullopt},
    {"RunningLevelPauses", true, {}, true, "SHOW_Game_Menu"},
    {"DepotDoesNotPause", true, {"CarDepot"}, false, std::nullopt},
    {"GameMenuResumes", false, {"GameMenu"}, false, "ACTION_Resume"},
    {"MainMenuAsksToExit", false, {"MainMenu"}, false, "SHOW_Exit"},
    {"ExitGoesBack", false, {"Exit"}, false, "SHOW_MainMenu"},
    {"GraphicsGoesToOptions", false, {"Graphics"}, false, "SHOW_Options"},
    {"LaterRowWinsDuringAChange", false, {"Options", "Sound"}, false, "SHOW_Options"},
    {"DeeperRowWinsOverMainMenu", false, {"Load", "MainMenu"}, false, "SHOW_MainMenu"},
    {"CampaignCloses", false, {"Campaign"}, false, "ACTION_Close_Campaign"},
    {"SaveReturnsToGameMenu", false, {"Save"}, false, "SHOW_Game_Menu"},
    {"ObjectiveGoesToTheList", false, {"Objective"}, false, "SHOW_Objectives"},
    {"ObjectivesLeave", false, {"Objectives"}, false, "ACTION_Exit_Objectives"},
    {"MenuWithoutARowWritesNothing", false, {"Languages"}, false, std::nullopt},
    {"RunningLevelWithObjectiveOpen", true, {"Objective"}, true, "SHOW_Objectives"},
};

INSTANTIATE_TEST_SUITE_P(Cases, EscapeTest, ::testing::ValuesIn(kEscapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RequiredMenusTest, MissingMenuOrLoadingWithoutALineIsNamed) {
  std::vector<MenuSpec> specs;
  for (const char* name : game::kRequiredMenus) specs.push_back({name, {{"x"}}});
  EXPECT_NO_THROW(game::checkRequiredMenus(game::files::MenuFile::parse(menuText(specs), "full")));

  auto withoutMouse = specs;
  std::erase_if(withoutMouse, [](const MenuSpec& m) { return m.name == "Mouse"; });
  try {
    game::checkRequiredMenus(game::files::MenuFile::parse(menuText(withoutMouse), "short"));
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("'Mouse'"), std::string::npos) << e.what();
  }

  auto emptyLoading = specs;
  for (auto& m : emptyLoading)
    if (m.name == "Loading") m.lines.clear();
  EXPECT_THROW(game::checkRequiredMenus(game::files::MenuFile::parse(menuText(emptyLoading), "x")), std::runtime_error);
}

TEST_F(MenuTest, LanguageFilesLoadMenusAndPhrases) {
  const auto data = std::filesystem::path(std::getenv("TMPDIR")) / "data";
  std::filesystem::create_directories(data);
  std::ofstream(data / "Tvx2Cze.txt", std::ios::binary) << menuText({{"MainMenu", {{"Hra"}}}});
  std::ofstream(data / "PhrCze.txt", std::ios::binary) << "zero\r\none\r\n";
  std::vector<std::string> phrases{"old"};
  menus.loadMenus("Cze", phrases, {}, data);
  EXPECT_NE(menus.getMenu("MainMenu"), nullptr);
  EXPECT_EQ(phrases, (std::vector<std::string>{"zero", "one"}));

  try {
    menus.loadMenus("Eng", phrases, {}, data);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Tvx2Eng.txt"), std::string::npos) << e.what();
  }
}

TEST(LogoTest, AxisDriftsWithinBoundsAndTheFacingStaysAUnitVector) {
  TGLDummyCube logo;
  glm::vec3 axis(0);
  for (int i = 0; i < 2000; ++i) game::progressLogo(logo, axis, 0.5f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(axis[i], -1);
    EXPECT_LE(axis[i], 1);
  }
  EXPECT_NE(logo.Direction.asVector(), glm::vec3(0, 0, 1));
  EXPECT_NEAR(glm::length(logo.Direction.asVector()), 1, 1e-4);

  const glm::vec3 before = logo.Direction.asVector();
  const glm::vec3 axisBefore = axis;
  logo.Visible = false;
  game::progressLogo(logo, axis, 0.5f);
  EXPECT_EQ(logo.Direction.asVector(), before);
  EXPECT_EQ(axis, axisBefore);
}

}  // namespace

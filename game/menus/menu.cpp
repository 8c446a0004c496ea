#include "game/menus/menu.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "game/hud/message_line.h"

namespace game {

namespace {

std::int32_t truncToInt(double v) {
  const double t = std::trunc(v);
  if (!(t >= std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  if (t > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(t);
}

constexpr const char* kKeyCommands[12] = {
    "SET_Key_Forward", "SET_Key_Back",       "SET_Key_Left", "SET_Key_Right",      "SET_Key_Flip",    "SET_Key_Radar",
    "SET_Key_Map",     "SET_Key_Objectives", "SET_Key_Use",  "SET_Key_Machinegun", "SET_Key_Rockets", "SET_Key_Mortar"};

}  // namespace

int keyCaptureIndex(const std::string& command) {
  for (int i = 0; i < 12; ++i)
    if (command == kKeyCommands[i]) return i;
  return -1;
}

// ---- TMenu ----

TMenu::TMenu(TMenuShell& shell, std::string name, std::vector<files::TMenuInfo> menuInfos)
    : infos(std::move(menuInfos)), shell_(shell) {
  Name = std::move(name);
}

void TMenu::show() {
  if (isOpen()) return;
  const TParamTextState state = shell_.paramState ? shell_.paramState() : TParamTextState{};
  for (std::size_t j = 0; j < infos.size(); ++j) {
    try {
      buildLine(static_cast<int>(j), infos[j], state);
    } catch (const std::exception& e) {
      hide();
      throw std::runtime_error("menu '" + Name + "', line " + std::to_string(j) + ": " + e.what());
    }
  }
}

void TMenu::hide() {
  while (Count() > 0) Children(0)->Free();
}

TMenuLine* TMenu::line(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  return dynamic_cast<TMenuLine*>(Children(i));
}

TParamText TMenu::paramText(const std::string& key) const {
  return game::paramText(key, shell_.paramState ? shell_.paramState() : TParamTextState{});
}

void TMenu::buildLine(int index, const files::TMenuInfo& info, const TParamTextState& state) {
  // Intermediate results in double, stored in single like the fields, so
  // that exact products (400 / 800 x 1000) do not come out an ulp short.
  const double W = shell_.windowWidth;
  const double H = shell_.windowHeight;
  // Evaluated first so that a fault leaves no half-built line behind.
  const TParamText param = game::paramText(info.param, state);

  TMenuLine* line = AddNewChild<TMenuLine>(shell_);
  line->Tag = index;
  line->colorR = info.red;
  line->colorG = info.green;
  line->colorB = info.blue;

  line->targetX = static_cast<float>(info.x / 800.0 * W);
  line->Position.setX(line->targetX);
  line->baseScale = static_cast<float>(info.size / 24000.0 * H);
  line->Scale.setPoint(line->baseScale, line->baseScale, line->baseScale);
  line->Text = splitString(info.text, *line, shell_.windowWidth);
  const float y = static_cast<float>(info.y / 600.0 * H);
  line->Position.setY(y);

  if (param.active) {
    line->colorR = 0;
    line->colorG = 0;
    line->colorB = 1;
  }
  if (param.text) line->Text = splitString(*param.text, *line, shell_.windowWidth);
  if (param.depotCamTarget) shell_.depotCamTarget = *param.depotCamTarget;
  line->ModulateColor = {line->colorR, line->colorG, line->colorB, 1};

  // Start off-screen to the left; a text wider than the window starts at -W/2.
  const int width = hudFontWidth(*line, line->Text);
  float startX = -static_cast<float>(width);
  if (startX < -W) startX = -static_cast<float>(shell_.windowWidth / 2);
  line->Position.setX(startX);

  line->selectable = info.selectable;
  line->command = info.command;
  line->hint = info.hint;

  // Fixed here: growing on hover does not change it.
  const int charHeight = shell_.font ? shell_.font->CharHeight() : 0;
  line->hitRect = {truncToInt(line->targetX), truncToInt(y),
                   truncToInt(width * static_cast<double>(line->baseScale) + line->targetX),
                   truncToInt(charHeight * static_cast<double>(line->baseScale) + y)};
}

// ---- TMenuLine ----

TMenuLine::TMenuLine(TMenuShell& shell) : shell_(shell) { BitmapFont = shell.font; }

void TMenuLine::DoProgress(const TProgressTimes& times) {
  TGLHUDText::DoProgress(times);
  if (!shell_.menuGroup || !shell_.menuGroup->Visible) return;
  const float dt = static_cast<float>(times.deltaTime);

  // Slide in; a line reacts to the cursor only once it rests.
  if (Position.X() < targetX) {
    slideSpeed += static_cast<float>(shell_.windowWidth) * dt * 0.25f;
    Position.setX(Position.X() + slideSpeed);
    return;
  }
  Position.setX(targetX);

  const bool hovered = hitRect.left < shell_.cursorX && shell_.cursorX < hitRect.right &&
                       hitRect.top < shell_.cursorY && shell_.cursorY < hitRect.bottom;
  if (!hovered) {
    // Our own hint leaves with the cursor (a wrapped one no longer matches).
    if (shell_.message && shell_.message->Text == hint) shell_.message->TagFloat = -1;
    ModulateColor = {colorR, colorG, colorB, 1};
    Scale.setPoint(baseScale, baseScale, baseScale);
    return;
  }

  if (hint != "NONE" && shell_.addMessage) shell_.addMessage(hint, 0.5f);
  if (!selectable) return;
  if (shell_.lastHoveredLine != Tag) {
    if (shell_.playSound) shell_.playSound("select.wav", shell_.listener, 1, 1);
    shell_.lastHoveredLine = Tag;
  }
  ModulateColor = {1, 0, 0, 1};
  const float grown = 1.1f * baseScale;
  Scale.setPoint(grown, grown, grown);
  if (!shell_.leftButtonDown) return;
  if (shell_.claimLeftPress && !shell_.claimLeftPress(Parent())) return;

  if (command != "SET_Engine_Plus" && command != "SET_Engine_Minus" && shell_.playSound)
    shell_.playSound("select2.wav", shell_.listener, 1, 1);
  shell_.screenCommand = command;
  if (const int key = keyCaptureIndex(command); key >= 0) waitForKey(key);
  if (command == "SHOW_Objective") shell_.currentObjective = Index();
}

void TMenuLine::waitForKey(int index) {
  Text = "press new key";
  const int code = shell_.waitForKey ? shell_.waitForKey() : -1;
  if (code >= 0 && code <= 255 && code != 27) shell_.keys[index] = static_cast<std::uint8_t>(code);
  shell_.screenCommand = "ACTION_Key_Changed";
}

}  // namespace game

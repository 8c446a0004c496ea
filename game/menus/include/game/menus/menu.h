#pragma once
// A menu: a named group whose children, while it is open, are its lines (HUD
// texts) in file order. Showing builds the lines, each sliding in from the
// left; hiding frees them. A line under the cursor turns red, grows by a
// tenth, shows its hint and, while the left button is held, writes its
// command into the screen command.

#include <cstdint>
#include <string>
#include <vector>

#include "game/files/menu_file.h"
#include "game/menus/menu_shell.h"
#include "game/menus/param_texts.h"
#include "scene/hud.h"

namespace game {

class TMenuLine;

class TMenu : public TGLDummyCube {
 public:
  TMenu(TMenuShell& shell, std::string name, std::vector<files::TMenuInfo> infos);

  std::vector<files::TMenuInfo> infos;

  bool isOpen() const { return Count() > 0; }
  // Builds the lines when the menu is closed; an open menu stays as it is
  // (its texts are not refreshed). A phrase that a parameter key needs and
  // the list lacks throws std::runtime_error naming the menu and line; the
  // menu is then closed.
  void show();
  // Frees the lines.
  void hide();
  // Line i of the open menu, nullptr when there is none.
  TMenuLine* line(int i) const;
  // The parameter step of `show` for one key, with the form's state of now.
  TParamText paramText(const std::string& key) const;

 private:
  void buildLine(int index, const files::TMenuInfo& info, const TParamTextState& state);
  TMenuShell& shell_;
};

class TMenuLine : public TGLHUDText {
 public:
  struct TRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  };

  explicit TMenuLine(TMenuShell& shell);

  bool selectable = true;
  TRect hitRect;  // in window pixels, fixed when the line is built
  float baseScale = 1;
  std::string command;
  std::string hint;
  float targetX = 0;  // resting x
  float slideSpeed = 0;
  float colorR = 1, colorG = 1, colorB = 1;  // normal colour

  void DoProgress(const TProgressTimes& times) override;
  // Shows "press new key", waits for a key and binds it to keys[index]
  // (Escape keeps the old binding), then asks for "ACTION_Key_Changed".
  void waitForKey(int index);

 private:
  TMenuShell& shell_;
};

// The binding that a "SET_Key_..." command captures, -1 for other commands.
int keyCaptureIndex(const std::string& command);

}  // namespace game

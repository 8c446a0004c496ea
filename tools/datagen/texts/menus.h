#pragma once
// The menus of data/Tvx2Eng.txt and data/Tvx2Cze.txt, authored once for both
// languages so that the two files keep the same menus, lines, keys,
// commands, sizes, positions and colours.

#include "texts/bilingual.h"

#include <string>
#include <vector>

namespace datagen::texts {

struct Rgb {
  int r, g, b;
};

struct MenuLineDef {
  Bi text;
  std::string param;    // parameter key; "0NONE" for a display-only line
  std::string command;  // "NONE": issues nothing
  Bi hint;              // "NONE" in both: no hint
  int size;             // 1/24000 of the window height
  int x, y;             // virtual 800 x 600 screen
  Rgb colour;
};

struct MenuDef {
  std::string name;
  std::vector<MenuLineDef> lines;
};

const std::vector<MenuDef>& menuTable();

// The whole menu file of a language, CR LF line ends.
std::string menuFileText(Language lang);

}  // namespace datagen::texts

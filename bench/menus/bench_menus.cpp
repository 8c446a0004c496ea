// A menu file of many menus, read and built as the game's start-up does
// (every name checked against the earlier ones and the form's components,
// the required menus looked up, one menu object each). Each name was once
// compared with every earlier one. Prints the median of several runs.
//   bench menus.100000.load: <ms> ms
//   bench menus.200000.load: <ms> ms

#include "game/files/menu_file.h"
#include "game/menus/menu_system.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// The required menus with a line each, then `extra` menus without lines.
std::string menuText(int extra) {
  std::string text = "many menus\r\n--\r\n" + std::to_string(game::kRequiredMenus.size() + extra) + "\r\n";
  for (const char* name : game::kRequiredMenus)
    text.append("==\r\n--\r\n")
        .append(name)
        .append("\r\n--\r\n1\r\n--\r\nline\r\nNONE\r\nNONE\r\nNONE\r\n")
        .append("34\r\n70\r\n100\r\n255\r\n255\r\n255\r\n");
  for (int i = 0; i < extra; ++i) text.append("==\r\n--\r\nExtra").append(std::to_string(i)).append("\r\n--\r\n0\r\n");
  return text;
}

double medianMs(int runs, const std::function<void()>& work) {
  std::vector<double> ms;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main() {
  int windowWidth = 800, windowHeight = 600;
  std::int32_t cursorX = 0, cursorY = 0, lastHoveredLine = 0, currentObjective = 0;
  bool leftButtonDown = false;
  std::string screenCommand;
  std::uint8_t keys[12] = {};
  float depotCamTarget = 0;
  TGLDummyCube root;
  game::TMenuSystem menus{game::TMenuShell{.menuGroup = root.AddNewChild<TGLDummyCube>(),
                                           .windowWidth = windowWidth,
                                           .windowHeight = windowHeight,
                                           .cursorX = cursorX,
                                           .cursorY = cursorY,
                                           .leftButtonDown = leftButtonDown,
                                           .screenCommand = screenCommand,
                                           .lastHoveredLine = lastHoveredLine,
                                           .currentObjective = currentObjective,
                                           .keys = keys,
                                           .depotCamTarget = depotCamTarget}};
  // About as many as the main form has.
  std::vector<std::string> components;
  for (int i = 0; i < 150; ++i) components.push_back("GLComponent" + std::to_string(i));

  for (int extra : {100000, 200000}) {
    const std::string text = menuText(extra);
    const double ms = medianMs(3, [&] {
      const auto file = game::files::MenuFile::parse(text, "many menus");
      game::checkRequiredMenus(file);
      menus.loadMenus(file, components);
      benchmark::DoNotOptimize(menus.getMenu("MainMenu"));
    });
    std::printf("bench menus.%d.load: %.1f ms\n", extra, ms);
  }
  menus.freeMenus();
  return 0;
}

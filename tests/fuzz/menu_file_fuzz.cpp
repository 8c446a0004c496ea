// The menu file (data/Tvx2Eng.txt): every menu and line it defines.
#include <string>

#include "fuzz_support.h"
#include "game/files/menu_file.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const auto path = fuzz::writeInput("Tvx2Eng.txt", data, size);
  fuzz::expectCleanRefusal({"Tvx2Eng.txt"}, [&] {
    const auto menus = game::files::MenuFile::read(path);
    for (const auto& menu : menus.menus()) menus.require(menu.name);
    menus.require("MainMenu");
  });
  return 0;
}

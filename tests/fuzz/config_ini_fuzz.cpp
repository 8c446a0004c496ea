// config.ini: read the settings and key bindings, write them back, read again.
#include "fuzz_support.h"
#include "game/game_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const auto path = fuzz::writeInput("config.ini", data, size);
  fuzz::expectCleanRefusal({"config.ini"}, [&] {
    game::TGameSettings settings;
    game::readConfig(settings, path);
    game::writeConfig(settings, path);
    game::TGameSettings again;
    game::readConfig(again, path);
  });
  return 0;
}

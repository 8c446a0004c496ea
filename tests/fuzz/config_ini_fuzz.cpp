// config.ini through the game: read into the running form, the display mode
// applied, then the small city Fuzz entered and driven for half a second with the
// bound keys held and the mouse moving the camera; the settings written back
// and read again, then the defaults restored.
#include "fuzz_game.h"
#include "fuzz_support.h"
#include "game/game_settings.h"

namespace {

fuzz::Game* session = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  session = &fuzz::Game::start({});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const auto path = session->configPath();
  fuzz::writeInput("config.ini", data, size);
  game::TFormMain& f = session->form();
  session->begin();
  bool read = false;
  fuzz::expectCleanRefusal({"config.ini"}, [&] {
    f.readConfig();
    read = true;
  });
  if (read) {
    f.applyResolution(true);
    if (session->enterFuzzCity("SW")) {
      shelltest::HeadlessHost& host = session->shell().host;
      for (int k : {game::keyAcceleration, game::keyLeft, game::keyMachinegun}) host.press(f.keys[k]);
      int pump = 0;
      host.onProcessMessages = [&] {
        ++pump;
        host.cursor = {400 + (pump * 7) % 200, 300 + (pump * 3) % 100};
      };
      session->run(0.5);
      host.onProcessMessages = nullptr;
    }
    fuzz::expectCleanRefusal({"config.ini"}, [&] {
      f.writeConfig();
      f.readConfig();
    });
  }
  session->expectErrorsName({"config.ini", "Fuzz"});
  session->reset();
  // The defaults again for the next input.
  std::filesystem::remove(path);
  f.readConfig();
  f.applyResolution(true);
  return 0;
}

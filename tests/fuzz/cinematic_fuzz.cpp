// A cinematic script (data/intro.txt): read as the script, then played by the
// game as "New campaign" plays it (camera, target and model tracks on the real
// form) for a second of frames, then ended.
#include "fuzz_game.h"
#include "fuzz_support.h"
#include "game/files/cinematic_script.h"
#include "game/shell/cinematic.h"

namespace {

fuzz::Game* session = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  session = &fuzz::Game::start({.ownData = {"intro.txt"}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const auto path = fuzz::writeInput("program/data/intro.txt", data, size);
  bool read = false;
  fuzz::expectCleanRefusal({"intro.txt"}, [&] {
    game::files::readCinematicScript(path);
    read = true;
  });
  if (!read) return 0;
  session->begin();
  game::TFormMain& f = session->form();
  f.closeAllMenus();
  // A model the script names that cannot be loaded is reported by its own name.
  fuzz::expectCleanRefusal({"intro.txt", "/data/", "data/"},
                           [&] { f.playCinematic("intro", "SHOW_MainMenu", false, false, glm::vec3(0)); });
  session->run(1.0, false);
  session->expectErrorsName({"intro.txt"});
  session->reset();
  return 0;
}

// A cinematic script (data/intro.txt): camera, target and model tracks.
#include "fuzz_support.h"
#include "game/files/cinematic_script.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const auto path = fuzz::writeInput("intro.txt", data, size);
  fuzz::expectCleanRefusal({"intro.txt"}, [&] { game::files::readCinematicScript(path); });
  return 0;
}

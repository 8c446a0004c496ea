// data/cars.ini through the game: read into the car types as start-up reads
// it, then every type built as a car in the small city Fuzz (the player's
// car of the type the input picks, the other five as armed traffic) and the
// level run for half a second, then left.
#include <string>

#include "fuzz_game.h"
#include "fuzz_support.h"
#include "game/files/car_specs.h"
#include "simulation/ode_world.h"

namespace {

fuzz::Game* session = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  session = &fuzz::Game::start({.ownData = {"cars.ini"}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  fuzz::writeInput("program/data/cars.ini", data, size);
  game::TFormMain& f = session->form();
  session->begin();
  bool read = false;
  fuzz::expectCleanRefusal({"cars.ini"}, [&] {
    f.loadCarSpecs();
    read = true;
  });
  if (!read) return 0;

  const int player = size > 0 ? data[size / 2] % game::files::kCarTypeCount : 0;
  f.carName = game::files::kCarTypeNames[size_t(player)];
  if (session->enterFuzzCity("SW")) {
    const char* weapons[3] = {"machinegun", "rocketlauncher", "mortarlauncher"};
    for (int i = 0, k = 0; i < game::files::kCarTypeCount; ++i) {
      if (i == player) continue;
      ODEWorld->addCar(k % 2 ? "enemy" : "friendly", game::files::kCarTypeNames[size_t(i)], 12.0f + 5 * float(k), 25,
                       -100, 1, 0, weapons[k % 3]);
      ++k;
    }
    // Full throttle and a turn: the bound keys of the first two controls and the fourth.
    session->shell().host.press(f.keys[0]);
    session->shell().host.press(f.keys[3]);
    session->run(0.5);
  }
  session->expectErrorsName({"cars.ini", "Fuzz"});
  session->reset();
  return 0;
}

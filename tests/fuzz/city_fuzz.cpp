// A city file (atlas/<city>.ini) through the game's city entry: the real
// main form enters the small city Fuzz (the input as its .ini, its pictures
// from datagen) at an entry and detail the input picks, places the player's car, plays
// any landmark cinematic, runs the level for half a second and leaves it.
#include <array>
#include <string>

#include "fuzz_game.h"
#include "fuzz_support.h"

namespace {

constexpr std::array<const char*, 10> kEntries = {"SW",     "NE",      "NW",      "SE",        "Single",
                                                  "Garage", "Carshop", "Gunshop", "Spaceport", ""};

fuzz::Game* session = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  session = &fuzz::Game::start({});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  fuzz::writeInput("program/atlas/Fuzz.ini", data, size);
  unsigned sum = 0;
  for (size_t i = 0; i < size; ++i) sum = sum * 31 + data[i];
  session->begin();
  session->form().highPoly = sum / kEntries.size() % 2 == 0;
  // A refused city is reported by its own file (or a model or picture it names).
  if (session->enterFuzzCity(kEntries[sum % kEntries.size()])) session->run(0.5);
  session->expectErrorsName({"Fuzz"});
  session->reset();
  return 0;
}

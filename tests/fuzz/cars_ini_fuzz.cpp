// data/cars.ini: the six car types' specifications.
#include <string>

#include "fuzz_support.h"
#include "game/files/car_specs.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const auto path = fuzz::writeInput("cars.ini", data, size);
  fuzz::expectCleanRefusal({"cars.ini"}, [&] { game::files::readCarSpecs(path); });
  return 0;
}

// A city file (atlas/<city>.ini) through the level build: its size and
// hillness read as entering a city reads them, the level built from the real models with the
// city's own pictures, a second of physics, then the world freed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "common/profile_file.h"
#include "fuzz_support.h"
#include "sim_fixture.h"
#include "simulation/city_file.h"
#include "simulation/ode_world.h"

namespace fs = std::filesystem;

namespace {

// The city whose pictures go with every input (made by datagen, see CMakeLists.txt).
constexpr const char* kCity = "Fuzz";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const fs::path folder = fuzz::workFolder() / "program";
  fs::create_directories(folder / "atlas");
  fs::create_directory_symlink(fs::path(TARVEX_FUZZ_PROGRAM_FOLDER) / "data", folder / "data");
  for (const char* picture : {"GROUND.bmp", "HIGHT.bmp", "PLAN.bmp"}) {
    const std::string name = std::string(kCity) + picture;
    fs::copy_file(fs::path(TARVEX_FUZZ_CITY_FOLDER) / "atlas" / name, folder / "atlas" / name);
  }
  fs::current_path(folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const std::string fileName = std::string(kCity) + ".ini";
  fuzz::writeInput("program/atlas/" + fileName, data, size);
  simtest::TestForm form;
  // A missing model or picture that the file names is reported by its own
  // name; the shell adds the city's.
  fuzz::expectCleanRefusal({}, [&] {
    const fs::path path = fs::path("atlas") / fileName;
    const common::ProfileFile city(path);
    const int n = simulation::readCitySize(city, path.string());
    form.cityName = kCity;
    form.citySize = n;
    form.hillness = simulation::readCityReal(city, path.string(), "General", "Hillness", 1.0, -1000, 1000) / 100;
    form.highPoly = true;
    ODEWorld = new TODE();
    ODEWorld->buildCity(n);
    for (int i = 0; i < 40; ++i) ODEWorld->step(1.0 / 40);
  });
  if (ODEWorld) ODEWorld->freeWorld();
  return 0;
}

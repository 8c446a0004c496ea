// Builds the level of a large generated city from the program folder's data
// and prints the median build time, then again with 100,000 duplicate
// sections in its city file.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "sim_fixture.h"

namespace fs = std::filesystem;

int main() {
  const fs::path data = fs::path(TARVEX_DIST_DIR) / "data";
  if (!fs::exists(data / "ground31.3ds") || !fs::exists(data / "roof.3ds") || !fs::exists(data / "House1LOW.3ds")) {
    std::printf("bench level.large.build: skipped (no ground31.3ds, roof.3ds or structure models in %s)\n",
                data.c_str());
    return 0;
  }
  const fs::path folder = fs::temp_directory_path() / "bench_level_build";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string command =
      std::string(DATAGEN_EXE) + " city --out " + folder.string() + " --seed 7 --size 31 --name Large > /dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    std::printf("bench level.large.build: skipped (datagen city failed)\n");
    return 0;
  }
  fs::create_directory_symlink(data, folder / "data");
  // The generator writes the pictures only when its tile set is present; the
  // build needs some height and plan picture either way.
  const fs::path atlas = folder / "atlas";
  auto writePicture = [&](const char* name, int size) {
    if (fs::exists(atlas / name)) return;
    std::FILE* f = std::fopen((atlas / name).c_str(), "wb");
    const std::string bmp = simtest::writeBMP(size, size, [](int x, int y) { return (x * 7 + y * 3) % 120; });
    std::fwrite(bmp.data(), 1, bmp.size(), f);
    std::fclose(f);
  };
  writePicture("LargeHIGHT.bmp", 64);
  writePicture("LargePLAN.bmp", 256);
  fs::current_path(folder);

  size_t blocks = 0;
  auto medianBuildMs = [&](int runs) {
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
      simtest::TestForm form;
      form.cityName = "Large";
      form.citySize = 31;
      form.hillness = 0.5f;
      form.GLDCcam->Position.setPoint(5, 5, 0);
      const auto start = std::chrono::steady_clock::now();
      ODEWorld = new TODE();
      ODEWorld->buildCity(31);
      const auto end = std::chrono::steady_clock::now();
      blocks = ODEWorld->cityBlocks.size();
      benchmark::DoNotOptimize(blocks);
      ODEWorld->freeWorld();
      ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
  };
  std::printf("bench level.large.build: %.1f ms\n", medianBuildMs(7));
  std::fprintf(stderr, "(%zu city blocks)\n", blocks);

  // The same city file with 100,000 copies of its general section after the
  // first (which still wins, so the level is the same): every cell's look-up
  // passes them.
  {
    std::ifstream in(atlas / "Large.ini", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t end = text.find("\r\n[", 1) + 2;
    const std::string general = text.substr(0, end);
    std::string copies;
    for (int i = 0; i < 100000; ++i) copies += general;
    text.insert(end, copies);
    std::ofstream(atlas / "Large.ini", std::ios::binary) << text;
  }
  std::printf("bench level.duplicates.build: %.1f ms\n", medianBuildMs(3));
  fs::current_path(fs::temp_directory_path());
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return 0;
}

// Generates a large city with its pictures and saves the whole city file set;
// prints the median time. Paints from the program folder's tile pictures.

#include "generator/city_generator.h"
#include "generator/tile_set.h"

#include "common/random.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // the plan's caption font
  std::shared_ptr<const generator::TTileSet> tiles;
  try {
    tiles = generator::TTileSet::load(fs::path(TARVEX_DIST_DIR) / "data");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    std::printf("bench city.large.save: no tile pictures\n");
    return 0;
  }
  fs::path atlas = fs::temp_directory_path() / "bench_city_save_atlas";
  fs::create_directories(atlas);
  std::vector<double> ms;
  constexpr int kRuns = 15;
  for (int run = 0; run < kRuns; ++run) {
    generator::TCityGenerator city;  // default settings: large, Spaceport, highway, walls
    city.setTileSet(tiles);
    RandomSeed(2000u + unsigned(run));
    auto start = std::chrono::steady_clock::now();
    city.generateCity();
    city.saveCity(atlas);
    auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(city.ground);
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("bench city.large.save: %.3f ms\n", ms[ms.size() / 2]);
  std::error_code ignored;
  fs::remove_all(atlas, ignored);
  return 0;
}

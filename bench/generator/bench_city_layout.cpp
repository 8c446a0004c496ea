// Lays out a large city and writes its city file; prints the median time.

#include "generator/city_generator.h"

#include "common/random.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

int main() {
  fs::path atlas = fs::temp_directory_path() / "bench_city_layout_atlas";
  fs::create_directories(atlas);
  std::vector<double> ms;
  constexpr int kRuns = 31;
  for (int run = 0; run < kRuns; ++run) {
    generator::TCityGenerator city;  // default settings: large, Spaceport, highway, walls
    RandomSeed(1000u + unsigned(run));
    auto start = std::chrono::steady_clock::now();
    city.generateCity();
    city.saveCity(atlas);
    auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(city.cells);
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("bench city.large.layout: %.3f ms\n", ms[ms.size() / 2]);
  std::error_code ignored;
  fs::remove_all(atlas, ignored);
  return 0;
}

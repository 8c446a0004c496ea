// One physics sub-step of a large generated city with thirty cars in traffic
// around the player's car, all driving; prints the median step time.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

#include "car_fixture.h"
#include "common/random.h"

int main() {
  if (!cartest::haveProgramData() ||
      !std::filesystem::exists(std::filesystem::path(TARVEX_DIST_DIR) / "data/ground31.3ds")) {
    std::printf("bench physics.large.substep: skipped (no car data or ground31.3ds in the program folder)\n");
    return 0;
  }
  RandomSeed(5);
  cartest::CityWorld city(31, 0.5f, 7);
  TODE& w = city.world();
  TFormMainShared& f = city.form;

  // The player near the middle of the city; traffic on the road cells nearest to it.
  const glm::vec3 middle(160, 160, 0);
  std::vector<glm::vec3> roads;
  for (int x = 0; x <= 31; ++x)
    for (int y = 0; y <= 31; ++y)
      if (city.isEmptyRoad(x, y)) roads.push_back({10.0f * x + 5, 10.0f * y + 5, 0});
  std::sort(roads.begin(), roads.end(), [&](const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(a, middle) < glm::distance(b, middle);
  });
  if (roads.size() < 31) {
    std::printf("bench physics.large.substep: skipped (too few road cells)\n");
    return 0;
  }
  const TCarSpec& s = f.carSpecs[0];
  f.health[0] = s.cHEALTH;
  for (int i = 1; i <= 4; ++i) f.health[i] = s.cWHEEL_HEALTH;
  f.viewDistance = 1000;  // nothing is dropped while the camera settles
  city.form.camera->Position = roads[0] + glm::vec3(-3, 0, 3);
  w.addCar("driving", "buggy", roads[0].x, roads[0].y, -100, 1.0f, 0, "machinegun");
  const char* types[6] = {"buggy", "rapid", "tractor", "lunochod", "patrol", "police"};
  for (int i = 1; i <= 30; ++i)
    w.addCar(i % 3 ? "friendly" : "enemy", types[i % 6], roads[i].x, roads[i].y, -100, 0, w.randomHeading(),
             "machinegun");
  f.blockUpdatePending = true;

  std::vector<double> us;
  const double h = 1.0 / f.physicsRate;
  for (int frame = 0; frame < 400; ++frame) {
    f.GLScene->Progress(0.025, 0.025 * frame);
    for (TCarBase* base : w.cars) {
      TMainCarBody& b = *static_cast<TCar*>(base)->mainBody;
      b.keyForward = true;
      b.keyRight = (frame / 40) % 2 == 0;
    }
    for (int k = 0; k < (frame % 4 == 3 ? 3 : 2); ++k) {
      const auto start = std::chrono::steady_clock::now();
      w.step(h, 0);
      const auto end = std::chrono::steady_clock::now();
      if (frame >= 40) us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
  }
  benchmark::DoNotOptimize(w.cars.size());
  if (std::getenv("BENCH_CHECKSUM")) {  // TEMP
    double sum = 0;
    for (TCarBase* base : w.cars)
      for (int p = 0; p < 5; ++p) {
        const dReal* v = dBodyGetPosition(base->partBody(p));
        sum += v[0] * 1.1 + v[1] * 1.3 + v[2] * 1.7;
      }
    std::fprintf(stderr, "checksum %.17g\n", sum);
  }
  std::sort(us.begin(), us.end());
  std::printf("bench physics.large.substep: %.3f ms\n", us[us.size() / 2] / 1000);
  std::fprintf(stderr, "(%zu cars, %zu city blocks, 90th percentile %.3f ms)\n", w.cars.size(), w.cityBlocks.size(),
               us[us.size() * 9 / 10] / 1000);
  return 0;
}

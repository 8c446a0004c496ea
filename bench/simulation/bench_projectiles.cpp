// One physics sub-step with a volley of machine-gun bullets in flight over a
// flat level, each ending in a smoke puff on the ground, and one scene frame
// that plays and frees the puffs; prints the median times.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/random.h"
#include "fx_fixture.h"

namespace {

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  RandomSeed(3);
  fxtest::FlatWorld fw;
  TODE& w = *fw.w;
  std::vector<double> stepUs, frameUs;
  constexpr int kVolley = 200;
  for (int round = 0; round < 20; ++round) {
    // Bullets 5 a second per gun from 200 guns: a busy street fight.
    for (int i = 0; i < kVolley; ++i)
      w.fireBullet({40 + float(i % 20) * 12, 40 + float(i / 20) * 12, 3}, glm::normalize(glm::vec3(1, 0.3f, -0.2f)));
    for (int frame = 0; frame < 20; ++frame) {
      for (int k = 0; k < 2; ++k) {
        const auto start = std::chrono::steady_clock::now();
        w.step(1.0 / 90);
        stepUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
      }
      const auto start = std::chrono::steady_clock::now();
      fw.frames(1);
      frameUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
  }
  benchmark::DoNotOptimize(w.bullets.size());
  std::printf("bench projectiles.volley%d.substep: %.1f us\n", kVolley, median(stepUs));
  std::printf("bench projectiles.volley%d.frame: %.1f us\n", kVolley, median(frameUs));
  return 0;
}

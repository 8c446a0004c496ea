#include "common/random.h"

#include <chrono>

namespace {

// A 32-bit linear congruential source: fast, small, reproducible for a seed.
std::uint32_t g_state = 1;

std::uint32_t next() {
  g_state = g_state * 134775813u + 1u;
  return g_state;
}

}  // namespace

int Random(int n) {
  if (n <= 0) return 0;
  // Upper bits scaled to the range, as the classic Random(n) does.
  return static_cast<int>((static_cast<std::uint64_t>(next()) * static_cast<std::uint64_t>(n)) >> 32);
}

double Random() { return static_cast<double>(next()) / 4294967296.0; }

void RandomSeed(std::uint32_t seed) { g_state = seed; }

std::uint32_t RandomSeedValue() { return g_state; }

void Randomize() {
  using namespace std::chrono;
  auto now = system_clock::now().time_since_epoch();
  auto ms = duration_cast<milliseconds>(now).count() % (24LL * 3600 * 1000);
  RandomSeed(static_cast<std::uint32_t>(ms));
}

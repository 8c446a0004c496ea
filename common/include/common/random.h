#pragma once
// The process-wide random source of each program.
//   Random(n): an integer drawn uniformly from 0..n-1 (0 when n <= 0)
//   Random():  a real drawn uniformly from [0, 1)
// Seeded from the clock by Randomize(); tests and tools set the seed.

#include <cstdint>

int Random(int n);
double Random();
void RandomSeed(std::uint32_t seed);
std::uint32_t RandomSeedValue();
// Seeds from the milliseconds since midnight (UTC) of the current day.
void Randomize();

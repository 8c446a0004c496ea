#pragma once
// Deterministic hash noise for the made textures (independent of the random
// source, so every picture is the same whatever runs before it).

#include <cmath>
#include <cstdint>

namespace datagen::tiles {

inline std::uint32_t hash3(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h =
      seed * 0x9E3779B1u ^ static_cast<std::uint32_t>(x) * 0x85EBCA77u ^ static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// Uniform in [0, 1).
inline float hashUnit(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  return static_cast<float>(hash3(x, y, seed) >> 8) / 16777216.0f;
}

// Smooth value noise with lattice period `cell` pixels, in [0, 1).
inline float valueNoise(float x, float y, float cell, std::uint32_t seed) {
  const float fx = x / cell, fy = y / cell;
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  const float tx = fx - ix, ty = fy - iy;
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float a = hashUnit(ix, iy, seed), b = hashUnit(ix + 1, iy, seed);
  const float c = hashUnit(ix, iy + 1, seed), d = hashUnit(ix + 1, iy + 1, seed);
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Value noise that repeats every `period` lattice cells, for tiles that meet.
inline float periodicNoise(float x, float y, float cell, int period, std::uint32_t seed) {
  const float fx = x / cell, fy = y / cell;
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  const float tx = fx - ix, ty = fy - iy;
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  auto at = [&](int i, int j) {
    return hashUnit(((i % period) + period) % period, ((j % period) + period) % period, seed);
  };
  const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Octaves from `cell` down to 2 pixels, each half the weight; in [0, 1).
inline float fractalNoise(float x, float y, float cell, std::uint32_t seed) {
  float sum = 0, weight = 1, total = 0;
  for (std::uint32_t octave = 0; cell >= 2; cell /= 2, weight *= 0.5f, ++octave) {
    sum += weight * valueNoise(x, y, cell, seed + octave * 7919u);
    total += weight;
  }
  return sum / total;
}

}  // namespace datagen::tiles

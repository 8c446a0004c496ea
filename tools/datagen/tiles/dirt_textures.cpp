// Lunar ground textures: a height field of rolling regolith and craters,
// shaded by a low light, times a speckled albedo.

#include "tiles/tile_pictures.h"

#include "tiles/texture_noise.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace datagen::tiles {

namespace {

struct Palette {
  float r, g, b;        // mean colour
  float craterDensity;  // craters per 10 000 pixels
  std::uint32_t seed;
};

constexpr Palette kHighland{250, 247, 240, 1.4f, 1100};
constexpr Palette kMare{238, 234, 228, 0.8f, 2200};

// A bowl with a raised rim, radius r, depth scaled by the radius.
void addCrater(std::vector<float>& height, int side, float cx, float cy, float r) {
  const int x0 = std::max(0, int(cx - 2 * r)), x1 = std::min(side - 1, int(cx + 2 * r));
  const int y0 = std::max(0, int(cy - 2 * r)), y1 = std::min(side - 1, int(cy + 2 * r));
  const float depth = 0.35f * r;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float d = std::hypot(x - cx, y - cy) / r;
      float h;
      if (d < 1)
        h = -depth * (1 - d * d) + 0.25f * depth * d * d * d * d;
      else if (d < 2)
        h = 0.25f * depth * std::pow(2 - d, 3.0f);
      else
        continue;
      height[size_t(y) * side + x] += h;
    }
}

QImage render(const Palette& p, int side) {
  std::vector<float> height(size_t(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) height[size_t(y) * side + x] = 14.0f * fractalNoise(float(x), float(y), 128, p.seed);
  // Many small craters, a few large ones.
  const int craters = int(p.craterDensity * side * side / 10000.0f);
  for (int k = 0; k < craters; ++k) {
    const float u = hashUnit(k, 1, p.seed + 3);
    const float r = 1.5f + 22.0f * u * u * u * u;
    addCrater(height, side, hashUnit(k, 2, p.seed + 3) * side, hashUnit(k, 3, p.seed + 3) * side, r);
  }
  // Light from the north-west (image y grows to the south): the eye takes
  // a bowl lit from the far side for a bowl, not a dome.
  const float lx = -0.5f, ly = -0.6f, lz = 1.0f;
  const float ll = std::sqrt(lx * lx + ly * ly + lz * lz);
  QImage image(side, side, QImage::Format_RGB32);
  for (int y = 0; y < side; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < side; ++x) {
      auto h = [&](int hx, int hy) {
        return height[size_t(std::clamp(hy, 0, side - 1)) * side + std::clamp(hx, 0, side - 1)];
      };
      const float gx = (h(x + 1, y) - h(x - 1, y)) * 0.5f, gy = (h(x, y + 1) - h(x, y - 1)) * 0.5f;
      const float nl = std::sqrt(gx * gx + gy * gy + 1);
      const float lit = (-gx * lx - gy * ly + lz) / (nl * ll);
      const float albedo =
          0.9f + 0.12f * fractalNoise(float(x), float(y), 32, p.seed + 9) + 0.1f * (hashUnit(x, y, p.seed + 11) - 0.5f);
      const float f = std::clamp(albedo * (0.45f + 0.72f * lit), 0.0f, 1.6f);
      auto ch = [f](float c) { return std::clamp(int(c * f), 0, 250); };
      row[x] = qRgb(ch(p.r), ch(p.g), ch(p.b));
    }
  }
  return image;
}

}  // namespace

QImage dirtTexture(int which, int side) {
  if (which != 1 && which != 2) throw std::invalid_argument("dirt textures are 1 and 2");
  return render(which == 1 ? kHighland : kMare, side);
}

}  // namespace datagen::tiles

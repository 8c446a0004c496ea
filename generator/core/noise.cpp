#include "generator/noise.h"

#include "common/random.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace generator {

namespace {

// Round to nearest, halves to even (the current rounding mode).
int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

std::uint8_t& TValueNoise::latticeAt(int level, int x, int y) {
  int s = sizeAtLevel(noiseSize, level);
  return lattice_.at(level).at(static_cast<size_t>(y) * (s + 1) + x);
}

std::uint8_t TValueNoise::layerAt(int level, int x, int y) const {
  return layers_.at(level).at(static_cast<size_t>(y) * side() + x);
}

std::uint8_t TValueNoise::workAt(int x, int y) const { return work_.at(static_cast<size_t>(y) * side() + x); }

void TValueNoise::allocOctaves(int levels) {
  allocLattices(levels);
  allocLayers();
}

void TValueNoise::allocLattices(int levels) {
  freeNoise();
  levels_ = levels;
  for (int k = 1; k <= levels; ++k) {
    size_t s = static_cast<size_t>(sizeAtLevel(noiseSize, k)) + 1;
    lattice_[k].assign(s * s, 0);
  }
}

void TValueNoise::allocLayers() {
  size_t pixels = static_cast<size_t>(side()) * side();
  for (int k = 1; k <= levels_; ++k) layers_[k].assign(pixels, 0);
  work_.assign(pixels, 0);
}

void TValueNoise::randomizeLattice() {
  // The last level keeps an all-zero lattice.
  for (int k = 1; k < levels_; ++k) {
    int s = sizeAtLevel(noiseSize, k);
    for (int x = 0; x <= s; ++x)
      for (int y = 0; y <= s; ++y) {
        double r = Random();
        bool edge = x == 0 || y == 0 || x == s || y == s;
        latticeAt(k, x, y) = (!edge && r > 0.5) ? 255 : 0;
      }
  }
}

void TValueNoise::fillBilinear(int level, int i, int j, float cell) {
  const double c = cell;
  const int left = roundEven(i * c), top = roundEven(j * c);
  const int right = roundEven(i * c + c), bottom = roundEven(j * c + c);
  const int stride = sizeAtLevel(noiseSize, level) + 1;
  const std::vector<std::uint8_t>& lattice = lattice_.at(level);
  if (i < 0 || j < 0 || i + 1 >= stride || j + 1 >= stride) return;
  const size_t at = static_cast<size_t>(j) * stride + i;
  const int a = lattice[at], b = lattice[at + 1];
  const int cc = lattice[at + stride], d = lattice[at + stride + 1];
  const int w = right - left, h = bottom - top, area = w * h;
  if (area <= 0) return;
  // The layer starts zero, and a shared edge between two cells depends only
  // on the two shared corners, so an all-black cell needs no writing.
  if ((a | b | cc | d) == 0) return;
  std::vector<std::uint8_t>& layer = layers_[level];
  const int n = side();
  const int u0 = std::max(0, -left), u1 = std::min(w, n - 1 - left);  // the columns inside the layer
  if (u1 < u0) return;
  // Lattice entries are 0 or 255, so a pixel is the sum of the tables of
  // 255 * weight div area of the corners that are set: one table per
  // combination of corners, made once per cell size and copied row by row.
  const bool binary = (a == 0 || a == 255) && (b == 0 || b == 255) && (cc == 0 || cc == 255) && (d == 0 || d == 255);
  if (binary) {
    const int corners = (a ? 1 : 0) | (b ? 2 : 0) | (cc ? 4 : 0) | (d ? 8 : 0);
    const std::vector<std::uint8_t>& table = termTable(w, h).combined(corners, w, h);
    for (int v = 0; v <= h; ++v) {
      const int py = top + v;
      if (py < 0 || py >= n) continue;
      std::uint8_t* row = layer.data() + static_cast<size_t>(py) * n;
      const std::uint8_t* from = table.data() + static_cast<size_t>(v) * (w + 1);
      std::copy(from + u0, from + u1 + 1, row + left + u0);
    }
    return;
  }
  for (int v = 0; v <= h; ++v) {
    const int py = top + v;
    if (py < 0 || py >= n) continue;
    std::uint8_t* row = layer.data() + static_cast<size_t>(py) * n;
    for (int u = u0; u <= u1; ++u) {
      // Each term divided on its own, the remainder dropped.
      row[left + u] = static_cast<std::uint8_t>(a * (h - v) * (w - u) / area + b * (h - v) * u / area +
                                                cc * v * (w - u) / area + d * v * u / area);
    }
  }
}

const std::vector<std::uint8_t>& TValueNoise::TermTable::combined(int corners, int w, int h) {
  std::vector<std::uint8_t>& table = byCorners[corners];
  if (!table.empty()) return table;
  const int area = w * h;
  table.resize(static_cast<size_t>(w + 1) * (h + 1));
  for (int v = 0; v <= h; ++v)
    for (int u = 0; u <= w; ++u) {
      int value = 0;
      if (corners & 1) value += 255 * (h - v) * (w - u) / area;
      if (corners & 2) value += 255 * (h - v) * u / area;
      if (corners & 4) value += 255 * v * (w - u) / area;
      if (corners & 8) value += 255 * v * u / area;
      table[static_cast<size_t>(v) * (w + 1) + u] = static_cast<std::uint8_t>(value);
    }
  return table;
}

TValueNoise::TermTable& TValueNoise::termTable(int w, int h) {
  if (last_.table && last_.w == w && last_.h == h) return *last_.table;
  TermTable& table = terms_[{w, h}];
  last_.table = &table, last_.w = w, last_.h = h;
  return table;
}

void TValueNoise::interpolateOctaves() {
  if (work_.size() != static_cast<size_t>(side()) * side()) allocLayers();  // prepared: lattices only
  for (int k = 1; k <= levels_; ++k) {
    int s = sizeAtLevel(noiseSize, k);
    if (s <= 0) continue;
    float cell = static_cast<float>(static_cast<double>(noiseSize) / s);
    for (int i = 0; i < s; ++i)
      for (int j = 0; j < s; ++j) fillBilinear(k, i, j, cell);
  }
  blendOctaves();
}

void TValueNoise::blendOctaves() {
  const int n = side();
  const unsigned keep = noiseBlend, add = 255 - noiseBlend;
  // Level by level over a whole row (the same sums as pixel by pixel).
  std::vector<std::uint16_t> sum(static_cast<size_t>(n));
  for (int y = 0; y < n; ++y) {
    const size_t row = static_cast<size_t>(y) * n;
    std::fill(sum.begin(), sum.end(), 0);
    for (int k = 1; k <= levels_; ++k) {
      const std::uint8_t* layer = layers_[k].data() + row;
      for (int x = 0; x < n; ++x) sum[x] = static_cast<std::uint16_t>((layer[x] * add + sum[x] * keep) >> 8);
    }
    std::copy(sum.begin(), sum.end(), work_.begin() + static_cast<long>(row));
  }
}

void TValueNoise::freeNoise() {
  for (auto& l : lattice_) std::vector<std::uint8_t>().swap(l);
  for (auto& l : layers_) std::vector<std::uint8_t>().swap(l);
  std::vector<std::uint8_t>().swap(work_);
  terms_.clear();
  last_.table = nullptr;
  levels_ = 0;
}

QImage TValueNoise::makeHeightMap(int gridMax) {
  prepareHeightMap();
  return finishHeightMap(gridMax);
}

void TValueNoise::prepareHeightMap() {
  noiseSize = 255;
  allocLattices(kLevels);
  randomizeLattice();
}

QImage TValueNoise::finishHeightMap(int gridMax) {
  if (levels_ == 0 || side() != 256) throw std::logic_error("the height map was not prepared");
  interpolateOctaves();
  const int s = (gridMax + 1) * 2;
  QImage height(s, s, QImage::Format_RGB32);
  for (int y = 0; y < s; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(height.scanLine(y));
    for (int x = 0; x < s; ++x) {
      int v = workAt(x * 256 / s, y * 256 / s);
      row[x] = qRgb(v, v, v);
    }
  }
  freeNoise();
  return height;
}

QImage TValueNoise::makeDirtMask(int gridMax) {
  prepareDirtMask(gridMax);
  return finishDirtMask(gridMax);
}

void TValueNoise::prepareDirtMask(int gridMax) {
  const int n = (gridMax + 1) * 32;
  if (n - 1 < 128 || n - 1 > 0xFFFF)
    throw std::invalid_argument("the dirt mask needs a city of 8 to 2048 cells a side, not " +
                                std::to_string(gridMax + 1));
  noiseSize = static_cast<std::uint16_t>(n - 1);
  allocLattices(kLevels);
  randomizeLattice();
}

QImage TValueNoise::finishDirtMask(int gridMax) {
  const int n = (gridMax + 1) * 32;
  if (levels_ == 0 || n != side()) throw std::logic_error("the dirt mask was not prepared for this size");
  interpolateOctaves();
  QImage mask(n, n, QImage::Format_RGB888);
  for (int y = 0; y < n; ++y) {
    uchar* row = mask.scanLine(y);
    const std::uint8_t* grey = work_.data() + static_cast<size_t>(y) * n;
    for (int x = 0; x < n; ++x) row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = grey[x];
  }
  freeNoise();
  return mask;
}

}  // namespace generator

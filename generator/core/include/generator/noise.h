#pragma once
// Value noise of the city pictures: random black-or-white lattices at seven
// coarsening levels, each bilinearly interpolated to full size and blended
// into one grey picture. Makes the height map and the dirt mask.

#include <QImage>

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace generator {

class TValueNoise {
 public:
  static constexpr int kLevels = 7;

  // Highest pixel index of the square noise picture (side noiseSize + 1).
  std::uint16_t noiseSize = 255;
  // Weight of the value accumulated so far; each new level weighs 255 - noiseBlend.
  std::uint8_t noiseBlend = 128;

  // (size and $FFFF) shr level: lattice cells along a side of that level.
  static int sizeAtLevel(int size, int level) { return (size & 0xFFFF) >> level; }

  // The height picture, (gridMax + 1) x 2 square, grey 0..124 (R = G = B).
  QImage makeHeightMap(int gridMax);
  // The dirt mask, (gridMax + 1) x 32 square, 24 bits, grey. Needs a side of
  // at least 128 + 128 (gridMax >= 7); throws std::invalid_argument otherwise.
  QImage makeDirtMask(int gridMax);

  // Each of the two in halves: prepare draws the random lattice (and checks
  // the size), finish makes the picture from it. Between the two the noise
  // may move to another thread; nothing else draws random numbers.
  void prepareHeightMap();
  QImage finishHeightMap(int gridMax);
  void prepareDirtMask(int gridMax);
  QImage finishDirtMask(int gridMax);

  // --- the inner steps, in calling order (public for the tests) ----------
  // The lattices and the layers, all zero.
  void allocOctaves(int levels);
  void randomizeLattice();
  void interpolateOctaves();
  void fillBilinear(int level, int i, int j, float cell);
  void blendOctaves();
  void freeNoise();

  // Work data between allocOctaves and freeNoise. Lattice entry (x, y) of
  // level k, layer pixel (x, y) of level k, work-picture grey at (x, y).
  std::uint8_t& latticeAt(int level, int x, int y);
  std::uint8_t layerAt(int level, int x, int y) const;
  std::uint8_t workAt(int x, int y) const;
  int side() const { return noiseSize + 1; }

 private:
  struct TermTable {
    // By the set corners (1 top-left, 2 top-right, 4 bottom-left, 8 bottom-right), [v * (w + 1) + u].
    std::array<std::vector<std::uint8_t>, 16> byCorners;
    const std::vector<std::uint8_t>& combined(int corners, int w, int h);
  };
  TermTable& termTable(int w, int h);
  void allocLattices(int levels);
  void allocLayers();
  std::map<std::pair<int, int>, TermTable> terms_;
  // The table used last; a copy of the noise starts without (it would
  // point into the other's tables).
  struct LastTable {
    TermTable* table = nullptr;
    int w = 0, h = 0;
    LastTable() = default;
    LastTable(const LastTable&) {}
    LastTable& operator=(const LastTable&) {
      table = nullptr;
      return *this;
    }
  } last_;

  // Both indexed [k] for k = 1..kLevels; rows of `side()` (layers) or s + 1 (lattices).
  std::array<std::vector<std::uint8_t>, kLevels + 1> lattice_;
  std::array<std::vector<std::uint8_t>, kLevels + 1> layers_;
  std::vector<std::uint8_t> work_;  // the work picture's grey, row by row
  int levels_ = 0;
};

}  // namespace generator

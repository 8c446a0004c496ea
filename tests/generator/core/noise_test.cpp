// Value noise: lattices, bilinear layers, the blend and the two pictures.

#include "generator/noise.h"

#include "common/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using generator::TValueNoise;

namespace {

TEST(ValueNoise, LevelSizesAndCells) {
  int expected[] = {127, 63, 31, 15, 7, 3, 1};
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(TValueNoise::sizeAtLevel(255, k), expected[k - 1]);
  EXPECT_EQ(TValueNoise::sizeAtLevel(1023, 1), 511);
  EXPECT_EQ(TValueNoise::sizeAtLevel(1023, 7), 7);
  EXPECT_EQ(TValueNoise::sizeAtLevel(0x10000 + 255, 1), 127);  // only the low 16 bits count
}

// Lattice edges are zero, entries 0 or 255, the last level all zero, and a
// layer equals its lattice at the lattice corners.
TEST(ValueNoise, LatticesAndLayerCorners) {
  RandomSeed(5);
  TValueNoise noise;
  noise.noiseSize = 255;
  noise.allocOctaves(7);
  noise.randomizeLattice();
  noise.interpolateOctaves();
  int on = 0;
  for (int k = 1; k <= 7; ++k) {
    int s = TValueNoise::sizeAtLevel(255, k);
    float cell = float(255.0 / s);
    for (int x = 0; x <= s; ++x)
      for (int y = 0; y <= s; ++y) {
        int v = noise.latticeAt(k, x, y);
        ASSERT_TRUE(v == 0 || v == 255);
        if (x == 0 || y == 0 || x == s || y == s || k == 7) {
          ASSERT_EQ(v, 0) << k;
        }
        on += v == 255;
        int px = int(std::nearbyint(x * double(cell))), py = int(std::nearbyint(y * double(cell)));
        ASSERT_EQ(noise.layerAt(k, px, py), v) << "level " << k << " corner " << x << "," << y;
      }
  }
  EXPECT_GT(on, 1000);  // about half of the inner entries
}

// One cell of level 4 (17 pixels) against the formula, each term divided on its own.
TEST(ValueNoise, BilinearTermsAreDividedSeparately) {
  TValueNoise noise;
  noise.noiseSize = 255;
  noise.allocOctaves(7);
  noise.latticeAt(4, 3, 5) = 255;  // A
  noise.latticeAt(4, 4, 6) = 255;  // D
  noise.fillBilinear(4, 3, 5, 17.0f);
  for (int v = 0; v <= 17; ++v)
    for (int u = 0; u <= 17; ++u) {
      int expected = 255 * (17 - v) * (17 - u) / 289 + 255 * v * u / 289;
      ASSERT_EQ(noise.layerAt(4, 51 + u, 85 + v), expected) << u << "," << v;
    }
  EXPECT_EQ(noise.layerAt(4, 51 + 8, 85 + 9), 126);  // 63 + 63; one division would give 127
}

// Every layer pixel of a random 512-pixel noise against the formula computed
// directly, cell by cell.
TEST(ValueNoise, LayersFollowTheFormulaEverywhere) {
  RandomSeed(21);
  TValueNoise noise;
  noise.noiseSize = 511;
  noise.allocOctaves(7);
  noise.randomizeLattice();
  noise.interpolateOctaves();
  for (int k = 1; k <= 7; ++k) {
    const int s = TValueNoise::sizeAtLevel(511, k);
    const double cell = float(511.0 / s);
    std::vector<int> want(512 * 512, -1);
    for (int i = 0; i < s; ++i)
      for (int j = 0; j < s; ++j) {
        const int l = int(std::nearbyint(i * cell)), t = int(std::nearbyint(j * cell));
        const int r = int(std::nearbyint(i * cell + cell)), b = int(std::nearbyint(j * cell + cell));
        const int A = noise.latticeAt(k, i, j), B = noise.latticeAt(k, i + 1, j);
        const int C = noise.latticeAt(k, i, j + 1), D = noise.latticeAt(k, i + 1, j + 1);
        const int w = r - l, h = b - t, area = w * h;
        for (int v = 0; v <= h; ++v)
          for (int u = 0; u <= w; ++u)
            want[(t + v) * 512 + l + u] =
                A * (h - v) * (w - u) / area + B * (h - v) * u / area + C * v * (w - u) / area + D * v * u / area;
      }
    for (int y = 0; y < 512; ++y)
      for (int x = 0; x < 512; ++x) {
        ASSERT_NE(want[y * 512 + x], -1) << "level " << k << " leaves " << x << "," << y;
        ASSERT_EQ(noise.layerAt(k, x, y), want[y * 512 + x]) << "level " << k << " at " << x << "," << y;
      }
  }
}

TEST(ValueNoise, BlendOfFullLayersEndsAt124) {
  TValueNoise noise;
  noise.noiseSize = 255;
  noise.allocOctaves(7);
  noise.blendOctaves();
  EXPECT_EQ(noise.workAt(100, 100), 0);  // all lattices zero: black
  for (int k = 1; k <= 6; ++k) {
    for (int i = 0; i <= TValueNoise::sizeAtLevel(255, k); ++i)
      for (int j = 0; j <= TValueNoise::sizeAtLevel(255, k); ++j) noise.latticeAt(k, i, j) = 255;
  }
  noise.interpolateOctaves();
  // (0, 0) is a lattice corner of every level, so all six layers are 255 there.
  EXPECT_EQ(noise.workAt(0, 0), 124);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) ASSERT_LE(noise.workAt(x, y), 124);
}

TEST(ValueNoise, HeightMapIsGreyZeroAtItsFirstRowAndColumn) {
  for (int gridMax : {3, 7, 15, 31}) {
    RandomSeed(11 + gridMax);
    TValueNoise noise;
    QImage height = noise.makeHeightMap(gridMax);
    const int s = (gridMax + 1) * 2;
    ASSERT_EQ(height.width(), s);
    ASSERT_EQ(height.height(), s);
    int top = 0;
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) {
        QRgb c = height.pixel(x, y);
        ASSERT_EQ(qRed(c), qGreen(c));
        ASSERT_EQ(qRed(c), qBlue(c));
        ASSERT_LE(qRed(c), 124);
        if (x == 0 || y == 0) {
          ASSERT_EQ(qRed(c), 0) << x << "," << y;
        }
        top = std::max(top, qRed(c));
      }
    EXPECT_GT(top, 20) << gridMax;
    EXPECT_EQ(noise.noiseSize, 255);
  }
}

TEST(ValueNoise, DirtMaskHasTheGroundSizeAndBlackEdges) {
  RandomSeed(3);
  TValueNoise noise;
  QImage mask = noise.makeDirtMask(31);
  ASSERT_EQ(mask.width(), 1024);
  EXPECT_EQ(mask.depth(), 24);
  EXPECT_EQ(noise.noiseSize, 1023);
  int above60 = 0;
  for (int i = 0; i < 1024; ++i) {
    EXPECT_EQ(qRed(mask.pixel(i, 0)), 0);
    EXPECT_EQ(qRed(mask.pixel(0, i)), 0);
    EXPECT_EQ(qRed(mask.pixel(i, 1023)), 0);
    EXPECT_EQ(qRed(mask.pixel(1023, i)), 0);
    above60 += qRed(mask.pixel(i, i)) > 60;
  }
  EXPECT_GT(above60, 0);
  EXPECT_THROW(noise.makeDirtMask(3), std::invalid_argument);  // 128 pixels: level 7 has no cell
}

}  // namespace

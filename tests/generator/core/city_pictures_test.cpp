// Whole generations with fixture tiles: the three pictures, their files and
// the progress bar.

#include "picture_test_support.h"

#include "generator/city_generator.h"

#include "common/paths.h"
#include "common/random.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace generator;
using picturetest::at;

namespace fs = std::filesystem;

namespace {

std::uint32_t le32(const std::string& b, size_t at) {
  return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
         std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

// Pixel (x, y) of a 24-bit bottom-up bitmap as the game packs it: blue * 65536 + green * 256 + red.
std::uint32_t packedPixel(const std::string& bmp, int x, int y) {
  const std::uint32_t w = le32(bmp, 18), h = le32(bmp, 22);
  const size_t stride = (w * 3 + 3) & ~3u;
  const size_t at = le32(bmp, 10) + (h - 1 - y) * stride + 3 * x;
  return std::uint8_t(bmp[at]) * 65536u + std::uint8_t(bmp[at + 1]) * 256u + std::uint8_t(bmp[at + 2]);
}

TEST(CityPictures, SizesFilesAndHeights) {
  const fs::path atlas = picturetest::scratchFolder("sizes");
  for (int gridMax : {3, 7, 15, 31}) {
    SCOPED_TRACE(gridMax);
    TCityGenerator city;
    city.setTileSet(picturetest::fixtureTiles());
    city.settings.gridMax = gridMax;
    city.settings.cityName = "Mare";
    city.settings.landmarkIndex = 1;
    RandomSeed(40 + gridMax);
    city.generateCity();
    const int n = gridMax + 1;
    ASSERT_EQ(city.plan.size(), QSize(n * 10, n * 10));
    ASSERT_EQ(city.ground.size(), QSize(n * 32, n * 32));
    ASSERT_EQ(city.height.size(), QSize(n * 2, n * 2));
    city.saveCity(atlas);

    struct {
      const char* suffix;
      int side;
    } files[] = {{"PLAN.bmp", n * 10}, {"GROUND.bmp", n * 32}, {"HIGHT.bmp", n * 2}};
    for (const auto& f : files) {
      const std::string bmp = common::readFile(atlas / (std::string("Mare") + f.suffix));
      ASSERT_EQ(bmp.substr(0, 2), "BM");
      EXPECT_EQ(le32(bmp, 18), std::uint32_t(f.side));
      EXPECT_EQ(le32(bmp, 22), std::uint32_t(f.side));
      EXPECT_EQ(std::uint8_t(bmp[28]), 24);  // bits per pixel
      EXPECT_EQ(le32(bmp, 30), 0u);          // uncompressed
      EXPECT_EQ(bmp.size(), 54 + ((f.side * 3 + 3) & ~3) * size_t(f.side));
    }
    // The game's read of the height map gives v * 65793 for grey v.
    const std::string hight = common::readFile(atlas / "MareHIGHT.bmp");
    int highest = 0;
    for (int y = 0; y < n * 2; ++y)
      for (int x = 0; x < n * 2; ++x) {
        const int v = qRed(city.height.pixel(x, y));
        ASSERT_EQ(packedPixel(hight, x, y), std::uint32_t(v) * 65793u);
        ASSERT_LE(v, 124);
        if (x == 0 || y == 0) {
          ASSERT_EQ(v, 0);
        }
        highest = std::max(highest, v);
      }
    EXPECT_GT(highest, 0);
    const std::string plan = common::readFile(atlas / "MarePLAN.bmp");
    for (int p : {0, 5, n * 10 - 1}) {
      const QRgb c = at(city.plan, p, p);
      EXPECT_EQ(packedPixel(plan, p, p), std::uint32_t(qBlue(c)) * 65536u + qGreen(c) * 256u + qRed(c));
    }
  }
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(atlas)) ++files;
  EXPECT_EQ(files, 4u);  // no temporary files left behind
  fs::remove_all(atlas);
}

// Every ground pixel shows one of the pictures it was painted from, darkened
// exactly when the mask says so and never twice; the outer frame never.
TEST(CityPictures, GeneratedGroundIsDarkenedOnceAtMost) {
  std::vector<QRgb> bases = {picturetest::kDirt1, picturetest::kDirt2, picturetest::kFoundation, picturetest::kYard};
  for (const auto& key : TTileSet::roadKeys()) bases.push_back(picturetest::tileColour("road" + key + ".bmp"));
  auto shade = [](QRgb c) { return qRgb(qRed(c) * 7 / 10, qGreen(c) * 7 / 10, qBlue(c) * 7 / 10); };
  for (int landmark : {0, 2, 5}) {
    SCOPED_TRACE(landmark);
    TCityGenerator city;
    city.setTileSet(picturetest::fixtureTiles());
    city.settings.gridMax = 15;
    city.settings.landmarkIndex = landmark;
    RandomSeed(70 + landmark);
    city.generateCity();
    const int side = city.ground.width();
    int darkened = 0;
    for (int x = 0; x < side; ++x)
      for (int y = 0; y < side; ++y) {
        const QRgb c = at(city.ground, x, y);
        const bool frame = x == 0 || y == 0 || x == side - 1 || y == side - 1;
        ASSERT_FALSE(frame && city.shaded(x, y));
        bool matched = false;
        for (QRgb b : bases) matched = matched || c == (city.shaded(x, y) ? shade(b) : (b | 0xFF000000u));
        ASSERT_TRUE(matched) << x << "," << y << " " << std::hex << c;
        darkened += city.shaded(x, y);
      }
    EXPECT_GT(darkened, 100);
  }
}

TEST(CityPictures, ProgressBarThroughThePictures) {
  struct Recorder : TProgress {
    std::vector<int> bars;
    void setTaskBar(int p) override { bars.push_back(p); }
  } progress;
  TCityGenerator city;
  city.setTileSet(picturetest::fixtureTiles());
  city.setProgress(&progress);
  city.settings.gridMax = 15;
  RandomSeed(9);
  city.generateCity();
  std::vector<int> expected = {10};
  for (int x = 0; x < 512; ++x) expected.push_back(int(std::trunc(x / 512.0 * 60 + 10)));
  for (int x = 0; x <= 15; ++x) expected.push_back(int(std::trunc(x / 15.0 * 20 + 70)));
  for (int x = 0; x <= 15; ++x) expected.push_back(int(std::trunc(x / 15.0 * 10 + 90)));
  ASSERT_GE(progress.bars.size(), expected.size());
  std::vector<int> tail(progress.bars.end() - long(expected.size()), progress.bars.end());
  EXPECT_EQ(tail, expected);
  EXPECT_EQ(progress.bars.back(), 100);
  EXPECT_EQ(expected[512], 69);
}

// Without tile pictures the generator lays out the grid only and saves no pictures.
TEST(CityPictures, NoTileSetNoPictures) {
  const fs::path atlas = picturetest::scratchFolder("notiles");
  TCityGenerator city;
  city.settings.gridMax = 7;
  city.settings.cityName = "Bare";
  RandomSeed(2);
  city.generateCity();
  EXPECT_TRUE(city.plan.isNull());
  EXPECT_TRUE(city.ground.isNull());
  EXPECT_TRUE(city.height.isNull());
  city.saveCity(atlas);
  EXPECT_TRUE(fs::exists(atlas / "Bare.ini"));
  EXPECT_FALSE(fs::exists(atlas / "BarePLAN.bmp"));
  fs::remove_all(atlas);

  // A window's generator refuses instead.
  city.requirePictures = true;
  EXPECT_THROW(city.generateCity(), std::runtime_error);
}

TEST(CityPictures, UnwritablePictureNamesItsPath) {
  const fs::path atlas = picturetest::scratchFolder("locked");
  TCityGenerator city;
  city.setTileSet(picturetest::fixtureTiles());
  city.settings.gridMax = 3;
  city.settings.cityName = "Mare";
  RandomSeed(4);
  city.generateCity();
  fs::create_directory(atlas / "MareGROUND.bmp");  // a folder where the picture should go
  try {
    city.saveCity(atlas);
    FAIL() << "saved over a folder";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find((atlas / "MareGROUND.bmp").string()), std::string::npos) << e.what();
  }
  EXPECT_TRUE(fs::exists(atlas / "MarePLAN.bmp"));
  fs::remove_all(atlas);
}

}  // namespace

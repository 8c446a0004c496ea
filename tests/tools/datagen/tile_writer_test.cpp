// The tiles writer: every picture the generator and the campaign read, at
// the sizes they rely on, with pure white only where nothing is painted.

#include "atlas/city_setup.h"
#include "registry.h"
#include "shapes/structure_shapes.h"
#include "tiles/tile_pictures.h"

#include "common/paths.h"
#include "generator/bmp_file.h"
#include "generator/city_generator.h"
#include "generator/tile_set.h"
#include "common/random.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class GuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc_, argv_);
  }

 private:
  int argc_ = 1;
  char name_[16] = "tiles_tests";
  char* argv_[2] = {name_, nullptr};
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

constexpr QRgb kWhite = 0xFFFFFFu;

int whitePixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFFu) == kWhite;
  return n;
}

TEST(TileWriter, WritesEveryPictureAtItsSize) {
  const fs::path out = fs::temp_directory_path() / ("korvane_tiles_" + std::to_string(::getpid()));
  fs::remove_all(out);
  const datagen::Writer* writer = nullptr;
  for (const auto& w : datagen::writers())
    if (w.name == "tiles") writer = &w;
  ASSERT_NE(writer, nullptr);
  EXPECT_EQ(writer->order, datagen::kOrderPictures);
  writer->write(out);

  std::vector<std::string> files = generator::TTileSet::fileNames();
  files.push_back("intro.bmp");
  files.push_back("moonBase.bmp");
  for (const auto& file : files) {
    SCOPED_TRACE(file);
    const std::string bytes = common::readFile(out / "data" / file);
    ASSERT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(std::uint8_t(bytes[28]), 24);
    const QImage image(QString::fromStdString((out / "data" / file).string()));
    ASSERT_FALSE(image.isNull());
    const int whites = whitePixels(image);
    if (file.rfind("road", 0) == 0) {
      EXPECT_EQ(image.size(), QSize(32, 32));
      EXPECT_GT(whites, 0);  // the dirt shows beside the road
      EXPECT_LT(whites, 32 * 32 - 200);
    } else if (file.find("shadow") != std::string::npos) {
      int black = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
          QRgb c = image.pixel(x, y) & 0xFFFFFFu;
          ASSERT_TRUE(c == kWhite || c == 0) << x << "," << y;
          black += c == 0;
        }
      EXPECT_GT(black, 10);
    } else if (file == "dirt1.bmp" || file == "dirt2.bmp") {
      EXPECT_GE(image.width(), 1024);
      EXPECT_GE(image.height(), 1024);
    } else if (file == "intro.bmp") {
      EXPECT_EQ(image.size(), QSize(512, 256));
    } else if (file == "stairsL.bmp" || file == "stairsR.bmp") {
      EXPECT_EQ(image.size(), QSize(20, 10));
      EXPECT_EQ(whites, 0);
    } else if (file == "carshopground.bmp") {
      EXPECT_EQ(image.size(), QSize(64, 64));
      EXPECT_GT(whites, 0);  // rounded corners
    } else if (file == "houseground.bmp") {
      EXPECT_EQ(image.size(), QSize(32, 32));
      EXPECT_EQ(whites, 0);  // drawn opaque
    } else if (file == "moonBase.bmp") {
      EXPECT_LE(image.width(), 16);
      EXPECT_EQ(whites, 0);
    } else {
      EXPECT_EQ(image.size(), QSize(10, 10));  // a plan cell
      EXPECT_EQ(whites, 0);                    // drawn whole
    }
  }

  // The generator loads and paints from them.
  auto tiles = generator::TTileSet::load(out / "data");
  generator::TCityGenerator city;
  city.setTileSet(tiles);
  RandomSeed(8);
  city.generateCity();
  EXPECT_EQ(city.ground.width(), 1024);
  fs::remove_all(out);
}

// Each mask is the footprint and shadow of its structure, seen from the
// offset the generator stamps it at.
TEST(TileWriter, ShadowMasksComeFromTheShapes) {
  const auto masks = datagen::tiles::shadowMasks();
  auto black = [&](const std::string& file, int groundX, int groundY) {
    for (const auto& m : generator::TTileSet::shadowMasks())
      if (file == m.file) {
        const QImage& image = masks.at(file);
        int i = groundX - m.dx, j = groundY - m.dy;
        if (i < 0 || j < 0 || i >= image.width() || j >= image.height()) return false;
        return (image.pixel(i, j) & 0xFFFFFFu) == 0;
      }
    ADD_FAILURE() << file;
    return false;
  };
  // Under the building, and north-east of it; never south-west.
  EXPECT_TRUE(black("house1shadow.bmp", 16, 16));
  EXPECT_TRUE(black("house1shadow.bmp", 31, 0));
  EXPECT_FALSE(black("house1shadow.bmp", 31, 31 + 10));
  EXPECT_TRUE(black("city1shadow.bmp", 30, -25));  // a tall tower reaches far north
  EXPECT_FALSE(black("city3shadow.bmp", 3, 30));   // south-west of it
  // A wall running east-west (orientation 0) shades a band across the cell.
  EXPECT_TRUE(black("wallEWshadow.bmp", 3, 16));
  EXPECT_TRUE(black("wallEWshadow.bmp", 28, 16));
  EXPECT_FALSE(black("wallEWshadow.bmp", 16, 30));
  // ... and one running north-south (90) a band down it.
  EXPECT_TRUE(black("wallNSshadow.bmp", 20, 2));
  EXPECT_TRUE(black("wallNSshadow.bmp", 20, 28));
}

TEST(TileWriter, PlanTilesShowTheOpenSideOfTheTerminals) {
  const auto tiles = datagen::tiles::planTiles();
  // The open side carries the yellow roof stripe: north for 0, west for 90.
  auto yellowish = [](QRgb c) { return qRed(c) > 150 && qGreen(c) > 120 && qBlue(c) < 100; };
  EXPECT_TRUE(yellowish(tiles.at("hangarN.bmp").pixel(5, 1)));
  EXPECT_FALSE(yellowish(tiles.at("hangarN.bmp").pixel(5, 8)));
  EXPECT_TRUE(yellowish(tiles.at("hangarW.bmp").pixel(1, 5)));
  EXPECT_TRUE(yellowish(tiles.at("hangarS.bmp").pixel(5, 8)));
  EXPECT_TRUE(yellowish(tiles.at("hangarE.bmp").pixel(8, 5)));
  // Same inputs, same pictures.
  EXPECT_EQ(datagen::tiles::planTiles().at("house.bmp"), tiles.at("house.bmp"));
  EXPECT_EQ(datagen::tiles::groundTiles().at("roadNESW.bmp"), datagen::tiles::groundTiles().at("roadNESW.bmp"));
}

double luminance(QRgb c) { return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c); }

double meanLuminance(const QImage& image) {
  double sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) sum += luminance(image.pixel(x, y));
  return sum / (double(image.width()) * image.height());
}

// Seen under the overhead light from a car, a road reads only by its tone
// against the dirt and by kerbs and centre dashes that stand out of the
// asphalt. Each case scans across one arm of a road tile, from the dirt
// over the kerb and the asphalt to the centre line.
TEST(TileWriter, RoadsStandOutOfTheDirtByToneKerbAndDash) {
  const auto tiles = datagen::tiles::groundTiles();
  const double dirt =
      std::min(meanLuminance(datagen::tiles::dirtTexture(1, 256)), meanLuminance(datagen::tiles::dirtTexture(2, 256)));
  struct Case {
    const char* tile;
    bool alongX;  // the scan runs along x (across a north-south arm)
    int at;       // the row (or column) scanned, on a dash
  };
  const Case cases[] = {{"roadNS.bmp", true, 2},
                        {"roadN.bmp", true, 1},
                        {"roadEW.bmp", false, 3},
                        {"roadNESW.bmp", true, 0},
                        {"roadSW.bmp", false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tile);
    const QImage& tile = tiles.at(c.tile);
    auto at = [&](int i) { return c.alongX ? tile.pixel(i, c.at) : tile.pixel(c.at, i); };
    int first = 0;
    while (first < 32 && (at(first) & 0xFFFFFFu) == kWhite) ++first;
    ASSERT_GT(first, 0) << "dirt beside the road";
    ASSERT_LT(first, 12);
    const double kerb = luminance(at(first)), asphalt = luminance(at(first + 4)), dash = luminance(at(15));
    EXPECT_LE(asphalt, dirt - 15) << "asphalt as light as the dirt";
    EXPECT_GE(kerb, asphalt + 25);
    EXPECT_GE(dash, asphalt + 25);
    EXPECT_GT(qRed(at(15)), qBlue(at(15)) + 60) << "the centre line is yellow";
  }
}

// The tool's generators paint all three pictures: from <out>/data when the
// tiles are there, from the tool's own pictures in a fresh folder, and not at
// all from a folder that holds only part of the set.
TEST(TileWriter, ToolGeneratorsPaintFromTheProgramFolder) {
  const fs::path out = fs::temp_directory_path() / ("korvane_tiles_city_" + std::to_string(::getpid()));
  fs::remove_all(out);
  fs::create_directories(out / "atlas");
  auto city = datagen::makeCityGenerator(out);
  EXPECT_FALSE(fs::exists(out / "data"));
  city->settings.gridMax = 7;
  city->settings.cityName = "Fresh";
  RandomSeed(3);
  city->generateCity();
  city->saveCity(out / "atlas");
  for (const char* file : {"Fresh.ini", "FreshPLAN.bmp", "FreshGROUND.bmp", "FreshHIGHT.bmp"})
    EXPECT_TRUE(fs::exists(out / "atlas" / file)) << file;

  fs::create_directories(out / "data");
  generator::saveBmp24(datagen::tiles::planTiles().at("house.bmp"), out / "data" / "house.bmp");
  try {
    datagen::makeCityGenerator(out);
    FAIL() << "painted from a partial tile set";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find((out / "data" / "roadNESW.bmp").string()), std::string::npos);
  }
  fs::remove_all(out);
}

}  // namespace

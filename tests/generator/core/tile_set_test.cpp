// Loading the tile picture set: every missing or unreadable file named.

#include "picture_test_support.h"

#include "generator/tile_set.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace generator;
namespace fs = std::filesystem;

namespace {

TEST(TileSet, LoadsEveryFileAndKeepsWhiteUnpainted) {
  const fs::path data = picturetest::scratchFolder("tiles_full");
  picturetest::writeFixtureFiles(data);
  auto tiles = TTileSet::load(data);
  EXPECT_EQ(TTileSet::fileNames().size(), 13u + 15u + 23u + 2u);
  EXPECT_EQ(tiles->picture("roadN.bmp").size(), QSize(32, 32));
  EXPECT_EQ(tiles->painted("roadN.bmp").size(), 32u * 32u);
  EXPECT_EQ(tiles->painted("roadNS.bmp").size(), 16u * 32u);  // the white half is not painted
  EXPECT_EQ(tiles->painted("stairsshadow.bmp").size(), 1u);
  EXPECT_EQ(tiles->painted("carshopground.bmp").size(), 48u * 48u);
  EXPECT_EQ(picturetest::at(tiles->picture("house.bmp"), 3, 3), picturetest::tileColour("house.bmp"));
  EXPECT_THROW(tiles->picture("moon.bmp"), std::out_of_range);
  fs::remove_all(data);
}

TEST(TileSet, EveryMissingOrUnreadableFileIsNamedInOneError) {
  const fs::path data = picturetest::scratchFolder("tiles_missing");
  picturetest::writeFixtureFiles(data, {"roadNE.bmp", "city2shadow.bmp"});
  std::ofstream(data / "house.bmp") << "not a picture";
  try {
    TTileSet::load(data);
    FAIL() << "loaded an incomplete set";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    for (const char* file : {"roadNE.bmp", "city2shadow.bmp", "house.bmp"})
      EXPECT_NE(message.find("Cannot open file " + (data / file).string()), std::string::npos) << message;
    EXPECT_EQ(message.find("roadN.bmp"), std::string::npos) << message;
  }
  fs::remove_all(data);
}

TEST(TileSet, RoadTilesMustCoverThirtyTwoPixels) {
  auto pictures = picturetest::fixturePictures();
  pictures["roadES.bmp"] = pictures["roadES.bmp"].copy(0, 0, 32, 20);
  pictures.erase("dirt2.bmp");
  try {
    TTileSet::fromPictures(pictures);
    FAIL();
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("roadES.bmp is 32 x 20"), std::string::npos) << message;
    EXPECT_NE(message.find("Cannot open file dirt2.bmp"), std::string::npos) << message;
  }
  // A larger road tile is read in its top-left 32 x 32.
  pictures = picturetest::fixturePictures();
  pictures["roadES.bmp"] = pictures["roadES.bmp"].copy(0, 0, 40, 40);
  EXPECT_EQ(TTileSet::fromPictures(pictures)->painted("roadES.bmp").size(), 32u * 32u);
}

}  // namespace

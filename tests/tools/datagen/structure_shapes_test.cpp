#include "shapes/structure_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace datagen::shapes;

namespace {

// The highest top of any part, in world units.
float topHeight(const StructureShape& shape) {
  float top = -1e9f;
  for (const auto& box : shape.boxes) top = std::max(top, box.max.z * kCellUnits);
  return top;
}

}  // namespace

TEST(StructureShapes, EveryCityFileStructureHasOneShape) {
  const char* names[] = {"Hangar",  "Wall",   "Gate",   "House1",      "House2",      "House3",
                         "City1",   "City2",  "City3",  "Industrial1", "Industrial2", "Industrial3",
                         "Lamp",    "Stairs", "Pillar", "Spaceport",   "Garage",      "Carshop",
                         "Gunshop", "Fort",   "Lab",    "Parking",     "Excavation",  "RebelHQ"};
  for (const char* name : names) {
    const StructureShape& shape = structureShape(name);
    EXPECT_EQ(shape.name, name);
    EXPECT_FALSE(shape.boxes.empty()) << name;
    for (const auto& box : shape.boxes) {
      EXPECT_LT(box.min.x, box.max.x) << name;
      EXPECT_LT(box.min.y, box.max.y) << name;
      EXPECT_LT(box.min.z, box.max.z) << name;
    }
  }
  EXPECT_EQ(structureShapes().size(), std::size(names));
  EXPECT_THROW(structureShape("None"), std::out_of_range);
}

// Heights the game's collision boxes fix (world units).
TEST(StructureShapes, HeightsFollowTheCollisionBoxes) {
  struct Case {
    const char* name;
    float top;
  } cases[] = {{"House1", 4.5f}, {"House2", 5.0f}, {"House3", 3.92f}, {"City1", 18.6f},
               {"City2", 9.8f},  {"Wall", 6.62f},  {"Lamp", 4.71f},   {"Pillar", 14.47f}};
  for (const auto& c : cases) EXPECT_NEAR(topHeight(structureShape(c.name)), c.top, 1e-4f) << c.name;
}

TEST(StructureShapes, OrientationTurnsTheFootprint) {
  // A wall at orientation 0 runs east-west, at 90 north-south.
  const StructureShape& wall = structureShape("Wall");
  float top;
  EXPECT_TRUE(topAt(wall, 0, 0.45f, 0, top));
  EXPECT_FALSE(topAt(wall, 0, 0, 0.45f, top));
  EXPECT_TRUE(topAt(wall, 90, 0, 0.45f, top));
  EXPECT_FALSE(topAt(wall, 90, 0.45f, 0, top));
  // The west ramp (270) lies in the row south of its block and rises east.
  const StructureShape& stairs = structureShape("Stairs");
  float west, east;
  ASSERT_TRUE(topAt(stairs, 270, -1.4f, -1.0f, west));
  ASSERT_TRUE(topAt(stairs, 270, 0.5f, -1.0f, east));
  EXPECT_LT(west, east);
  EXPECT_NEAR(east, 1.48f, 1e-4f);  // meets the deck top (14.8)
  EXPECT_FALSE(topAt(stairs, 270, 0, 0, top));
  // The east ramp (90) lies in the row north of its block and rises west.
  ASSERT_TRUE(topAt(stairs, 90, 1.4f, 1.0f, east));
  ASSERT_TRUE(topAt(stairs, 90, -0.45f, 1.0f, west));
  EXPECT_GT(west, east);
}

TEST(StructureShapes, ShadowsFallNorthEast) {
  const StructureShape& tower = structureShape("City1");
  Vec3 sun = sunDirection();
  EXPECT_TRUE(blocksSun(tower, 0, {0.7f, 0.9f, 0}, sun));     // north-east of the tower
  EXPECT_FALSE(blocksSun(tower, 0, {-0.7f, -0.7f, 0}, sun));  // south-west of it
  EXPECT_TRUE(blocksSun(tower, 0, {0, 0, 0}, sun));           // under it
  // A lamp stands at the cell's north-east corner.
  const StructureShape& lamp = structureShape("Lamp");
  float top;
  EXPECT_TRUE(topAt(lamp, 0, 0.45f, 0.45f, top));
  EXPECT_FALSE(topAt(lamp, 0, 0, 0, top));
}

#pragma once
// The one definition of every city structure's shape: boxes (and ramps) in
// the block's local frame. Plan tiles, shadow masks and the 3D models are all
// derived from this table, so that pictures, models and physics agree.
//
// Units and frame: cell units (one cell = 10 world units) on all three axes.
// The local frame is the block's own at orientation 0: origin at the block's
// base point, x east, y north (the side a building faces), z up. A block with
// orientation r is this frame turned r degrees counter-clockwise about z.
// Main boxes follow the game's collision boxes, bottoms included (they reach
// below the ground so that a block on a slope shows no gap).

#include <cstdint>
#include <string>
#include <vector>

namespace datagen::shapes {

inline constexpr float kCellUnits = 10.0f;  // world units per cell unit

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

// What a part is, so that models can pick a material and pictures a shade.
enum class Role : std::uint8_t {
  Body,   // walls, main volumes
  Roof,   // top surfaces seen from above
  Trim,   // edges, frames, rails, columns
  Glass,  // windows
  Door,   // openings and doors
  Light,  // lamp heads, beacons (emissive)
  Floor,  // slabs, decks, platforms a car drives on
  Ramp,   // sloped driving surfaces
};

enum class Solid : std::uint8_t {
  Box,   // the axis-aligned (in its own turned frame) box min..max
  Ramp,  // a wedge on min.z whose top rises from min.z to max.z toward `rise`
};

enum class Rise : std::uint8_t { North, South, East, West };

struct ShapeBox {
  Vec3 min, max;  // cell units, local frame (before `turn`)
  Rgb colour;
  Role role = Role::Body;
  Solid solid = Solid::Box;
  Rise rise = Rise::North;  // ramps only
  float turn = 0;           // degrees counter-clockwise about z through the box centre
};

struct StructureShape {
  std::string name;  // the structure or landmark name of the city file
  Vec3 origin;       // the block's base point relative to the cell centre, cell units, not turned
  std::vector<ShapeBox> boxes;
  Rgb planColour;  // roof tone of the structure on the plan
};

// Every structure of the city files ("Hangar" .. "Pillar", the landmarks).
const std::vector<StructureShape>& structureShapes();
// Throws std::out_of_range naming an unknown structure.
const StructureShape& structureShape(const std::string& name);

// --- geometry on the table --------------------------------------------------
// Points are in the cell-centred frame (cell units, x east, y north, z up),
// the block turned by `orientation` degrees (exact 0, 90, 180, 270 or any).

// Height of the highest top surface over (x, y); false when nothing covers it.
// `part` receives the box that is highest there.
bool topAt(const StructureShape& shape, float orientation, float x, float y, float& top,
           const ShapeBox** part = nullptr);

// True when the ray from `from` towards `toSun` passes through a part above
// the ground (z > 0).
bool blocksSun(const StructureShape& shape, float orientation, Vec3 from, Vec3 toSun);

// The eight corners of a part in the cell-centred frame.
void partCorners(const StructureShape& shape, const ShapeBox& box, float orientation, Vec3 (&corners)[8]);

// The direction towards the sun over the city: shadows fall to the north-east,
// 0.363 east and 0.63 north per unit of height.
Vec3 sunDirection();

}  // namespace datagen::shapes

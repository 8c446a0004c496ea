#pragma once
// Checked reading of the values a city file gives the level: a damaged or
// hostile file ends in an error naming it, before anything is built from it.

#include <string>

#include "common/profile_file.h"

class TGLBaseMesh;

namespace simulation {

// How many times the faces of a ground model cover its extent in x and y: 1
// for a surface over the city, whatever its hills. A ground beyond
// kMaxGroundLayers is refused.
double groundLayers(const TGLBaseMesh& ground);
constexpr double kMaxGroundLayers = 4;

// The city sizes a level can have (the highest grid index: 4 x 4 to 32 x 32 cells).
bool isCitySize(long long n);

// [General] "Size" (default 31); throws std::runtime_error naming the file
// when it is not 3, 7, 15 or 31.
int readCitySize(const common::ProfileFile& city, const std::string& fileName);

// A real within [lo, hi] (default when missing or not a number); a value out
// of that range throws std::runtime_error naming the file, section and key.
float readCityReal(const common::ProfileFile& city, const std::string& fileName, const std::string& section,
                   const std::string& key, double def, double lo, double hi);

// An integer within [lo, hi] (default when missing or not a number); a value
// out of that range throws std::runtime_error naming the file, section and key.
int readCityInteger(const common::ProfileFile& city, const std::string& fileName, const std::string& section,
                    const std::string& key, int def, int lo, int hi);

// The pictures of a city of size n are square: the plan 10, the ground
// texture 32 and the height map 2 pixels a cell, (n + 1) cells a side.
inline constexpr int kPlanPixelsPerCell = 10, kGroundPixelsPerCell = 32, kHeightPixelsPerCell = 2;

// A loaded city picture of another size than its city's (a save killed
// between its files) throws std::runtime_error naming the file.
void checkCityPictureSide(const std::string& fileName, int width, int height, int side);

// A structure name is the base of the file names data/<name>LOW.3ds and
// data/<name>HIGH.3ds: a name that could reach outside data/ throws.
void checkStructureName(const std::string& structure, const std::string& fileName, const std::string& section);

}  // namespace simulation

#pragma once
// The city grid shared by every generation step and the city writer.

#include <array>
#include <cstdint>
#include <string>

namespace generator {

// What stands on a cell; the names written to the city file are kStructureNames.
enum TStructureCode : std::uint8_t {
  None = 0,
  Hangar = 1,
  Wall = 2,
  Gate = 3,
  House1 = 4,
  House2 = 5,
  House3 = 6,
  City1 = 7,
  City2 = 8,
  City3 = 9,
  Industrial1 = 10,
  Industrial2 = 11,
  Industrial3 = 12,
  SpecialBuilding = 13,  // written as the landmark name
  Lamp = 14,
  Stairs = 15,
  Pillar = 16,
};

inline constexpr std::array<const char*, 17> kStructureNames = {
    "None",  "Hangar",      "Wall",        "Gate",        "House1", "House2", "House3", "City1", "City2",
    "City3", "Industrial1", "Industrial2", "Industrial3", "",       "Lamp",   "Stairs", "Pillar"};

inline constexpr std::array<const char*, 9> kLandmarkNames = {"Spaceport", "Garage",  "Carshop",    "Gunshop", "Fort",
                                                              "Lab",       "Parking", "Excavation", "RebelHQ"};

inline constexpr std::array<const char*, 7> kFakeCarNames = {"none",     "buggy",  "rapid", "tractor",
                                                             "lunochod", "patrol", "police"};  // index fakeCarIndex + 1

inline constexpr int kGridCells = 33;  // fixed array, whatever the city size

// The generator's settings; defaults are the values when the generator is created.
struct TCitySettings {
  std::string cityName = "SingleCity";
  std::int32_t gridMax = 31;  // 3, 7, 15 or 31
  bool hangarNW = true, hangarNE = true, hangarSE = true, hangarSW = true;
  float roadDensity = 0.4f;
  float houseDensity = 0.5f;
  std::int32_t houseDensityPercent = 50;
  std::int32_t lampStep = 4;  // 0, 4, 8 or 16
  bool wallsOn = true;
  bool wallN = true, wallE = true, wallS = true, wallW = true;
  bool highwayOn = true;
  bool downtownOn = true;
  bool industrialOn = true;
  bool landmarkOn = true;
  std::int32_t landmarkIndex = 0;  // into kLandmarkNames
  float hillness = 0.5f;
  float rebels = 50.0f;
  std::int32_t fakeCarIndex = 0;  // -1..5
  std::int32_t fakeGunIndex = 0;  // -1..2
  float shadowStrength = 0.3f;

  const char* landmarkName() const { return kLandmarkNames.at(static_cast<size_t>(landmarkIndex)); }
};

struct TCityCell {
  bool road = false;
  TStructureCode structure = None;
  float orientation = -1.0f;  // 0, 90, 180, 270; -1 when never set
};

// Size index 0..3 <-> gridMax 3, 7, 15, 31.
inline constexpr std::array<int, 4> kGridMaxBySize = {3, 7, 15, 31};

}  // namespace generator

#pragma once
// The six car types' twenty numbers: the one definition that data/cars.ini,
// the car models and their wheel and weapon placement are all made from.
//
// Geometry as the game uses it (chassis centre at the origin, +x forward,
// +y left, +z up):
//   chassis box      cLENGTH x cWIDTH x cHEIGHT, centred
//   wheel centres    (+-cLENGTH * cWHEEL_OFFSET_X, +-cWIDTH / 2,
//                     -cHEIGHT / 2 - cWHEEL_OFFSET), spheres of cRADIUS
//   weapon mount     (cGUN_X, 0, cGUN_Z)
//   cSTARTZ          lifts a car spawned on the ground so that its wheels
//                    clear it: cHEIGHT / 2 + cWHEEL_OFFSET + cRADIUS + margin

#include <array>
#include <string>
#include <string_view>

namespace datagen::cars {

// Field names are the keys of data/cars.ini.
struct CarType {
  const char* name;     // "buggy": models, materials, sounds, saved games
  const char* section;  // "Buggy": section of data/cars.ini
  float cLENGTH;
  float cWIDTH;
  float cHEIGHT;
  float cRADIUS;
  float cSTARTZ;
  float cCMASS;
  float cWMASS;
  float cWHEEL_OFFSET;
  float cWHEEL_OFFSET_X;
  float cGUN_Z;
  float cGUN_X;
  float cSUSPENSION_ERP;
  float cSUSPENSION_CFM;
  float cMAX_SPEED;
  float cACCEL;
  float cTURN_SPEED;
  float cMAX_STEER;
  float cHEALTH;
  float cWHEEL_HEALTH;
  int cPRICE;
};

inline constexpr int kCarTypeCount = 6;
inline constexpr int kCarKeyCount = 20;

// The keys in file order.
extern const std::array<const char*, kCarKeyCount> kCarKeys;

// In the game's car-type order: buggy, rapid, tractor, lunochod, patrol, police.
const std::array<CarType, kCarTypeCount>& carTypes();

// By lower-case name ("buggy"); throws std::invalid_argument for any other.
const CarType& carType(std::string_view name);

// Value of key k (0..19, kCarKeys order) as the file writes it: the shortest
// text that reads back as the same float ("0.35", "100").
std::string carValueText(const CarType& car, int k);

// Convenience for models: the wheel centre x and z (y is +-cWIDTH / 2).
inline float wheelCentreX(const CarType& c) { return c.cLENGTH * c.cWHEEL_OFFSET_X; }
inline float wheelCentreZ(const CarType& c) { return -c.cHEIGHT / 2 - c.cWHEEL_OFFSET; }

// The whole of data/cars.ini, CR LF line ends.
std::string carsIniText();

}  // namespace datagen::cars

#include "simulation/city_file.h"

#include <cmath>
#include <stdexcept>

namespace simulation {

namespace {

[[noreturn]] void fail(const std::string& fileName, const std::string& why) {
  throw std::runtime_error("Cannot enter the city \"" + fileName + "\": " + why);
}

}  // namespace

bool isCitySize(long long n) { return n == 3 || n == 7 || n == 15 || n == 31; }

int readCitySize(const common::ProfileFile& city, const std::string& fileName) {
  const auto raw = city.readRaw("General", "Size");
  const long long n = city.readInteger("General", "Size", 31);
  if (!isCitySize(n)) fail(fileName, "[General] Size=" + (raw ? *raw : std::string()) + " is not 3, 7, 15 or 31");
  return int(n);
}

float readCityReal(const common::ProfileFile& city, const std::string& fileName, const std::string& section,
                   const std::string& key, double def, double lo, double hi) {
  const double v = city.readReal(section, key, def);
  if (!(v >= lo && v <= hi))
    fail(fileName, "[" + section + "] " + key + "=" + city.readRaw(section, key).value_or("") + " is out of range");
  return float(v);
}

void checkStructureName(const std::string& structure, const std::string& fileName, const std::string& section) {
  if (structure.empty() || structure.find_first_of("/\\:") != std::string::npos || structure.find("..") != std::string::npos)
    fail(fileName, "[" + section + "] Structure=" + structure + " is not a structure name");
}

}  // namespace simulation

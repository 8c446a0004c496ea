#include "simulation/city_file.h"

#include <stdexcept>

#include "common/number_text.h"

namespace simulation {

namespace {

[[noreturn]] void fail(const std::string& fileName, const std::string& why) {
  throw std::runtime_error("Cannot enter the city \"" + fileName + "\": " + why);
}

}  // namespace

bool isCitySize(long long n) { return n == 3 || n == 7 || n == 15 || n == 31; }

int readCitySize(const common::ProfileFile& city, const std::string& fileName) {
  const auto raw = city.readRaw("General", "Size");
  const auto n = raw ? common::parseInteger(*raw) : std::nullopt;
  if (!n) return 31;  // missing or not a number: the default, as for every key
  if (!isCitySize(*n)) fail(fileName, "[General] Size=" + *raw + " is not 3, 7, 15 or 31");
  return int(*n);
}

float readCityReal(const common::ProfileFile& city, const std::string& fileName, const std::string& section,
                   const std::string& key, double def, double lo, double hi) {
  const double v = city.readReal(section, key, def);
  if (!(v >= lo && v <= hi))
    fail(fileName, "[" + section + "] " + key + "=" + city.readRaw(section, key).value_or("") + " is out of range");
  return float(v);
}

int readCityInteger(const common::ProfileFile& city, const std::string& fileName, const std::string& section,
                    const std::string& key, int def, int lo, int hi) {
  const auto raw = city.readRaw(section, key);
  const auto v = raw ? common::parseInteger(*raw) : std::nullopt;
  if (!v) return def;
  if (*v < lo || *v > hi) fail(fileName, "[" + section + "] " + key + "=" + *raw + " is out of range");
  return int(*v);
}

void checkStructureName(const std::string& structure, const std::string& fileName, const std::string& section) {
  if (structure.empty() || structure.find_first_of("/\\:") != std::string::npos ||
      structure.find("..") != std::string::npos)
    fail(fileName, "[" + section + "] Structure=" + structure + " is not a structure name");
}

}  // namespace simulation

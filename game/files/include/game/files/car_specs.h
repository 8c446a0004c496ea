#pragma once
// The car-type record TCarSpec and its file data/cars.ini: one section per
// car type ("Buggy" .. "Police"), twenty keys each; a missing file, section
// or key, or a value that is no number, gives the default. A number outside
// its key's range also gives the default, and is reported.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "simulation/car_type.h"

namespace game::files {

using ::TCarSpec;

inline constexpr int kCarTypeCount = 6;

// Car type names in index order, and the sections of data/cars.ini.
extern const std::array<const char*, kCarTypeCount> kCarTypeNames;     // "buggy" ..
extern const std::array<const char*, kCarTypeCount> kCarTypeSections;  // "Buggy" ..
// The twenty keys in record order.
extern const std::array<const char*, 20> kCarSpecKeys;

// "buggy" 0, "rapid" 1, "tractor" 2, "lunochod" 3, "patrol" 4, "police" 5,
// compared exactly; any other name gives 0 so that callers indexing the
// six-entry tables stay in range.
std::uint8_t carNameToIndex(const std::string& name);
// True for the six exact names.
bool isCarName(const std::string& name);

// The locale-free number reader: optional sign, digits with "." or "," as the
// separator, optional exponent, surrounding blanks; anything else gives
// `fallback`. Never fails.
double readNumber(const std::string& text, double fallback);

// The values a key may take: finite, from min (or above it) to max.
struct TCarSpecRange {
  double min;
  bool minExcluded;
  double max;
  bool holds(double v) const;
  std::string text() const;  // "0 (excluded) to 10"
};
// One per key, in record order.
extern const std::array<TCarSpecRange, 20> kCarSpecRanges;

// The six records from the INI text (CR LF or LF). A value outside its range
// keeps the default and adds a line naming the file, section and key to
// `refused`.
std::array<TCarSpec, kCarTypeCount> parseCarSpecs(const std::string& iniText,
                                                  std::vector<std::string>* refused = nullptr);
// From a file; a missing file gives six default records.
std::array<TCarSpec, kCarTypeCount> readCarSpecs(const std::filesystem::path& path,
                                                 std::vector<std::string>* refused = nullptr);

}  // namespace game::files

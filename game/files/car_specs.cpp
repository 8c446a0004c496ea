#include "game/files/car_specs.h"

#include "common/number_text.h"
#include "common/profile_file.h"

#include <cmath>
#include <cstdio>

namespace game::files {

const std::array<const char*, kCarTypeCount> kCarTypeNames = {"buggy",    "rapid",  "tractor",
                                                              "lunochod", "patrol", "police"};
const std::array<const char*, kCarTypeCount> kCarTypeSections = {"Buggy",    "Rapid",  "Tractor",
                                                                 "Lunochod", "Patrol", "Police"};
const std::array<const char*, 20> kCarSpecKeys = {
    "cLENGTH",       "cWIDTH",          "cHEIGHT",    "cRADIUS", "cSTARTZ",         "cCMASS",          "cWMASS",
    "cWHEEL_OFFSET", "cWHEEL_OFFSET_X", "cGUN_Z",     "cGUN_X",  "cSUSPENSION_ERP", "cSUSPENSION_CFM", "cMAX_SPEED",
    "cACCEL",        "cTURN_SPEED",     "cMAX_STEER", "cHEALTH", "cWHEEL_HEALTH",   "cPRICE"};

std::uint8_t carNameToIndex(const std::string& name) {
  for (int i = 0; i < kCarTypeCount; ++i)
    if (name == kCarTypeNames[i]) return static_cast<std::uint8_t>(i);
  return 0;
}

bool isCarName(const std::string& name) {
  for (const char* n : kCarTypeNames)
    if (name == n) return true;
  return false;
}

double readNumber(const std::string& text, double fallback) {
  auto v = common::parseReal(text);
  if (!v || !std::isfinite(*v)) return fallback;
  return *v;
}

namespace {

std::array<float*, 19> floatFields(TCarSpec& s) {
  return {&s.cLENGTH,     &s.cWIDTH,          &s.cHEIGHT,         &s.cRADIUS,         &s.cSTARTZ,
          &s.cCMASS,      &s.cWMASS,          &s.cWHEEL_OFFSET,   &s.cWHEEL_OFFSET_X, &s.cGUN_Z,
          &s.cGUN_X,      &s.cSUSPENSION_ERP, &s.cSUSPENSION_CFM, &s.cMAX_SPEED,      &s.cACCEL,
          &s.cTURN_SPEED, &s.cMAX_STEER,      &s.cHEALTH,         &s.cWHEEL_HEALTH};
}

std::string numberText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

std::array<TCarSpec, kCarTypeCount> fromProfile(const common::ProfileFile& ini, const std::string& fileName,
                                                std::vector<std::string>* refused) {
  std::array<TCarSpec, kCarTypeCount> specs{};
  for (int i = 0; i < kCarTypeCount; ++i) {
    TCarSpec& s = specs[i];
    auto fields = floatFields(s);
    for (int k = 0; k < 20; ++k) {
      auto raw = ini.readRaw(kCarTypeSections[i], kCarSpecKeys[k]);
      if (!raw) continue;
      const double fallback = k < 19 ? *fields[k] : s.cPRICE;
      double v = readNumber(*raw, fallback);
      if (k < 19)
        v = double(static_cast<float>(v));  // kept as a float: 1e300 is no car's size
      else
        v = std::trunc(v);
      const TCarSpecRange& r = kCarSpecRanges[size_t(k)];
      if (!r.holds(v)) {
        if (refused)
          refused->push_back(fileName + ": [" + kCarTypeSections[i] + "] " + kCarSpecKeys[k] + "=" + *raw +
                             " is outside " + r.text() + "; the default " + numberText(fallback) + " is used");
        continue;
      }
      if (k < 19)
        *fields[k] = static_cast<float>(v);
      else
        s.cPRICE = static_cast<std::int32_t>(v);
    }
  }
  return specs;
}

}  // namespace

bool TCarSpecRange::holds(double v) const {
  if (!std::isfinite(v)) return false;
  if (minExcluded ? !(v > min) : !(v >= min)) return false;
  return v <= max;
}

std::string TCarSpecRange::text() const {
  return numberText(min) + (minExcluded ? " (excluded)" : "") + " to " + numberText(max);
}

// Sizes and masses above zero; the bounds a city of 10 m cells and ODE's
// constraint parameters give, with room to spare over the shipped cars.
const std::array<TCarSpecRange, 20> kCarSpecRanges = {{
    {0, true, 10},          // cLENGTH
    {0, true, 10},          // cWIDTH
    {0, true, 10},          // cHEIGHT
    {0, true, 5},           // cRADIUS
    {0, false, 10},         // cSTARTZ
    {0, true, 1000},        // cCMASS
    {0, true, 1000},        // cWMASS
    {-5, false, 5},         // cWHEEL_OFFSET
    {-1, false, 1},         // cWHEEL_OFFSET_X
    {-10, false, 10},       // cGUN_Z
    {-10, false, 10},       // cGUN_X
    {0, false, 1},          // cSUSPENSION_ERP
    {0, false, 1},          // cSUSPENSION_CFM
    {0, false, 200},        // cMAX_SPEED
    {0, false, 100},        // cACCEL
    {0, false, 10},         // cTURN_SPEED
    {0, false, 1.5},        // cMAX_STEER
    {0, true, 1e6},         // cHEALTH
    {0, true, 1e6},         // cWHEEL_HEALTH
    {0, false, 100000000},  // cPRICE
}};

std::array<TCarSpec, kCarTypeCount> parseCarSpecs(const std::string& iniText, std::vector<std::string>* refused) {
  return fromProfile(common::ProfileFile::fromText(iniText), "cars.ini", refused);
}

std::array<TCarSpec, kCarTypeCount> readCarSpecs(const std::filesystem::path& path, std::vector<std::string>* refused) {
  return fromProfile(common::ProfileFile(path), path.string(), refused);
}

}  // namespace game::files

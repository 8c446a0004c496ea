#include "game/files/car_specs.h"

#include "common/number_text.h"
#include "common/profile_file.h"

#include <cmath>
#include <limits>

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

std::array<TCarSpec, kCarTypeCount> fromProfile(const common::ProfileFile& ini) {
  std::array<TCarSpec, kCarTypeCount> specs{};
  for (int i = 0; i < kCarTypeCount; ++i) {
    TCarSpec& s = specs[i];
    auto fields = floatFields(s);
    for (int k = 0; k < 19; ++k) {
      auto raw = ini.readRaw(kCarTypeSections[i], kCarSpecKeys[k]);
      if (raw) *fields[k] = static_cast<float>(readNumber(*raw, *fields[k]));
    }
    if (auto raw = ini.readRaw(kCarTypeSections[i], "cPRICE")) {
      double p = std::trunc(readNumber(*raw, s.cPRICE));
      if (p >= std::numeric_limits<std::int32_t>::min() && p <= std::numeric_limits<std::int32_t>::max())
        s.cPRICE = static_cast<std::int32_t>(p);
    }
  }
  return specs;
}

}  // namespace

std::array<TCarSpec, kCarTypeCount> parseCarSpecs(const std::string& iniText) {
  return fromProfile(common::ProfileFile::fromText(iniText));
}

std::array<TCarSpec, kCarTypeCount> readCarSpecs(const std::filesystem::path& path) {
  return fromProfile(common::ProfileFile(path));
}

}  // namespace game::files

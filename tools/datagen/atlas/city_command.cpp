// datagen city: one generated city file set, and the bundled single-mission city.

#include "atlas/city_setup.h"
#include "registry.h"

#include "common/profile_file.h"
#include "common/random.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;
using generator::TCitySettings;

namespace datagen {

namespace {

const char* const kCityUsage =
    "city --out DIR [--seed S] [--size 3|7|15|31] [--landmark NAME] [--no-landmark] [--name NAME] "
    "[--lamps 0|4|8|16] [--hangars NW,NE,SE,SW|none] [--no-walls] [--no-highway] [--no-downtown] "
    "[--no-industrial] [--road-density P] [--house-density P] [--hillness P] [--rebels P] "
    "[--fake-car NAME|none] [--fake-gun -1..2]";

long long integerIn(const Args& args, const std::string& key, long long def, long long low, long long high) {
  long long v = args.getInt(key, def);
  if (v < low || v > high)
    throw UsageError("--" + key + " must be " + std::to_string(low) + " to " + std::to_string(high) + ", not " +
                     std::to_string(v));
  return v;
}

bool flag(const Args& args, const std::string& key) {
  if (!args.has(key)) return false;
  if (!args.get(key).empty()) throw UsageError("--" + key + " takes no value");
  return true;
}

template <size_t N>
int indexOf(const std::array<const char*, N>& names, const std::string& name, const std::string& key) {
  for (size_t i = 0; i < N; ++i)
    if (common::equalsNoCase(names[i], name)) return int(i);
  std::string list;
  for (const char* n : names) list += std::string(list.empty() ? "" : ", ") + n;
  throw UsageError("--" + key + " must be one of " + list + ", not '" + name + "'");
}

void applyHangars(TCitySettings& s, const std::string& text) {
  s.hangarNW = s.hangarNE = s.hangarSE = s.hangarSW = false;
  if (common::equalsNoCase(text, "none")) return;
  std::stringstream in(text);
  std::string corner;
  while (std::getline(in, corner, ',')) {
    if (common::equalsNoCase(corner, "NW"))
      s.hangarNW = true;
    else if (common::equalsNoCase(corner, "NE"))
      s.hangarNE = true;
    else if (common::equalsNoCase(corner, "SE"))
      s.hangarSE = true;
    else if (common::equalsNoCase(corner, "SW"))
      s.hangarSW = true;
    else
      throw UsageError("--hangars takes NW, NE, SE, SW separated by commas, or none; not '" + text + "'");
  }
}

// The settings a command line asks for, starting from the defaults.
TCitySettings settingsFrom(const Args& args) {
  TCitySettings s;
  if (args.has("name")) s.cityName = args.require("name");
  long long size = args.getInt("size", s.gridMax);
  if (size != 3 && size != 7 && size != 15 && size != 31)
    throw UsageError("--size must be 3, 7, 15 or 31, not " + std::to_string(size));
  s.gridMax = int(size);
  if (args.has("landmark")) s.landmarkIndex = indexOf(generator::kLandmarkNames, args.require("landmark"), "landmark");
  s.landmarkOn = !flag(args, "no-landmark");
  long long lamps = args.getInt("lamps", s.lampStep);
  if (lamps != 0 && lamps != 4 && lamps != 8 && lamps != 16)
    throw UsageError("--lamps must be 0, 4, 8 or 16, not " + std::to_string(lamps));
  s.lampStep = int(lamps);
  if (args.has("hangars")) applyHangars(s, args.require("hangars"));
  s.wallsOn = !flag(args, "no-walls");
  s.highwayOn = !flag(args, "no-highway");
  s.downtownOn = !flag(args, "no-downtown");
  s.industrialOn = !flag(args, "no-industrial");
  // Percentages, as the city window's sliders give them.
  s.roadDensity = float(integerIn(args, "road-density", 40, 0, 100)) / 100.0f;
  s.houseDensityPercent = int(integerIn(args, "house-density", s.houseDensityPercent, 0, 100));
  s.houseDensity = float(s.houseDensityPercent) / 100.0f;
  s.hillness = float(integerIn(args, "hillness", 50, 0, 100)) / 100.0f;
  s.rebels = float(integerIn(args, "rebels", 50, 0, 100));
  if (args.has("fake-car"))
    s.fakeCarIndex = indexOf(generator::kFakeCarNames, args.require("fake-car"), "fake-car") - 1;
  s.fakeGunIndex = int(integerIn(args, "fake-gun", s.fakeGunIndex, -1, 2));
  return s;
}

int runCity(const Args& args) {
  args.allowOnly({"out", "seed", "size", "landmark", "no-landmark", "name", "lamps", "hangars", "no-walls",
                  "no-highway", "no-downtown", "no-industrial", "road-density", "house-density", "hillness", "rebels",
                  "fake-car", "fake-gun"});
  fs::path out = args.require("out");
  long long seed = integerIn(args, "seed", 1, 0, 0xFFFFFFFFll);
  TCitySettings settings = settingsFrom(args);

  auto city = makeCityGenerator(out);
  city->settings = settings;
  fs::create_directories(out / "atlas");
  RandomSeed(std::uint32_t(seed));
  city->generateCity();
  city->saveCity(out / "atlas");
  std::printf("datagen city: wrote %s\n", (out / "atlas" / (city->settings.cityName + ".ini")).string().c_str());
  return 0;
}

// The bundled single mission: a large city with the default Spaceport.
void writeSingleCity(const fs::path& programFolder) {
  auto city = makeCityGenerator(programFolder);
  fs::create_directories(programFolder / "atlas");
  RandomSeed(20261226);
  city->generateCity();
  city->saveCity(programFolder / "atlas");
}

const DatagenRegistration kCityCommand{Command{"city", kCityUsage, runCity}};
const DatagenRegistration kSingleCityWriter{Writer{"singlecity", kOrderAtlas, writeSingleCity}};

}  // namespace

}  // namespace datagen

#include "game/campaign/campaign_files.h"

#include "common/number_text.h"
#include "common/paths.h"
#include "common/profile_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace game {

namespace {

const char* const kGeneral = "General";

bool isSlotOrCampaignName(const std::string& name) {
  if (common::equalsNoCase(name, kCampaignFileName)) return true;
  for (int n = 1; n <= kSlotCount; ++n)
    if (common::equalsNoCase(name, "Slot" + std::to_string(n) + ".ini")) return true;
  return false;
}

}  // namespace

std::optional<fs::path> findAtlasFile(const fs::path& atlasFolder, const std::string& name) {
  auto found = common::findFileNoCase(common::resolveNoCase(atlasFolder), name);
  std::error_code ec;
  if (found && !fs::is_regular_file(*found, ec)) return std::nullopt;
  return found;
}

fs::path atlasFileForWriting(const fs::path& atlasFolder, const std::string& name) {
  if (auto found = findAtlasFile(atlasFolder, name)) return *found;
  return common::resolveNoCase(atlasFolder) / name;
}

std::string readCityName(const common::ProfileFile& file, const fs::path& path, const std::string& section,
                         const std::string& key) {
  std::string name = file.readString(section, key, "");
  if (!name.empty() && !common::isCityName(name))
    throw std::runtime_error("Campaign file " + path.string() + ": [" + section + "] " + key + "=" + name +
                             " is not a city name");
  return name;
}

namespace {

template <std::size_t N>
std::string readName(const common::ProfileFile& file, const fs::path& path, const char* key, const char* def,
                     const std::array<const char*, N>& names, const char* what) {
  std::string name = file.readString(kGeneral, key, def);
  if (std::find(names.begin(), names.end(), name) == names.end())
    throw std::runtime_error("Campaign file " + path.string() + ": [General] " + key + "=" + name + " is not " + what);
  return name;
}

constexpr std::array<const char*, 3> kGunNames = {"machinegun", "rocketlauncher", "mortarlauncher"};

}  // namespace

std::string readCarName(const common::ProfileFile& file, const fs::path& path) {
  return readName(file, path, "Car", "buggy", kCarNames, "a car type");
}

std::string readGunName(const common::ProfileFile& file, const fs::path& path) {
  return readName(file, path, "Gun", "machinegun", kGunNames, "a weapon");
}

std::int32_t readCash(const common::ProfileFile& file, std::int32_t def) {
  return std::clamp(file.readInteger(kGeneral, "Cash", def), -kCashLimit, kCashLimit);
}

int cityCount(const common::ProfileFile& file) {
  int n = file.readInteger(kGeneral, "Number of cities", 0);
  return std::clamp(n, 0, static_cast<int>(file.sections().size()));
}

std::uint8_t taskCount(const common::ProfileFile& file) {
  return static_cast<std::uint8_t>(std::clamp(file.readInteger(kGeneral, "NumTasks", 1), 0, 255));
}

TObjective readObjective(const common::ProfileFile& file, int task) {
  const std::string section = "Task" + std::to_string(task);
  TObjective t;
  t.found = file.readBool(section, "Found", false);
  t.completed = file.readBool(section, "Completed", false);
  t.heading = file.readString(section, "Heading", "none");
  t.text = file.readString(section, "Text", "none");
  t.destination = file.readString(section, "Destination", "none");
  t.startCity = file.readString(section, "StartCity", "none");
  t.reward = file.readInteger(section, "Reward", 0);
  // Signed bytes in the game.
  t.carsToKill = static_cast<std::int8_t>(file.readInteger(section, "CarsToKill", -1));
  t.carsTypeToKill = static_cast<std::int8_t>(file.readInteger(section, "CarsTypeToKill", -1));
  t.gunToBuy = static_cast<std::int8_t>(file.readInteger(section, "GunToBuy", -1));
  t.carToBuy = static_cast<std::int8_t>(file.readInteger(section, "CarToBuy", -1));
  t.needLandmark = file.readBool(section, "NeedLandmark", false);
  return t;
}

TAllowed readAllowed(const common::ProfileFile& file) {
  TAllowed a;
  for (std::size_t i = 0; i < kCarAllowedKeys.size(); ++i)
    a.carAllowed[i] = file.readBool("Allowed", kCarAllowedKeys[i], i == 0);
  for (std::size_t i = 0; i < kGunAllowedKeys.size(); ++i)
    a.gunAllowed[i] = file.readBool("Allowed", kGunAllowedKeys[i], i == 0);
  return a;
}

TCampaignState readCampaign(const fs::path& path) {
  const fs::path resolved = common::resolveNoCase(path);
  const common::ProfileFile file(resolved);
  TCampaignState s;
  s.locationFrom = file.readInteger(kGeneral, "Location from", 1);
  s.locationTo = file.readInteger(kGeneral, "Location to", -1);
  s.locationLastPos = file.readString(kGeneral, "Location lastPos", "NW");
  s.cash = readCash(file, 1000);
  s.cityName = readCityName(file, resolved, kGeneral, "City");
  s.playerPos[0] = static_cast<float>(file.readReal(kGeneral, "PosX", 5.0));
  s.playerPos[1] = static_cast<float>(file.readReal(kGeneral, "PosY", 5.0));
  s.playerPos[2] = static_cast<float>(file.readReal(kGeneral, "PosZ", -100.0));
  s.carName = readCarName(file, resolved);
  s.gunName = readGunName(file, resolved);
  s.health[0] = static_cast<float>(file.readReal(kGeneral, "HealthBody", 100.0));
  s.health[1] = static_cast<float>(file.readReal(kGeneral, "HealthWheelFL", 20.0));
  s.health[2] = static_cast<float>(file.readReal(kGeneral, "HealthWheelFR", 20.0));
  s.health[3] = static_cast<float>(file.readReal(kGeneral, "HealthWheelBL", 20.0));
  s.health[4] = static_cast<float>(file.readReal(kGeneral, "HealthWheelBR", 20.0));
  s.timeStamp = file.readString(kGeneral, "Time stamp", "");
  for (std::size_t k = 0; k < s.carHealths.size(); ++k)
    s.carHealths[k] = static_cast<float>(file.readReal("Healthes", std::to_string(k), 0.0));
  s.allowed = readAllowed(file);

  const int n = cityCount(file);
  s.cities.assign(static_cast<std::size_t>(n) + 1, TCampaignCity{});
  for (int i = 1; i <= n; ++i) {
    const std::string section = std::to_string(i);
    TCampaignCity& c = s.cities[static_cast<std::size_t>(i)];
    c.name = readCityName(file, resolved, section, "Name");
    c.moonX = static_cast<float>(file.readReal(section, "MoonX", 0.0));
    c.moonY = static_cast<float>(file.readReal(section, "MoonY", 0.0));
    // Korvane writes the size classes 0..3 and rebels of 0..100: the Moon map
    // sizes a marker by the one and shows the other in tens.
    c.size = std::clamp(file.readInteger(section, "Size", 2), 0, 3);
    c.landmark = file.readString(section, "Landmark", "");
    c.explored = file.readBool(section, "Explored", false);
    const double rebels = file.readReal(section, "Rebels", 50.0);
    c.rebels = std::isfinite(rebels) ? static_cast<float>(std::clamp(rebels, 0.0, 100.0)) : 50.0f;
    for (std::size_t d = 0; d < kNeighbourKeys.size(); ++d)
      c.neighbours[d] = file.readInteger(section, kNeighbourKeys[d], -1);
  }

  const int tasks = taskCount(file);
  s.objectives.assign(static_cast<std::size_t>(tasks) + 1, TObjective{});
  for (int t = 1; t <= tasks; ++t) s.objectives[static_cast<std::size_t>(t)] = readObjective(file, t);
  return s;
}

TAllowed readAllowedCars(const fs::path& atlasFolder) {
  auto file = findAtlasFile(atlasFolder, kCampaignFileName);
  if (!file) return TAllowed{};
  return readAllowed(common::ProfileFile(*file));
}

void checkCampaignWhole(const common::ProfileFile& campaign, const fs::path& file, const fs::path& atlasFolder) {
  auto incomplete = [&file](const std::string& what) {
    throw std::runtime_error("Campaign file " + file.string() + " is incomplete: " + what);
  };
  const auto cities = campaign.readRaw(kGeneral, "Number of cities");
  const auto n = cities ? common::parseInteger(*cities) : std::nullopt;
  if (!n || *n < 1) incomplete("no \"Number of cities\"");
  for (long long i = 1; i <= *n; ++i) {
    const std::string section = std::to_string(i);
    if (!campaign.sectionExists(section)) incomplete("city " + section + " of " + std::to_string(*n) + " is missing");
    const std::string name = readCityName(campaign, file, section, "Name");
    if (name.empty()) incomplete("city " + section + " has no name");
    for (const char* suffix : {".ini", "PLAN.bmp", "GROUND.bmp", "HIGHT.bmp"})
      if (!findAtlasFile(atlasFolder, name + suffix))
        incomplete("the file " + (atlasFolder / (name + suffix)).string() + " of city " + section + " is missing");
  }
  const auto numTasks = campaign.readRaw(kGeneral, "NumTasks");
  const auto tasks = numTasks ? common::parseInteger(*numTasks) : std::nullopt;
  if (!tasks || *tasks < 1 || *tasks > 255) incomplete("no tasks");
  for (long long t = 1; t <= *tasks; ++t)
    if (!campaign.sectionExists("Task" + std::to_string(t))) incomplete("task " + std::to_string(t) + " is missing");
}

void startNewCampaign(const fs::path& atlasFolder) {
  const fs::path folder = common::resolveNoCase(atlasFolder);
  auto start = findAtlasFile(folder, kStartFileName);
  if (!start) throw std::runtime_error("Campaign start file " + (folder / kStartFileName).string() + " does not exist");
  // Read before anything is deleted: without a start file the old campaign stays.
  const std::string data = common::readFile(*start);

  checkCampaignWhole(common::ProfileFile::fromText(data), *start, folder);

  // One rename replaces the running campaign; only then do its saved games go.
  const fs::path target = atlasFileForWriting(folder, kCampaignFileName);
  common::writeFileAtomically(target, data);
  std::error_code ec;
  std::vector<fs::path> old;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename() != target.filename() && isSlotOrCampaignName(it->path().filename().string()))
      old.push_back(it->path());
  for (const auto& p : old) {
    std::error_code ignored;
    fs::remove(p, ignored);
  }
  if (!old.empty()) common::syncFolder(folder);
}

void writeLocationTo(const fs::path& atlasFolder, int value) {
  auto file = findAtlasFile(atlasFolder, kCampaignFileName);
  if (!file) return;
  common::ProfileFile ini(*file);
  ini.writeInteger(kGeneral, "Location to", value);
}

bool campaignFileExists(const fs::path& atlasFolder) {
  return findAtlasFile(atlasFolder, kCampaignFileName).has_value();
}

bool startFileExists(const fs::path& atlasFolder) { return findAtlasFile(atlasFolder, kStartFileName).has_value(); }

}  // namespace game

#include "game/campaign/saved_game.h"

#include "common/number_text.h"
#include "common/paths.h"
#include "common/profile_file.h"

#include <ctime>
#include <stdexcept>

namespace fs = std::filesystem;

namespace game {

namespace {

const char* const kGeneral = "General";
// A rebel share missing from the running campaign keeps the campaign load's default.
constexpr float kDefaultRebels = 50.0f;

const char* const kHealthKeys[5] = {"HealthBody", "HealthWheelFL", "HealthWheelFR", "HealthWheelBL", "HealthWheelBR"};

common::ProfileFile openCampaignFile(const fs::path& atlasFolder) {
  if (auto file = findAtlasFile(atlasFolder, kCampaignFileName)) return common::ProfileFile(*file);
  return common::ProfileFile::fromText("");
}

void writeObjective(common::ProfileFile& out, int task, const TObjective& t) {
  const std::string section = "Task" + std::to_string(task);
  out.writeBool(section, "Found", t.found);
  out.writeBool(section, "Completed", t.completed);
  out.writeString(section, "Heading", t.heading);
  out.writeString(section, "Text", t.text);
  out.writeString(section, "Destination", t.destination);
  out.writeString(section, "StartCity", t.startCity);
  out.writeInteger(section, "Reward", t.reward);
  out.writeInteger(section, "CarsToKill", t.carsToKill);
  out.writeInteger(section, "CarsTypeToKill", t.carsTypeToKill);
  out.writeInteger(section, "GunToBuy", t.gunToBuy);
  out.writeInteger(section, "CarToBuy", t.carToBuy);
  out.writeBool(section, "NeedLandmark", t.needLandmark);
}

[[noreturn]] void damaged(const fs::path& file, const std::string& what) {
  throw std::runtime_error("Saved game " + file.string() + " is damaged: " + what);
}

// A slot that lost its General section or its tasks would load as a campaign
// with a single empty task, and the next automatic save would make that the
// running campaign.
void checkLoadable(const common::ProfileFile& slot, const fs::path& file) {
  if (!slot.sectionExists(kGeneral)) damaged(file, "no [General] section");
  auto numTasks = slot.readRaw(kGeneral, "NumTasks");
  if (!numTasks || !common::parseInteger(*numTasks)) damaged(file, "no task count");
  const int tasks = taskCount(slot);
  for (int t = 1; t <= tasks; ++t)
    if (!slot.sectionExists("Task" + std::to_string(t))) damaged(file, "task " + std::to_string(t) + " is missing");
}

}  // namespace

std::string slotFileName(const std::string& slot) {
  if (common::equalsNoCase(slot, "campaign")) return kCampaignFileName;
  for (int n = 1; n <= kSlotCount; ++n)
    if (common::equalsNoCase(slot, "Slot" + std::to_string(n))) return "Slot" + std::to_string(n) + ".ini";
  throw std::invalid_argument("Unknown save slot \"" + slot + "\"");
}

std::optional<fs::path> findSlotFile(const fs::path& atlasFolder, const std::string& slot) {
  return findAtlasFile(atlasFolder, slotFileName(slot));
}

std::string timeStampText(const std::string& cityName, std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  char buf[64];
  std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M:%S", &local);
  return cityName + "-" + buf;
}

void saveGame(TCampaignState& state, const fs::path& atlasFolder, const std::string& slot,
              std::chrono::system_clock::time_point when) {
  const fs::path target = atlasFileForWriting(atlasFolder, slotFileName(slot));
  storeCarHealth(state.carHealths, state.carName, state.health);
  state.timeStamp = timeStampText(state.cityName, when);
  // The running campaign as it was before this save (the same file for "campaign").
  const common::ProfileFile campaign = openCampaignFile(atlasFolder);

  // Every key goes to memory first; the file is replaced whole at the end.
  common::ProfileFile out(target);
  out.setDeferWrites(true);
  const std::string current = std::to_string(state.locationFrom);

  out.writeInteger(kGeneral, "Location from", state.locationFrom);
  out.writeInteger(kGeneral, "Location to", state.locationTo);
  out.writeString(kGeneral, "Location lastPos", state.locationLastPos);
  out.writeString(kGeneral, "City", state.cityName);
  out.writeReal(kGeneral, "PosX", state.playerPos[0]);
  out.writeReal(kGeneral, "PosY", state.playerPos[1]);
  out.writeReal(kGeneral, "PosZ", state.playerPos[2]);
  out.writeString(kGeneral, "Car", state.carName);
  out.writeString(kGeneral, "Gun", state.gunName);
  out.writeInteger(kGeneral, "Cash", state.cash);
  for (std::size_t k = 0; k < state.health.size(); ++k) out.writeReal(kGeneral, kHealthKeys[k], state.health[k]);
  for (std::size_t k = 0; k < state.carHealths.size(); ++k)
    out.writeReal("Healthes", std::to_string(k), state.carHealths[k]);
  out.writeBool(current, "Explored", true);
  out.writeString(kGeneral, "Time stamp", state.timeStamp);
  for (std::size_t i = 0; i < kCarAllowedKeys.size(); ++i)
    out.writeBool("Allowed", kCarAllowedKeys[i], state.allowed.carAllowed[i]);
  for (std::size_t i = 0; i < kGunAllowedKeys.size(); ++i)
    out.writeBool("Allowed", kGunAllowedKeys[i], state.allowed.gunAllowed[i]);
  const int tasks = state.numTasks();
  out.writeInteger(kGeneral, "NumTasks", tasks);

  const int n = cityCount(campaign);
  for (int i = 1; i <= n; ++i) {
    const std::string section = std::to_string(i);
    out.writeBool(section, "Explored", campaign.readBool(section, "Explored", false) || section == current);
    out.writeReal(section, "Rebels", static_cast<float>(campaign.readReal(section, "Rebels", kDefaultRebels)));
  }
  for (int t = 1; t <= tasks; ++t) writeObjective(out, t, state.objectives[static_cast<std::size_t>(t)]);
  out.flush();
}

TSavedGame loadGame(const fs::path& atlasFolder, const std::string& slot) {
  const std::string name = slotFileName(slot);
  auto path = findAtlasFile(atlasFolder, name);
  if (!path)
    throw std::runtime_error("Saved game " + (common::resolveNoCase(atlasFolder) / name).string() + " does not exist");
  const common::ProfileFile file = common::ProfileFile::fromText(common::readFile(*path));
  // Every load plays the running campaign's cities.
  if (auto running = findAtlasFile(atlasFolder, kCampaignFileName))
    checkCampaignWhole(common::ProfileFile(*running), *running, atlasFolder);

  TSavedGame g;
  g.locationLastPos = file.readString(kGeneral, "Location lastPos", "");
  if (!g.locationLastPos.empty()) {
    g.resumesOnMoonMap = true;
    return g;
  }
  checkLoadable(file, *path);

  TCampaignState& s = g.state;
  s.locationLastPos.clear();
  s.locationFrom = file.readInteger(kGeneral, "Location from", 1);
  s.cash = readCash(file, 100);
  s.carName = readCarName(file, *path);
  s.gunName = readGunName(file, *path);
  const float healthDefaults[5] = {100, 20, 20, 20, 20};
  for (std::size_t k = 0; k < s.health.size(); ++k)
    s.health[k] = static_cast<float>(file.readReal(kGeneral, kHealthKeys[k], healthDefaults[k]));
  for (std::size_t k = 0; k < s.carHealths.size(); ++k)
    s.carHealths[k] = static_cast<float>(file.readReal("Healthes", std::to_string(k), 0.0));
  s.allowed = readAllowed(file);
  const int tasks = taskCount(file);
  s.objectives.assign(static_cast<std::size_t>(tasks) + 1, TObjective{});
  for (int t = 1; t <= tasks; ++t) s.objectives[static_cast<std::size_t>(t)] = readObjective(file, t);
  s.playerPos[0] = static_cast<float>(file.readReal(kGeneral, "PosX", 5.0));
  s.playerPos[1] = static_cast<float>(file.readReal(kGeneral, "PosY", 5.0));
  s.playerPos[2] = static_cast<float>(file.readReal(kGeneral, "PosZ", -100.0));

  // Names, positions and links only ever come from the running campaign.
  const auto campaignPath = findAtlasFile(atlasFolder, kCampaignFileName);
  const common::ProfileFile campaign = openCampaignFile(atlasFolder);
  const fs::path campaignName = campaignPath.value_or(common::resolveNoCase(atlasFolder) / kCampaignFileName);
  const std::string section = std::to_string(s.locationFrom);
  try {
    s.cityName = readCityName(campaign, campaignName, section, "Name");
    for (std::size_t d = 0; d < kNeighbourKeys.size(); ++d) {
      g.neighbourIndices[d] = campaign.readInteger(section, kNeighbourKeys[d], -1);
      if (g.neighbourIndices[d] != -1)
        g.neighbourNames[d] = readCityName(campaign, campaignName, std::to_string(g.neighbourIndices[d]), "Name");
    }
  } catch (const std::runtime_error& e) {
    // The running campaign's fault, named with the game that was to be loaded.
    throw std::runtime_error("Saved game " + path->string() + " cannot be loaded: " + e.what());
  }
  g.moonPosX = static_cast<float>(campaign.readReal(section, "MoonX", 0.0));
  g.moonPosY = static_cast<float>(campaign.readReal(section, "MoonY", 0.0));
  return g;
}

std::array<std::optional<std::string>, kSlotCount> readSlotStamps(const fs::path& atlasFolder) {
  std::array<std::optional<std::string>, kSlotCount> stamps;
  for (int n = 1; n <= kSlotCount; ++n)
    if (auto file = findSlotFile(atlasFolder, "Slot" + std::to_string(n)))
      stamps[static_cast<std::size_t>(n - 1)] = common::ProfileFile(*file).readString(kGeneral, "Time stamp", "Load");
  return stamps;
}

}  // namespace game

#include "generator/campaign.h"

#include "common/atomic_write.h"
#include "common/codepage.h"
#include "common/paths.h"
#include "common/profile_file.h"
#include "common/random.h"
#include "generator/bmp_file.h"
#include "generator/city_generator.h"
#include "generator/fixed_layouts.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace generator {

namespace {

// The single mission's files survive a campaign write.
constexpr std::array<const char*, 4> kSingleMissionFiles = {"SingleCity.ini", "SingleCityGROUND.bmp",
                                                            "SingleCityHIGHT.bmp", "SingleCityPLAN.bmp"};

constexpr std::array<int, 4> kLampSteps = {0, 4, 8, 16};  // No, Many, Medium, Few

int landmarkIndexOf(const std::string& landmark) {
  for (size_t i = 0; i < kLandmarkNames.size(); ++i)
    if (landmark == kLandmarkNames[i]) return static_cast<int>(i);
  return -1;
}

// Kinds whose fixed layout the city generator builds whatever landmarkOn says.
bool hasFixedLayout(int landmarkIndex) { return landmarkIndex >= 4; }

std::string fileText(const std::string& utf8) { return common::utf8ToCp1250(utf8); }

// Points the city generator's progress at the writer's for the write.
class ProgressGuard {
 public:
  ProgressGuard(TCityGenerator& city, TProgress& progress) : city_(city), previous_(&city.progress()) {
    city_.setProgress(&progress);
  }
  ~ProgressGuard() { city_.setProgress(previous_); }

 private:
  TCityGenerator& city_;
  TProgress* previous_;
};

// The size index of a city: the draw picks Medium or Large, then the
// task's override, the spaceport, the large-city setting and the kinds of
// fixed size decide, each over the one before.
int sizeIndexOf(const cities& city, double draw, bool bigCities) {
  int size = draw < 0.6 ? 2 : 3;
  if (city.sizeOverride != -1) size = city.sizeOverride;
  if (city.landmark == "Spaceport") size = 3;
  if (!bigCities && size == 3) size = 2;
  if (city.landmark == "Fort" || city.landmark == "Excavation" || city.landmark == "RebelHQ") size = 3;
  if (city.landmark == "Lab") size = 2;
  if (city.landmark == "Parking") size = 0;
  return size;
}

std::int32_t gridMaxOf(int sizeIndex) { return kGridMaxBySize.at(static_cast<size_t>(std::clamp(sizeIndex, 0, 3))); }

// Everything that would stop a city's painting, checked for the largest city
// the campaign can have (a draw of 0.6 or more gives the larger size), so
// that a write that cannot finish deletes nothing.
void checkPaintable(const TCampaignGenerator& c, const TCityGenerator& city, bool bigCities) {
  std::int32_t largest = 0;
  bool landmark = false;
  for (std::int32_t i = 1; i <= c.numCities + 1; ++i) {
    const cities& each = c.cityList[i];
    largest = std::max(largest, gridMaxOf(sizeIndexOf(each, 0.99, bigCities)));
    if (const TFixedLayout* layout = fixedLayoutFor(landmarkIndexOf(each.landmark)))
      largest = std::max(largest, layout->gridMax);
    landmark = landmark || each.landmark != "None";
  }
  city.checkPaintable(largest, landmark);
}

// Cities painted at the same time: one per core, at most eight (each holds
// some 20 MB while it paints).
unsigned defaultPaintingThreads() { return std::clamp(std::thread::hardware_concurrency(), 1u, 8u); }

void checkWritable(const fs::path& atlas) {
  std::error_code ec;
  if (!fs::is_directory(atlas, ec)) throw std::runtime_error("the atlas folder " + atlas.string() + " does not exist");
  // Named as a temporary, so that a kill right here leaves nothing the next start keeps.
  const fs::path probe = atlas / common::temporaryName("write-check");
  {
    std::ofstream out(probe, std::ios::binary);
    out << "x";
    out.close();
    if (!out) throw std::runtime_error("cannot write into the atlas folder: " + (atlas / "start.ini").string());
  }
  fs::remove(probe, ec);
}

}  // namespace

TCampaignWriterTexts campaignWriterTexts(const std::string& language) {
  if (language == "Cze")
    return {"Kampaň již existuje.\nChcete ji přepsat?", "Kampaň byla úspěšně vygenerována",
            "Kampaň byla úspěšně vygenerována.\nUkončete tento program a spust'te Tarvex."};
  return {"Campaign already exists.\nDo you want to overwrite it?", "Campaign successfuly generated",
          "Campaign successfuly generated.\nExit this program and run Tarvex to play the game"};
}

TCampaignWriter::TCampaignWriter(const TCampaignGenerator& campaign, TCityGenerator& city, fs::path atlasFolder)
    : paintingThreads(defaultPaintingThreads()), campaign_(campaign), city_(city), atlas_(std::move(atlasFolder)) {}

bool TCampaignWriter::campaignExists(const fs::path& atlasFolder) {
  return common::findFileNoCase(atlasFolder, "campaign.ini").has_value() ||
         common::findFileNoCase(atlasFolder, "start.ini").has_value();
}

TCampaignWriteResult TCampaignWriter::write(TProgress& progress, bool overwriteConfirmed) {
  const TCampaignGenerator& c = campaign_;
  const std::int32_t N = c.numCities + 1;
  if (c.cityList.size() != static_cast<size_t>(N) + 1 || c.tasks.size() < static_cast<size_t>(c.numTasks) + 1 ||
      c.numTasks == 0 || c.moonMap.width() != kMoonMapWidth || c.moonMap.height() != kMoonMapHeight)
    throw std::logic_error("the campaign layout has not been generated");
  checkWritable(atlas_);
  if (campaignExists(atlas_) && !overwriteConfirmed)
    throw std::logic_error("an existing campaign in " + atlas_.string() + " would be overwritten unasked");
  checkPaintable(c, city_, settings.bigCities);

  // The whole campaign goes into a staging folder beside the atlas folder and
  // replaces it in one step at the end: until then the old campaign and its
  // saved games stay, and a cancel, an error or a kill leaves them as they were.
  common::TFolderSwap swap(atlas_);
  const fs::path out = swap.staging();
  ProgressGuard guard(city_, progress);
  progress.setMainBar(0);
  progress.processMessages();

  common::ProfileFile ini(out / "start.ini");
  ini.setDeferWrites(true);
  ini.writeInteger("General", "Number of cities", N);
  ini.writeInteger("General", "Location from", 1);
  ini.writeInteger("General", "Location to", -2);
  ini.writeString("General", "Location lastPos", "Spaceport");
  ini.writeInteger("General", "Cash", 100);
  ini.writeReal("General", "HealthBody", 100.0f);
  ini.writeReal("General", "HealthWheelFL", 20.0f);
  ini.writeReal("General", "HealthWheelFR", 20.0f);
  ini.writeReal("General", "HealthWheelBL", 20.0f);
  ini.writeReal("General", "HealthWheelBR", 20.0f);
  ini.writeReal("Healthes", "0", 100.0f);
  for (int part = 1; part <= 4; ++part) ini.writeReal("Healthes", std::to_string(part), 20.0f);

  TCitySettings& s = city_.settings;
  // What a city without a special building keeps from the city before,
  // unless that was a fixed-layout kind (it would be built again).
  int ordinaryIndex = hasFixedLayout(s.landmarkIndex) ? 1 : s.landmarkIndex;
  // Every random draw happens here, city after city, in the one order; the
  // painting that follows the draws runs on other threads, a few cities at
  // a time, each on its own copy of the generator. The last city is painted
  // here, so that the generator ends as a plain run leaves it.
  std::deque<std::future<void>> painting;
  auto finishOldest = [&painting] {
    std::future<void> oldest = std::move(painting.front());
    painting.pop_front();
    oldest.get();  // the painting's error, if any
  };
  for (std::int32_t i = 1; i <= N; ++i) {
    const cities& city = c.cityList[i];
    progress.setMainBar(static_cast<int>(double(i) / N * 100));
    progress.processMessages();
    if (progress.cancelRequested()) {
      while (!painting.empty()) finishOldest();
      swap.discard();
      progress.setMainBar(0);
      return TCampaignWriteResult::Cancelled;
    }

    s.cityName = city.name;

    const int size = sizeIndexOf(city, Random(), settings.bigCities);
    s.landmarkOn = city.landmark != "None";
    const int index = landmarkIndexOf(city.landmark);
    if (index >= 0)
      s.landmarkIndex = index;
    else if (hasFixedLayout(s.landmarkIndex))
      s.landmarkIndex = ordinaryIndex;
    city_.changeSize(gridMaxOf(size));

    const std::string section = std::to_string(i);
    ini.writeString(section, "Name", fileText(city.name));
    ini.writeReal(section, "MoonX", city.moonX);
    ini.writeReal(section, "MoonY", city.moonY);
    ini.writeInteger(section, "Size", size);
    ini.writeString(section, "Landmark", fileText(city.landmark));
    ini.writeBool(section, "Explored", i == 1);
    ini.writeInteger(section, "Rebels", city.rebels);
    ini.writeInteger(section, "Neighbour NW", city.neighbourNW);
    s.hangarNW = city.hasNW;
    ini.writeInteger(section, "Neighbour NE", city.neighbourNE);
    s.hangarNE = city.hasNE;
    ini.writeInteger(section, "Neighbour SW", city.neighbourSW);
    s.hangarSW = city.hasSW;
    ini.writeInteger(section, "Neighbour SE", city.neighbourSE);
    s.hangarSE = city.hasSE;

    s.wallsOn = double(size) / 5 > Random();
    if (Random() < 0.5) {
      s.wallN = s.wallE = s.wallW = s.wallS = true;
    } else {
      s.wallN = Random() < 0.5;
      s.wallE = Random() < 0.5;
      s.wallW = Random() < 0.5;
      s.wallS = Random() < 0.5;
    }
    s.highwayOn = Random() < 0.5;
    s.downtownOn = Random() < 0.7;
    s.industrialOn = Random() < 0.6;

    int lamps = Random(4);
    if (settings.limitedLights && lamps == 1) lamps = 2;
    s.lampStep = kLampSteps[static_cast<size_t>(lamps)];

    int roads = Random(70) + 30;
    if (city.roadDensityOverride != -1) roads = city.roadDensityOverride;
    s.roadDensity = float(roads / 100.0);

    const int houses = Random(settings.maxHouseDensity);
    s.houseDensityPercent = houses;
    s.houseDensity = float(houses / 100.0);
    s.hillness = float(Random(100) / 100.0);
    s.rebels = float(city.rebels);
    s.fakeCarIndex = city.fakeCarIndex;
    s.fakeGunIndex = city.fakeGunIndex;

    if (paintingThreads <= 1 || i == N) {
      city_.generateCity();
      city_.saveCity(out);
    } else {
      city_.prepareCity();
      auto copy = std::make_shared<TCityGenerator>(city_);
      copy->setProgress(nullptr);
      while (painting.size() >= paintingThreads) finishOldest();
      painting.push_back(std::async(std::launch::async, [copy, out] {
        copy->paintPreparedPictures();
        copy->saveCity(out);
      }));
    }
    if (!hasFixedLayout(s.landmarkIndex)) ordinaryIndex = s.landmarkIndex;
  }
  while (!painting.empty()) finishOldest();

  ini.writeInteger("General", "NumTasks", c.numTasks);
  for (int t = 1; t <= c.numTasks; ++t) {
    const TObjective& task = c.tasks[static_cast<size_t>(t)];
    const std::string section = "Task" + std::to_string(t);
    ini.writeBool(section, "Found", task.found);
    ini.writeBool(section, "Completed", task.completed);
    ini.writeString(section, "Heading", fileText(task.heading));
    ini.writeString(section, "Text", fileText(task.text));
    ini.writeString(section, "Destination", fileText(task.destination));
    ini.writeString(section, "StartCity", fileText(task.startCity));
    ini.writeInteger(section, "Reward", task.reward);
    ini.writeInteger(section, "CarsToKill", task.carsToKill);
    ini.writeInteger(section, "CarsTypeToKill", task.carsTypeToKill);
    ini.writeInteger(section, "GunToBuy", task.gunToBuy);
    ini.writeInteger(section, "CarToBuy", task.carToBuy);
    ini.writeBool(section, "NeedLandmark", task.needLandmark);
  }
  ini.flush();
  saveBmp24(c.moonMap, out / "moon.bmp");

  for (const char* single : kSingleMissionFiles) swap.keep(single);
  swap.commit();
  progress.setMainBar(0);
  return TCampaignWriteResult::Completed;
}

}  // namespace generator

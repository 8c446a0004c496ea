#pragma once
// A campaign: districts of linked Moon cities, the fourteen tasks, the Moon
// map picture, and the writer that turns them into atlas/start.ini, one city
// file set per city and atlas/moon.bmp. Runs without any window; painting the
// map needs a QGuiApplication (offscreen is enough) for its font.

#include "generator/progress.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace generator {

class TCityGenerator;

// One campaign city, fields in the order of the stored record.
struct cities {
  std::string landmark = "None";  // "None" or a landmark name
  float moonX = 0.0f;             // 0 <= moonX < 1, west to east
  float moonY = 0.0f;             // -0.4..0.4 (negative is north); the headquarters 0..0.5
  bool hasNW = false, hasNE = false, hasSW = false, hasSE = false;
  std::int32_t neighbourNW = -1, neighbourNE = -1, neighbourSW = -1, neighbourSE = -1;
  std::string name;  // also the base name of the city's files
  std::int32_t rebels = 0;
  std::int8_t fakeGunIndex = -1;          // -1 none, 1 rocket launcher, 2 mortar
  std::int8_t fakeCarIndex = -1;          // -1 none, 1 rapid .. 5 police
  std::int32_t sizeOverride = -1;         // size index fixed by a task, -1 = the writer's choice
  std::int32_t roadDensityOverride = -1;  // 0..100 fixed by a task, -1 = the writer's choice
  bool free = true;                       // no task has used the city yet
};

// One campaign task; the game holds the same record.
struct TObjective {
  bool found = false;
  bool completed = false;
  std::string heading;  // UTF-8 in memory, code page 1250 in the file
  std::string text;
  std::string startCity;
  std::string destination = "none";
  std::int32_t reward = 0;
  std::int8_t carsToKill = -1;
  std::int8_t carsTypeToKill = -1;
  std::int8_t gunToBuy = -1;
  std::int8_t carToBuy = -1;
  bool needLandmark = false;
};

inline constexpr int kCityNameCount = 100;  // lines of data/citynames.txt that count
inline constexpr int kMoonMapWidth = 512;
inline constexpr int kMoonMapHeight = 256;
inline constexpr const char* kRebelHeadquartersName = "Rebel Headquarters";

// The campaign layout: the wizard's inputs, generateCampaign and its results.
class TCampaignGenerator {
 public:
  // Inputs (set by the wizard).
  std::array<std::string, kCityNameCount> cityNames;   // "" where the list is short
  std::string cityNamesSource = "data/citynames.txt";  // named in errors about the names
  std::int32_t numCities = 30;                         // district cities asked for; clamped by generateCampaign
  std::int32_t numDistricts = 6;                       // clamped by generateCampaign
  std::string language = "Eng";                        // "Cze" selects the Czech task texts
  bool campaignCompleted = false;                      // the game's CC flag: more districts than 6 allowed
  QImage moonBaseIcon;                                 // the city marker
  // When set, generateCampaign lets pending window messages run at its
  // start and once per district.
  TProgress* progress = nullptr;

  // Results of the last generateCampaign.
  std::vector<cities> cityList;  // 1..numCities district cities, numCities + 1 the headquarters
  std::uint8_t numTasks = 0;
  std::vector<TObjective> tasks;  // 1..14
  QImage moonMap;                 // 512 x 256, RGB32

  // Reads the first 100 lines of the name list. Throws std::runtime_error
  // naming the file when it is missing or holds a name that is not safe as
  // a file name and INI value (path separators, brackets, control
  // characters, surrounding blanks, non-ASCII, a reserved name).
  void loadCityNames(const std::filesystem::path& file);
  // Loads the marker picture; throws std::runtime_error naming the file.
  void loadMoonBaseIcon(const std::filesystem::path& file);

  // The wizard's district count rule: without a completed campaign the
  // count stays 6. Returns false when the request was refused (the wizard
  // then shows its warning).
  bool requestDistricts(std::int32_t districts);

  // One layout from fresh random numbers. True when consistent (every
  // district city linked, every label placed). Throws std::runtime_error
  // naming the name list when it cannot give numCities distinct names or
  // holds a name too wide for the map, before anything is built.
  bool generateCampaign();
  // generateCampaign until it succeeds, at most maxAttempts times; throws
  // std::runtime_error when no attempt succeeded. Returns the attempts used.
  int generateConsistent(int maxAttempts = 1000);

  void resetCities();
  void clearCityLinks();
  static double cityDistance(float x1, float y1, float x2, float y2);
  // Fills tasks[n] and changes its cities a and b (b = 0: none). n outside 1..14 does nothing.
  void makeTask(std::uint8_t a, std::uint8_t b, std::uint8_t n);

  // Cities per district after the last generateCampaign (numCities div numDistricts).
  std::int32_t citiesPerDistrict() const { return numDistricts > 0 ? numCities / numDistricts : 0; }
  // District 1..numDistricts of district city i; the last district also
  // takes the cities beyond numDistricts x citiesPerDistrict. 0 before a
  // generation or for a number below 1.
  std::int32_t districtOf(std::int32_t city) const;
  // Number of the headquarters in cityList.
  std::int32_t headquarters() const { return numCities + 1; }
};

// The writer's performance settings (wizard step 2).
struct TCampaignWriteSettings {
  bool bigCities = true;              // "Generate large cities"
  bool limitedLights = false;         // "Limited number of lights"
  std::int32_t maxHouseDensity = 70;  // 25..100
};

enum class TCampaignWriteResult { Completed, Cancelled };

// The texts the wizard shows around the write, in the generator's language (UTF-8).
struct TCampaignWriterTexts {
  std::string overwriteQuestion;  // two lines joined by "\n"
  std::string successStep;        // step text after a complete write
  std::string successMessage;     // two lines joined by "\n"
};
TCampaignWriterTexts campaignWriterTexts(const std::string& language);

class TCampaignWriter {
 public:
  // The layout must have been generated; city generates and saves every
  // city (its tile pictures set by the caller). Files go to atlasFolder.
  TCampaignWriter(const TCampaignGenerator& campaign, TCityGenerator& city,
                  std::filesystem::path atlasFolder = "atlas");

  TCampaignWriteSettings settings;
  // Cities whose pictures are painted and saved at the same time, on
  // threads of their own (one per core by default). 1 paints every city in
  // turn on the calling thread; the files are the same either way.
  unsigned paintingThreads;

  // True when atlas/campaign.ini or atlas/start.ini exists (any letter case):
  // the wizard asks campaignWriterTexts().overwriteQuestion before writing.
  static bool campaignExists(const std::filesystem::path& atlasFolder);

  // Writes the whole campaign. First it checks the layout and that the
  // folder can be written (std::runtime_error naming the path otherwise),
  // that every city can be painted (std::runtime_error, as
  // TCityGenerator::checkPaintable), and it refuses (std::logic_error) to
  // replace an existing campaign unless overwriteConfirmed. Then it writes
  // start.ini, every city and moon.bmp into a staging folder beside the atlas
  // folder (common::TFolderSwap), puts the single-mission city in it too, and
  // swaps it in for the atlas folder: the old campaign, its saved games and
  // every other file go only then, all at once. Cancel
  // (progress.cancelRequested(), tested before each city) and any error
  // discard the staging folder and leave the atlas folder as it was.
  TCampaignWriteResult write(TProgress& progress, bool overwriteConfirmed = true);

 private:
  const TCampaignGenerator& campaign_;
  TCityGenerator& city_;
  std::filesystem::path atlas_;
};

}  // namespace generator

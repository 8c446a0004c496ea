#pragma once
// Shared fixtures of the campaign tests: a QGuiApplication for the map's
// font, a small marker picture and a name list in a scratch folder.

#include "generator/campaign.h"

#include <filesystem>
#include <string>
#include <vector>

namespace campaign_test {

// A fresh, empty folder under the temporary folder.
std::filesystem::path scratchFolder(const std::string& name);

// Writes `lines` joined by CR LF.
void writeLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

// One hundred distinct plain names "Crater01".."Crater100".
std::vector<std::string> plainNames();

// A 6 x 6 marker of one colour, saved as a bitmap.
inline constexpr unsigned kMarkerColour = 0xff208040u;
std::filesystem::path writeMarker(const std::filesystem::path& folder);

// A generator with the plain names and the marker loaded.
generator::TCampaignGenerator makeGenerator(int cities, int districts, bool completed = true);

}  // namespace campaign_test

namespace campaign_test {

// Checks the layout rules every campaign keeps (gtest failures): districts of
// at least five cities, symmetric links inside a district pointing the right
// way, every district city linked, the headquarters last and unlinked,
// positions in range, distinct names from `names`, one of each task building.
void expectConsistentLayout(const std::vector<generator::cities>& list, int numCities, int numDistricts,
                            const std::vector<std::string>& names);

}  // namespace campaign_test

namespace generator {
class TCityGenerator;
}

namespace campaign_test {

// Prepares a city generator as the campaign writer's callers do.
void configureCityGenerator(generator::TCityGenerator& city);

}  // namespace campaign_test

namespace campaign_test {

// The fixed fields of the fourteen tasks (index 1..14).
struct TaskRow {
  bool found, completed;
  int reward, carsToKill, carsTypeToKill, gunToBuy, carToBuy;
  bool needLandmark;
};

inline const TaskRow kTaskRows[15] = {
    {},
    {true, true, 0, -1, -1, -1, -1, false},
    {false, false, 200, -1, -1, -1, -1, false},
    {false, false, 1000, 10, -1, -1, -1, false},
    {false, false, 100, -1, -1, -1, -1, true},
    {false, false, 200, -1, -1, -1, -1, true},
    {false, false, 600, -1, -1, 1, -1, true},
    {false, false, 700, -1, -1, 2, -1, true},
    {false, false, 1000, -1, -1, -1, 1, true},
    {false, false, 1500, -1, -1, -1, 2, true},
    {false, false, 3000, -1, -1, -1, 4, true},
    {false, false, 2500, -1, -1, -1, 3, true},
    {false, false, 0, -1, -1, -1, 5, true},
    {false, false, 2000, -1, -1, -1, -1, true},
    {true, false, 0, -1, -1, -1, -1, false},
};

}  // namespace campaign_test

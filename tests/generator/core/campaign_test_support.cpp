#include "campaign_test_support.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

namespace campaign_test {

namespace {

class GuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!QGuiApplication::instance()) app_ = new QGuiApplication(argc_, argv_);
  }

 private:
  int argc_ = 1;
  char name_[16] = "campaign_tests";
  char* argv_[2] = {name_, nullptr};
  QGuiApplication* app_ = nullptr;
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace

std::filesystem::path scratchFolder(const std::string& name) {
  auto folder = std::filesystem::temp_directory_path() / ("korvane_campaign_" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

void writeLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::binary);
  for (const auto& line : lines) out << line << "\r\n";
}

std::vector<std::string> plainNames() {
  std::vector<std::string> names;
  for (int i = 1; i <= 100; ++i) names.push_back((i < 10 ? "Crater0" : "Crater") + std::to_string(i));
  return names;
}

std::filesystem::path writeMarker(const std::filesystem::path& folder) {
  QImage marker(6, 6, QImage::Format_RGB32);
  marker.fill(kMarkerColour);
  auto file = folder / "moonBase.bmp";
  marker.save(QString::fromStdString(file.string()), "BMP");
  return file;
}

generator::TCampaignGenerator makeGenerator(int cities, int districts, bool completed) {
  auto folder = scratchFolder("inputs");
  writeLines(folder / "citynames.txt", plainNames());
  generator::TCampaignGenerator g;
  g.loadCityNames(folder / "citynames.txt");
  g.loadMoonBaseIcon(writeMarker(folder));
  g.campaignCompleted = completed;
  g.numCities = cities;
  g.numDistricts = districts;
  return g;
}

}  // namespace campaign_test

namespace campaign_test {

void expectConsistentLayout(const std::vector<generator::cities>& list, int numCities, int numDistricts,
                            const std::vector<std::string>& names) {
  using generator::cities;
  ASSERT_EQ(list.size(), static_cast<size_t>(numCities) + 2);
  EXPECT_GE(numCities, 30);
  EXPECT_LE(numCities, 75);
  const int n = numCities / numDistricts;
  EXPECT_GE(n, 5);
  auto district = [&](int city) { return std::min((city - 1) / n + 1, numDistricts); };

  std::map<std::string, int> landmarks;
  std::set<std::string> seen;
  for (int i = 1; i <= numCities; ++i) {
    const cities& c = list[i];
    SCOPED_TRACE("city " + std::to_string(i) + " " + c.name);
    EXPECT_GE(c.moonX, 0.0f);
    EXPECT_LT(c.moonX, 1.0f);
    EXPECT_GE(c.moonY, -0.4f);
    EXPECT_LE(c.moonY, 0.4f);
    EXPECT_TRUE(c.hasNW || c.hasNE || c.hasSW || c.hasSE) << "district city without a link";
    EXPECT_TRUE(seen.insert(c.name).second) << "name used twice";
    EXPECT_NE(std::find(names.begin(), names.end(), c.name), names.end()) << "name not from the list";
    ++landmarks[c.landmark];

    struct Link {
      bool has;
      int neighbour;
      int cities::*back;
      int dx, dy;  // sign of the neighbour's offset on the map
    };
    const Link links[] = {{c.hasNW, c.neighbourNW, &cities::neighbourSE, -1, -1},
                          {c.hasNE, c.neighbourNE, &cities::neighbourSW, +1, -1},
                          {c.hasSW, c.neighbourSW, &cities::neighbourNE, -1, +1},
                          {c.hasSE, c.neighbourSE, &cities::neighbourNW, +1, +1}};
    for (const Link& link : links) {
      EXPECT_EQ(link.has, link.neighbour != -1);
      if (link.neighbour == -1) continue;
      ASSERT_GE(link.neighbour, 1);
      ASSERT_LE(link.neighbour, numCities);
      const cities& other = list[link.neighbour];
      EXPECT_EQ(other.*link.back, i) << "link not symmetric";
      EXPECT_EQ(district(link.neighbour), district(i)) << "link leaves the district";
      EXPECT_EQ(other.moonX > c.moonX ? 1 : -1, link.dx) << "link points the wrong way";
      EXPECT_EQ(other.moonY > c.moonY ? 1 : -1, link.dy) << "link points the wrong way";
    }
  }
  for (int d = 1; d <= numDistricts; ++d) {
    int count = 0, spaceports = 0;
    for (int i = 1; i <= numCities; ++i)
      if (district(i) == d) {
        ++count;
        spaceports += list[i].landmark == "Spaceport";
      }
    EXPECT_GE(count, 5) << "district " << d;
    EXPECT_EQ(spaceports, 1) << "district " << d;
    EXPECT_EQ(list[(d - 1) * n + 1].landmark, "Spaceport") << "district " << d;
  }
  const cities& hq = list[numCities + 1];
  EXPECT_EQ(hq.name, "Rebel Headquarters");
  EXPECT_EQ(hq.landmark, "RebelHQ");
  EXPECT_FALSE(hq.hasNW || hq.hasNE || hq.hasSW || hq.hasSE);
  EXPECT_EQ(hq.neighbourNW, -1);
  EXPECT_EQ(hq.neighbourNE, -1);
  EXPECT_EQ(hq.neighbourSW, -1);
  EXPECT_EQ(hq.neighbourSE, -1);
  EXPECT_GE(hq.moonX, 0.0f);
  EXPECT_LT(hq.moonX, 1.0f);
  EXPECT_GE(hq.moonY, 0.0f);
  EXPECT_LT(hq.moonY, 0.5f);
  for (const char* kind : {"Fort", "Lab", "Parking", "Excavation"}) EXPECT_EQ(landmarks[kind], 1) << kind;
  EXPECT_EQ(landmarks["RebelHQ"], 0) << "a district city is the headquarters";
}

}  // namespace campaign_test

#include "generator/city_generator.h"
#include "picture_test_support.h"

namespace campaign_test {

void configureCityGenerator(generator::TCityGenerator& city) {
  city.language = "Eng";
  city.setTileSet(picturetest::fixtureTiles());
}

}  // namespace campaign_test

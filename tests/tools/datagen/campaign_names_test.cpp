#include "campaign/city_names.h"

#include "common/random.h"
#include "generator/campaign.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

TEST(CampaignCityNames, ListLoadsAndNamesTheLargestCampaign) {
  static int argc = 1;
  static char name[] = "names_test";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);  // lives for the process

  const auto& names = datagen::campaign::cityNameList();
  EXPECT_GE(names.size(), 100u);
  std::set<std::string> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), names.size());

  auto folder = std::filesystem::temp_directory_path() / "korvane_datagen_names";
  std::filesystem::create_directories(folder);
  {
    std::ofstream out(folder / "citynames.txt", std::ios::binary);
    out << datagen::campaign::cityNamesText();
  }
  generator::TCampaignGenerator g;
  ASSERT_NO_THROW(g.loadCityNames(folder / "citynames.txt"));  // every name is safe
  for (const auto& n : g.cityNames) EXPECT_FALSE(n.empty());
  QImage marker(6, 6, QImage::Format_RGB32);
  marker.fill(Qt::blue);
  g.moonBaseIcon = marker;
  g.campaignCompleted = true;
  g.numCities = 75;
  g.numDistricts = 15;
  RandomSeed(1);
  EXPECT_NO_THROW(g.generateConsistent());
  EXPECT_EQ(g.numCities, 75);
}

}  // namespace

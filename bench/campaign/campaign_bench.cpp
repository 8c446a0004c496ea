// Writes the largest campaign (75 district cities and the headquarters) into a
// scratch atlas/ and reports the time of the write.
//   bench campaign.max.write: <s> s

#include "common/random.h"
#include "generator/campaign.h"
#include "generator/city_generator.h"
#include "generator/tile_set.h"

#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  const fs::path data = fs::path(TARVEX_DIST_DIR) / "data";
  const fs::path atlas = fs::temp_directory_path() / "korvane_campaign_bench" / "atlas";
  try {
    fs::remove_all(atlas.parent_path());
    fs::create_directories(atlas);

    generator::TCampaignGenerator campaign;
    campaign.loadCityNames(data / "citynames.txt");
    if (fs::exists(data / "moonBase.bmp")) {
      campaign.loadMoonBaseIcon(data / "moonBase.bmp");
    } else {
      QImage marker(6, 6, QImage::Format_RGB32);
      marker.fill(Qt::darkBlue);
      campaign.moonBaseIcon = marker;
    }
    campaign.campaignCompleted = true;
    campaign.numCities = 55;
    campaign.numDistricts = 15;
    RandomSeed(1);
    campaign.generateConsistent();

    generator::TCityGenerator city;
    city.setTileSet(generator::TTileSet::load(data));
    generator::TCampaignWriter writer(campaign, city, atlas);
    const auto start = std::chrono::steady_clock::now();
    writer.write(generator::nullProgress(), true);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("bench campaign.max.write: %.2f s\n", took.count());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "campaign_bench: %s\n", e.what());
    std::printf("bench campaign.max.write: failed\n");
  }
  fs::remove_all(atlas.parent_path());
  return 0;
}

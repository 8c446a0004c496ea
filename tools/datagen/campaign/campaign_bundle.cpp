#include "campaign/campaign_bundle.h"

#include "atlas/city_setup.h"
#include "support/gui_application.h"

#include "common/random.h"
#include "generator/campaign.h"
#include "generator/city_generator.h"
#include "generator/tile_set.h"
#include "registry.h"

#include <cstdlib>
#include <cstdio>

namespace datagen::campaign {

namespace {

constexpr int kMinCities = 30, kMaxCities = 55, kMinDistricts = 6, kMaxDistricts = 15;

int runCampaignCommand(const Args& args) {
  args.allowOnly({"out", "seed", "cities", "districts"});
  CampaignRequest request;
  request.programFolder = args.require("out");
  const long long seed = args.getInt("seed", request.seed);
  const long long cities = args.getInt("cities", request.cities);
  const long long districts = args.getInt("districts", request.districts);
  if (seed < 0 || seed > 0xffffffffLL) throw UsageError("--seed must be 0..4294967295");
  if (cities < kMinCities || cities > kMaxCities) throw UsageError("--cities must be 30..55");
  if (districts < kMinDistricts || districts > kMaxDistricts) throw UsageError("--districts must be 6..15");
  request.seed = static_cast<std::uint32_t>(seed);
  request.cities = static_cast<int>(cities);
  request.districts = static_cast<int>(districts);
  std::filesystem::create_directories(request.programFolder / "atlas");
  writeCampaign(request);
  return 0;
}

// The bundled campaign of the program folder, written after its single city.
const DatagenRegistration campaignBundle(Writer{"campaign", kOrderAtlas + 10, [](const std::filesystem::path& out) {
                                                  CampaignRequest request;
                                                  request.programFolder = out;
                                                  writeCampaign(request);
                                                }});

const DatagenRegistration campaignCommand(Command{
    "campaign", "campaign --out DIR [--seed S] [--cities 30..55] [--districts 6..15]", runCampaignCommand});

}  // namespace

void writeCampaign(const CampaignRequest& request) {
  ensureGuiApplication();
  generator::TCampaignGenerator campaign;
  const std::filesystem::path data = request.programFolder / "data";
  campaign.loadCityNames(data / "citynames.txt");
  campaign.loadMoonBaseIcon(data / "moonBase.bmp");
  campaign.campaignCompleted = true;  // the tool may ask for any district count
  campaign.numCities = request.cities;
  campaign.numDistricts = request.districts;
  RandomSeed(request.seed);
  campaign.generateConsistent();

  auto city = makeCityGenerator(request.programFolder);
  if (!city->tileSet()) city->setTileSet(generator::TTileSet::load(data));  // the campaign's cities need pictures
  generator::TCampaignWriter writer(campaign, *city, request.programFolder / "atlas");
  if (writer.write(generator::nullProgress(), true) != generator::TCampaignWriteResult::Completed)
    throw std::runtime_error("the campaign write was cancelled");
}

}  // namespace datagen::campaign

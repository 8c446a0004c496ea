// Korvane's data/citynames.txt, the names a campaign's cities are drawn from.
#include "fuzz_support.h"
#include "generator/campaign.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const auto path = fuzz::writeInput("data/citynames.txt", data, size);
  fuzz::expectCleanRefusal({"citynames.txt"}, [&] {
    generator::TCampaignGenerator campaign;
    campaign.loadCityNames(path);
  });
  return 0;
}

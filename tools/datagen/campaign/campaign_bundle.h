#pragma once
// Writes one campaign into a program folder's atlas/ through Korvane's
// campaign generator and writer, from the names and marker in its data/.

#include <cstdint>
#include <filesystem>

namespace datagen::campaign {

struct CampaignRequest {
  std::filesystem::path programFolder;  // reads its data/, writes its atlas/
  std::uint32_t seed = 20261226;
  int cities = 30;
  int districts = 6;
};

// Replaces any campaign in atlas/ (the single-mission city stays). Throws
// std::runtime_error naming the file on bad input.
void writeCampaign(const CampaignRequest& request);

}  // namespace datagen::campaign

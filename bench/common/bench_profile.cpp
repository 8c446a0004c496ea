// Reading profile files that were once slow to read: a campaign file of 3000
// city sections, read key by key as the game reads a campaign, and a city
// file whose general section is followed by 100,000 duplicates, read as the
// level build reads its cells. Prints the median of several reads.
//   bench profile.campaign3000.read: <ms> ms
//   bench profile.city.duplicates.read: <ms> ms

#include "common/profile_file.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* kCityKeys[] = {"Name",         "MoonX",        "MoonY",       "Size",
                                     "Landmark",     "Explored",     "Rebels",      "Neighbour NW",
                                     "Neighbour NE", "Neighbour SW", "Neighbour SE"};

std::string campaignText(int cities) {
  std::string text = "[General]\r\nNumber of cities=" + std::to_string(cities) + "\r\n";
  for (int i = 1; i <= cities; ++i) {
    const std::string n = std::to_string(i);
    text.append("[").append(n).append("]\r\nName=C").append(n).append("\r\nSize=2\r\nRebels=40\r\n");
  }
  return text;
}

// The general section is repeated right after itself: every cell's look-up passes the copies.
std::string duplicatedCityText(int gridMax, int duplicates) {
  const std::string general = "[General]\r\nSize=" + std::to_string(gridMax) + "\r\n";
  std::string text;
  for (int i = 0; i <= duplicates; ++i) text += general;
  for (int x = 0; x <= gridMax; ++x)
    for (int y = 0; y <= gridMax; ++y)
      text.append("[")
          .append(std::to_string(x))
          .append("x")
          .append(std::to_string(y))
          .append("]\r\nStructure=None\r\nOrientation=-1\r\nRoad=1\r\n");
  return text;
}

double medianMs(int runs, const std::function<void()>& work) {
  std::vector<double> ms;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main() {
  const std::string campaign = campaignText(3000);
  const double campaignMs = medianMs(5, [&] {
    const auto file = common::ProfileFile::fromText(campaign);
    const int n = file.readInteger("General", "Number of cities", 0);
    long sum = 0;
    for (int i = 1; i <= n; ++i)
      for (const char* key : kCityKeys) sum += file.readString(std::to_string(i), key, "").size();
    benchmark::DoNotOptimize(sum);
  });
  std::printf("bench profile.campaign3000.read: %.1f ms\n", campaignMs);
  std::fprintf(stderr, "(campaign file of %zu bytes)\n", campaign.size());

  const int gridMax = 31;
  const std::string city = duplicatedCityText(gridMax, 100000);
  const double cityMs = medianMs(5, [&] {
    const auto file = common::ProfileFile::fromText(city);
    long roads = 0;
    for (int x = 0; x <= gridMax; ++x)
      for (int y = 0; y <= gridMax; ++y) {
        const std::string section = std::to_string(x) + "x" + std::to_string(y);
        roads += file.readString(section, "Structure", "None").size();
        roads += static_cast<long>(file.readReal(section, "Orientation", -1.0));
        roads += file.readBool(section, "Road", false);
      }
    benchmark::DoNotOptimize(roads);
  });
  std::printf("bench profile.city.duplicates.read: %.1f ms\n", cityMs);
  std::fprintf(stderr, "(city file of %zu bytes)\n", city.size());
  return 0;
}

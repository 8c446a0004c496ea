#include "generator/campaign.h"

#include "campaign_map.h"
#include "common/random.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <stdexcept>

namespace generator {

namespace {

constexpr QRgb kSilver = 0xffc0c0c0u;
constexpr QRgb kLinkColour = 0xff50505au;  // RGB (80, 80, 90)
constexpr QRgb kSpaceportLabel = 0xff0000ffu;
constexpr QRgb kLabel = 0xff000000u;

constexpr int kMaxLabelTries = 10000;
// A label walk that has not found the map's inside after this many steps
// never will in practice (the walk has no limit of its own).
constexpr long kMaxWalkSteps = 10'000'000;
constexpr long kMaxNameDraws = 10'000'000;
constexpr int kMaxLabelWidth = 500;

int X(const cities& c) { return static_cast<int>(double(c.moonX) * 512); }
int X5(const cities& c) { return static_cast<int>(double(c.moonX) * 512 + 5); }
int Y(const cities& c) { return static_cast<int>(double(c.moonY) * 256) + 128; }
int Y5(const cities& c) { return static_cast<int>(double(c.moonY) * 256 + 5) + 128; }

enum class Pass { NW, NE, SE, SW };

struct LinkFields {
  bool cities::*own;
  std::int32_t cities::*ownNeighbour;
  bool cities::*opposite;
  std::int32_t cities::*oppositeNeighbour;
};

LinkFields fieldsOf(Pass pass) {
  switch (pass) {
    case Pass::NW: return {&cities::hasNW, &cities::neighbourNW, &cities::hasSE, &cities::neighbourSE};
    case Pass::NE: return {&cities::hasNE, &cities::neighbourNE, &cities::hasSW, &cities::neighbourSW};
    case Pass::SE: return {&cities::hasSE, &cities::neighbourSE, &cities::hasNW, &cities::neighbourNW};
    case Pass::SW: return {&cities::hasSW, &cities::neighbourSW, &cities::hasNE, &cities::neighbourNE};
  }
  return {};
}

bool liesToward(Pass pass, const cities& k, const cities& j) {
  switch (pass) {
    case Pass::NW: return j.moonX < k.moonX && j.moonY < k.moonY;
    case Pass::NE: return j.moonX > k.moonX && j.moonY < k.moonY;
    case Pass::SE: return j.moonX > k.moonX && j.moonY > k.moonY;
    case Pass::SW: return j.moonX < k.moonX && j.moonY > k.moonY;
  }
  return false;
}

void drawLink(QImage& map, Pass pass, const cities& k, const cities& b) {
  switch (pass) {
    case Pass::NW: moonmap::drawLine(map, X(k), Y(k), X5(b), Y5(b), kLinkColour); break;
    case Pass::NE: moonmap::drawLine(map, X5(k), Y(k), X(b), Y5(b), kLinkColour); break;
    case Pass::SE: moonmap::drawLine(map, X5(k), Y5(k), X(b), Y(b), kLinkColour); break;
    case Pass::SW: moonmap::drawLine(map, X(k), Y5(k), X5(b), Y(b), kLinkColour); break;
  }
}

// Cells [column][row] of the map covered by a label.
struct LabelGrid {
  std::uint8_t cell[513][257];
  LabelGrid() { std::memset(cell, 0, sizeof cell); }
  bool boxFree(int c0, int c1, int r0, int r1) const {
    for (int c = c0; c <= c1; ++c)
      for (int r = r0; r <= r1; ++r)
        if (cell[c][r]) return false;
    return true;
  }
  void mark(int c0, int c1, int r0, int r1) {
    for (int c = c0; c <= c1; ++c)
      for (int r = r0; r <= r1; ++r) cell[c][r] = 1;
  }
};

}  // namespace

void TCampaignGenerator::clearCityLinks() {
  for (auto& c : cityList) {
    c.hasNW = c.hasNE = c.hasSW = c.hasSE = false;
    c.neighbourNW = c.neighbourNE = c.neighbourSW = c.neighbourSE = -1;
    c.fakeGunIndex = c.fakeCarIndex = -1;
    c.sizeOverride = c.roadDensityOverride = -1;
  }
}

void TCampaignGenerator::resetCities() {
  for (auto& c : cityList) {
    c.sizeOverride = -1;
    c.landmark = "None";
    c.free = true;
  }
  clearCityLinks();
}

double TCampaignGenerator::cityDistance(float x1, float y1, float x2, float y2) {
  double dx = std::abs(double(x1) - double(x2));
  double dy = std::abs(double(y1) - double(y2));
  double d2 = dx * dx + dy * dy;
  return d2 * d2;
}

bool TCampaignGenerator::requestDistricts(std::int32_t districts) {
  if (districts != 6 && !campaignCompleted) {
    numDistricts = 6;
    return false;
  }
  numDistricts = districts;
  return true;
}

std::int32_t TCampaignGenerator::districtOf(std::int32_t city) const {
  const std::int32_t n = citiesPerDistrict();
  if (n <= 0 || city < 1) return 0;
  return std::min((city - 1) / n + 1, numDistricts);
}

bool TCampaignGenerator::generateCampaign() {
  // 1. Sizes.
  numCities = std::clamp(numCities, 30, 55);
  numDistricts = std::clamp(numDistricts, 6, 15);
  while (numCities / numDistricts < 5) ++numCities;

  // The name list must be able to name every city before anything is built.
  std::set<std::string> distinct;
  for (const auto& name : cityNames) {
    if (name.empty()) continue;
    distinct.insert(name);
    if (moonmap::textWidth(name) > kMaxLabelWidth)
      throw std::runtime_error(cityNamesSource + ": the city name \"" + name + "\" is too wide for the Moon map");
  }
  if (static_cast<std::int32_t>(distinct.size()) < numCities)
    throw std::runtime_error(cityNamesSource + " holds " + std::to_string(distinct.size()) +
                             " distinct city names in its first 100 lines; the campaign needs " +
                             std::to_string(numCities));
  if (moonBaseIcon.isNull()) throw std::runtime_error("the city marker picture is not loaded");

  if (progress) progress->processMessages();

  // 2. Records.
  bool result = true;
  auto grid = std::make_unique<LabelGrid>();
  cityList.assign(static_cast<size_t>(numCities) + 1, cities{});
  tasks.clear();
  numTasks = 0;
  resetCities();

  // 3. Picture.
  moonMap = QImage(kMoonMapWidth, kMoonMapHeight, QImage::Format_RGB32);
  moonmap::fill(moonMap, kSilver);

  // 4. Districts. Cities beyond numDistricts x n join the last district, so
  // that every city has a place and links.
  const std::int32_t n = citiesPerDistrict();
  const double w = 1.0 / numDistricts;
  for (std::int32_t d = 1; d <= numDistricts; ++d) {
    if (progress) progress->processMessages();
    const std::int32_t count = d < numDistricts ? n : numCities - (numDistricts - 1) * n;
    std::vector<cities> district(static_cast<size_t>(count) + 1);
    for (std::int32_t k = 1; k <= count; ++k) {
      cities& c = district[k];
      if (d == 1) {
        c.moonX = float(double(k) / n * w);
        c.moonY = float((double(k) / n - 0.5) * 0.8);
      } else {
        double r1 = Random();
        double r2 = Random();
        c.moonX = float(r1 * w + w * (d - 1));
        c.moonY = float((r2 - 0.5) * 0.8);
      }
      if (Random() < 0.4)
        c.landmark = "None";
      else
        c.landmark = Random() < 0.7 ? "Garage" : "Carshop";
      if (k == 1) c.landmark = "Spaceport";
      if (k == 2) c.landmark = "Garage";
      if (k == 3) c.landmark = "Gunshop";
      if (k == 4) c.landmark = "Carshop";
      c.rebels = Random(50) + 30;
    }
    for (std::int32_t k = 1; k <= count; ++k)
      moonmap::drawPicture(moonMap, moonBaseIcon, X(district[k]), Y(district[k]));

    for (Pass pass : {Pass::NW, Pass::NE, Pass::SE, Pass::SW}) {
      const LinkFields f = fieldsOf(pass);
      for (std::int32_t k = 1; k <= count; ++k) {
        std::int32_t best = -1;
        double bestValue = 10000;
        for (std::int32_t j = 1; j <= count; ++j) {
          cities& ck = district[k];
          cities& cj = district[j];
          if (ck.*f.own || cj.*f.opposite || !liesToward(pass, ck, cj) || j == k) continue;
          double v = cityDistance(ck.moonX, ck.moonY, cj.moonX, cj.moonY);
          if (v < bestValue) {
            bestValue = v;
            best = j;
          }
        }
        if (best != -1) {
          drawLink(moonMap, pass, district[k], district[best]);
          district[k].*f.own = true;
          district[k].*f.ownNeighbour = best;
          district[best].*f.opposite = true;
          district[best].*f.oppositeNeighbour = k;
        }
      }
    }

    const std::int32_t first = (d - 1) * n;
    auto global = [first](std::int32_t j) { return j == -1 ? -1 : first + j; };
    for (std::int32_t k = 1; k <= count; ++k) {
      const cities& from = district[k];
      cities& to = cityList[first + k];
      to.landmark = from.landmark;
      to.rebels = from.rebels;
      to.moonX = from.moonX;
      to.moonY = from.moonY;
      to.hasNW = from.hasNW;
      to.hasNE = from.hasNE;
      to.hasSW = from.hasSW;
      to.hasSE = from.hasSE;
      to.neighbourNW = global(from.neighbourNW);
      to.neighbourNE = global(from.neighbourNE);
      to.neighbourSW = global(from.neighbourSW);
      to.neighbourSE = global(from.neighbourSE);
      if (!from.hasNW && !from.hasNE && !from.hasSW && !from.hasSE) result = false;
    }
  }

  // 5, 6. Names and their labels.
  for (std::int32_t k = 1; k <= numCities; ++k) {
    cities& c = cityList[k];
    for (long draws = 0;; ++draws) {
      if (draws > kMaxNameDraws) throw std::logic_error("the city name draw found no free name");
      const std::string& candidate = cityNames[Random(kCityNameCount)];
      if (candidate.empty()) continue;
      bool used = false;
      for (std::int32_t j = 1; j < k && !used; ++j) used = cityList[j].name == candidate;
      if (!used) {
        c.name = candidate;
        break;
      }
    }

    const QRgb colour = c.landmark == "Spaceport" ? kSpaceportLabel : kLabel;
    const int width = moonmap::textWidth(c.name);
    const double x = double(c.moonX) * 512;
    const double y = double(c.moonY) * 256;
    int lx = 6, ly = 6, tries = 0;
    for (;;) {
      long steps = 0;
      do {
        lx += Random(3) - 1;
        if (++steps > kMaxWalkSteps) return false;
      } while (!(x + lx + width < 512 && x + lx > 0));
      steps = 0;
      do {
        ly += Random(3) - 1;
        if (++steps > kMaxWalkSteps) return false;
      } while (!(y + ly + 12 + 128 < 256 && y + ly + 128 > 0));

      const int c0 = static_cast<int>(x) + lx, c1 = c0 + width;
      const int r0 = static_cast<int>(y + ly) + 128, r1 = static_cast<int>(y + ly + 12) + 128;
      const bool inside = c0 >= 0 && c1 <= 512 && r0 >= 0 && r1 <= 256;
      const bool boxFree = inside && grid->boxFree(c0, c1, r0, r1);
      if (++tries > kMaxLabelTries) return false;
      if (!boxFree) continue;
      grid->mark(c0, c1, r0, r1);
      moonmap::drawText(moonMap, static_cast<int>(x + lx), static_cast<int>(y + ly) + 128, c.name, colour);
      break;
    }
  }

  // 7. Tasks.
  numTasks = 14;
  tasks.assign(15, TObjective{});
  makeTask(1, 0, 1);
  makeTask(1, 2, 2);
  makeTask(2, 0, 3);
  makeTask(3, 4, 4);
  makeTask(5, 1, 5);
  for (std::int32_t t = 6; t <= 9; ++t) {
    const std::int32_t spaceport = (t - 5) * n + 1;
    makeTask(static_cast<std::uint8_t>(spaceport), static_cast<std::uint8_t>(spaceport + 1),
             static_cast<std::uint8_t>(t));
  }
  // A district's only spaceport is never turned into a special building.
  auto pickable = [this](std::int32_t city) {
    return city >= 1 && city <= numCities && cityList[city].free && cityList[city].landmark != "Spaceport";
  };
  for (std::int32_t t = 10; t <= 13; ++t) {
    const std::int32_t offset = t == 10 ? n : n + 1;
    bool any = false;
    for (std::int32_t c = offset; c < offset + numCities - n; ++c) any = any || pickable(c);
    if (!any) throw std::logic_error("no free city left for task " + std::to_string(t));
    std::int32_t a;
    do a = Random(numCities - n) + offset;
    while (!pickable(a));
    makeTask(static_cast<std::uint8_t>(a), 0, static_cast<std::uint8_t>(t));
  }

  // 8. The rebel headquarters.
  cities hq{};
  hq.landmark = "RebelHQ";
  hq.moonX = float(Random());
  hq.moonY = float(Random() / 2);
  hq.name = kRebelHeadquartersName;
  hq.rebels = 100;
  hq.sizeOverride = 3;
  hq.roadDensityOverride = 0;
  hq.free = false;
  cityList.push_back(hq);
  makeTask(static_cast<std::uint8_t>(headquarters()), 0, 14);

  return result;
}

int TCampaignGenerator::generateConsistent(int maxAttempts) {
  for (int attempt = 1; attempt <= maxAttempts; ++attempt)
    if (generateCampaign()) return attempt;
  throw std::runtime_error("no consistent campaign layout in " + std::to_string(maxAttempts) + " attempts");
}

}  // namespace generator

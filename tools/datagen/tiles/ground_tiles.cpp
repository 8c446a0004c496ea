// Ground tiles: asphalt road pieces with kerbs and centre dashes, the paved
// foundation under houses and the car shop's yard.

#include "tiles/tile_pictures.h"

#include "tiles/texture_noise.h"

#include "generator/tile_set.h"

#include <algorithm>
#include <cmath>

namespace datagen::tiles {

namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr int kSide = 32;
constexpr int kRoadLow = 5, kRoadHigh = 26;  // asphalt spans these pixels across an arm

QRgb grey(int base, float noise, int r = 0, int g = 0, int b = 0) {
  const int v = base + static_cast<int>(std::lround((noise - 0.5f) * 12));
  return qRgb(std::clamp(v + r, 0, 250), std::clamp(v + g, 0, 250), std::clamp(v + b, 0, 250));
}

// The same grain in every road tile, repeating every 32 pixels, so tiles meet without a seam.
QRgb asphalt(int x, int y, std::uint32_t seed) {
  float n = 0.6f * hashUnit(x & 31, y & 31, seed) + 0.4f * periodicNoise(float(x), float(y), 8, 4, seed + 1);
  return grey(190, n, -5, -2, 6);  // a cool grey beside the warm dirt
}

// Is (x, y) on the asphalt of a tile with these arms?
bool onRoad(int x, int y, bool n, bool e, bool s, bool w) {
  const bool across = x >= kRoadLow && x <= kRoadHigh, along = y >= kRoadLow && y <= kRoadHigh;
  if (across && along) return true;
  if (across && ((n && y < kRoadLow) || (s && y > kRoadHigh))) return true;
  if (along && ((w && x < kRoadLow) || (e && x > kRoadHigh))) return true;
  return false;
}

QImage roadTile(const std::string& key, std::uint32_t seed) {
  const bool n = key.find('N') != std::string::npos, e = key.find('E') != std::string::npos;
  const bool s = key.find('S') != std::string::npos, w = key.find('W') != std::string::npos;
  const int arms = n + e + s + w;
  QImage tile(kSide, kSide, QImage::Format_RGB32);
  tile.fill(kWhite);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      if (!onRoad(x, y, n, e, s, w)) continue;
      QRgb colour = asphalt(x, y, seed);
      // A kerb three pixels wide where the asphalt meets the dirt: a single
      // pixel fades into the asphalt once the ground is seen from afar.
      bool kerb = false;
      for (int d = 1; d <= 3; ++d)
        for (auto [dx, dy] : {std::pair{-d, 0}, {d, 0}, {0, -d}, {0, d}}) {
          int ax = x + dx, ay = y + dy;
          if (ax < 0 || ay < 0 || ax >= kSide || ay >= kSide) continue;
          if (!onRoad(ax, ay, n, e, s, w)) kerb = true;
        }
      if (kerb) colour = grey(244, hashUnit(x, y, seed + 5), 2, 0, -4);
      // Centre dashes on the arms (through the middle of a straight road),
      // long enough to read from afar, every 16 pixels so they run on across tiles.
      const bool centreColumn = x == 15 || x == 16, centreRow = y == 15 || y == 16;
      const bool dash = (centreColumn && (y & 15) < 8) || (centreRow && (x & 15) < 8);
      const bool inJunction = x >= kRoadLow && x <= kRoadHigh && y >= kRoadLow && y <= kRoadHigh;
      const bool straight = arms == 2 && ((n && s) || (e && w));
      if (!kerb && dash && arms > 0) {
        bool armColumn = centreColumn && ((n && y < kRoadLow) || (s && y > kRoadHigh) || (straight && n && inJunction));
        bool armRow = centreRow && ((w && x < kRoadLow) || (e && x > kRoadHigh) || (straight && e && inJunction));
        if (armColumn || armRow) colour = qRgb(250, 240, 160);
      }
      // A stop line where an arm enters a junction of three or four.
      if (!kerb && arms >= 3) {
        if ((n && y == kRoadLow && x >= 6 && x <= 15) || (s && y == kRoadHigh && x >= 16 && x <= 25) ||
            (w && x == kRoadLow && y >= 16 && y <= 25) || (e && x == kRoadHigh && y >= 6 && y <= 15))
          colour = qRgb(248, 248, 240);
      }
      tile.setPixel(x, y, colour);
    }
  return tile;
}

// Concrete pavers, 8 pixels each, with dark joints and a dusty rim.
QImage houseGround() {
  QImage tile(kSide, kSide, QImage::Format_RGB32);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const float n = hashUnit(x, y, 401) * 0.6f + valueNoise(float(x), float(y), 8, 402) * 0.4f;
      QRgb c = grey(232, n, 2, 0, -6);
      if (x % 8 == 0 || y % 8 == 0) c = grey(176, n, 2, 0, -4);
      if (x == 0 || y == 0 || x == kSide - 1 || y == kSide - 1) c = grey(150, n, 4, 2, -2);
      tile.setPixel(x, y, c);
    }
  return tile;
}

// The car shop's lot: asphalt with rounded corners, bays north and south of
// the showroom pad in the middle.
QImage carshopGround() {
  constexpr int side = 64, radius = 7;
  QImage yard(side, side, QImage::Format_RGB32);
  yard.fill(kWhite);
  auto inside = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= side || y >= side) return false;
    int cx = std::clamp(x, radius, side - 1 - radius), cy = std::clamp(y, radius, side - 1 - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
  };
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      if (!inside(x, y)) continue;
      QRgb c = asphalt(x, y, 501);
      bool rim = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
      if (rim)
        c = grey(152, hashUnit(x, y, 502), 2, 0, -4);
      else if (x >= 18 && x <= 45 && y >= 18 && y <= 45)
        c = grey(164, hashUnit(x, y, 503), 2, 0, -6);
      else if ((y <= 13 || y >= 50) && (x - 4) % 8 == 0 && x >= 4 && x <= 60)
        c = qRgb(224, 224, 216);
      else if ((y == 14 || y == 49) && x >= 4 && x <= 60)
        c = qRgb(224, 224, 216);
      yard.setPixel(x, y, c);
    }
  return yard;
}

}  // namespace

std::map<std::string, QImage> groundTiles() {
  std::map<std::string, QImage> tiles;
  for (const auto& key : generator::TTileSet::roadKeys()) tiles["road" + key + ".bmp"] = roadTile(key, 300);
  tiles["houseground.bmp"] = houseGround();
  tiles["carshopground.bmp"] = carshopGround();
  return tiles;
}

}  // namespace datagen::tiles

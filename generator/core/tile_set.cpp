#include "generator/tile_set.h"

#include "generator/bmp_file.h"

#include <algorithm>
#include <stdexcept>

namespace generator {

namespace {

constexpr QRgb kWhite = 0xFFFFFFu;

bool isWhite(QRgb c) { return (c & 0xFFFFFFu) == kWhite; }

bool isRoadTile(const std::string& file) { return file.rfind("road", 0) == 0; }

std::vector<TTilePixel> paintedPixels(const QImage& image, int maxSide) {
  std::vector<TTilePixel> out;
  const int w = std::min(image.width(), maxSide), h = std::min(image.height(), maxSide);
  for (int j = 0; j < h; ++j) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(j));
    for (int i = 0; i < w; ++i)
      if (!isWhite(row[i]))
        out.push_back({static_cast<std::int16_t>(i), static_cast<std::int16_t>(j), row[i] | 0xFF000000u});
  }
  return out;
}

}  // namespace

const std::vector<std::string>& TTileSet::roadKeys() {
  static const std::vector<std::string> keys = {"N",  "E",  "S",   "W",   "NS",  "EW",  "NE",  "ES",
                                                "SW", "NW", "NES", "ESW", "NSW", "NEW", "NESW"};
  return keys;
}

const std::vector<TShadowMask>& TTileSet::shadowMasks() {
  static const std::vector<TShadowMask> masks = {
      {"stairsshadow.bmp", -15, -16},     {"pillarshadow.bmp", 15, -47},     {"gateshadow.bmp", 0, -20},
      {"wallNSshadow.bmp", 15, -11},      {"wallEWshadow.bmp", 0, -8},       {"house1shadow.bmp", 2, -3},
      {"house2Nshadow.bmp", 1, -4},       {"house2Eshadow.bmp", 0, -5},      {"house2Sshadow.bmp", 2, -1},
      {"house2Wshadow.bmp", 2, -1},       {"city1shadow.bmp", 2, -30},       {"city2shadow.bmp", 2, -27},
      {"city3shadow.bmp", 2, -12},        {"industrial1Nshadow.bmp", 0, -8}, {"industrial1Eshadow.bmp", 7, -11},
      {"industrial1Sshadow.bmp", 7, -11}, {"industrial1Wshadow.bmp", 0, -8}, {"industrial2Nshadow.bmp", 18, -2},
      {"industrial2Eshadow.bmp", 10, 4},  {"industrial3shadow.bmp", 7, -10}, {"spaceportshadow.bmp", -33, -51},
      {"carshopshadow.bmp", -20, -31},    {"hangarshadow.bmp", 0, -10},
  };
  return masks;
}

const std::vector<std::string>& TTileSet::fileNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"hangarN.bmp", "hangarW.bmp",     "hangarS.bmp",      "hangarE.bmp", "house.bmp",
                                  "city.bmp",    "industrial.bmp",  "landmark.bmp",     "pillar.bmp",  "stairsL.bmp",
                                  "stairsR.bmp", "houseground.bmp", "carshopground.bmp"};
    for (const auto& key : roadKeys()) n.push_back("road" + key + ".bmp");
    for (const auto& mask : shadowMasks()) n.push_back(mask.file);
    n.push_back("dirt1.bmp");
    n.push_back("dirt2.bmp");
    return n;
  }();
  return names;
}

std::shared_ptr<const TTileSet> TTileSet::fromPictures(std::map<std::string, QImage> pictures) {
  return assemble(std::move(pictures), {});
}

std::shared_ptr<const TTileSet> TTileSet::assemble(std::map<std::string, QImage> pictures,
                                                   const std::filesystem::path& folder) {
  auto named = [&](const std::string& file) { return folder.empty() ? file : (folder / file).string(); };
  auto set = std::shared_ptr<TTileSet>(new TTileSet);
  std::string problems;
  auto report = [&](const std::string& line) { problems += (problems.empty() ? "" : "\n") + line; };
  for (const auto& file : fileNames()) {
    auto it = pictures.find(file);
    if (it == pictures.end() || it->second.isNull()) {
      report("Cannot open file " + named(file));
      continue;
    }
    QImage image = it->second.convertToFormat(QImage::Format_RGB32);
    if (isRoadTile(file) && (image.width() < kRoadTileSide || image.height() < kRoadTileSide)) {
      report("Road tile " + named(file) + " is " + std::to_string(image.width()) + " x " +
             std::to_string(image.height()) + " pixels; it must be 32 x 32");
      continue;
    }
    Entry entry;
    entry.painted = paintedPixels(image, isRoadTile(file) ? kRoadTileSide : 1 << 20);
    entry.image = std::move(image);
    set->entries_.emplace(file, std::move(entry));
  }
  if (!problems.empty()) throw std::runtime_error(problems);
  return set;
}

std::shared_ptr<const TTileSet> TTileSet::load(const std::filesystem::path& dataFolder) {
  std::map<std::string, QImage> pictures;
  for (const auto& file : fileNames()) pictures.emplace(file, loadPicture(dataFolder / file));
  return assemble(std::move(pictures), dataFolder);
}

const TTileSet::Entry& TTileSet::entry(const std::string& file) const {
  auto it = entries_.find(file);
  if (it == entries_.end()) throw std::out_of_range("no tile picture " + file + " in the tile set");
  return it->second;
}

const QImage& TTileSet::picture(const std::string& file) const { return entry(file).image; }

const std::vector<TTilePixel>& TTileSet::painted(const std::string& file) const { return entry(file).painted; }

}  // namespace generator

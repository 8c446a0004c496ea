#pragma once
// The tile pictures the city pictures are painted from: plan tiles, ground
// tiles, shadow masks and the two dirt textures, all Windows bitmaps in the
// program's data folder. Pure white, RGB(255, 255, 255), is "not painted".

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace generator {

// One painted (not pure white) pixel of a tile: its place and colour.
struct TTilePixel {
  std::int16_t i, j;
  QRgb colour;
};

// A shadow mask and the offset of its top-left corner from the cell's ground corner.
struct TShadowMask {
  const char* file;
  int dx, dy;
};

class TTileSet {
 public:
  // Every file of the set, in loading order.
  static const std::vector<std::string>& fileNames();
  // The 15 road tiles by their neighbour key ("N", "NE", ..., "NESW").
  static const std::vector<std::string>& roadKeys();
  // The 23 shadow masks with the offsets they are stamped at.
  static const std::vector<TShadowMask>& shadowMasks();
  static constexpr int kRoadTileSide = 32;

  // Loads every file of the set from `dataFolder`. Throws std::runtime_error
  // with one "Cannot open file <path>" line for every file that is missing or
  // unreadable (and a line for every road tile that is smaller than 32 x 32).
  static std::shared_ptr<const TTileSet> load(const std::filesystem::path& dataFolder);
  // The same from pictures in memory, keyed by file name ("roadN.bmp").
  static std::shared_ptr<const TTileSet> fromPictures(std::map<std::string, QImage> pictures);

  // The picture of a file of the set (32-bit RGB). Throws std::out_of_range
  // for a name outside the set.
  const QImage& picture(const std::string& file) const;
  // Its pixels that are not pure white, row by row; a road tile's within 32 x 32.
  const std::vector<TTilePixel>& painted(const std::string& file) const;

 private:
  struct Entry {
    QImage image;
    std::vector<TTilePixel> painted;
  };
  static std::shared_ptr<const TTileSet> assemble(std::map<std::string, QImage> pictures,
                                                  const std::filesystem::path& folder);
  const Entry& entry(const std::string& file) const;
  std::map<std::string, Entry> entries_;
};

}  // namespace generator

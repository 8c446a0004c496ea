// Shadow masks: where the sun-ward ray from a ground pixel meets the
// structure, cut at the offset the generator stamps the mask at.

#include "tiles/tile_pictures.h"

#include "shapes/structure_shapes.h"

#include "generator/tile_set.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace datagen::tiles {

namespace {

struct MaskSource {
  const char* file;
  const char* structure;
  float orientation;
};

// Which structure and orientation each mask stands for (masks shared by
// several orientations take the first).
constexpr MaskSource kSources[] = {
    {"stairsshadow.bmp", "Stairs", 270},
    {"pillarshadow.bmp", "Pillar", 90},
    {"gateshadow.bmp", "Gate", 0},
    {"wallNSshadow.bmp", "Wall", 90},
    {"wallEWshadow.bmp", "Wall", 0},
    {"house1shadow.bmp", "House1", 0},
    {"house2Nshadow.bmp", "House2", 270},
    {"house2Eshadow.bmp", "House2", 180},
    {"house2Sshadow.bmp", "House2", 90},
    {"house2Wshadow.bmp", "House2", 0},
    {"city1shadow.bmp", "City1", 0},
    {"city2shadow.bmp", "City2", 0},
    {"city3shadow.bmp", "City3", 0},
    {"industrial1Nshadow.bmp", "Industrial1", 270},
    {"industrial1Eshadow.bmp", "Industrial1", 180},
    {"industrial1Sshadow.bmp", "Industrial1", 90},
    {"industrial1Wshadow.bmp", "Industrial1", 0},
    {"industrial2Nshadow.bmp", "Industrial2", 90},
    {"industrial2Eshadow.bmp", "Industrial2", 0},
    {"industrial3shadow.bmp", "Industrial3", 0},
    {"spaceportshadow.bmp", "Spaceport", 0},
    {"carshopshadow.bmp", "Carshop", 0},
    {"hangarshadow.bmp", "Hangar", 0},
};

constexpr int kSearch = 192;  // ground pixels searched from the mask's corner
constexpr float kGroundPixels = 32.0f;

QImage renderMask(const shapes::StructureShape& shape, float orientation, int dx, int dy) {
  const shapes::Vec3 sun = shapes::sunDirection();
  // Only pixels within the parts' footprints and their projections along
  // the sun can be in shadow.
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const auto& box : shape.boxes) {
    shapes::Vec3 corners[8];
    shapes::partCorners(shape, box, orientation, corners);
    for (const auto& c : corners) {
      const float t = std::max(c.z, 0.0f) / sun.z;
      for (float f : {0.0f, t}) {
        const float px = c.x - f * sun.x, py = c.y - f * sun.y;
        x0 = std::min(x0, px), x1 = std::max(x1, px);
        y0 = std::min(y0, py), y1 = std::max(y1, py);
      }
    }
  }
  // Cell frame to mask pixels (y grows to the south).
  const int iFrom = std::clamp(int(std::floor((x0 + 0.5f) * kGroundPixels)) - dx - 1, 0, kSearch);
  const int iTo = std::clamp(int(std::ceil((x1 + 0.5f) * kGroundPixels)) - dx + 1, 0, kSearch);
  const int jFrom = std::clamp(int(std::floor((0.5f - y1) * kGroundPixels)) - dy - 1, 0, kSearch);
  const int jTo = std::clamp(int(std::ceil((0.5f - y0) * kGroundPixels)) - dy + 1, 0, kSearch);

  std::vector<bool> shadow(kSearch * kSearch);
  int width = 1, height = 1;
  for (int j = jFrom; j < jTo; ++j)
    for (int i = iFrom; i < iTo; ++i) {
      const float x = (i + dx + 0.5f) / kGroundPixels - 0.5f;
      const float y = 0.5f - (j + dy + 0.5f) / kGroundPixels;
      if (!shapes::blocksSun(shape, orientation, {x, y, 0}, sun)) continue;
      shadow[j * kSearch + i] = true;
      width = std::max(width, i + 1);
      height = std::max(height, j + 1);
    }
  QImage mask(width, height, QImage::Format_RGB32);
  mask.fill(0xFFFFFFFFu);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i)
      if (shadow[j * kSearch + i]) mask.setPixel(i, j, 0xFF000000u);
  return mask;
}

}  // namespace

std::map<std::string, QImage> shadowMasks() {
  std::map<std::string, QImage> masks;
  for (const auto& mask : generator::TTileSet::shadowMasks()) {
    const MaskSource* source = nullptr;
    for (const auto& s : kSources)
      if (std::string(s.file) == mask.file) source = &s;
    if (!source) throw std::logic_error(std::string("no structure for the shadow mask ") + mask.file);
    masks[mask.file] = renderMask(shapes::structureShape(source->structure), source->orientation, mask.dx, mask.dy);
  }
  return masks;
}

}  // namespace datagen::tiles

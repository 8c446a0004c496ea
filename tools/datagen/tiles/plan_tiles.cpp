// Plan tiles: the structures seen from straight above, 1 pixel per world
// unit, on the plan's silver; outlines darkened so blocks read on the radar.

#include "tiles/tile_pictures.h"

#include "shapes/structure_shapes.h"

#include <algorithm>
#include <cmath>

namespace datagen::tiles {

namespace {

using shapes::ShapeBox;
using shapes::StructureShape;

constexpr QRgb kSilver = 0xFFC0C0C0u;

QRgb scaled(shapes::Rgb c, float f) {
  auto ch = [f](int v) { return std::clamp(static_cast<int>(std::lround(v * f)), 0, 254); };
  return qRgb(ch(c.r), ch(c.g), ch(c.b));
}

// A picture of `w` x `h` plan pixels whose top-left pixel lies (ox, oy)
// pixels from the block cell's plan corner.
QImage topView(const StructureShape& shape, float orientation, int w, int h, int ox, int oy) {
  auto sample = [&](int px, int py, float& top, const ShapeBox** part) {
    const float x = (px + ox + 0.5f) / 10.0f - 0.5f;
    const float y = 0.5f - (py + oy + 0.5f) / 10.0f;
    return shapes::topAt(shape, orientation, x, y, top, part);
  };
  // Heights over the whole picture set the ramp's shading.
  float lowest = 1e9f, highest = -1e9f;
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      float top;
      if (sample(px, py, top, nullptr)) lowest = std::min(lowest, top), highest = std::max(highest, top);
    }
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(kSilver);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      float top;
      const ShapeBox* part = nullptr;
      if (!sample(px, py, top, &part)) continue;
      float light = 1.0f;
      if (part->solid == shapes::Solid::Ramp && highest > lowest)
        light = 0.7f + 0.45f * (top - lowest) / (highest - lowest);
      // An edge: a neighbour that is empty or clearly lower.
      bool edge = false;
      for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        float other;
        if (!sample(px + dx, py + dy, other, nullptr) || other < top - 0.15f) edge = true;
      }
      if (edge) light *= 0.6f;
      image.setPixel(px, py, scaled(part->colour, light));
    }
  return image;
}

// The one tile of every special building: a gold diamond with a dark rim.
QImage landmarkSymbol() {
  QImage image(10, 10, QImage::Format_RGB32);
  image.fill(kSilver);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const float d = std::abs(x - 4.5f) + std::abs(y - 4.5f);
      if (d < 2.0f)
        image.setPixel(x, y, qRgb(250, 244, 220));
      else if (d < 3.6f)
        image.setPixel(x, y, qRgb(226, 150, 30));
      else if (d < 5.0f)
        image.setPixel(x, y, qRgb(120, 60, 10));
    }
  return image;
}

}  // namespace

std::map<std::string, QImage> planTiles() {
  using shapes::structureShape;
  std::map<std::string, QImage> tiles;
  const StructureShape& hangar = structureShape("Hangar");
  tiles["hangarN.bmp"] = topView(hangar, 0, 10, 10, 0, 0);
  tiles["hangarW.bmp"] = topView(hangar, 90, 10, 10, 0, 0);
  tiles["hangarS.bmp"] = topView(hangar, 180, 10, 10, 0, 0);
  tiles["hangarE.bmp"] = topView(hangar, 270, 10, 10, 0, 0);
  tiles["house.bmp"] = topView(structureShape("House1"), 0, 10, 10, 0, 0);
  tiles["city.bmp"] = topView(structureShape("City1"), 0, 10, 10, 0, 0);
  tiles["industrial.bmp"] = topView(structureShape("Industrial1"), 0, 10, 10, 0, 0);
  tiles["pillar.bmp"] = topView(structureShape("Pillar"), 90, 10, 10, 0, 0);
  tiles["landmark.bmp"] = landmarkSymbol();
  // The ramps are drawn one row south of the west ramp's block, from the
  // column west of it; and one row north of the east ramp's block.
  const StructureShape& stairs = structureShape("Stairs");
  tiles["stairsL.bmp"] = topView(stairs, 270, 20, 10, -10, 10);
  tiles["stairsR.bmp"] = topView(stairs, 90, 20, 10, 0, -10);
  return tiles;
}

}  // namespace datagen::tiles

// The city pictures: the plan (10 pixels per cell), the height map and the
// ground texture (city_ground.cpp), painted after the layout from the tile set.

#include "generator/city_generator.h"

#include "campaign_map.h"
#include "picture_pixels.h"

#include "common/atomic_write.h"
#include "generator/bmp_file.h"
#include "generator/tile_set.h"

#include <QGuiApplication>

#include <cmath>
#include <stdexcept>

namespace generator {

namespace {

constexpr QRgb kSilver = 0xFFC0C0C0u;
constexpr QRgb kRoadGrey = 0xFF969696u;  // RGB(150, 150, 150)
constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kWallPen = 0xFF404000u;  // RGB(64, 64, 0)

int planSide(int gridMax) { return (gridMax + 1) * 10; }

}  // namespace

void TCityGenerator::paintPlanBackground() {
  const int side = planSide(settings.gridMax);
  if (plan.width() != side || plan.height() != side || plan.format() != QImage::Format_RGB32)
    plan = QImage(side, side, QImage::Format_RGB32);
  plan.fill(kSilver);
}

void TCityGenerator::checkPaintable(std::int32_t gridMax, bool landmark) const {
  const TTileSet* tiles = tiles_.get();
  if (!tiles) {
    if (requirePictures) throw std::runtime_error("Cannot paint the city pictures: the tile pictures are not loaded");
    return;
  }
  const int groundSide = (gridMax + 1) * 32;
  for (const char* dirt : {"dirt1.bmp", "dirt2.bmp"}) {
    const QImage& texture = tiles->picture(dirt);
    if (texture.width() < groundSide || texture.height() < groundSide)
      throw std::runtime_error("The ground texture " + std::string(dirt) + " is " + std::to_string(texture.width()) +
                               " x " + std::to_string(texture.height()) + " pixels; this city needs " +
                               std::to_string(groundSide) + " x " + std::to_string(groundSide));
  }
  if (landmark) {
    if (!QGuiApplication::instance())
      throw std::runtime_error("painting the plan's landmark caption needs a QGuiApplication");
    moonmap::labelFont();  // the font file must load
  }
}

void TCityGenerator::paintPictures() {
  preparePictures();
  paintPreparedPictures();
}

void TCityGenerator::preparePictures() {
  prepared_ = false;
  // A generator without tile pictures lays out the grid only; no stale
  // pictures of an earlier city may be saved with the new grid.
  if (!tiles_) plan = ground = height = dirtMask = QImage();
  // Everything that can stop the painting is checked before any of it.
  checkPaintable(settings.gridMax, settings.landmarkOn);
  if (!tiles_) return;

  // A fixed layout may have resized the plan since step 5; nothing has
  // painted it since, so the background is the same.
  paintPlanBackground();
  paintPlan();
  progress().setTaskBar(10);
  progress().processMessages();

  // The random draws in the order of the painting steps: the height map's
  // lattice, the dirt mask's, then the variants.
  noise.prepareHeightMap();
  if (settings.gridMax != 3) {  // the noise needs a side of more than 128 pixels
    dirtNoise_.noiseBlend = noise.noiseBlend;
    dirtNoise_.prepareDirtMask(settings.gridMax);
  }
  for (int x = 0; x <= settings.gridMax; ++x)
    for (int y = 0; y <= settings.gridMax; ++y) {
      const TStructureCode s = cells[x][y].structure;
      foundation_[x][y] = s == House1 || s == City1;
    }
  pickVariants();
  prepared_ = true;
}

void TCityGenerator::paintPreparedPictures() {
  if (!prepared_) return;  // a layout-only generator paints nothing
  prepared_ = false;
  height = noise.finishHeightMap(settings.gridMax);
  paintGroundBase();
  paintFoundations();
  paintRoadTiles();
  paintShadows();
}

void TCityGenerator::paintPlan() {
  const TTileSet& tiles = *tiles_;
  const int n = settings.gridMax;

  // Roads: one bar towards each road neighbour inside the grid.
  for (int x = 0; x <= n; ++x)
    for (int y = 0; y <= n; ++y) {
      if (!cells[x][y].road) continue;
      const int px = x * 10, py = y * 10;
      if (x > 0 && cells[x - 1][y].road) pixels::fill(plan, px, py + 2, px + 7, py + 7, kRoadGrey);
      if (x < n && cells[x + 1][y].road) pixels::fill(plan, px + 3, py + 2, px + 10, py + 7, kRoadGrey);
      if (y > 0 && cells[x][y - 1].road) pixels::fill(plan, px + 2, py, px + 7, py + 7, kRoadGrey);
      if (y < n && cells[x][y + 1].road) pixels::fill(plan, px + 2, py + 3, px + 7, py + 10, kRoadGrey);
    }

  // Tiles and outlines; the pen of the last wall, gate or lamp stays for the deck.
  QRgb pen = kBlack;
  for (int x = 0; x <= n; ++x)
    for (int y = 0; y <= n; ++y) {
      const TCityCell& cell = cells[x][y];
      const int px = x * 10, py = y * 10;
      const float o = cell.orientation;
      switch (cell.structure) {
        case Hangar:
          if (o == 0)
            pixels::drawOpaque(plan, tiles.picture("hangarN.bmp"), px, py);
          else if (o == 90)
            pixels::drawOpaque(plan, tiles.picture("hangarW.bmp"), px, py);
          else if (o == 180)
            pixels::drawOpaque(plan, tiles.picture("hangarS.bmp"), px, py);
          else if (o == 270)
            pixels::drawOpaque(plan, tiles.picture("hangarE.bmp"), px, py);
          break;
        case House1: pixels::drawOpaque(plan, tiles.picture("house.bmp"), px, py); break;
        case City1: pixels::drawOpaque(plan, tiles.picture("city.bmp"), px, py); break;
        case Industrial1: pixels::drawOpaque(plan, tiles.picture("industrial.bmp"), px, py); break;
        case SpecialBuilding: pixels::drawOpaque(plan, tiles.picture("landmark.bmp"), px, py); break;
        case Pillar: pixels::drawOpaque(plan, tiles.picture("pillar.bmp"), px, py); break;
        case Lamp:
          pen = kRed;
          pixels::put(plan, px + 8, py + 1, pen);  // a line to (px + 9, py + 1) without its end
          break;
        case Gate:
          pen = kWallPen;
          pixels::rectangle(plan, px + 1, py + 1, px + 9, py + 9, pen, kRoadGrey);
          break;
        case Wall:
          pen = kWallPen;
          if (o == 0)
            pixels::rectangle(plan, px, py + 3, px + 10, py + 7, pen, kRoadGrey);
          else
            pixels::rectangle(plan, px + 3, py, px + 7, py + 10, pen, kRoadGrey);
          break;
        default: break;
      }
    }

  if (settings.highwayOn && n > 10) paintPlanHighway(pen);

  if (settings.landmarkOn)
    moonmap::drawText(plan, landmarkX * 10 + 7, landmarkY * 10 + 7, settings.landmarkName(), kRed);
}

void TCityGenerator::paintPlanHighway(QRgb pen) {
  pixels::drawOpaque(plan, tiles_->picture("stairsL.bmp"), (hx0 - 1) * 10, (hy + 1) * 10);
  pixels::drawOpaque(plan, tiles_->picture("stairsR.bmp"), hx1 * 10, (hy + 1) * 10);
  pixels::rectangle(plan, (hx0 + 1) * 10, (hy + 1) * 10 + 2, hx1 * 10, (hy + 1) * 10 + 8, pen, kRoadGrey);
}

void TCityGenerator::stagePictures(const std::filesystem::path& atlasFolder, common::TAtomicFileSet& files) const {
  // A layout-only generator (no tile set) has no pictures to save.
  if (plan.isNull() && ground.isNull() && height.isNull()) return;
  const std::string& name = settings.cityName;
  struct Out {
    const QImage& picture;
    const char* suffix;
  } outs[] = {{plan, "PLAN.bmp"}, {ground, "GROUND.bmp"}, {height, "HIGHT.bmp"}};
  for (const auto& out : outs) {
    const std::filesystem::path path = atlasFolder / (name + out.suffix);
    if (out.picture.isNull()) throw std::runtime_error("Cannot write " + path.string() + ": it is not painted");
    files.add(path, encodeBmp24(out.picture));
  }
}

}  // namespace generator

// The ground texture: two dirt textures mixed by the noise mask, foundations,
// road tiles, and the shadows of every structure (each pixel darkened once).

#include "generator/city_generator.h"

#include "picture_pixels.h"

#include "common/random.h"
#include "generator/tile_set.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace generator {

namespace {

constexpr int kCell = 32;

int truncatedBar(double value) { return static_cast<int>(std::trunc(value)); }

const TShadowMask& maskInfo(const std::string& file) {
  for (const auto& mask : TTileSet::shadowMasks())
    if (file == mask.file) return mask;
  throw std::out_of_range("no shadow mask " + file);
}

// Copies the painted pixels of a tile with its top-left corner at (x, y).
void paintTile(QImage& ground, const std::vector<TTilePixel>& tile, int x, int y) {
  for (const auto& p : tile) pixels::put(ground, x + p.i, y + p.j, p.colour);
}

}  // namespace

bool TCityGenerator::shaded(int x, int y) const {
  if (x < 0 || y < 0 || x >= kShadedSide || y >= kShadedSide || shadedMask_.empty()) return false;
  return shadedMask_[static_cast<size_t>(x) * kShadedSide + y] != 0;
}

void TCityGenerator::shadePixel(int x, int y) {
  const int size = (settings.gridMax + 1) * kCell;
  if (x < 1 || y < 1 || x > size - 2 || y > size - 2) return;
  if (x >= kShadedSide || y >= kShadedSide || x >= ground.width() || y >= ground.height()) return;
  if (shadedMask_.empty()) shadedMask_.assign(static_cast<size_t>(kShadedSide) * kShadedSide, 0);
  std::uint8_t& done = shadedMask_[static_cast<size_t>(x) * kShadedSide + y];
  if (done) return;
  // Trunc(c * (1 - s)) with the product rounded to single precision.
  const double keep = 1.0 - static_cast<double>(settings.shadowStrength);
  auto shade = [keep](int c) { return static_cast<int>(std::trunc(static_cast<float>(c * keep))); };
  QRgb& pixel = reinterpret_cast<QRgb*>(ground.scanLine(y))[x];
  pixel = qRgb(shade(qRed(pixel)), shade(qGreen(pixel)), shade(qBlue(pixel)));
  done = 1;
}

void TCityGenerator::paintGroundBase() {
  const TTileSet& tiles = *tiles_;
  const int side = (settings.gridMax + 1) * kCell;
  // The top-left part of the first texture.
  ground = tiles.picture("dirt1.bmp").copy(0, 0, side, side).convertToFormat(QImage::Format_RGB32);
  shadedMask_.assign(static_cast<size_t>(kShadedSide) * kShadedSide, 0);
  dirtMask = QImage();
  if (settings.gridMax == 3) return;  // no dirt mask (preparePictures)

  dirtMask = dirtNoise_.finishDirtMask(settings.gridMax);
  const QImage& dirt2 = tiles.picture("dirt2.bmp");
  const int w = std::min({side, dirtMask.width(), dirt2.width()});
  const int h = std::min({side, dirtMask.height(), dirt2.height()});
  std::vector<QRgb*> groundRows(h);
  std::vector<const QRgb*> dirtRows(h);
  std::vector<const uchar*> maskRows(h);
  for (int y = 0; y < h; ++y) {
    groundRows[y] = reinterpret_cast<QRgb*>(ground.scanLine(y));
    dirtRows[y] = reinterpret_cast<const QRgb*>(dirt2.constScanLine(y));
    maskRows[y] = dirtMask.constScanLine(y);
  }
  // The bar moves once per column; the pixels go a strip of columns at a
  // time, row by row, which keeps the three pictures' rows in the cache.
  constexpr int kStrip = 16;
  for (int x0 = 0; x0 < w; x0 += kStrip) {
    const int x1 = std::min(w, x0 + kStrip);
    for (int x = x0; x < x1; ++x) {
      progress().setTaskBar(truncatedBar(double(x) / side * 60.0 + 10.0));
      progress().processMessages();
    }
    for (int y = 0; y < h; ++y)
      for (int x = x0; x < x1; ++x)
        if (maskRows[y][3 * x] > 60) groundRows[y][x] = dirtRows[y][x];
  }
}

void TCityGenerator::paintFoundations() {
  const TTileSet& tiles = *tiles_;
  const QImage& foundation = tiles.picture("houseground.bmp");
  const bool carshop = settings.landmarkIndex == 2;
  for (int x = 0; x <= settings.gridMax; ++x)
    for (int y = 0; y <= settings.gridMax; ++y) {
      if (foundation_[x][y])
        pixels::drawOpaque(ground, foundation, x * kCell, y * kCell);
      else if (cells[x][y].structure == SpecialBuilding && carshop)
        paintTile(ground, tiles.painted("carshopground.bmp"), x * kCell - 16, y * kCell - 16);
    }
}

void TCityGenerator::paintRoadTiles() {
  const TTileSet& tiles = *tiles_;
  const int n = settings.gridMax;
  for (int x = 0; x <= n; ++x) {
    progress().setTaskBar(n > 0 ? truncatedBar(double(x) / n * 20.0 + 70.0) : 70);
    progress().processMessages();
    for (int y = 0; y <= n; ++y) {
      if (!cells[x][y].road) continue;
      std::string key;
      if (y > 0 && cells[x][y - 1].road) key += 'N';
      if (x < n && cells[x + 1][y].road) key += 'E';
      if (y < n && cells[x][y + 1].road) key += 'S';
      if (x > 0 && cells[x - 1][y].road) key += 'W';
      if (key.empty()) continue;
      paintTile(ground, tiles.painted("road" + key + ".bmp"), x * kCell, y * kCell);
    }
  }
}

void TCityGenerator::pickVariant(TCityCell& cell) {
  TStructureCode second, third;
  switch (cell.structure) {
    case House1: second = House2, third = House3; break;
    case City1: second = City2, third = City3; break;
    case Industrial1: second = Industrial2, third = Industrial3; break;
    default: return;
  }
  const double first = Random();
  const double last = Random();
  if (first < 0.33) cell.structure = second;
  if (last < 0.33) cell.structure = third;
}

void TCityGenerator::stamp(const std::string& mask, int x, int y) {
  const TShadowMask& info = maskInfo(mask);
  const int ox = x * kCell + info.dx, oy = y * kCell + info.dy;
  for (const auto& p : tiles_->painted(mask)) shadePixel(ox + p.i, oy + p.j);
}

void TCityGenerator::stampHalfTurned(const std::string& mask, int x, int y, int dx, int dy) {
  const QImage& picture = tiles_->picture(mask);
  const int ox = x * kCell + dx + picture.width() - 1, oy = y * kCell + dy + picture.height() - 1;
  for (const auto& p : tiles_->painted(mask)) shadePixel(ox - p.i, oy - p.j);
}

void TCityGenerator::shadeDeck() {
  for (int px = hx0 * kCell + 49; px <= hx1 * kCell - 1; ++px)
    for (int py = hy * kCell + 9; py <= hy * kCell + 28; ++py) shadePixel(px, py);
}

void TCityGenerator::castShadow(int x, int y) {
  const TCityCell& cell = cells[x][y];
  const float o = cell.orientation;
  switch (cell.structure) {
    case Stairs:
      if (o == 270) {
        stamp("stairsshadow.bmp", x, y);
      } else if (o == 90) {
        shadeDeck();
        stampHalfTurned("stairsshadow.bmp", x, y, 0, -73);
      }
      break;
    case Pillar: stamp("pillarshadow.bmp", x, y); break;
    case Gate: stamp("gateshadow.bmp", x, y); break;
    case Wall:
      if (o == 90)
        stamp("wallNSshadow.bmp", x, y);
      else if (o == 0)
        stamp("wallEWshadow.bmp", x, y);
      break;
    case House1:
    case House3: stamp("house1shadow.bmp", x, y); break;
    case House2:
      if (o == 180)
        stamp("house2Eshadow.bmp", x, y);
      else if (o == 270)
        stamp("house2Nshadow.bmp", x, y);
      else if (o == 90)
        stamp("house2Sshadow.bmp", x, y);
      else if (o == 0)
        stamp("house2Wshadow.bmp", x, y);
      break;
    case City1: stamp("city1shadow.bmp", x, y); break;
    case City2: stamp("city2shadow.bmp", x, y); break;
    case City3: stamp("city3shadow.bmp", x, y); break;
    case SpecialBuilding:
      switch (settings.landmarkIndex) {
        case 0: stamp("spaceportshadow.bmp", x, y); break;
        case 1: stamp("house1shadow.bmp", x, y); break;
        case 2: stamp("carshopshadow.bmp", x, y); break;
        case 3: stamp("hangarshadow.bmp", x, y); break;
        default: break;  // the fixed-layout landmarks cast none
      }
      break;
    case Hangar: stamp("hangarshadow.bmp", x, y); break;
    case Industrial1:
      if (o == 180)
        stamp("industrial1Eshadow.bmp", x, y);
      else if (o == 270)
        stamp("industrial1Nshadow.bmp", x, y);
      else if (o == 90)
        stamp("industrial1Sshadow.bmp", x, y);
      else if (o == 0)
        stamp("industrial1Wshadow.bmp", x, y);
      break;
    case Industrial2:
      if (o == 90 || o == 270)
        stamp("industrial2Nshadow.bmp", x, y);
      else if (o == 0 || o == 180)
        stamp("industrial2Eshadow.bmp", x, y);
      break;
    case Industrial3: stamp("industrial3shadow.bmp", x, y); break;
    case Lamp: {
      // A diagonal streak to the north-east, three pixels thick, then one.
      const int bx = x * kCell + 30, by = y * kCell;
      for (int i = 0; i <= 4; ++i)
        for (int t = 0; t <= 2; ++t) shadePixel(bx + i, by - i + t);
      for (int i = 5; i <= 10; ++i) shadePixel(bx + i, by - i + 1);
      break;
    }
    default: break;
  }
}

void TCityGenerator::pickVariants() {
  for (int x = 0; x <= settings.gridMax; ++x)
    for (int y = 0; y <= settings.gridMax; ++y) pickVariant(cells[x][y]);
}

// Each pixel is darkened once whatever the order, so the shadows may follow
// all the variant draws.
void TCityGenerator::paintShadows() {
  const int n = settings.gridMax;
  for (int x = 0; x <= n; ++x) {
    progress().setTaskBar(n > 0 ? truncatedBar(double(x) / n * 10.0 + 90.0) : 90);
    progress().processMessages();
    for (int y = 0; y <= n; ++y) castShadow(x, y);
  }
}

}  // namespace generator

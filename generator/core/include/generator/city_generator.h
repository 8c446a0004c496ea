#pragma once
// The city generator: settings, the 33 x 33 grid, the three pictures, and the
// two long operations generateCity and saveCity. Runs without any window.

#include "generator/city_types.h"
#include "generator/noise.h"
#include "generator/progress.h"

#include <QImage>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace common {
class TAtomicFileSet;
}

namespace generator {

class TTileSet;  // tile_set.h: the pictures the city pictures are painted from

class TCityGenerator {
 public:
  TCityGenerator();
  ~TCityGenerator();

  TCitySettings settings;
  TCityCell cells[kGridCells][kGridCells];  // cells[x][y], x east, y south
  std::int32_t landmarkX = -1;
  std::int32_t landmarkY = -1;
  bool roadRun = false;  // kept from one generation to the next

  // Values of the last generation passed between steps.
  int q = 0;
  int cx = 0;
  int cy = 0;

  std::string language = "Eng";  // "Cze" selects the Czech texts

  // Never null; defaults to the silent progress.
  void setProgress(TProgress* progress);
  TProgress& progress() const { return *progress_; }

  // The tile pictures (owned by the caller, loaded once at start). Painting
  // refuses to run without them.
  void setTileSet(std::shared_ptr<const TTileSet> tiles);
  const TTileSet* tileSet() const { return tiles_.get(); }

  // The pictures saved after the city file.
  QImage plan;
  QImage ground;
  QImage height;

  void clearGrid();
  void generateCity();
  // generateCity in two halves: prepareCity lays out the city and makes
  // every random draw of its pictures (preparePictures);
  // paintPreparedPictures then paints them. generateCity does both.
  void prepareCity();
  // Writes <atlas>/<cityName>.ini and the three pictures: each to a flushed
  // temporary first, then renamed, the pictures before the city file, so
  // that a city file never stands beside pictures older than itself except
  // after a kill between the renames (the game checks the sizes). Throws
  // std::runtime_error naming the path when a file cannot be written; the
  // old files then stay as they were.
  void saveCity(const std::filesystem::path& atlasFolder = "atlas");

  // The text of the city file (what saveCity writes).
  std::string cityFileText() const;
  // The structure name written for a cell (the landmark name for code 13).
  std::string structureName(TStructureCode code) const;

  // --- layout steps (city_layout*.cpp, fixed_layouts.cpp) ---------------

  // The downtown square of the last generation: cx - q .. cx + q, cy - q .. cy + q.
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  // The highway of the last generation: west ramp (hx0, hy), east ramp
  // (hx1, hy + 2), deck row hy + 1. Meaningful while highwayOn and gridMax > 10.
  int hx0 = -1, hx1 = -1, hy = -1;

  // The highway placement draws until its place is free. Where no place is
  // free it draws nothing, and it gives up after this many draws in any case;
  // either way the city goes without (highwayOn becomes false).
  static constexpr int kHighwayTries = 1000000;

  // What any change of the city size does: the new gridMax, the plan
  // resized to match, the grid cleared. The same size again changes nothing.
  void changeSize(std::int32_t newGridMax);

 private:
  friend struct CityLayoutAccess;  // tests drive single steps

  // Steps 1 to 4: terminals, centre, roads to the centre, no landmark yet.
  void placeTerminals();
  void chooseCentre();
  void layRoadsToCentre();
  void resetLandmark();
  // Steps 6 to 10: road runs, blocks, walls, houses beside roads, industry.
  void layRoadRuns();
  void layBlocks();
  void buildWalls();
  void placeHousesBesideRoads();
  void placeIndustrial();
  void placeHouse(int x, int y);
  void setWall(int x, int y, float orientation);
  // Steps 11 to 14: special building, highway, lamps, orientations.
  void placeSpecialBuilding();
  void buildHighway();
  bool findHighwayPlace(int tries);
  bool highwayFitsAt(int west, int east, int row) const;
  bool highwayFitsAnywhere() const;
  void placeLamps();
  void orientAndClear();
  void clearAroundSpaceport();
  void clearAroundCarshop();
  void faceEmptySide();
  // Step 15: the fixed layouts of Fort, Lab, Parking, Excavation and RebelHQ.
  void applyFixedLayout();
  void setRoadRow(int x, int last, const char* text);
  void setStructureRow(int x, int last, const char* text);

 public:
  // --- picture steps (city_pictures.cpp, city_ground.cpp) ----------------
  void paintPlanBackground();  // step 5
  // Steps 16 to 22: plan, height map, ground, foundations, road tiles,
  // variants and shadows. Throws std::runtime_error before painting anything
  // when a dirt texture is too small for the city. Without a tile set the
  // generator lays out the grid only: the pictures are left null (and
  // saveCity writes the city file alone), unless requirePictures is set,
  // when it refuses with std::runtime_error.
  void paintPictures();
  // paintPictures in two halves. preparePictures makes the checks, paints
  // the plan and makes every random draw (both noise lattices and the
  // variants, which it writes into the grid); paintPreparedPictures paints
  // the height map and the ground from them. The second half reads nothing
  // shared but the tile set, so it may run on another thread, on a copy of
  // the generator (the copy's progress is the silent one).
  void preparePictures();
  void paintPreparedPictures();
  // What painting a city of this size needs, checked before anything is
  // painted (std::runtime_error with the reason): the tile set when
  // requirePictures is set, dirt textures of (gridMax + 1) x 32 pixels, and
  // for a landmark's caption a QGuiApplication and the caption font.
  // Nothing is needed without a tile set when requirePictures is not set.
  void checkPaintable(std::int32_t gridMax, bool landmark) const;
  bool requirePictures = false;  // set by the windows: a city without pictures is an error
  // Adds <cityName>PLAN.bmp, GROUND.bmp and HIGHT.bmp of the folder to
  // `files` as 24-bit bitmaps. Throws std::runtime_error naming the path.
  void stagePictures(const std::filesystem::path& atlasFolder, common::TAtomicFileSet& files) const;

  TValueNoise noise;
  QImage dirtMask;  // (gridMax + 1) x 32 square, grey; null for the Very small city

  // Ground pixels already darkened by a shadow, 1025 x 1025, cleared when
  // the pictures are painted.
  static constexpr int kShadedSide = 1025;
  bool shaded(int x, int y) const;
  // Darkens one ground pixel once; the ground's outer pixel frame and
  // pixels outside it are left alone.
  void shadePixel(int x, int y);

 private:
  void paintPlan();
  void paintPlanHighway(QRgb pen);
  void paintGroundBase();
  void paintFoundations();
  void paintRoadTiles();
  void pickVariants();
  void paintShadows();
  void pickVariant(TCityCell& cell);
  void castShadow(int x, int y);
  // Shades every painted pixel of a mask at its offset from cell (x, y);
  // the half-turned form tests pixel (W - 1 - i, H - 1 - j) for (i, j).
  void stamp(const std::string& mask, int x, int y);
  void stampHalfTurned(const std::string& mask, int x, int y, int dx, int dy);
  void shadeDeck();

  std::vector<std::uint8_t> shadedMask_;  // [x * kShadedSide + y]
  // Between preparePictures and paintPreparedPictures: the dirt mask's
  // noise (`noise` holds the height map's) and the cells that get a
  // foundation (House1 and City1 before their variants).
  bool prepared_ = false;
  TValueNoise dirtNoise_;
  bool foundation_[kGridCells][kGridCells] = {};

 public:
 private:
  TProgress* progress_;
  std::shared_ptr<const TTileSet> tiles_;
};

}  // namespace generator

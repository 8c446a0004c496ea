#include "generator/city_generator.h"

#include <algorithm>
#include <stdexcept>

namespace generator {

TCityGenerator::TCityGenerator() : progress_(&nullProgress()) { clearGrid(); }

TCityGenerator::~TCityGenerator() = default;

void TCityGenerator::setProgress(TProgress* progress) { progress_ = progress ? progress : &nullProgress(); }

void TCityGenerator::setTileSet(std::shared_ptr<const TTileSet> tiles) { tiles_ = std::move(tiles); }

void TCityGenerator::clearGrid() {
  for (auto& column : cells)
    for (auto& cell : column) cell = TCityCell{};
}

void TCityGenerator::changeSize(std::int32_t newGridMax) {
  if (newGridMax == settings.gridMax) return;
  settings.gridMax = newGridMax;
  if (!plan.isNull()) {
    // Keeps the top-left part, as a resized bitmap does.
    int side = (newGridMax + 1) * 10;
    plan = plan.copy(0, 0, side, side);
  }
  clearGrid();
}

namespace {

// The steps index the fixed grid with these; anything else would run off it.
void checkSettings(const TCitySettings& s) {
  if (std::find(kGridMaxBySize.begin(), kGridMaxBySize.end(), s.gridMax) == kGridMaxBySize.end())
    throw std::invalid_argument("city size must be 3, 7, 15 or 31, not " + std::to_string(s.gridMax));
  if (s.landmarkIndex < 0 || s.landmarkIndex >= static_cast<int>(kLandmarkNames.size()))
    throw std::invalid_argument("no landmark kind " + std::to_string(s.landmarkIndex));
  if (s.lampStep < 0) throw std::invalid_argument("lamp step " + std::to_string(s.lampStep));
}

}  // namespace

void TCityGenerator::generateCity() {
  prepareCity();
  paintPreparedPictures();
}

void TCityGenerator::prepareCity() {
  checkSettings(settings);
  // Step 0.
  progress().setTaskText((language == "Cze" ? "Právě generuji: " : "Current task: generatig ") + settings.cityName);
  progress().setTaskBar(0);
  progress().processMessages();
  clearGrid();

  placeTerminals();          // 1
  chooseCentre();            // 2
  layRoadsToCentre();        // 3
  resetLandmark();           // 4
  paintPlanBackground();     // 5
  layRoadRuns();             // 6
  layBlocks();               // 7
  buildWalls();              // 8
  placeHousesBesideRoads();  // 9
  placeIndustrial();         // 10
  placeSpecialBuilding();    // 11
  buildHighway();            // 12
  placeLamps();              // 13
  orientAndClear();          // 14
  applyFixedLayout();        // 15
  preparePictures();         // 16 to 22, what draws random numbers
}

}  // namespace generator

#pragma once
// The city generator: settings, the 33 x 33 grid, the three pictures, and the
// two long operations generateCity and saveCity. Runs without any window.

#include "generator/city_types.h"
#include "generator/progress.h"

#include <QImage>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
    // Writes <atlas>/<cityName>.ini and the three pictures. Throws
    // std::runtime_error naming the path when a file cannot be written.
    void saveCity(const std::filesystem::path& atlasFolder = "atlas");

    // The text of the city file (what saveCity writes).
    std::string cityFileText() const;
    // The structure name written for a cell (the landmark name for code 13).
    std::string structureName(TStructureCode code) const;

    // --- layout steps (city_layout*.cpp, fixed_layouts.cpp) ---------------

    // --- picture steps (city_pictures.cpp) ---------------------------------
    void paintPlanBackground();  // step 5
    void paintPictures();        // steps 16 to 22
    // Writes the plan, ground and height pictures after the city file.
    void savePictures(const std::filesystem::path& atlasFolder);

private:
    TProgress* progress_;
    std::shared_ptr<const TTileSet> tiles_;
};

}  // namespace generator

// datagen writer "tiles": every picture Korvane paints from, its title and
// the Moon-map marker, into <out>/data as 24-bit Windows bitmaps.

#include "support/gui_application.h"
#include "tiles/program_tiles.h"
#include "tiles/tile_pictures.h"

#include "registry.h"

#include "generator/bmp_file.h"

namespace datagen::tiles {

void writeTilePictures(const std::filesystem::path& programFolder) {
  ensureGuiApplication();
  const std::filesystem::path data = programFolder / "data";
  std::filesystem::create_directories(data);
  for (const auto& [file, picture] : allPictures()) generator::saveBmp24(picture, data / file);
}

std::shared_ptr<const generator::TTileSet> programTileSet(const std::filesystem::path& programFolder) {
  ensureGuiApplication();
  const std::filesystem::path data = programFolder / "data";
  bool any = false;
  for (const auto& file : generator::TTileSet::fileNames()) any = any || std::filesystem::exists(data / file);
  if (!any) {
    // A fresh folder: paint from the pictures this tool makes, leaving the folder alone.
    std::map<std::string, QImage> pictures = planTiles();
    pictures.merge(groundTiles());
    pictures.merge(shadowMasks());
    pictures["dirt1.bmp"] = dirtTexture(1);
    pictures["dirt2.bmp"] = dirtTexture(2);
    return generator::TTileSet::fromPictures(std::move(pictures));
  }
  return generator::TTileSet::load(data);
}

namespace {

const DatagenRegistration tilesWriter(Writer{"tiles", kOrderPictures, writeTilePictures});

}  // namespace

}  // namespace datagen::tiles

// datagen writer "tiles": every picture Korvane paints from, its title and
// the Moon-map marker, into <out>/data as 24-bit Windows bitmaps.

#include "tiles/gui_application.h"
#include "tiles/tile_pictures.h"

#include "registry.h"

#include "generator/bmp_file.h"

namespace datagen::tiles {

namespace {

void writeTiles(const std::filesystem::path& out) {
    ensureGuiApplication();
    const std::filesystem::path data = out / "data";
    std::filesystem::create_directories(data);
    for (const auto& [file, picture] : allPictures()) generator::saveBmp24(picture, data / file);
}

const DatagenRegistration tilesWriter(Writer{"tiles", kOrderPictures, writeTiles});

}  // namespace

}  // namespace datagen::tiles

#pragma once
// The tile pictures a program folder's generator paints from.

#include "generator/tile_set.h"

#include <filesystem>
#include <memory>

namespace datagen::tiles {

// Loads the tile set from <programFolder>/data. A folder that holds none of
// its files (a fresh --out folder) is left alone and the pictures this tool
// makes are used; one that holds only some is an error naming the missing
// ones. Also makes sure a QGuiApplication exists for the plan's caption.
std::shared_ptr<const generator::TTileSet> programTileSet(const std::filesystem::path& programFolder);

// Writes every picture of the tiles writer into <programFolder>/data.
void writeTilePictures(const std::filesystem::path& programFolder);

}  // namespace datagen::tiles

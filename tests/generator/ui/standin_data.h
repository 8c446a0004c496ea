#pragma once
// Plain stand-ins for the pictures and the name list that Korvane reads from
// data/, so that window tests need no artwork.

#include <QImage>

#include <filesystem>
#include <map>
#include <string>

namespace korvane::test {

// Every file of the tile set: road tiles of 32 x 32, dirt textures of
// `dirtSide` (1024 paints every city size), small plain tiles and masks.
std::map<std::string, QImage> standInTiles(int dirtSide);

// Writes the tile set, intro.bmp, moonBase.bmp and citynames.txt into
// `data`; with `onlyMissing`, keeps every file that is already there.
void writeStandInData(const std::filesystem::path& data, bool onlyMissing);

}  // namespace korvane::test

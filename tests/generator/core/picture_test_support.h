#pragma once
// Fixture tile pictures for the city picture tests: small solid-colour tiles
// whose colours say which tile painted a pixel, and a QGuiApplication for the
// plan's caption font.

#include "generator/tile_set.h"

#include <QImage>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace picturetest {

inline constexpr QRgb kWhite = 0xFFFFFFFFu;
inline constexpr QRgb kDirt1 = 0xFF646464u;  // RGB(100, 100, 100)
inline constexpr QRgb kDirt2 = 0xFFC83232u;  // RGB(200, 50, 50)
inline constexpr QRgb kFoundation = 0xFF0AC80Au;
inline constexpr QRgb kYard = 0xFF3C3CB4u;

// The solid colour of a fixture tile (plan tiles, road tiles).
QRgb tileColour(const std::string& file);

// Every file of the set: plan tiles 10 x 10, road tiles 32 x 32 (roadNS.bmp
// with a white west half), shadow masks 4 x 3 black (stairsshadow.bmp black at
// (0, 0) only), foundation 32 x 32, yard 64 x 64 with a white frame of 8,
// dirt textures 1024 x 1024.
std::map<std::string, QImage> fixturePictures();
std::shared_ptr<const generator::TTileSet> fixtureTiles();

// Writes the fixture pictures as bitmaps into `folder`, leaving out `skip`.
void writeFixtureFiles(const std::filesystem::path& folder, const std::vector<std::string>& skip = {});

std::filesystem::path scratchFolder(const std::string& name);

inline QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

}  // namespace picturetest

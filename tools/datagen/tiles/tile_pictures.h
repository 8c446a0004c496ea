#pragma once
// The pictures Korvane paints cities from, and its title and Moon-map
// marker pictures, all made here. Plan tiles and shadow masks derive from the
// structure shape table; pure white, RGB(255, 255, 255), is "not painted".

#include <QImage>

#include <map>
#include <string>

namespace datagen::tiles {

// Plan tiles (10 x 10; the ramps 20 x 10), keyed by file name.
std::map<std::string, QImage> planTiles();
// The 15 road tiles (32 x 32), "houseground.bmp" (32 x 32, opaque) and
// "carshopground.bmp" (64 x 64).
std::map<std::string, QImage> groundTiles();
// The 23 shadow masks: black where the structure's shadow falls, cut to the
// offset the generator stamps them at.
std::map<std::string, QImage> shadowMasks();
// The lunar ground textures: 1 light highland regolith, 2 dark mare basalt.
QImage dirtTexture(int which, int side = 1024);
// The generator's title picture, 512 x 256. Needs a QGuiApplication.
QImage introPicture();
// The city marker of the Moon map, drawn opaque on its silver background.
QImage moonBaseMarker();

// Every picture of the writer, keyed by its file name in data/.
std::map<std::string, QImage> allPictures();

}  // namespace datagen::tiles

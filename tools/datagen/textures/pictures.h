#pragma once
// The pictures in data/ that belong to no single model (model textures are
// written with their kits): named files, .jpg or .bmp by extension.

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

namespace datagen::textures {

struct Picture {
  std::string name;  // file name in data/
  QImage image;
};

std::vector<Picture> standalonePictures();
// JPEG at the fixed quality or 24-bit BMP, by the name's extension.
void writePicture(const std::filesystem::path& dataFolder, const Picture& pic);

}  // namespace datagen::textures

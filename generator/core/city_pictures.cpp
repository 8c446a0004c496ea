#include "generator/city_generator.h"

// The city pictures are not painted yet: the city file set holds the text file only.

namespace generator {

void TCityGenerator::paintPlanBackground() {}
void TCityGenerator::paintPictures() {}
void TCityGenerator::savePictures(const std::filesystem::path&) {}

}  // namespace generator

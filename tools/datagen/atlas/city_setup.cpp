#include "atlas/city_setup.h"

#include "tiles/program_tiles.h"

namespace datagen {

std::unique_ptr<generator::TCityGenerator> makeCityGenerator(const std::filesystem::path& programFolder) {
  auto city = std::make_unique<generator::TCityGenerator>();
  city->language = "Eng";
  city->setTileSet(tiles::programTileSet(programFolder));
  return city;
}

}  // namespace datagen

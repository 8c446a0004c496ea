#include "atlas/city_setup.h"

namespace datagen {

std::unique_ptr<generator::TCityGenerator> makeCityGenerator(const std::filesystem::path& programFolder) {
    auto city = std::make_unique<generator::TCityGenerator>();
    city->language = "Eng";
    return city;
}

}  // namespace datagen

// Writes data/cars.ini from the car-type table.

#include "cars/car_types.h"
#include "common/paths.h"
#include "registry.h"

namespace {

datagen::DatagenRegistration carsWriter(datagen::Writer{
    "cars", datagen::kOrderTexts, [](const std::filesystem::path& programFolder) {
      common::writeFileAtomically(programFolder / "data" / "cars.ini", datagen::cars::carsIniText());
    }});

}  // namespace

#pragma once
// The one place where datagen makes a city generator ready to run.

#include "generator/city_generator.h"

#include <filesystem>
#include <memory>

namespace datagen {

// A generator with default settings for the program folder `programFolder`
// (its data/ holds what the generator reads). Everything a generator needs
// before generateCity belongs here, so the city command and the bundled
// atlas writers share it.
std::unique_ptr<generator::TCityGenerator> makeCityGenerator(const std::filesystem::path& programFolder);

}  // namespace datagen

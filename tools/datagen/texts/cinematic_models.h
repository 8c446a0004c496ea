#pragma once
// The models that the cinematic scripts name: each needs data/<name>.3ds and
// data/<name>.jpg in the program folder.

#include <string>
#include <vector>

namespace datagen::texts {

// Sorted, each name once.
std::vector<std::string> cinematicModelNames();

}  // namespace datagen::texts

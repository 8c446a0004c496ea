#include "texts/cinematic_models.h"

#include "texts/cinematics.h"

#include <set>

namespace datagen::texts {

std::vector<std::string> cinematicModelNames() {
  std::set<std::string> names;
  for (const auto& [name, script] : cinematicScripts())
    for (const auto& m : script.models()) names.insert(m.name);
  return {names.begin(), names.end()};
}

}  // namespace datagen::texts

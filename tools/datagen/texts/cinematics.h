#pragma once
// The cinematic scripts data/<name>.txt: title, credits, intro, story,
// bosstaunt, fort, lab, parking, arrival.

#include "texts/cinematic_builder.h"

#include <string>
#include <utility>
#include <vector>

namespace datagen::texts {

// Name (file data/<name>.txt) and script, in a fixed order.
std::vector<std::pair<std::string, CinematicScript>> cinematicScripts();

}  // namespace datagen::texts

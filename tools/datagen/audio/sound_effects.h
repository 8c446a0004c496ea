#pragma once
// The game's sound samples, synthesised: menu clicks, weapons, ricochets,
// explosions, the six engine loops (whole seconds of whole-hertz partials, so
// they loop seamlessly from a zero crossing), the engine-volume sample and
// the pedestrian's cry. Samples in -1..1 at kSampleRate.

#include <string>
#include <utility>
#include <vector>

namespace datagen::audio {

// File name ("select.wav") and samples, in a fixed order.
std::vector<std::pair<std::string, std::vector<float>>> soundEffects();

// The car types whose engine loops soundEffects() holds as "<name>.wav".
std::vector<std::string> engineLoopNames();

}  // namespace datagen::audio

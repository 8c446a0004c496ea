#pragma once
// The game's sound requests: samples loaded from data/ by file name and
// played at an owner's emitter, scaled by the sound-volume setting.

#include <filesystem>
#include <string>

#include "platform/audio/sound_library.h"
#include "platform/audio/sound_manager.h"

namespace platform {

class TSoundService {
 public:
  TSoundService(TSoundManager& manager, std::filesystem::path dataFolder);

  float soundVolume = 1.0f;  // "SoundVolume"; 0 silences every effect

  // Adds data/<fileName> to the library as the sample `fileName`; throws
  // EWaveError naming the file when it is missing or not PCM WAV.
  void loadSound(const std::string& fileName);
  // Plays `sampleName` at `obj`'s emitter with volume × soundVolume and
  // `nbLoops` plays in a row (kEndlessLoops for an engine). Nothing at all
  // happens (no emitter is made) while soundVolume is 0; an emitter that
  // still plays does not take the new sound.
  void playSound(const std::string& sampleName, SoundOwner obj, float volume, int nbLoops);

  TSoundManager& manager() const { return manager_; }

 private:
  TSoundManager& manager_;
  std::filesystem::path dataFolder_;
};

}  // namespace platform

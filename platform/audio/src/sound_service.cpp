#include "platform/audio/sound_service.h"

namespace platform {

TSoundService::TSoundService(TSoundManager& manager, std::filesystem::path dataFolder)
    : manager_(manager), dataFolder_(std::move(dataFolder)) {}

void TSoundService::loadSound(const std::string& fileName) {
  manager_.library().load(fileName, dataFolder_ / fileName);
}

void TSoundService::playSound(const std::string& sampleName, SoundOwner obj, float volume, int nbLoops) {
  if (soundVolume == 0.0f) return;
  TSoundEmitter& emitter = manager_.emitter(obj);
  emitter.setSource(sampleName, volume * soundVolume, nbLoops);
  emitter.play();
}

}  // namespace platform

#include "platform/audio/sound_manager.h"

#include <AL/al.h>

#include <algorithm>

namespace platform {

// ---- TSoundEmitter

void TSoundEmitter::setSource(const std::string& sampleName, float volume, int nbLoops) {
  soundName_ = sampleName;
  volume_ = volume;
  nbLoops_ = nbLoops;
}

bool TSoundEmitter::playing() const {
  if (channel_ < 0) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(manager_.sources_[std::size_t(channel_)], AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_INITIAL;
}

bool TSoundEmitter::play() {
  if (playing()) return false;
  releaseSource();
  const TSoundSample* sample = manager_.library_.find(soundName_);
  if (!sample || !sample->buffer || !manager_.active()) return false;
  const int channel = manager_.acquireChannel();
  if (channel < 0) return false;
  const ALuint src = manager_.sources_[std::size_t(channel)];
  channel_ = channel;

  alGetError();
  alSourcei(src, AL_BUFFER, 0);
  if (nbLoops_ >= kEndlessLoops) {
    alSourcei(src, AL_BUFFER, ALint(sample->buffer));
    alSourcei(src, AL_LOOPING, AL_TRUE);
  } else {
    // A finite count plays the buffer that many times back to back.
    alSourcei(src, AL_LOOPING, AL_FALSE);
    const int times = std::max(1, nbLoops_);
    const std::vector<ALuint> queue(std::size_t(times), sample->buffer);
    alSourceQueueBuffers(src, ALsizei(queue.size()), queue.data());
  }
  // OpenAL clamps a source's gain to its maximum gain, 1 by default: raise
  // the maximum so that a volume above 1 is louder.
  const float gain = std::max(0.0f, volume_);
  alSourcef(src, AL_MAX_GAIN, std::max(1.0f, gain));
  alSourcef(src, AL_GAIN, gain);
  alSourcef(src, AL_ROLLOFF_FACTOR, manager_.rolloff_);
  alSourcef(src, AL_REFERENCE_DISTANCE, 1.0f);
  alSourcei(src, AL_SOURCE_RELATIVE, AL_FALSE);
  placeSource();
  alSourcePlay(src);
  if (alGetError() != AL_NO_ERROR) {
    releaseSource();
    return false;
  }
  playingSound_ = soundName_;
  return true;
}

void TSoundEmitter::stop() { releaseSource(); }

unsigned int TSoundEmitter::alSource() const { return channel_ < 0 ? 0u : manager_.sources_[std::size_t(channel_)]; }

void TSoundEmitter::placeSource() {
  if (channel_ < 0) return;
  const glm::vec3 p = manager_.positionOf(owner_);
  alSource3f(manager_.sources_[std::size_t(channel_)], AL_POSITION, p.x, p.y, p.z);
}

void TSoundEmitter::releaseSource() {
  if (channel_ >= 0) {
    const ALuint src = manager_.sources_[std::size_t(channel_)];
    alSourceStop(src);
    alSourcei(src, AL_BUFFER, 0);  // also empties the queue of a stopped source
    manager_.busy_[std::size_t(channel_)] = false;
    channel_ = -1;
  }
  playingSound_.clear();
}

// ---- TSoundManager

TSoundManager::TSoundManager(TAudioDevice& device, TSoundLibrary& library, int maxChannels, float rolloffFactor)
    : device_(device), library_(library), rolloff_(rolloffFactor) {
  if (!device_.available()) return;
  // A device may offer fewer sources than asked for: keep what it gives.
  for (int i = 0; i < maxChannels; ++i) {
    alGetError();
    ALuint src = 0;
    alGenSources(1, &src);
    if (alGetError() != AL_NO_ERROR) break;
    sources_.push_back(src);
  }
  busy_.assign(sources_.size(), false);
  alListenerf(AL_GAIN, masterVolume_);
}

TSoundManager::~TSoundManager() {
  for (auto& [owner, e] : emitters_) e->releaseSource();
  emitters_.clear();
  if (!sources_.empty()) alDeleteSources(ALsizei(sources_.size()), sources_.data());
}

void TSoundManager::setMasterVolume(float v) {
  masterVolume_ = std::max(0.0f, v);
  if (device_.available()) alListenerf(AL_GAIN, masterVolume_);
}

void TSoundManager::setListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
  if (!device_.available()) return;
  alListener3f(AL_POSITION, position.x, position.y, position.z);
  const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

TSoundEmitter& TSoundManager::emitter(SoundOwner owner) {
  auto& slot = emitters_[owner];
  if (!slot) slot.reset(new TSoundEmitter(*this, owner));
  return *slot;
}

TSoundEmitter* TSoundManager::findEmitter(SoundOwner owner) const {
  auto it = emitters_.find(owner);
  return it == emitters_.end() ? nullptr : it->second.get();
}

void TSoundManager::ownerReleased(SoundOwner owner) {
  auto it = emitters_.find(owner);
  if (it == emitters_.end()) return;
  it->second->releaseSource();
  emitters_.erase(it);
}

void TSoundManager::update(double, double) {
  for (auto& [owner, e] : emitters_) {
    if (e->channel_ < 0) continue;
    if (e->playing())
      e->placeSource();
    else
      e->releaseSource();
  }
}

int TSoundManager::playingCount() const {
  int n = 0;
  for (const auto& [owner, e] : emitters_)
    if (e->playing()) ++n;
  return n;
}

int TSoundManager::acquireChannel() {
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (std::size_t i = 0; i < busy_.size(); ++i) {
      if (!busy_[i]) {
        busy_[i] = true;
        return int(i);
      }
    }
    update();  // sounds that ended since the last update give back their channels
  }
  return -1;
}

glm::vec3 TSoundManager::positionOf(SoundOwner owner) const {
  return ownerPosition_ ? ownerPosition_(owner) : glm::vec3(0.0f);
}

}  // namespace platform

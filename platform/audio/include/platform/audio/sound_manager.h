#pragma once
// Positional sound: a fixed pool of OpenAL sources (32 channels), a listener
// the caller places at the camera, and one emitter per owner (an opaque
// pointer: the scene object that makes the sound). An emitter plays one
// sound at a time and follows its owner, whose position a callback supplies
// on every update. The manager is cadenced: the game calls update() once per
// progress step, after the scene's objects.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/audio_device.h"
#include "platform/audio/sound_library.h"

namespace platform {

using SoundOwner = const void*;

// A loop count this high or more plays for as long as the emitter lives.
inline constexpr int kEndlessLoops = 100000;

class TSoundManager;

class TSoundEmitter {
 public:
  // The source for the next start: sample name, volume (above 1 is
  // louder), and how many times it plays in a row.
  void setSource(const std::string& sampleName, float volume, int nbLoops);
  const std::string& soundName() const { return soundName_; }
  float volume() const { return volume_; }
  int nbLoops() const { return nbLoops_; }

  // Starts the source. An emitter that still plays ignores the start (the
  // new settings wait for the next one), as does a missing sample, a
  // missing device or a full channel pool. Returns whether it started.
  bool play();
  bool playing() const;
  void stop();
  // The sample that is playing now (empty when none).
  const std::string& playingSound() const { return playingSound_; }

  SoundOwner owner() const { return owner_; }
  // The OpenAL source while a sound plays, else 0.
  unsigned int alSource() const;

 private:
  friend class TSoundManager;
  TSoundEmitter(TSoundManager& manager, SoundOwner owner) : manager_(manager), owner_(owner) {}
  void releaseSource();
  void placeSource();

  TSoundManager& manager_;
  SoundOwner owner_;
  std::string soundName_;
  float volume_ = 1.0f;
  int nbLoops_ = 1;
  int channel_ = -1;  // index into the manager's sources while playing
  std::string playingSound_;
};

class TSoundManager {
 public:
  static constexpr int kDefaultChannels = 32;
  static constexpr float kDefaultRolloff = 0.1f;

  TSoundManager(TAudioDevice& device, TSoundLibrary& library, int maxChannels = kDefaultChannels,
                float rolloffFactor = kDefaultRolloff);
  ~TSoundManager();
  TSoundManager(const TSoundManager&) = delete;
  TSoundManager& operator=(const TSoundManager&) = delete;

  bool active() const { return device_.available() && !sources_.empty(); }
  int channelCount() const { return int(sources_.size()); }
  float rolloffFactor() const { return rolloff_; }
  float masterVolume() const { return masterVolume_; }
  void setMasterVolume(float v);

  // The owner's world position, asked for on every update and start.
  void setOwnerPosition(std::function<glm::vec3(SoundOwner)> position) { ownerPosition_ = std::move(position); }
  // The listener: the camera's absolute position and its view and up axes.
  void setListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up);

  // The emitter of `owner`, made on first use.
  TSoundEmitter& emitter(SoundOwner owner);
  TSoundEmitter* findEmitter(SoundOwner owner) const;
  // The owner is going away: its sound stops and its emitter is freed.
  void ownerReleased(SoundOwner owner);

  // Moves every playing source to its owner and frees the channels of
  // sounds that have ended. The step's times are not needed.
  void update(double deltaTime = 0.0, double newTime = 0.0);

  int playingCount() const;
  TSoundLibrary& library() const { return library_; }

 private:
  friend class TSoundEmitter;
  int acquireChannel();
  glm::vec3 positionOf(SoundOwner owner) const;

  TAudioDevice& device_;
  TSoundLibrary& library_;
  float rolloff_;
  float masterVolume_ = 1.0f;
  std::vector<unsigned int> sources_;
  std::vector<bool> busy_;
  std::map<SoundOwner, std::unique_ptr<TSoundEmitter>> emitters_;
  std::function<glm::vec3(SoundOwner)> ownerPosition_;
};

}  // namespace platform

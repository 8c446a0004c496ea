#include "platform/audio/sound_library.h"

#include <AL/al.h>

namespace platform {
namespace {

ALenum alFormat(const TWaveData& w) {
  if (w.channels == 2) return w.bitsPerSample == 16 ? AL_FORMAT_STEREO16 : AL_FORMAT_STEREO8;
  return w.bitsPerSample == 16 ? AL_FORMAT_MONO16 : AL_FORMAT_MONO8;
}

}  // namespace

TSoundLibrary::~TSoundLibrary() {
  for (auto& [name, s] : samples_)
    if (s.buffer) alDeleteBuffers(1, &s.buffer);
}

const TSoundSample& TSoundLibrary::add(const std::string& name, TWaveData wave) {
  TSoundSample& s = samples_[name];
  if (s.buffer) {
    alDeleteBuffers(1, &s.buffer);
    s.buffer = 0;
  }
  s.name = name;
  s.wave = std::move(wave);
  if (device_.available() && !s.wave.data.empty()) {
    alGetError();
    alGenBuffers(1, &s.buffer);
    alBufferData(s.buffer, alFormat(s.wave), s.wave.data.data(), ALsizei(s.wave.data.size()),
                 ALsizei(s.wave.sampleRate));
    if (alGetError() != AL_NO_ERROR) {
      if (s.buffer) alDeleteBuffers(1, &s.buffer);
      s.buffer = 0;
    }
  }
  return s;
}

const TSoundSample& TSoundLibrary::load(const std::string& name, const std::filesystem::path& file) {
  return add(name, loadWaveFile(file));
}

const TSoundSample* TSoundLibrary::find(const std::string& name) const {
  auto it = samples_.find(name);
  return it == samples_.end() ? nullptr : &it->second;
}

}  // namespace platform

#pragma once
// The sound library: samples by name ("explosion.wav"), each decoded once and
// held in an OpenAL buffer while a device is available.

#include <filesystem>
#include <map>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/audio/wave_data.h"

namespace platform {

struct TSoundSample {
  std::string name;
  TWaveData wave;
  unsigned int buffer = 0;  // OpenAL buffer; 0 without a device
};

class TSoundLibrary {
 public:
  explicit TSoundLibrary(TAudioDevice& device) : device_(device) {}
  ~TSoundLibrary();
  TSoundLibrary(const TSoundLibrary&) = delete;
  TSoundLibrary& operator=(const TSoundLibrary&) = delete;

  // Adds (or replaces) the sample `name`.
  const TSoundSample& add(const std::string& name, TWaveData wave);
  // Loads a WAV file as the sample `name`; throws EWaveError naming the file.
  const TSoundSample& load(const std::string& name, const std::filesystem::path& file);
  // nullptr when no sample has that name.
  const TSoundSample* find(const std::string& name) const;
  std::size_t size() const { return samples_.size(); }

 private:
  TAudioDevice& device_;
  std::map<std::string, TSoundSample> samples_;
};

}  // namespace platform

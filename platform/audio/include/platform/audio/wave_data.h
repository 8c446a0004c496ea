#pragma once
// PCM WAV files: RIFF "WAVE" with a PCM "fmt " chunk (also the extensible
// form with a PCM sub-format), 8 or 16 bits, mono or stereo.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

struct TWaveData {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;           // 8 (unsigned) or 16 (signed little-endian)
  std::vector<std::uint8_t> data;  // the PCM frames as stored

  double durationSeconds() const;
};

class EWaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws EWaveError naming what is wrong.
TWaveData decodeWave(const std::vector<std::uint8_t>& bytes);
// Throws EWaveError naming the file.
TWaveData loadWaveFile(const std::filesystem::path& path);

// 16-bit PCM WAV bytes for the given interleaved samples.
std::vector<std::uint8_t> encodeWave16(const std::vector<std::int16_t>& samples, int channels, int sampleRate);

}  // namespace platform

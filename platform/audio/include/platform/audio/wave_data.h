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

// What OpenAL is given: rates it resamples sensibly, and files far larger
// than the game's own sounds (the largest, explosion.wav, is 79 KB) are refused
// before they are read.
constexpr std::uint32_t kMinSampleRate = 1000;
constexpr std::uint32_t kMaxSampleRate = 192000;
constexpr std::uintmax_t kMaxWaveFileBytes = 16u << 20;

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

#pragma once
// 16-bit PCM mono WAV files, and the small tools the sound synthesis shares.

#include <cstdint>
#include <string>
#include <vector>

namespace datagen::audio {

inline constexpr int kSampleRate = 22050;

// Samples in -1..1 (clipped) to the bytes of a 16-bit mono WAV file.
std::string encodeWav(const std::vector<float>& samples, int sampleRate = kSampleRate);

// Scales to the given peak (0..1); silence stays silent.
void normalise(std::vector<float>& samples, float peak);

// A small deterministic noise source (xorshift), values in -1..1.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// One-pole low-pass filter; `cutoff` in Hz.
class LowPass {
 public:
  LowPass(float cutoff, int sampleRate);
  void setCutoff(float cutoff);
  float operator()(float x) {
    y_ += a_ * (x - y_);
    return y_;
  }

 private:
  float a_ = 1, y_ = 0;
  int rate_;
};

}  // namespace datagen::audio

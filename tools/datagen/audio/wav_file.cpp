#include "audio/wav_file.h"

#include "support/little_endian.h"

#include <algorithm>
#include <cmath>

namespace datagen::audio {

std::string encodeWav(const std::vector<float>& samples, int sampleRate) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, static_cast<std::uint32_t>(sampleRate));
  put32(out, static_cast<std::uint32_t>(sampleRate * 2));
  put16(out, 2);
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  for (float s : samples) {
    float c = std::clamp(s, -1.0f, 1.0f);
    put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0f))));
  }
  return out;
}

void normalise(std::vector<float>& samples, float peak) {
  float m = 0;
  for (float s : samples) m = std::max(m, std::fabs(s));
  if (m <= 0) return;
  for (float& s : samples) s *= peak / m;
}

LowPass::LowPass(float cutoff, int sampleRate) : rate_(sampleRate) { setCutoff(cutoff); }

void LowPass::setCutoff(float cutoff) {
  a_ = 1.0f - std::exp(-2.0f * 3.14159265f * std::max(1.0f, cutoff) / static_cast<float>(rate_));
}

}  // namespace datagen::audio

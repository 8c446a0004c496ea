#include "tone_files.h"

#include <lame/lame.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>

#include "platform/audio/wave_data.h"

namespace platform::testkit {

std::vector<std::int16_t> sineSamples(double seconds, int sampleRate, int channels, double frequency) {
  const std::size_t frames = std::size_t(seconds * sampleRate);
  std::vector<std::int16_t> out(frames * std::size_t(channels));
  for (std::size_t i = 0; i < frames; ++i) {
    const double v = 0.5 * std::sin(2.0 * std::numbers::pi * frequency * double(i) / sampleRate);
    for (int c = 0; c < channels; ++c) out[i * std::size_t(channels) + std::size_t(c)] = std::int16_t(v * 32767.0);
  }
  return out;
}

void writeSineWave(const std::filesystem::path& file, double seconds, int sampleRate, int channels, double frequency) {
  const auto bytes = encodeWave16(sineSamples(seconds, sampleRate, channels, frequency), channels, sampleRate);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void writeSineMp3(const std::filesystem::path& file, double seconds, int sampleRate, int channels, double frequency) {
  const std::vector<std::int16_t> pcm = sineSamples(seconds, sampleRate, channels, frequency);
  lame_global_flags* gf = lame_init();
  if (!gf) throw std::runtime_error("lame_init failed");
  lame_set_in_samplerate(gf, sampleRate);
  lame_set_out_samplerate(gf, sampleRate);
  lame_set_num_channels(gf, channels);
  lame_set_mode(gf, channels == 1 ? MONO : JOINT_STEREO);
  lame_set_brate(gf, 64);
  lame_set_quality(gf, 7);
  lame_set_bWriteVbrTag(gf, 0);
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    throw std::runtime_error("lame_init_params failed");
  }
  const int frames = int(pcm.size() / std::size_t(channels));
  std::vector<unsigned char> mp3(std::size_t(1.25 * frames + 7200) * 2);
  int n = channels == 2
              ? lame_encode_buffer_interleaved(gf, const_cast<short*>(pcm.data()), frames, mp3.data(), int(mp3.size()))
              : lame_encode_buffer(gf, pcm.data(), nullptr, frames, mp3.data(), int(mp3.size()));
  if (n < 0) {
    lame_close(gf);
    throw std::runtime_error("lame encoding failed");
  }
  const int tail = lame_encode_flush(gf, mp3.data() + n, int(mp3.size()) - n);
  lame_close(gf);
  if (tail < 0) throw std::runtime_error("lame flush failed");
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(mp3.data()), n + tail);
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace platform::testkit

#pragma once
// Sine tones written as 16-bit PCM WAV or as MP3 (libmp3lame), for tests and
// the demo program.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform::testkit {

std::vector<std::int16_t> sineSamples(double seconds, int sampleRate, int channels, double frequency);

void writeSineWave(const std::filesystem::path& file, double seconds, int sampleRate = 22050, int channels = 1,
                   double frequency = 440.0);

// Throws std::runtime_error when the encoder fails.
void writeSineMp3(const std::filesystem::path& file, double seconds, int sampleRate = 44100, int channels = 2,
                  double frequency = 440.0);

}  // namespace platform::testkit

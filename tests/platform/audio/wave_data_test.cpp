#include "platform/audio/wave_data.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using platform::decodeWave;
using platform::encodeWave16;
using platform::EWaveError;
using Bytes = std::vector<std::uint8_t>;

void put32(Bytes& v, std::uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(std::uint8_t(x >> (8 * i)));
}
void put16(Bytes& v, std::uint16_t x) {
  v.push_back(std::uint8_t(x));
  v.push_back(std::uint8_t(x >> 8));
}
void tag(Bytes& v, const char* t) {
  for (int i = 0; i < 4; ++i) v.push_back(std::uint8_t(t[i]));
}

// A RIFF file with a format chunk of `formatTag` (extensible when 0xFFFE,
// with the sub-format `subFormat`), an odd-sized chunk before the data, and
// `data`.
Bytes waveFile(std::uint16_t formatTag, int channels, int rate, int bits, const Bytes& data,
               std::uint16_t subFormat = 1) {
  Bytes fmt;
  put16(fmt, formatTag);
  put16(fmt, std::uint16_t(channels));
  put32(fmt, std::uint32_t(rate));
  put32(fmt, std::uint32_t(rate * channels * bits / 8));
  put16(fmt, std::uint16_t(channels * bits / 8));
  put16(fmt, std::uint16_t(bits));
  if (formatTag == 0xFFFE) {
    put16(fmt, 22);
    put16(fmt, std::uint16_t(bits));
    put32(fmt, 0);
    put16(fmt, subFormat);
    for (int i = 0; i < 14; ++i) fmt.push_back(0);
  }
  Bytes v;
  tag(v, "RIFF");
  put32(v, 0);  // readers must not rely on the RIFF size
  tag(v, "WAVE");
  tag(v, "fmt ");
  put32(v, std::uint32_t(fmt.size()));
  v.insert(v.end(), fmt.begin(), fmt.end());
  tag(v, "LIST");
  put32(v, 3);
  v.push_back('a');
  v.push_back('b');
  v.push_back('c');
  v.push_back(0);  // pad byte of the odd chunk
  tag(v, "data");
  put32(v, std::uint32_t(data.size()));
  v.insert(v.end(), data.begin(), data.end());
  return v;
}

TEST(WaveData, DecodesWhatItEncodes) {
  const std::vector<std::int16_t> samples = {0, 1000, -1000, 32767, -32768, 5};
  const auto w = decodeWave(encodeWave16(samples, 2, 22050));
  EXPECT_EQ(w.channels, 2);
  EXPECT_EQ(w.sampleRate, 22050);
  EXPECT_EQ(w.bitsPerSample, 16);
  ASSERT_EQ(w.data.size(), 12u);
  std::int16_t back[6];
  std::memcpy(back, w.data.data(), 12);
  EXPECT_EQ(back[3], 32767);
  EXPECT_EQ(back[4], -32768);
  EXPECT_NEAR(w.durationSeconds(), 3.0 / 22050, 1e-12);
}

TEST(WaveData, SkipsOtherChunksAndReadsEightBitAndExtensibleFiles) {
  const auto eight = decodeWave(waveFile(1, 1, 11025, 8, Bytes(100, 128)));
  EXPECT_EQ(eight.bitsPerSample, 8);
  EXPECT_EQ(eight.data.size(), 100u);
  const auto ext = decodeWave(waveFile(0xFFFE, 2, 44100, 16, Bytes(40, 0)));
  EXPECT_EQ(ext.channels, 2);
  EXPECT_EQ(ext.data.size(), 40u);
}

TEST(WaveData, TruncatedDataKeepsWholeFrames) {
  Bytes file = waveFile(1, 2, 8000, 16, Bytes(64, 1));
  file.resize(file.size() - 7);
  EXPECT_EQ(decodeWave(file).data.size(), 56u);
}

TEST(WaveData, RejectsWhatItCannotPlay) {
  const struct {
    Bytes file;
    const char* why;
  } cases[] = {
      {Bytes{'R', 'I', 'F', 'F'}, "too short"},
      {waveFile(3, 1, 8000, 32, Bytes(16, 0)), "float samples"},
      {waveFile(0xFFFE, 1, 8000, 16, Bytes(16, 0), 3), "extensible float"},
      {waveFile(1, 1, 8000, 24, Bytes(18, 0)), "24-bit"},
      {waveFile(1, 6, 8000, 16, Bytes(24, 0)), "six channels"},
  };
  for (const auto& c : cases) EXPECT_THROW(decodeWave(c.file), EWaveError) << c.why;
  Bytes noData = waveFile(1, 1, 8000, 16, {});
  noData.resize(noData.size() - 8);  // drop the data chunk header
  EXPECT_THROW(decodeWave(noData), EWaveError);
}

TEST(WaveData, MissingFileNamesTheFile) {
  try {
    platform::loadWaveFile("/nonexistent/explosion.wav");
    FAIL();
  } catch (const EWaveError& e) {
    EXPECT_NE(std::string(e.what()).find("explosion.wav"), std::string::npos);
  }
}

}  // namespace

// The sound samples and music tracks in the program folder.

#include "common/paths.h"
#include "game/files/cinematic_script.h"

#include <gtest/gtest.h>
#include <mpg123.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kDist = TARVEX_DIST_DIR;

struct Wav {
  unsigned rate = 0, channels = 0, bits = 0, format = 0;
  std::vector<int> samples;
};

unsigned u16(const std::string& d, size_t at) {
  return static_cast<unsigned char>(d[at]) | static_cast<unsigned char>(d[at + 1]) << 8;
}
unsigned u32(const std::string& d, size_t at) { return u16(d, at) | u16(d, at + 2) << 16; }

// Walks the RIFF chunks as a loader does.
Wav readWav(const std::string& name) {
  std::string d = common::readFile(kDist / "data" / name);
  Wav w;
  EXPECT_EQ(d.substr(0, 4), "RIFF") << name;
  EXPECT_EQ(d.substr(8, 4), "WAVE") << name;
  EXPECT_EQ(u32(d, 4), d.size() - 8) << name;
  size_t at = 12;
  bool data = false;
  while (at + 8 <= d.size()) {
    std::string id = d.substr(at, 4);
    size_t size = u32(d, at + 4);
    if (id == "fmt ") {
      w.format = u16(d, at + 8);
      w.channels = u16(d, at + 10);
      w.rate = u32(d, at + 12);
      w.bits = u16(d, at + 22);
    } else if (id == "data") {
      EXPECT_LE(at + 8 + size, d.size()) << name;
      for (size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(static_cast<std::int16_t>(u16(d, at + 8 + i)));
      data = true;
    }
    at += 8 + size + (size & 1);
  }
  EXPECT_TRUE(data) << name;
  return w;
}

const char* const kEngines[] = {"buggy", "rapid", "tractor", "patrol", "lunochod", "police"};

}  // namespace

TEST(SoundFiles, EverySampleIsMono16BitPcmAndAudible) {
  std::vector<std::string> names = {"select.wav",  "select2.wav", "machinegun.wav", "explosion.wav", "mortar.wav",
                                    "rocket0.wav", "rocket1.wav", "engine.wav",     "ouch.wav"};
  for (int i = 0; i < 5; ++i) names.push_back("ric" + std::to_string(i) + ".wav");
  for (int i = 0; i < 3; ++i) names.push_back("explo" + std::to_string(i) + ".wav");
  for (const char* e : kEngines) names.push_back(std::string(e) + ".wav");
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    Wav w = readWav(name);
    EXPECT_EQ(w.format, 1u);
    EXPECT_EQ(w.channels, 1u);
    EXPECT_EQ(w.bits, 16u);
    EXPECT_TRUE(w.rate == 22050 || w.rate == 44100);
    ASSERT_GT(w.samples.size(), w.rate / 50);
    int peak = 0;
    for (int s : w.samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 8000);
    EXPECT_LT(peak, 32767);  // never clipped
  }
}

TEST(SoundFiles, EngineLoopsAreSeamlessAndDistinct) {
  std::vector<std::vector<int>> loops;
  for (const char* e : kEngines) {
    SCOPED_TRACE(e);
    Wav w = readWav(std::string(e) + ".wav");
    const auto& s = w.samples;
    ASSERT_GT(s.size(), 1000u);
    // Starts at a zero crossing ...
    EXPECT_LT(std::abs(s.front()), 400);
    // ... and the step from the last sample back to the first is no
    // bigger than the steps inside the loop.
    int largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    // Long enough not to buzz at the loop rate.
    EXPECT_GE(s.size(), w.rate / 2);
    loops.push_back(s);
  }
  for (size_t a = 0; a < loops.size(); ++a)
    for (size_t b = a + 1; b < loops.size(); ++b) {
      size_t n = std::min(loops[a].size(), loops[b].size());
      double ab = 0, aa = 0, bb = 0;
      for (size_t i = 0; i < n; ++i) {
        ab += double(loops[a][i]) * loops[b][i];
        aa += double(loops[a][i]) * loops[a][i];
        bb += double(loops[b][i]) * loops[b][i];
      }
      EXPECT_LT(std::fabs(ab) / std::sqrt(aa * bb), 0.8) << kEngines[a] << " sounds like " << kEngines[b];
    }
}

namespace {

struct Decoded {
  long rate = 0;
  int channels = 0;
  double seconds = 0;
  double rms = 0;
};

Decoded decodeMp3(const std::filesystem::path& path) {
  Decoded out;
  mpg123_handle* h = mpg123_new(nullptr, nullptr);
  EXPECT_NE(h, nullptr);
  if (!h) return out;
  mpg123_format_none(h);
  for (long rate : {22050L, 44100L, 48000L}) mpg123_format(h, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  EXPECT_EQ(mpg123_open(h, path.c_str()), MPG123_OK) << path;
  int encoding = 0;
  EXPECT_EQ(mpg123_getformat(h, &out.rate, &out.channels, &encoding), MPG123_OK) << path;
  std::vector<unsigned char> buffer(1 << 16);
  size_t done = 0, frames = 0;
  double sum = 0;
  int r;
  while ((r = mpg123_read(h, buffer.data(), buffer.size(), &done)) == MPG123_OK || done > 0) {
    const std::int16_t* p = reinterpret_cast<const std::int16_t*>(buffer.data());
    for (size_t i = 0; i < done / 2; ++i) sum += double(p[i]) * p[i];
    frames += done / 2;
    if (r != MPG123_OK) break;
  }
  EXPECT_EQ(r, MPG123_DONE) << path << ": " << mpg123_plain_strerror(r);
  mpg123_close(h);
  mpg123_delete(h);
  if (out.channels > 0 && out.rate > 0) {
    out.seconds = double(frames) / out.channels / out.rate;
    out.rms = frames ? std::sqrt(sum / frames) / 32768.0 : 0;
  }
  return out;
}

}  // namespace

TEST(MusicFiles, TracksDecodeAndLastHalfAMinuteToOneAndAHalf) {
  ASSERT_EQ(mpg123_init(), MPG123_OK);
  int tracks = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kDist / "music")) {
    if (entry.path().extension() != ".mp3") continue;  // the game takes lower case only
    ++tracks;
    Decoded d = decodeMp3(entry.path());
    EXPECT_EQ(d.channels, 2) << entry.path();
    EXPECT_GE(d.seconds, 30) << entry.path();
    EXPECT_LE(d.seconds, 90) << entry.path();
    EXPECT_GT(d.rms, 0.03) << entry.path();
  }
  EXPECT_GE(tracks, 2);
}

TEST(MusicFiles, StoryTrackLastsAsLongAsTheStory) {
  ASSERT_EQ(mpg123_init(), MPG123_OK);
  Decoded d = decodeMp3(kDist / "data/story.mp3");
  auto story = game::files::readCinematicScript(kDist / "data/story.txt");
  double cinematic = story.frameCount * 0.09;
  EXPECT_NEAR(d.seconds, cinematic, 1.5);
  EXPECT_GT(d.rms, 0.03);
}

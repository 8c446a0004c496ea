#include "platform/audio/sound_manager.h"

#include <AL/al.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <thread>

#include "audio_env.h"
#include "platform/audio/sound_service.h"
#include "tone_files.h"

namespace {

using namespace platform;

TWaveData tone(double seconds) {
  TWaveData w;
  w.channels = 1;
  w.sampleRate = 22050;
  w.bitsPerSample = 16;
  const auto samples = testkit::sineSamples(seconds, 22050, 1, 440.0);
  w.data.resize(samples.size() * 2);
  std::memcpy(w.data.data(), samples.data(), w.data.size());
  return w;
}

struct SoundFixture : ::testing::Test {
  static void SetUpTestSuite() { testing_support::useNullAudioOutput(); }

  TAudioDevice device;
  TSoundLibrary library{device};
  TSoundManager manager{device, library};
  TSoundService service{manager, "data"};
  std::map<SoundOwner, glm::vec3> positions;
  const int a = 0, b = 0;

  void SetUp() override {
    ASSERT_TRUE(device.available()) << device.failure();
    library.add("long.wav", tone(2.0));
    library.add("short.wav", tone(0.05));
    manager.setOwnerPosition([this](SoundOwner o) { return positions[o]; });
  }
  static float sourceFloat(unsigned int src, ALenum what) {
    float v = -1.0f;
    alGetSourcef(src, what, &v);
    return v;
  }
  static int sourceInt(unsigned int src, ALenum what) {
    ALint v = -1;
    alGetSourcei(src, what, &v);
    return v;
  }
};

TEST_F(SoundFixture, ManagerHasItsDesignedChannels) {
  EXPECT_TRUE(manager.active());
  EXPECT_EQ(manager.channelCount(), 32);
  EXPECT_FLOAT_EQ(manager.rolloffFactor(), 0.1f);
}

TEST_F(SoundFixture, BusyEmitterIgnoresASecondRequest) {
  service.playSound("long.wav", &a, 1.0f, 1);
  const TSoundEmitter* e = manager.findEmitter(&a);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->playing());
  const unsigned int src = e->alSource();
  service.playSound("short.wav", &a, 2.0f, 1);
  EXPECT_EQ(e->playingSound(), "long.wav");
  EXPECT_EQ(e->alSource(), src);
  EXPECT_FLOAT_EQ(sourceFloat(src, AL_GAIN), 1.0f);
  // The new settings wait for the next start.
  EXPECT_EQ(e->soundName(), "short.wav");
  // Another owner has its own emitter.
  service.playSound("short.wav", &b, 1.0f, 1);
  EXPECT_EQ(manager.findEmitter(&b)->playingSound(), "short.wav");
  EXPECT_EQ(manager.playingCount(), 2);
}

TEST_F(SoundFixture, VolumeZeroPlaysNothingAtAll) {
  service.soundVolume = 0.0f;
  service.playSound("long.wav", &a, 1.0f, 1);
  EXPECT_EQ(manager.findEmitter(&a), nullptr);
  EXPECT_EQ(manager.playingCount(), 0);
}

TEST_F(SoundFixture, VolumeScalesAboveOneWithoutClamping) {
  service.soundVolume = 0.5f;
  service.playSound("long.wav", &a, 3.0f, 1);  // an explosion effect
  const unsigned int src = manager.findEmitter(&a)->alSource();
  ASSERT_NE(src, 0u);
  EXPECT_FLOAT_EQ(sourceFloat(src, AL_GAIN), 1.5f);
  EXPECT_GE(sourceFloat(src, AL_MAX_GAIN), 1.5f);
  EXPECT_FLOAT_EQ(sourceFloat(src, AL_ROLLOFF_FACTOR), 0.1f);
}

TEST_F(SoundFixture, LoopCounts) {
  service.playSound("short.wav", &a, 1.0f, kEndlessLoops);
  const unsigned int endless = manager.findEmitter(&a)->alSource();
  EXPECT_EQ(sourceInt(endless, AL_LOOPING), AL_TRUE);
  service.playSound("short.wav", &b, 1.0f, 3);
  const unsigned int three = manager.findEmitter(&b)->alSource();
  EXPECT_EQ(sourceInt(three, AL_LOOPING), AL_FALSE);
  EXPECT_EQ(sourceInt(three, AL_BUFFERS_QUEUED), 3);
}

TEST_F(SoundFixture, EmitterFollowsItsOwner) {
  positions[&a] = {10.0f, 20.0f, 1.0f};
  service.playSound("long.wav", &a, 1.0f, 1);
  const unsigned int src = manager.findEmitter(&a)->alSource();
  float p[3] = {};
  alGetSource3f(src, AL_POSITION, &p[0], &p[1], &p[2]);
  EXPECT_FLOAT_EQ(p[0], 10.0f);
  positions[&a] = {-5.0f, 7.0f, 2.0f};
  manager.update(0.025, 0.025);
  alGetSource3f(src, AL_POSITION, &p[0], &p[1], &p[2]);
  EXPECT_FLOAT_EQ(p[0], -5.0f);
  EXPECT_FLOAT_EQ(p[1], 7.0f);
  EXPECT_FLOAT_EQ(p[2], 2.0f);
}

TEST_F(SoundFixture, ReleasedOwnerStopsItsSoundAndFreesItsChannel) {
  int owners[32];
  for (int& o : owners) service.playSound("short.wav", &o, 1.0f, kEndlessLoops);
  EXPECT_EQ(manager.playingCount(), 32);
  // All channels busy: a further sound is not heard.
  service.playSound("short.wav", &a, 1.0f, 1);
  EXPECT_FALSE(manager.findEmitter(&a)->playing());
  manager.ownerReleased(&owners[5]);
  EXPECT_EQ(manager.findEmitter(&owners[5]), nullptr);
  EXPECT_EQ(manager.playingCount(), 31);
  service.playSound("short.wav", &a, 1.0f, 1);
  EXPECT_TRUE(manager.findEmitter(&a)->playing());
  manager.ownerReleased(&b);  // an owner that never played: harmless
}

TEST_F(SoundFixture, EndedSoundGivesBackItsChannelAndCanPlayAgain) {
  service.playSound("short.wav", &a, 1.0f, 1);
  TSoundEmitter* e = manager.findEmitter(&a);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (e->playing() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_FALSE(e->playing());
  manager.update();
  EXPECT_EQ(e->alSource(), 0u);
  EXPECT_EQ(e->playingSound(), "");
  EXPECT_TRUE(e->play());
}

TEST_F(SoundFixture, UnknownSamplePlaysNothing) {
  service.playSound("nothere.wav", &a, 1.0f, 1);
  EXPECT_FALSE(manager.findEmitter(&a)->playing());
}

TEST_F(SoundFixture, ListenerSitsAtTheCamera) {
  manager.setListener({1.0f, 2.0f, 3.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
  float p[3] = {};
  alGetListener3f(AL_POSITION, &p[0], &p[1], &p[2]);
  EXPECT_FLOAT_EQ(p[2], 3.0f);
  float o[6] = {};
  alGetListenerfv(AL_ORIENTATION, o);
  EXPECT_FLOAT_EQ(o[1], 1.0f);
  EXPECT_FLOAT_EQ(o[5], 1.0f);
}

TEST(SilentSound, WithoutADeviceEverythingIsASilentNoOp) {
  TAudioDevice device(nullptr, true);
  EXPECT_FALSE(device.available());
  TSoundLibrary library(device);
  TSoundManager manager(device, library);
  TSoundService service(manager, "data");
  library.add("a.wav", tone(0.1));
  int owner = 0;
  EXPECT_FALSE(manager.active());
  EXPECT_NO_THROW(service.playSound("a.wav", &owner, 1.0f, kEndlessLoops));
  EXPECT_FALSE(manager.findEmitter(&owner)->playing());
  EXPECT_NO_THROW(manager.setListener({}, {0, 1, 0}, {0, 0, 1}));
  EXPECT_NO_THROW(manager.update());
  EXPECT_NO_THROW(manager.ownerReleased(&owner));
}

TEST(SilentSound, ADeviceThatCannotOpenIsNotAvailable) {
  testing_support::useNullAudioOutput();
  TAudioDevice device("no such audio device");
  EXPECT_FALSE(device.available());
  EXPECT_FALSE(device.failure().empty());
}

TEST(SoundService, LoadsSamplesFromTheDataFolderByFileName) {
  testing_support::useNullAudioOutput();
  const auto folder = std::filesystem::temp_directory_path() / ("sound_service_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  testkit::writeSineWave(folder / "ric0.wav", 0.1);
  TAudioDevice device;
  TSoundLibrary library(device);
  TSoundManager manager(device, library);
  TSoundService service(manager, folder);
  service.loadSound("ric0.wav");
  ASSERT_NE(library.find("ric0.wav"), nullptr);
  EXPECT_NEAR(library.find("ric0.wav")->wave.durationSeconds(), 0.1, 1e-3);
  EXPECT_THROW(service.loadSound("ric1.wav"), EWaveError);
  std::filesystem::remove_all(folder);
}

}  // namespace

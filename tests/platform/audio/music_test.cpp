#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "audio_env.h"
#include "common/random.h"
#include "platform/audio/music_service.h"
#include "platform/audio/zel_mp3.h"
#include "tone_files.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

// Waits (in real time: the null output plays at normal speed) for `done`.
template <class F>
bool waitFor(F done, double seconds = 10.0) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

struct MusicFixture : ::testing::Test {
  static void SetUpTestSuite() { testing_support::useNullAudioOutput(); }

  fs::path folder;
  TAudioDevice device;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::temp_directory_path() / ("music_test_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(folder);
    fs::create_directories(folder / "music");
    fs::create_directories(folder / "data");
    ASSERT_TRUE(device.available()) << device.failure();
  }
  void TearDown() override { fs::remove_all(folder); }
  void touch(const fs::path& p) { std::ofstream(p) << "x"; }
};

TEST_F(MusicFixture, DecodesAndPlaysAnMp3ToItsEnd) {
  const fs::path track = folder / "music" / "tone.mp3";
  testkit::writeSineMp3(track, 0.4);
  TzelMP3 player(device, track);
  EXPECT_NEAR(player.lengthMs(), 400.0, 80.0);
  EXPECT_EQ(player.getMode(), TzelMP3::NoDevice);  // closed until played
  int ends = 0;
  player.OnEnd = [&](TzelMP3& sender) {
    ++ends;
    EXPECT_EQ(&sender, &player);
  };
  player.play();
  EXPECT_EQ(player.getMode(), TzelMP3::Playing);
  EXPECT_FALSE(player.endReached());
  ASSERT_TRUE(waitFor([&] { return player.endReached(); }));
  EXPECT_EQ(ends, 0);  // the end waits for the main loop
  EXPECT_TRUE(player.deliverEnd());
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(player.getMode(), TzelMP3::NoDevice);
  EXPECT_FALSE(player.deliverEnd());
}

TEST_F(MusicFixture, StopAndCloseEndsATrackEarlyWithoutAnEnd) {
  const fs::path track = folder / "music" / "tone.mp3";
  testkit::writeSineMp3(track, 2.0, 22050, 1);
  TzelMP3 player(device, track);
  player.play();
  player.stopAndClose();
  EXPECT_EQ(player.getMode(), TzelMP3::NoDevice);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(player.endReached());
}

TEST_F(MusicFixture, MissingTrackRaisesCodeAndText) {
  try {
    TzelMP3 player(device, folder / "music" / "missing.mp3");
    FAIL() << "no error";
  } catch (const eMciDeviceError& e) {
    EXPECT_EQ(e.code(), kMusicErrorOpen);
    EXPECT_EQ(e.what(), "1 - The music file " + (folder / "music" / "missing.mp3").string() + " cannot be opened.");
  }
}

TEST_F(MusicFixture, AFileWithoutAnMp3StreamRaises) {
  const fs::path bogus = folder / "music" / "bogus.mp3";
  std::ofstream(bogus) << std::string(20000, '\0');
  try {
    TzelMP3 player(device, bogus);
    FAIL() << "no error";
  } catch (const eMciDeviceError& e) {
    EXPECT_EQ(e.code(), kMusicErrorFormat);
    EXPECT_EQ(e.what(), "2 - The music file " + bogus.string() + " holds no MP3 stream that can be played.");
  }
}

TEST(MusicErrors, UnknownCodeHasItsOwnText) {
  EXPECT_EQ(TzelMP3::errorMessage(99), "99 - Unknown error code");
  EXPECT_EQ(TzelMP3::errorMessage(2), "2 - " + TzelMP3::errorText(2));
}

TEST_F(MusicFixture, ScanTakesOnlyLowerCaseMp3Files) {
  for (const char* name : {"b.mp3", "a.mp3", "C.MP3", "d.Mp3", "notes.txt", "e.mp3.bak"})
    touch(folder / "music" / name);
  fs::create_directories(folder / "music" / "folder.mp3");
  TMusicService music(device, folder);
  music.scanMusic();
  EXPECT_EQ(music.musicFiles, (std::vector<std::string>{"a.mp3", "b.mp3"}));
}

TEST_F(MusicFixture, EmptyOrMissingMusicFolderDoesNotStopStartUp) {
  TMusicService music(device, folder);
  music.scanMusic();
  EXPECT_TRUE(music.musicFiles.empty());
  EXPECT_NO_THROW(music.startMusic(false));
  EXPECT_EQ(music.musicPlayer(), nullptr);
  fs::remove_all(folder / "music");
  music.scanMusic();
  EXPECT_TRUE(music.musicFiles.empty());
}

TEST_F(MusicFixture, MusicOffCreatesNoPlayer) {
  testkit::writeSineMp3(folder / "data" / "story.mp3", 0.3);
  TMusicService music(device, folder);
  music.musicOn = false;
  music.startMusic(true);
  EXPECT_EQ(music.musicPlayer(), nullptr);
  music.musicOn = true;
  music.startMusic(true);
  ASSERT_NE(music.musicPlayer(), nullptr);
  EXPECT_EQ(music.musicPlayer()->fileName(), folder / "data" / "story.mp3");
  music.stopMusic();
  EXPECT_EQ(music.musicPlayer(), nullptr);
}

TEST_F(MusicFixture, NextRandomTrackStartsAfterOneEnds) {
  testkit::writeSineMp3(folder / "music" / "one.mp3", 0.25, 22050, 1, 330.0);
  testkit::writeSineMp3(folder / "music" / "two.mp3", 0.25, 22050, 1, 550.0);
  RandomSeed(7);
  TMusicService music(device, folder);
  music.scanMusic();
  ASSERT_EQ(music.musicFiles.size(), 2u);
  music.startMusic(false);
  TzelMP3* first = music.musicPlayer();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(waitFor([&] { return first->endReached(); }));
  music.poll();
  TzelMP3* next = music.musicPlayer();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->getMode(), TzelMP3::Playing);
  EXPECT_EQ(next->fileName().parent_path(), folder / "music");
  // The second track ends too and the chain goes on.
  ASSERT_TRUE(waitFor([&] { return music.musicPlayer()->endReached(); }));
  music.poll();
  ASSERT_NE(music.musicPlayer(), nullptr);
  EXPECT_EQ(music.musicPlayer()->getMode(), TzelMP3::Playing);
}

TEST_F(MusicFixture, TrackRemovedAfterTheScanRaisesAndLeavesTheMusicOff) {
  touch(folder / "music" / "gone.mp3");
  TMusicService music(device, folder);
  music.scanMusic();
  fs::remove(folder / "music" / "gone.mp3");
  try {
    music.startMusic(false);
    FAIL() << "no error";
  } catch (const eMciDeviceError& e) {
    EXPECT_EQ(e.what(), "1 - The music file " + (folder / "music" / "gone.mp3").string() + " cannot be opened.");
  }
  EXPECT_EQ(music.musicPlayer(), nullptr);
}

TEST(SilentMusic, WithoutADeviceATrackStaysSilentAndNeverEnds) {
  const fs::path track = fs::temp_directory_path() / ("silent_" + std::to_string(::getpid()) + ".mp3");
  testkit::writeSineMp3(track, 0.1);
  TAudioDevice device(nullptr, true);
  TzelMP3 player(device, track);
  EXPECT_NO_THROW(player.play());
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(player.endReached());
  player.stopAndClose();
  fs::remove(track);
}

}  // namespace

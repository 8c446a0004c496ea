#pragma once
// Background music of the game: the track list of music/, a random track or
// the story track, and the next random track when one ends. The game shell
// owns one and forwards its musicOn setting here.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/zel_mp3.h"

namespace platform {

class TMusicService {
 public:
  TMusicService(TAudioDevice& device, std::filesystem::path programFolder);
  ~TMusicService();

  bool musicOn = true;                  // "MusicON"
  std::vector<std::string> musicFiles;  // file names in music/

  TzelMP3* musicPlayer() const { return musicPlayer_.get(); }

  // Fills musicFiles with the files of music/ whose extension is exactly
  // ".mp3" (".MP3" is not taken), sorted by name. No folder: an empty list.
  void scanMusic();
  // Replaces the music: data/story.mp3 when `story`, else a random entry of
  // musicFiles (nothing when the list is empty). Does nothing while
  // musicOn is false. Throws eMciDeviceError when the track cannot be played
  // (the music then stays off until the next start).
  void startMusic(bool story);
  void stopMusic();
  // The end event of a player: the next random track.
  void musicEnded();

  // Called by the main loop between frames: when the playing track has
  // ended, delivers its end (which starts the next track) and only then
  // frees the ended player.
  void poll();

  const std::filesystem::path& programFolder() const { return programFolder_; }

 private:
  TAudioDevice& device_;
  std::filesystem::path programFolder_;
  std::unique_ptr<TzelMP3> musicPlayer_;
};

}  // namespace platform

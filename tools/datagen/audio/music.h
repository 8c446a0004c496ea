#pragma once
// Synthesised music: simple ambient and electronic pieces, stereo at
// kMusicSampleRate, peak just below full scale, faded in and out.

#include <string>
#include <utility>
#include <vector>

namespace datagen::audio {

inline constexpr int kMusicSampleRate = 44100;

struct StereoTrack {
  std::vector<float> left, right;
};

// Program-folder path ("music/<name>.mp3") and track.
std::vector<std::pair<std::string, StereoTrack>> musicTracks();

// data/story.mp3, played under the story cinematic: `seconds` long.
StereoTrack storyTrack(float seconds);

}  // namespace datagen::audio

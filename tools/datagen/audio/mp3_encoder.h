#pragma once
// MP3 encoding with libmp3lame.

#include "audio/music.h"

#include <string>

namespace datagen::audio {

// Constant bit rate, joint stereo; throws std::runtime_error when the
// encoder fails.
std::string encodeMp3(const StereoTrack& track, int sampleRate, int kbps = 128);

}  // namespace datagen::audio

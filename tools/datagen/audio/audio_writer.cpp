// Writes the sound samples into data/, the story track data/story.mp3 and
// the music tracks into music/.

#include "audio/mp3_encoder.h"
#include "audio/music.h"
#include "audio/sound_effects.h"
#include "audio/wav_file.h"
#include "common/paths.h"
#include "registry.h"
#include "texts/cinematics.h"

namespace {

using namespace datagen::audio;

// The story track lasts as long as its cinematic: 0.09 s per key frame.
float storySeconds() {
  for (const auto& [name, script] : datagen::texts::cinematicScripts())
    if (name == "story") return static_cast<float>(script.frames()) * 0.09f;
  return 45.0f;
}

datagen::DatagenRegistration audioWriter(datagen::Writer{
    "audio", datagen::kOrderAudio, [](const std::filesystem::path& programFolder) {
      for (const auto& [name, samples] : soundEffects())
        common::writeFileAtomically(programFolder / "data" / name, encodeWav(samples));
      common::writeFileAtomically(programFolder / "data" / "story.mp3",
                                  encodeMp3(storyTrack(storySeconds()), kMusicSampleRate));
      std::filesystem::create_directories(programFolder / "music");
      for (const auto& [path, track] : musicTracks())
        common::writeFileAtomically(programFolder / path, encodeMp3(track, kMusicSampleRate));
    }});

}  // namespace

// A WAV sound effect as the sound library loads it.
#include "fuzz_support.h"
#include "platform/audio/wave_data.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const auto path = fuzz::writeInput("data/sound.wav", data, size);
  fuzz::expectCleanRefusal({"sound.wav"}, [&] {
    const auto wave = platform::loadWaveFile(path);
    wave.durationSeconds();
  });
  return 0;
}

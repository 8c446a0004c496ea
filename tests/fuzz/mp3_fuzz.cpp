// An MP3 music file: the player's open (format, length scan) and start on a
// silent device, then the whole stream decoded as the player's buffers are.
#include <mpg123.h>

#include <vector>

#include "fuzz_support.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/zel_mp3.h"

namespace {

void decodeAll(const std::filesystem::path& path) {
  mpg123_handle* h = mpg123_new(nullptr, nullptr);
  if (!h) return;
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  if (mpg123_open(h, path.string().c_str()) == MPG123_OK) {
    std::vector<unsigned char> buffer(16384);
    for (int chunks = 0; chunks < 4096; ++chunks) {
      std::size_t done = 0;
      const int r = mpg123_read(h, buffer.data(), buffer.size(), &done);
      if (r == MPG123_NEW_FORMAT) continue;
      if (r != MPG123_OK || done == 0) break;
    }
    mpg123_close(h);
  }
  mpg123_delete(h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  static platform::TAudioDevice device(nullptr, true);
  const auto path = fuzz::writeInput("music/track.mp3", data, size);
  // The player's errors carry the code and a text that names the file.
  fuzz::expectCleanRefusal({path.string()}, [&] {
    platform::TzelMP3 music(device, path);
    music.lengthMs();
    music.play();
    music.stopAndClose();
  });
  decodeAll(path);
  return 0;
}

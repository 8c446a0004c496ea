#include "audio/mp3_encoder.h"

#include <lame/lame.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace datagen::audio {

std::string encodeMp3(const StereoTrack& track, int sampleRate, int kbps) {
  std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
  if (!lame) throw std::runtime_error("libmp3lame does not start");
  lame_set_in_samplerate(lame.get(), sampleRate);
  lame_set_out_samplerate(lame.get(), sampleRate);
  lame_set_num_channels(lame.get(), 2);
  lame_set_mode(lame.get(), JOINT_STEREO);
  lame_set_brate(lame.get(), kbps);
  lame_set_quality(lame.get(), 7);  // fast; plenty for synthesised tones
  lame_set_bWriteVbrTag(lame.get(), 0);
  if (lame_init_params(lame.get()) < 0) throw std::runtime_error("libmp3lame rejects its settings");

  std::string out;
  const int chunk = 8192;
  std::vector<unsigned char> buffer(static_cast<size_t>(1.25 * chunk + 7200));
  const size_t n = track.left.size();
  for (size_t at = 0; at < n; at += chunk) {
    int count = static_cast<int>(std::min<size_t>(chunk, n - at));
    int bytes = lame_encode_buffer_ieee_float(lame.get(), track.left.data() + at, track.right.data() + at, count,
                                              buffer.data(), static_cast<int>(buffer.size()));
    if (bytes < 0) throw std::runtime_error("libmp3lame failed to encode (" + std::to_string(bytes) + ")");
    out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(bytes));
  }
  int bytes = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
  if (bytes < 0) throw std::runtime_error("libmp3lame failed to finish (" + std::to_string(bytes) + ")");
  out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(bytes));
  return out;
}

}  // namespace datagen::audio

#include "platform/audio/zel_mp3.h"

#include <AL/al.h>
#include <mpg123.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t kChunkBytes = 32768;  // about 0.19 s of 44.1 kHz stereo

void initDecoderLibrary() {
  static const int once = mpg123_init();
  (void)once;
}

// Opens the file for 16-bit output at its own rate; 0 or an error code.
int openDecoder(const std::filesystem::path& file, mpg123_handle*& out, int& rate, int& channels) {
  initDecoderLibrary();
  out = nullptr;
  {
    std::ifstream probe(file, std::ios::binary);
    if (!probe) return kMusicErrorOpen;
  }
  int err = MPG123_OK;
  mpg123_handle* h = mpg123_new(nullptr, &err);
  if (!h) return kMusicErrorFormat;
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  mpg123_format_none(h);
  const long* rates = nullptr;
  std::size_t count = 0;
  mpg123_rates(&rates, &count);
  for (std::size_t i = 0; i < count; ++i) mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  if (mpg123_open(h, file.string().c_str()) != MPG123_OK) {
    mpg123_delete(h);
    return kMusicErrorOpen;
  }
  long r = 0;
  int c = 0;
  int enc = 0;
  if (mpg123_getformat(h, &r, &c, &enc) != MPG123_OK || r <= 0 || c < 1 || c > 2) {
    mpg123_close(h);
    mpg123_delete(h);
    return kMusicErrorFormat;
  }
  // Keep this one format for the whole stream.
  mpg123_format_none(h);
  mpg123_format(h, r, c, MPG123_ENC_SIGNED_16);
  rate = int(r);
  channels = c;
  out = h;
  return 0;
}

void closeDecoder(void*& handle) {
  if (!handle) return;
  auto* h = static_cast<mpg123_handle*>(handle);
  mpg123_close(h);
  mpg123_delete(h);
  handle = nullptr;
}

}  // namespace

std::string TzelMP3::errorText(int code, const std::string& fileName) {
  // The file is named when it is known, so that a damaged track can be found.
  const std::string file = fileName.empty() ? "The music file" : "The music file " + fileName;
  switch (code) {
    case kMusicErrorOpen: return file + " cannot be opened.";
    case kMusicErrorFormat: return file + " holds no MP3 stream that can be played.";
    case kMusicErrorDevice: return "The sound device cannot play the music stream.";
    default: return "Unknown error code";
  }
}

std::string TzelMP3::errorMessage(int code, const std::string& fileName) {
  char buf[4096];
  std::snprintf(buf, sizeof buf, "%d - %s", code, errorText(code, fileName).c_str());
  return buf;
}

void TzelMP3::check(int code) const {
  if (code != 0) throw eMciDeviceError(code, errorMessage(code, fileName_.string()));
}

TzelMP3::TzelMP3(TAudioDevice& device, std::filesystem::path fileName)
    : device_(device), fileName_(std::move(fileName)) {
  mpg123_handle* h = nullptr;
  check(openDecoder(fileName_, h, rate_, channels_));
  mpg123_scan(h);
  const off_t samples = mpg123_length(h);
  if (samples > 0) lengthMs_ = double(samples) * 1000.0 / rate_;
  void* handle = h;
  closeDecoder(handle);
}

TzelMP3::~TzelMP3() { stopAndClose(); }

void TzelMP3::open() {
  close();
  mpg123_handle* h = nullptr;
  check(openDecoder(fileName_, h, rate_, channels_));
  decoder_ = h;
  ended_ = false;
  endDelivered_ = false;
  if (!device_.available()) return;
  alGetError();
  alGenSources(1, &source_);
  alGenBuffers(4, buffers_);
  if (alGetError() != AL_NO_ERROR) {
    close();
    check(kMusicErrorDevice);
  }
  // Music is not positional: it stays at the listener.
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
}

void TzelMP3::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopRequested_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  stopRequested_ = false;
  if (source_) alSourceStop(source_);
  playing_ = false;
}

void TzelMP3::close() {
  stop();
  if (source_) {
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    source_ = 0;
  }
  if (buffers_[0]) {
    alDeleteBuffers(4, buffers_);
    for (auto& b : buffers_) b = 0;
  }
  closeDecoder(decoder_);
}

void TzelMP3::stopAndClose() {
  if (decoder_) close();
}

int TzelMP3::getMode() const {
  if (!decoder_) return NoDevice;
  if (playing_) return Playing;
  return Stopped;
}

bool TzelMP3::fillBuffer(unsigned int buffer) {
  std::vector<unsigned char> data(kChunkBytes);
  std::size_t got = 0;
  auto* h = static_cast<mpg123_handle*>(decoder_);
  while (got < data.size()) {
    std::size_t done = 0;
    const int r = mpg123_read(h, data.data() + got, data.size() - got, &done);
    got += done;
    if (r == MPG123_NEW_FORMAT) continue;
    if (r != MPG123_OK) break;  // the end, or a damaged stream: stop here
    if (done == 0) break;
  }
  const std::size_t frame = std::size_t(channels_) * 2;
  got -= got % frame;
  if (got == 0) return false;
  alBufferData(buffer, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.data(), ALsizei(got), rate_);
  return true;
}

void TzelMP3::play() {
  if (!decoder_) open();
  getMode();
  if (playing_) return;
  playing_ = true;
  if (!device_.available()) return;  // silent: stays "playing" and never ends
  int queued = 0;
  for (ALuint b : buffers_) {
    if (!fillBuffer(b)) break;
    alSourceQueueBuffers(source_, 1, &b);
    ++queued;
  }
  if (queued == 0) {
    // An empty stream ends at once.
    playing_ = false;
    ended_ = true;
    return;
  }
  alGetError();
  alSourcePlay(source_);
  if (alGetError() != AL_NO_ERROR) {
    playing_ = false;
    check(kMusicErrorDevice);
  }
  worker_ = std::thread([this] { streamLoop(); });
}

void TzelMP3::streamLoop() {
  bool decodeDone = false;
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopRequested_) {
    lock.unlock();
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
      ALuint b = 0;
      alSourceUnqueueBuffers(source_, 1, &b);
      if (!decodeDone && fillBuffer(b))
        alSourceQueueBuffers(source_, 1, &b);
      else
        decodeDone = true;
    }
    ALint queued = 0;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      if (queued > 0) {
        alSourcePlay(source_);  // ran dry for a moment: go on
      } else {
        playing_ = false;
        ended_ = true;
        return;
      }
    }
    lock.lock();
    wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return stopRequested_; });
  }
}

bool TzelMP3::deliverEnd() {
  if (!endReached()) return false;
  endDelivered_ = true;
  stopAndClose();
  if (OnEnd) OnEnd(*this);
  return true;
}

}  // namespace platform

#pragma once
// One MP3 track played as a stream: mpg123 decodes it on a worker thread
// that feeds a queue of OpenAL buffers. The end of the track is only
// recorded there; the main loop asks for it (endReached) and delivers it
// (deliverEnd), so OnEnd runs on the main thread between frames.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/audio/audio_device.h"

namespace platform {

// Error codes of the player and its messages ("%d - %s").
enum TMusicErrorCode : int {
  kMusicErrorOpen = 1,    // the file cannot be read
  kMusicErrorFormat = 2,  // no MP3 stream in it
  kMusicErrorDevice = 3,  // the sound device does not take the stream
};

class eMciDeviceError : public std::runtime_error {
 public:
  eMciDeviceError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

class TzelMP3 {
 public:
  // Modes of getMode().
  enum Mode : int {
    NotReady = 0,
    Stopped = 1,
    Playing = 2,
    Recording = 3,
    Seeking = 4,
    Paused = 5,
    Open = 6,
    NoDevice = 7
  };

  // Checks the file once (opens it, reads its length, closes it); throws
  // eMciDeviceError when it cannot be read or holds no MP3 stream.
  TzelMP3(TAudioDevice& device, std::filesystem::path fileName);
  ~TzelMP3();
  TzelMP3(const TzelMP3&) = delete;
  TzelMP3& operator=(const TzelMP3&) = delete;

  const std::filesystem::path& fileName() const { return fileName_; }
  // The track's length as the check found it, in milliseconds.
  double lengthMs() const { return lengthMs_; }

  // Opens the track when closed and starts it. Without a sound device the
  // track is opened but stays silent and never ends.
  void play();
  void stopAndClose();
  int getMode() const;

  // The track has played to its end and the end is not yet delivered.
  bool endReached() const { return ended_.load() && !endDelivered_; }
  // On the main thread: when the end was reached, stops and closes the
  // player and sends OnEnd (once). Returns whether it did.
  bool deliverEnd();

  std::function<void(TzelMP3& sender)> OnEnd;

  // "%d - %s" with the code and errorText(code, fileName); the player's own
  // errors name its file.
  static std::string errorMessage(int code, const std::string& fileName = "");
  static std::string errorText(int code, const std::string& fileName = "");

 private:
  void open();
  void close();
  void stop();
  void check(int code) const;
  void streamLoop();
  bool fillBuffer(unsigned int buffer);

  TAudioDevice& device_;
  std::filesystem::path fileName_;
  double lengthMs_ = 0.0;
  void* decoder_ = nullptr;  // mpg123_handle while open
  int rate_ = 0;
  int channels_ = 0;
  unsigned int source_ = 0;
  unsigned int buffers_[4] = {0, 0, 0, 0};
  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopRequested_ = false;
  std::atomic<bool> playing_{false};
  std::atomic<bool> ended_{false};
  bool endDelivered_ = false;
};

}  // namespace platform

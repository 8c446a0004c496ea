#pragma once
// The OpenAL output device and its context. When no device can be opened
// (no sound hardware, no server) the object still exists and reports
// available() false; everything built on it then plays nothing.

#include <string>

#include <AL/alc.h>

namespace platform {

class TAudioDevice {
 public:
  // Opens the default device (or `deviceName`) and makes its context
  // current; `silent` opens nothing (a game started without sound).
  explicit TAudioDevice(const char* deviceName = nullptr, bool silent = false);
  ~TAudioDevice();
  TAudioDevice(const TAudioDevice&) = delete;
  TAudioDevice& operator=(const TAudioDevice&) = delete;

  bool available() const { return context_ != nullptr; }
  // Why the device is not available (empty when it is).
  const std::string& failure() const { return failure_; }

 private:
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::string failure_;
};

}  // namespace platform

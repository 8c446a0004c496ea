#include "platform/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace platform {

TAudioDevice::TAudioDevice(const char* deviceName, bool silent) {
  if (silent) {
    failure_ = "sound is off";
    return;
  }
  device_ = alcOpenDevice(deviceName);
  if (!device_) {
    failure_ = "no audio device could be opened";
    return;
  }
  context_ = alcCreateContext(device_, nullptr);
  if (!context_ || alcMakeContextCurrent(context_) != ALC_TRUE) {
    failure_ = "no audio context could be created";
    if (context_) alcDestroyContext(context_);
    context_ = nullptr;
    alcCloseDevice(device_);
    device_ = nullptr;
    return;
  }
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

TAudioDevice::~TAudioDevice() {
  if (context_) {
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_) alcCloseDevice(device_);
}

}  // namespace platform

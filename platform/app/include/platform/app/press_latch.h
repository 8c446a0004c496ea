#pragma once
// Presses as the frames see them. Input is read once per frame, so a press
// and its release inside one frame (a tap, a touchpad click, a synthetic
// click) would never be seen; and one held press must not act again on the
// screen that it opened.

#include <cstdint>

namespace platform {

// One button: down while held, and a press counts as down until a frame has
// run after it, even when its release came first.
class TLatchedPress {
 public:
  // The press and release events.
  void press() {
    held_ = true;
    unread_ = true;
    ++serial_;
  }
  void release() { held_ = false; }

  bool down() const { return held_ || unread_; }
  // A frame has run and read the state.
  void frameDone() { unread_ = false; }
  // Counts the presses: tells one press from the next.
  std::uint32_t serial() const { return serial_; }

 private:
  bool held_ = false;
  bool unread_ = false;
  std::uint32_t serial_ = 0;
};

// One press, one receiver: the first receiver (a menu, the Moon map) that
// acts on a press owns it; the others ignore that press while it lasts. The
// owner keeps acting on it (held repeat).
class TPressClaim {
 public:
  // Whether `receiver` may act on press `serial` (and so now owns it).
  bool claim(std::uint32_t serial, const void* receiver) {
    if (owner_ && serial == serial_ && receiver != owner_) return false;
    serial_ = serial;
    owner_ = receiver;
    return true;
  }

 private:
  std::uint32_t serial_ = 0;
  const void* owner_ = nullptr;
};

}  // namespace platform

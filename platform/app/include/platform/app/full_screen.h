#pragma once
// Display modes: the full-screen switch of the game window (TFullScreen) over
// a small host interface that the SDL window implements and tests fake.

#include <cstdint>
#include <functional>

namespace platform {

struct TRes {
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint16_t bitsPerPixel = 0;
  bool operator==(const TRes&) const = default;
};

// Declared in this order; there is no 1600 x 1200 x 8.
enum class TResMode {
  srDefault,
  sr320x200x8,
  sr320x200x16,
  sr320x200x32,
  sr320x240x8,
  sr320x240x16,
  sr320x240x32,
  sr400x300x8,
  sr400x300x16,
  sr400x300x32,
  sr640x480x8,
  sr640x480x16,
  sr640x480x32,
  sr800x600x8,
  sr800x600x16,
  sr800x600x32,
  sr1024x768x8,
  sr1024x768x16,
  sr1024x768x32,
  sr1280x1024x8,
  sr1280x1024x16,
  sr1280x1024x32,
  sr1600x1200x16,
  sr1600x1200x32,
};

// The table size of every mode but srDefault (which is the desktop's).
TRes fixedModeRes(TResMode mode);

// What the game reports when the display refuses a full-screen mode.
inline constexpr const char* kModeNotSupportedText =
    "The resolution and/or screen depth are not supported by your hardware.";

enum class TWindowState { wsNormal, wsMaximized };
enum class TBorderStyle { bsNone, bsSizeable };

// Where the window is and how it looks.
struct TFormPlacement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  TWindowState windowState = TWindowState::wsNormal;
  TBorderStyle borderStyle = TBorderStyle::bsNone;
  bool operator==(const TFormPlacement&) const = default;
};

// The window and display services the switch needs.
class TDisplayHost {
 public:
  virtual ~TDisplayHost() = default;
  // The desktop's present width, height and bits per pixel.
  virtual TRes desktopMode() const = 0;
  // Whether the display can run full screen in this mode.
  virtual bool testMode(const TRes& res) const = 0;
  // Switches to full screen in this mode; false when it failed.
  virtual bool changeMode(const TRes& res) = 0;
  // Back to the desktop's stored mode, windowed.
  virtual void restoreMode() = 0;
  // Full screen in the desktop's own mode, for a display that refuses the
  // mode `layout`: the window fills the desktop and shows the game's
  // layout of that size scaled (aspect kept, bars beside it); placement()
  // then reports the layout's size. False when it failed (or the host has
  // no such window): the window stays as it is.
  virtual bool fillDesktop(const TRes& layout) {
    (void)layout;
    return false;
  }
  virtual TFormPlacement placement() const = 0;
  virtual void setPlacement(const TFormPlacement& p) = 0;
};

class TFullScreen {
 public:
  using TActiveEvent = std::function<void(TFullScreen& sender, const TRes& res, TResMode mode)>;

  explicit TFullScreen(TDisplayHost& host);
  // Leaves full screen (and so restores the display mode) when it is on.
  ~TFullScreen();
  TFullScreen(const TFullScreen&) = delete;
  TFullScreen& operator=(const TFullScreen&) = delete;

  TResMode resolutionMode() const { return mode_; }
  // Stores the mode and its size. The mode is tested only when full screen
  // is entered, so a windowed game never fails on a mode it does not use.
  void setResolutionMode(TResMode mode);
  const TRes& res() const { return res_; }

  bool active() const { return active_; }
  // Entering tests the mode first. When the display refuses it, the window
  // fills the desktop instead (TDisplayHost::fillDesktop), or when that
  // fails too stays a window, and modeRefused() tells so; a failed switch
  // after a good test is not reported (the window is then borderless and
  // maximised).
  void setActive(bool on);
  // Full screen by filling the desktop with the layout of the mode scaled,
  // the mode itself not tried (a window that the desktop cannot hold).
  // When the host cannot fill the desktop the window stays as it is.
  void fillDesktop();
  // The last entry found the mode refused ("The resolution and/or screen
  // depth are not supported by your hardware.").
  bool modeRefused() const { return refused_; }
  // Full screen is on by filling the desktop with the layout scaled.
  bool fillsDesktop() const { return fillsDesktop_; }

  TRes modeToRes(TResMode mode) const;
  bool changeMode(const TRes& res);
  void restoreMode();

  TActiveEvent OnActive;
  TActiveEvent OnNotActive;

 private:
  TDisplayHost& host_;
  TFormPlacement saved_;  // zeros until full screen is first entered
  TResMode mode_ = TResMode::srDefault;
  bool active_ = false;
  bool refused_ = false;
  bool fillsDesktop_ = false;
  TRes res_;
};

}  // namespace platform

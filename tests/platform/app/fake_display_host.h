#pragma once
// A display and window that remember what was asked of them.

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/app/full_screen.h"

namespace testing_support {

class FakeDisplayHost final : public platform::TDisplayHost {
 public:
  platform::TRes desktop{1920, 1200, 32};
  std::vector<platform::TRes> supported{{800, 600, 32}, {1024, 768, 32}, {1280, 1024, 32}};
  bool changeSucceeds = true;
  bool fillSucceeds = true;
  std::optional<platform::TRes> filled;  // the layout shown on the desktop

  platform::TFormPlacement form{
      300, 200, 640, 480, platform::TWindowState::wsNormal, platform::TBorderStyle::bsSizeable};
  bool fullScreenOn = false;
  std::vector<platform::TRes> tested;
  std::vector<platform::TRes> changed;
  int restores = 0;

  platform::TRes desktopMode() const override { return desktop; }
  bool testMode(const platform::TRes& res) const override {
    const_cast<FakeDisplayHost*>(this)->tested.push_back(res);
    for (const auto& s : supported)
      if (s == res) return true;
    return false;
  }
  bool changeMode(const platform::TRes& res) override {
    changed.push_back(res);
    if (!changeSucceeds) return false;
    fullScreenOn = true;
    form.width = res.width;
    form.height = res.height;
    return true;
  }
  void restoreMode() override {
    ++restores;
    fullScreenOn = false;
    filled.reset();
  }
  bool fillDesktop(const platform::TRes& layout) override {
    if (!fillSucceeds) return false;
    filled = layout;
    fullScreenOn = true;
    form = {0, 0, layout.width, layout.height, platform::TWindowState::wsNormal, platform::TBorderStyle::bsNone};
    return true;
  }
  platform::TFormPlacement placement() const override { return form; }
  void setPlacement(const platform::TFormPlacement& p) override {
    form = p;
    if (p.windowState == platform::TWindowState::wsMaximized) {
      form.left = 0;
      form.top = 0;
      form.width = desktop.width;
      form.height = desktop.height;
    }
  }
};

}  // namespace testing_support

#pragma once
// The player's car reads the keys and puts the cursor back through the host
// window: the live key state by virtual-key code.

#include "game/shell/form_host.h"
#include "simulation/player_car.h"

namespace game {

class THostPlayerInput final : public TPlayerInput {
 public:
  explicit THostPlayerInput(TFormHost& host) : host_(host) {}
  bool keyDown(int vk) const override { return host_.keys().keyDown(vk); }
  void setCursorPos(int x, int y) override { host_.setCursorPosition(x, y); }

 private:
  TFormHost& host_;
};

}  // namespace game

#include "game/menus/logo.h"

#include <algorithm>

#include "common/random.h"

namespace game {

void progressLogo(TGLBaseSceneObject& logo, glm::vec3& axis, float deltaTime) {
  if (!logo.Visible) return;
  for (int i = 0; i < 3; ++i) {
    axis[i] += static_cast<float>(Random() - 0.5) * deltaTime;
    axis[i] = std::clamp(axis[i], -1.0f, 1.0f);
  }
  const float length = glm::length(axis);
  if (!(length > 0)) return;  // no axis yet to turn about
  logo.Direction.rotate(axis / length, 0.1f * deltaTime);
}

}  // namespace game

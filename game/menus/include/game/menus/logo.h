#pragma once
// The menu screen's logo tumbles slowly: its rotation axis drifts at random
// and its facing direction turns about it by 0.1 rad per second.

#include <glm/glm.hpp>

#include "scene/base_scene_object.h"

namespace game {

// One frame while the logo is visible. `axis` is the form's logo axis
// ((0, 0, 0) at start); each component drifts by (r - 0.5) x deltaTime with
// a fresh draw r of the game's random source, within -1..1.
void progressLogo(TGLBaseSceneObject& logo, glm::vec3& axis, float deltaTime);

}  // namespace game

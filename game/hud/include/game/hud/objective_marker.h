#pragma once
// The objective marker: a dummy cube whose arrow child bobs between heights
// 9 and 11 at 3 units per second. The marker's TagFloat is the bobbing
// offset (2 at start), its Tag the direction (0 up, 1 down).

#include "scene/base_scene_object.h"

namespace game {

// One frame of the bobbing; nothing while the marker is hidden.
void progressObjectiveMarker(TGLBaseSceneObject& marker, TGLBaseSceneObject& arrow, float deltaTime);

}  // namespace game

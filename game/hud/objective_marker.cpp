#include "game/hud/objective_marker.h"

namespace game {

void progressObjectiveMarker(TGLBaseSceneObject& marker, TGLBaseSceneObject& arrow, float deltaTime) {
  if (!marker.Visible) return;
  if (marker.Tag == 0)
    marker.TagFloat += 3 * deltaTime;
  else if (marker.Tag == 1)
    marker.TagFloat -= 3 * deltaTime;
  if (marker.TagFloat > 6) marker.Tag = 1;
  if (marker.TagFloat < 4) marker.Tag = 0;
  arrow.Position.setZ(marker.TagFloat + 5);
}

}  // namespace game

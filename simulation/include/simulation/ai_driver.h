#pragma once
// The computer driver of friendly and rebel cars (TMainCarBody::aiDrive): the
// heading arithmetic it steers by. Headings are on the body's half-degree
// scale folded into 0..180: 0 (or 180) faces -x, 45 -y, 90 +x, 135 +y.

#include <cstdint>

namespace simulation {

// The wanted heading toward a waypoint along one axis.
enum TWantedHeading : std::int16_t { wantMinusX = 0, wantMinusY = 45, wantPlusX = 90, wantPlusY = 135 };

// How far the folded heading is off the wanted one, 0..90 (0..180 degrees);
// the heading is truncated to a whole number first.
int headingError(std::int16_t desiredHeading, float heading);

enum class TSteer { none, left, right };
// The steering key that turns a car at the folded heading toward the wanted
// heading (0, 45, 90 or 135; any other value steers nowhere).
TSteer steeringFor(std::int16_t desiredHeading, float heading);

}  // namespace simulation

#pragma once
// The geometry numbers of a car type that its models are built on: chassis
// box, wheel radius and placement, weapon mount (the car-type record's
// cLENGTH, cWIDTH, cHEIGHT, cRADIUS, cWHEEL_OFFSET, cWHEEL_OFFSET_X, cGUN_X,
// cGUN_Z).

#include <string>

namespace datagen::models {

struct CarGeometry {
  float length, width, height;  // chassis box, centred on the body's origin
  float radius;                 // wheel radius
  float wheelOffset;            // wheel centres below the chassis underside
  float wheelOffsetX;           // axle position as a fraction of the length
  float gunX, gunZ;             // weapon mount on the body
  // Derived placement of the wheels.
  float axleX() const { return length * wheelOffsetX; }
  float wheelZ() const { return -height / 2 - wheelOffset; }
  float wheelWidth() const { return radius * 0.9f; }
};

// The geometry of car type `car` ("buggy" .. "police") from the car-type table; throws on another name.
CarGeometry carGeometry(const std::string& car);

}  // namespace datagen::models

#pragma once
// Calls into the physics world that reach the player's car and the traffic.
// They are made only when the world offers them (the cars and traffic of
// the simulation may be absent from a build); each reports whether it ran.

#include <string>

#include "simulation/ode_world.h"

namespace game {

template <class World>
bool worldAddCar(World& world, const std::string& side, const std::string& carName, float x, float y, float z,
                 float zOffset, float heading, const std::string& gunName) {
  if constexpr (requires { world.addCar(side, carName, x, y, z, zOffset, heading, gunName); }) {
    world.addCar(side, carName, x, y, z, zOffset, heading, gunName);
    return true;
  } else {
    return false;
  }
}

template <class World>
bool worldRemovePlayerCars(World& world) {
  if constexpr (requires { world.removePlayerCars(); }) {
    world.removePlayerCars();
    return true;
  } else {
    return false;
  }
}

template <class World>
bool worldSpawnTraffic(World& world) {
  if constexpr (requires { world.spawnTraffic(); }) {
    world.spawnTraffic();
    return true;
  } else {
    return false;
  }
}

}  // namespace game

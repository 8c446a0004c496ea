#pragma once
// Route planning of the computer driver: a random walk of 32 steps over the
// road cells of the city grid that prefers the cells it has visited least.

#include <cstdint>

#include "simulation/car.h"

namespace simulation {

// Waypoints of one route: the start cell, then one cell per step.
constexpr int kRouteSteps = 32;

// Whether the walk may enter cell (x, y): a road in roadGrid (indices -1..33,
// stored from 0) and inside the city, 0..citySize on both axes. Anything else
// is no road, however far outside the grid it lies.
bool isRouteRoad(const std::uint8_t (&roadGrid)[35][35], int citySize, int x, int y);

// Fills route[0..32] from the start cell. Each step counts a visit of the
// current cell, draws Random(4) for the order E W N S rotated (0: E W N S,
// 1: S E W N, 2: N S E W, 3: W N S E), takes the first road neighbour in that
// order and replaces it by a later one only with a strictly smaller visit
// count; with no road neighbour the previous step's direction is used again
// (none on the first step: the walk stays). The new cell is clamped to
// 0..citySize. Always exactly 32 steps and 32 draws.
void planRouteOnGrid(const std::uint8_t (&roadGrid)[35][35], int citySize, int startX, int startY,
                     TMainCarBody::TWaypoint (&route)[kRouteSteps + 1]);

}  // namespace simulation

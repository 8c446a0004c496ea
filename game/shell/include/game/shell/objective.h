#pragma once
// One campaign task, in the field order both programs use.

#include <cstdint>
#include <string>

namespace game {

struct TObjective {
  bool found = false;
  bool completed = false;
  std::string heading;
  std::string text;
  std::string startCity;
  std::string destination;  // "none": no destination city
  std::int32_t reward = 0;
  std::int8_t carsToKill = -1;
  std::int8_t carsTypeToKill = -1;  // -1: any car type
  std::int8_t gunToBuy = -1;
  std::int8_t carToBuy = -1;
  bool needLandmark = false;
};

}  // namespace game

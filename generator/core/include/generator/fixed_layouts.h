#pragma once
// The fixed cities around the Fort, Lab, Parking, Excavation and RebelHQ:
// one road string and one structure string per column, read from north
// (y = 0) to south. Columns not listed are empty ("0" throughout).

#include <cstdint>
#include <optional>
#include <span>

namespace generator {

struct TFixedColumn {
  int x;
  const char* road;       // '0' no road, anything else road
  const char* structure;  // see setStructureRow
};

struct TFixedLayout {
  std::int32_t landmarkIndex;
  std::int32_t gridMax;
  bool highwayOn;
  int lx, ly;                     // the special building
  float orientation;              // of the special building
  std::optional<float> hillness;  // empty: left as it was
  std::int32_t fakeCarIndex;
  std::span<const TFixedColumn> columns;
};

// The layout of a landmark kind, or null for the generated kinds 0 to 3.
const TFixedLayout* fixedLayoutFor(std::int32_t landmarkIndex);

// The Lab's highway: west ramp (2, 6), east ramp (12, 8), deck row 7.
inline constexpr int kLabHighwayX0 = 2;
inline constexpr int kLabHighwayX1 = 12;
inline constexpr int kLabHighwayY = 6;

}  // namespace generator

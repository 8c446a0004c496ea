#include "shapes/structure_shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace datagen::shapes {

namespace {

// Colour scheme: concrete, steel and painted panels under a grey sky.
constexpr Rgb kConcrete{176, 172, 164};
constexpr Rgb kConcreteDark{124, 120, 114};
constexpr Rgb kRoofGrey{92, 96, 104};
constexpr Rgb kSteel{150, 156, 162};
constexpr Rgb kSteelDark{94, 100, 108};
constexpr Rgb kGlass{86, 134, 168};
constexpr Rgb kLamp{255, 226, 140};
constexpr Rgb kHazard{214, 172, 44};
constexpr Rgb kWhite{226, 226, 220};
constexpr Rgb kAsphalt{84, 84, 88};
constexpr Rgb kRed{176, 48, 38};
constexpr Rgb kDoor{96, 72, 56};

// Display plinths stand higher than any car's chassis: a car meets them as a
// wall to slide along, never as a ledge its wheels ride up and hang on.
constexpr float kPlinthTop = 1.1f;
// Slabs a car drives onto lie flush with the ground: no step to ride up or
// to hang the chassis on.
constexpr float kSlabTop = 0.05f;
// Bumper rails stand out of a wall at the top of the tallest chassis (the
// tractor's): a tall chassis driven under a lower rail wedged its nose beneath
// it and could not back out. They stand out far enough that a small car's
// wheel climbing the wall still meets the underside and is held down.
constexpr float kBumperDepth = 0.45f, kBumperBottom = 1.0f, kBumperTop = 1.5f;

// Parts are written in world units (collision sizes read directly) and stored
// in cell units.
struct Builder {
  StructureShape shape;

  Builder(std::string name, Rgb plan) {
    shape.name = std::move(name);
    shape.planColour = plan;
  }
  Builder& box(float x0, float y0, float z0, float x1, float y1, float z1, Rgb colour, Role role = Role::Body,
               float turn = 0) {
    ShapeBox b;
    b.min = {x0 / kCellUnits, y0 / kCellUnits, z0 / kCellUnits};
    b.max = {x1 / kCellUnits, y1 / kCellUnits, z1 / kCellUnits};
    b.colour = colour;
    b.role = role;
    b.turn = turn;
    shape.boxes.push_back(b);
    return *this;
  }
  // A box of size (sx, sy) centred on (cx, cy).
  Builder& centred(float cx, float cy, float sx, float sy, float z0, float z1, Rgb colour, Role role = Role::Body,
                   float turn = 0) {
    return box(cx - sx / 2, cy - sy / 2, z0, cx + sx / 2, cy + sy / 2, z1, colour, role, turn);
  }
  Builder& ramp(float x0, float y0, float z0, float x1, float y1, float z1, Rise rise, Rgb colour,
                Role role = Role::Ramp) {
    box(x0, y0, z0, x1, y1, z1, colour, role);
    shape.boxes.back().solid = Solid::Ramp;
    shape.boxes.back().rise = rise;
    return *this;
  }
  // A bumper rail along the south, west and east walls of the footprint
  // x0..x1, y0..y1, and the north one too unless that is the open front:
  // a car sliding along the wall rides its wheels up against the rail's
  // underside and is held down instead of climbing the wall onto its side.
  Builder& bumpers(float x0, float y0, float x1, float y1, Rgb colour, bool north = false) {
    constexpr float out = kBumperDepth, z0 = kBumperBottom, z1 = kBumperTop;
    box(x0 - out, y0 - out, z0, x1 + out, y0, z1, colour, Role::Trim)
        .box(x0 - out, y0, z0, x0, y1, z1, colour, Role::Trim)
        .box(x1, y0, z0, x1 + out, y1, z1, colour, Role::Trim);
    if (north) box(x0 - out, y1, z0, x1 + out, y1 + out, z1, colour, Role::Trim);
    return *this;
  }
  // One bumper rail from (x0, y0) to (x1, y1) on the ground plan.
  Builder& bumper(float x0, float y0, float x1, float y1, Rgb colour) {
    return box(x0, y0, kBumperBottom, x1, y1, kBumperTop, colour, Role::Trim);
  }
  Builder& origin(float x, float y) {
    shape.origin = {x / kCellUnits, y / kCellUnits, 0};
    return *this;
  }
};

// A drive-in hall open to +y: hangars and the gun shop. The back wall spans
// the whole width, so that its outer face has no seam to catch a wheel.
void hall(Builder& b, float half, float height, float wall, Rgb body, Rgb roof) {
  b.box(-half, -half + wall, -2, -half + wall, half, height, body)
      .box(half - wall, -half + wall, -2, half, half, height, body)
      .box(-half, -half, -2, half, -half + wall, height, body)
      .bumpers(-half, -half, half, half, kConcreteDark)
      .box(-half, -half, height, half, half, height + 0.7f, roof, Role::Roof)
      .box(-half + wall, half - 0.5f, height - 1.0f, half - wall, half, height, kHazard, Role::Trim)
      .box(-half + wall, -half + wall, -0.5f, half - wall, half, 0.05f, kConcreteDark, Role::Floor);
}

std::vector<StructureShape> buildTable() {
  std::vector<StructureShape> table;

  {  // Corner terminal: a hall the car drives into, light over the door.
    Builder b("Hangar", kSteel);
    hall(b, 4.8f, 5.0f, 0.8f, kSteel, kRoofGrey);
    b.centred(0, 2.899f, 0.8f, 0.4f, 4.26f, 4.46f, kLamp, Role::Light)
        .box(-4.8f, 3.4f, 5.7f, 4.8f, 4.8f, 5.85f, kHazard, Role::Trim);  // marks the open side from above
    table.push_back(b.shape);
  }
  {  // Orientation 0 runs east-west; collision 10 x 5 x 10 about z + 1.62.
    Builder b("Wall", kConcrete);
    b.box(-5, -2.5f, -3.38f, 5, 2.5f, 6.12f, kConcrete)
        .box(-5, -2.7f, 6.12f, 5, 2.7f, 6.62f, kConcreteDark, Role::Roof)
        .box(-5, -2.6f, -0.5f, 5, 2.6f, 0.6f, kConcreteDark, Role::Trim);
    table.push_back(b.shape);
  }
  {  // Four posts 3 x 3 x 10 at (+-3.5, +-3.5) under a gatehouse with the turret mount (z 13).
    Builder b("Gate", kConcreteDark);
    for (float x : {-3.5f, 3.5f})
      for (float y : {-3.5f, 3.5f}) b.centred(x, y, 3, 3, -5, 5, kConcrete);
    b.box(-5, -5, 5, 5, 5, 5.6f, kHazard, Role::Trim)
        .box(-5, -5, 5.6f, 5, 5, 9, kConcreteDark)
        .box(-5, -5, 9, 5, 5, 9.5f, kRoofGrey, Role::Roof)
        .centred(0, 0, 2, 2, 9.5f, 13, kSteelDark, Role::Trim);
    table.push_back(b.shape);
  }
  {  // 8.3 x 8.3 x 9.5 about z - 0.25: top at 4.5.
    Builder b("House1", Rgb{150, 84, 62});
    b.box(-4.15f, -4.15f, -5, 4.15f, 4.15f, 3.8f, Rgb{206, 194, 170})
        .box(-4.15f, -4.15f, 3.8f, 4.15f, 4.15f, 4.5f, Rgb{150, 84, 62}, Role::Roof)
        .box(-0.8f, 4.15f, 0, 0.8f, 4.3f, 2.4f, kDoor, Role::Door)
        .box(-3.2f, 4.15f, 1.2f, -1.8f, 4.25f, 2.6f, kGlass, Role::Glass)
        .box(1.8f, 4.15f, 1.2f, 3.2f, 4.25f, 2.6f, kGlass, Role::Glass)
        .box(4.15f, -1, 1.2f, 4.25f, 1, 2.6f, kGlass, Role::Glass)
        .box(-4.25f, -1, 1.2f, -4.15f, 1, 2.6f, kGlass, Role::Glass);
    table.push_back(b.shape);
  }
  {  // 8.9 x 8.9 x 10 about z: a two-storey back, a terrace at the front.
    Builder b("House2", Rgb{120, 110, 100});
    b.box(-4.45f, -4.45f, -5, 4.45f, 4.45f, 3.0f, Rgb{200, 186, 150})
        .box(-4.45f, -4.45f, 3.0f, 4.45f, 0.6f, 4.6f, Rgb{200, 186, 150})
        .box(-4.45f, -4.45f, 4.6f, 4.45f, 0.6f, 5.0f, Rgb{120, 110, 100}, Role::Roof)
        .box(-4.45f, 0.6f, 3.0f, 4.45f, 4.45f, 3.2f, kRoofGrey, Role::Floor)
        .box(-4.45f, 4.2f, 3.2f, 4.45f, 4.45f, 3.7f, kWhite, Role::Trim)
        .box(-0.8f, 4.45f, 0, 0.8f, 4.6f, 2.4f, kDoor, Role::Door)
        .box(-3, 0.6f, 3.6f, -1, 0.7f, 4.4f, kGlass, Role::Glass)
        .box(1, 0.6f, 3.6f, 3, 0.7f, 4.4f, kGlass, Role::Glass)
        .box(-3.4f, 4.45f, 1.0f, -1.8f, 4.55f, 2.2f, kGlass, Role::Glass)
        .box(1.8f, 4.45f, 1.0f, 3.4f, 4.55f, 2.2f, kGlass, Role::Glass);
    table.push_back(b.shape);
  }
  {  // 9.9 x 9.9 x 8.9 about z - 0.53: a wide low house.
    Builder b("House3", Rgb{84, 96, 118});
    b.box(-4.95f, -4.95f, -4.98f, 4.95f, 4.95f, 3.3f, Rgb{172, 180, 190})
        .box(-4.5f, -4.5f, 3.3f, 4.5f, 4.5f, 3.92f, Rgb{84, 96, 118}, Role::Roof)
        .box(-1, 4.95f, 0, 1, 5.05f, 2.4f, kDoor, Role::Door)
        .box(-4, 4.95f, 1.0f, -2, 5.02f, 2.4f, kGlass, Role::Glass)
        .box(2, 4.95f, 1.0f, 4, 5.02f, 2.4f, kGlass, Role::Glass);
    table.push_back(b.shape);
  }
  {  // Downtown tower: 10 x 10 x 28.5 about z + 4.35, top at 18.6.
    Builder b("City1", Rgb{104, 116, 134});
    b.box(-5, -5, -9.9f, 5, 5, 16.5f, Rgb{128, 140, 156})
        .box(-4, 5, 1, 4, 5.05f, 15.5f, kGlass, Role::Glass)
        .box(-4, -5.05f, 1, 4, -5, 15.5f, kGlass, Role::Glass)
        .box(5, -4, 1, 5.05f, 4, 15.5f, kGlass, Role::Glass)
        .box(-5.05f, -4, 1, -5, 4, 15.5f, kGlass, Role::Glass)
        .box(-4, -4, 16.5f, 4, 4, 18.6f, Rgb{104, 116, 134}, Role::Roof);
    table.push_back(b.shape);
  }
  {  // Two crossed slabs 9.225 x 0.8 x 14.25 about z + 2.14, turned 40 degrees.
    Builder b("City2", Rgb{150, 136, 122});
    b.centred(0, 0, 9.225f, 0.8f, -4.985f, 9.265f, Rgb{168, 152, 136}, Role::Body, 40)
        .centred(0, 0, 0.8f, 9.225f, -4.985f, 9.265f, Rgb{168, 152, 136}, Role::Body, 40)
        .centred(0, 0, 8.4f, 0.9f, 1.0f, 8.8f, kGlass, Role::Glass, 40)
        .centred(0, 0, 0.9f, 8.4f, 1.0f, 8.8f, kGlass, Role::Glass, 40)
        .centred(0, 0, 2.2f, 2.2f, -4.985f, 9.8f, Rgb{120, 110, 100}, Role::Roof, 40);
    table.push_back(b.shape);
  }
  {  // Four columns 1 x 1.12 x 10.12 about z on a circle of 3.866, a roof above.
    Builder b("City3", Rgb{110, 122, 144});
    b.centred(-3.866f, -0.041f, 1, 1.12f, -5.06f, 5.06f, kWhite, Role::Trim)
        .centred(3.866f, -0.041f, 1, 1.12f, -5.06f, 5.06f, kWhite, Role::Trim)
        .centred(0.041f, 3.866f, 1.12f, 1, -5.06f, 5.06f, kWhite, Role::Trim)
        .centred(0.041f, -3.866f, 1.12f, 1, -5.06f, 5.06f, kWhite, Role::Trim)
        .box(-4.6f, -4.6f, 5.06f, 4.6f, 4.6f, 5.7f, Rgb{110, 122, 144}, Role::Roof)
        .box(-1.6f, -1.6f, 5.7f, 1.6f, 1.6f, 6.6f, kGlass, Role::Glass);
    table.push_back(b.shape);
  }
  {  // Factory hall with a loading canopy at the front and a chimney.
    Builder b("Industrial1", Rgb{116, 100, 88});
    b.box(-4.6f, -4.6f, -3, 4.6f, 2.0f, 4.2f, Rgb{150, 120, 96})
        .bumpers(-4.6f, -4.6f, 4.6f, 2.0f, kConcreteDark)
        .box(-4.6f, -4.6f, 4.2f, 4.6f, 2.0f, 4.6f, Rgb{116, 100, 88}, Role::Roof)
        .box(-2.5f, 2.0f, 0, 2.5f, 2.1f, 2.8f, kSteelDark, Role::Door)
        .box(-3.5f, 2.0f, 3.0f, 3.5f, 4.0f, 3.3f, kHazard, Role::Trim)
        .box(-3.5f, 3.7f, 0, -3.2f, 4.0f, 3.0f, kSteel, Role::Trim)
        .box(3.2f, 3.7f, 0, 3.5f, 4.0f, 3.0f, kSteel, Role::Trim)
        .box(2.6f, -3.8f, 4.6f, 3.6f, -2.8f, 7.5f, Rgb{140, 80, 60}, Role::Trim)
        .box(-4, -4.2f, 4.6f, -2.2f, -2.4f, 5.6f, kSteel, Role::Trim);
    table.push_back(b.shape);
  }
  {  // Two tanks on a slab, the same after a half turn.
    Builder b("Industrial2", Rgb{196, 198, 200});
    b.box(-4.5f, -4.8f, -1, 4.5f, 4.8f, kSlabTop, kConcreteDark, Role::Floor);
    for (float y : {-2.4f, 2.4f}) {
      b.centred(0, y, 3.6f, 3.6f, -2, 4.5f, kWhite).centred(0, y, 3.6f, 3.6f, -2, 4.5f, kWhite, Role::Body, 45);
      b.centred(0, y, 3.0f, 3.0f, 4.5f, 4.8f, Rgb{196, 198, 200}, Role::Roof)
          .centred(0, y, 3.0f, 3.0f, 4.5f, 4.8f, Rgb{196, 198, 200}, Role::Roof, 45);
    }
    b.box(-0.4f, -2.4f, 3.0f, 0.4f, 2.4f, 3.6f, kHazard, Role::Trim);
    table.push_back(b.shape);
  }
  {  // Warehouse with a saw-tooth roof of skylights.
    Builder b("Industrial3", Rgb{100, 110, 120});
    b.box(-4.5f, -4.5f, -3, 4.5f, 4.5f, 3.5f, Rgb{160, 160, 150});
    for (int k = 0; k < 3; ++k) {
      float y0 = -4.5f + 3.0f * k;
      b.ramp(-4.5f, y0, 3.5f, 4.5f, y0 + 3.0f, 4.8f, Rise::North, Rgb{100, 110, 120}, Role::Roof);
      b.box(-4.5f, y0 + 2.9f, 3.5f, 4.5f, y0 + 3.0f, 4.8f, kGlass, Role::Glass);
    }
    table.push_back(b.shape);
  }
  {  // Stands at the cell's north-east corner; head around the light at 4.421.
    Builder b("Lamp", kLamp);
    b.origin(4.5f, 4.5f)
        .centred(0, 0, 0.8f, 0.8f, -0.5f, 0.4f, kSteelDark, Role::Trim)
        .centred(0, 0, 0.47f, 0.47f, -4.99f, 4.2f, kSteel, Role::Trim)
        .centred(0, 0, 0.9f, 0.9f, 4.2f, 4.71f, kLamp, Role::Light);
    table.push_back(b.shape);
  }
  {  // Highway ramp: lies one cell east of its block at orientation 0 and
     // rises north to the deck top (14.8); orientation 270 puts it west of
     // the deck, 90 east of it.
    Builder b("Stairs", kAsphalt);
    b.ramp(6, -15, 0, 14, 5, 14.6f, Rise::North, kConcrete, Role::Body)
        .ramp(6.3f, -15, 0, 13.7f, 5, 14.8f, Rise::North, kAsphalt)
        .box(5.7f, -15, -0.5f, 6.3f, 5, kPlinthTop, kConcreteDark, Role::Trim)
        .ramp(5.7f, -15, kPlinthTop, 6.3f, 5, 15.5f, Rise::North, kConcreteDark, Role::Trim)
        .box(13.7f, -15, -0.5f, 14.3f, 5, kPlinthTop, kConcreteDark, Role::Trim)
        .ramp(13.7f, -15, kPlinthTop, 14.3f, 5, 15.5f, Rise::North, kConcreteDark, Role::Trim)
        .bumper(5.7f - kBumperDepth, -15, 5.7f, 5, kConcreteDark)
        .bumper(14.3f, -15, 14.3f + kBumperDepth, 5, kConcreteDark);
    table.push_back(b.shape);
  }
  {  // Deck support. The game places its collision legs 0.98 x 0.48 at
     // Y +- 3.78 in world axes; every pillar has orientation 90, so the
     // legs stand on the local x axis here.
    Builder b("Pillar", kConcreteDark);
    b.centred(-3.78f, 0, 0.48f, 0.98f, -15.53f, 14.47f, kConcrete, Role::Trim)
        .centred(3.78f, 0, 0.48f, 0.98f, -15.53f, 14.47f, kConcrete, Role::Trim)
        .box(-4.1f, -0.8f, 13.6f, 4.1f, 0.8f, 14.47f, kConcreteDark);
    table.push_back(b.shape);
  }
  {  // Landing pad at 8.4 on four legs, reached by a ramp along the east side
     // of the south road, so that the road's middle, where traffic enters
     // the level, stays a lane under the pad; marker 10.5 over the pad,
     // light at 9.35. Tower and tanks on the cleared diagonal cells.
    Builder b("Spaceport", Rgb{150, 150, 156});
    b.box(-8, -8, 7.6f, 8, 8, 8.4f, Rgb{150, 150, 156}, Role::Floor)
        .box(-5, -0.6f, 8.4f, 5, 0.6f, 8.45f, kHazard, Role::Trim)
        .box(-0.6f, -5, 8.4f, 0.6f, 5, 8.45f, kHazard, Role::Trim)
        .centred(0, 0, 2, 2, 8.45f, 8.6f, kLamp, Role::Light);
    for (float x : {-7.0f, 7.0f})
      for (float y : {-7.0f, 7.0f}) b.centred(x, y, 1.4f, 1.4f, -2, 7.6f, kSteelDark, Role::Trim);
    b.ramp(2.4f, -25, 0, 7, -8, 8.4f, Rise::North, kAsphalt)
        .box(2, -25, -0.5f, 2.4f, -8, kPlinthTop, kHazard, Role::Trim)
        .ramp(2, -25, kPlinthTop, 2.4f, -8, 9.0f, Rise::North, kHazard, Role::Trim)
        .box(7, -25, -0.5f, 7.4f, -8, kPlinthTop, kHazard, Role::Trim)
        .ramp(7, -25, kPlinthTop, 7.4f, -8, 9.0f, Rise::North, kHazard, Role::Trim)
        .bumper(2 - kBumperDepth, -25, 2, -8, kSteelDark)
        .bumper(7.4f, -25, 7.4f + kBumperDepth, -8, kSteelDark)
        .box(11, 11, -1, 17, 17, 9, kWhite)
        .box(11.5f, 11.5f, 9, 16.5f, 16.5f, 11, kGlass, Role::Glass)
        .box(11, 11, 11, 17, 17, 11.4f, kRoofGrey, Role::Roof)
        .centred(-14, 14, 4, 4, -1, 4, kWhite)
        .centred(-14, 14, 4, 4, -1, 4, kWhite, Role::Body, 45)
        .centred(-14, 14, 3, 3, 4, 4.3f, kRed, Role::Roof);
    table.push_back(b.shape);
  }
  {  // Drive-in workshop on the house footprint; marker 1.2 over the ground.
    Builder b("Garage", Rgb{70, 90, 130});
    b.box(-4.15f, -4.15f, -5, -3.5f, 4.15f, 3.8f, Rgb{180, 170, 150})
        .box(3.5f, -4.15f, -5, 4.15f, 4.15f, 3.8f, Rgb{180, 170, 150})
        .box(-3.5f, -4.15f, -5, 3.5f, -3.5f, 3.8f, Rgb{180, 170, 150})
        .bumpers(-4.15f, -4.15f, 4.15f, 4.15f, kConcreteDark)
        .box(-4.15f, -4.15f, 3.8f, 4.15f, 4.15f, 4.5f, Rgb{70, 90, 130}, Role::Roof)
        .box(-3.5f, 3.6f, 3.0f, 3.5f, 4.15f, 3.8f, kHazard, Role::Trim)
        .box(-3.5f, -3.5f, -0.5f, 3.5f, 4.15f, 0.05f, kConcreteDark, Role::Floor)
        .box(-3, -3.5f, 0, 3, -2.8f, 1.0f, kSteelDark, Role::Trim)
        .centred(-0.019f, -0.94f, 0.8f, 0.4f, 3.2f, 3.8f, kLamp, Role::Light);
    table.push_back(b.shape);
  }
  {  // Open showroom canopy on four columns; display car over the plinth
     // (z 1.6), light in the lantern at 13. The plinth keeps more than a
     // car's length from the columns, so that no car wedges between them.
    Builder b("Carshop", kRed);
    for (float x : {-4.2f, 4.2f})
      for (float y : {-4.2f, 4.2f}) b.centred(x, y, 0.8f, 0.8f, -1, 11.6f, kWhite, Role::Trim);
    b.box(-5, -5, 11.6f, 5, 5, 12.4f, kRed, Role::Roof)
        .centred(0, 0, 2, 2, 12.4f, 13.4f, kLamp, Role::Light)
        .box(-1.2f, -1.8f, -0.3f, 1.2f, 1.8f, kPlinthTop, kWhite, Role::Floor);
    table.push_back(b.shape);
  }
  {  // A hall like the terminals with the weapon stand in the middle (weapon
     // at 1.9), light at 4.24.
    Builder b("Gunshop", Rgb{70, 76, 64});
    hall(b, 4.8f, 4.6f, 0.8f, Rgb{86, 104, 78}, Rgb{70, 76, 64});
    b.centred(0, 0, 1.2f, 1.2f, 0, 1.2f, kSteelDark, Role::Trim)
        .box(-3, -3.9f, 0, 3, -3.2f, 1.1f, kDoor, Role::Trim)
        .centred(0, 0, 0.8f, 0.8f, 4.3f, 4.6f, kLamp, Role::Light)
        .box(-2, 4.8f, 3.6f, 2, 4.95f, 4.6f, kRed, Role::Trim);
    table.push_back(b.shape);
  }
  {  // Walled courtyard over three cells with corner towers and an opening to
     // the north; the display car stands on the plinth in the middle.
    Builder b("Fort", Rgb{120, 112, 96});
    constexpr Rgb stone{150, 140, 120};
    constexpr Rgb stoneDark{112, 104, 90};
    b.box(-15, 13, -2, -4, 15, 6, stone)
        .box(4, 13, -2, 15, 15, 6, stone)
        .box(-15, -15, -2, 15, -13, 6, stone)
        .box(-15, -13, -2, -13, 13, 6, stone)
        .box(13, -13, -2, 15, 13, 6, stone);
    for (float x : {-13.5f, 13.5f})
      for (float y : {-13.5f, 13.5f})
        b.centred(x, y, 5, 5, -2, 9, stoneDark)
            .centred(x, y, 5.4f, 5.4f, 9, 9.6f, Rgb{120, 112, 96}, Role::Roof)
            .bumpers(x - 2.5f, y - 2.5f, x + 2.5f, y + 2.5f, stoneDark, true);
    constexpr float d = kBumperDepth;
    b.bumper(-11, -15 - d, 11, -15, stoneDark)
        .bumper(-15 - d, -11, -15, 11, stoneDark)
        .bumper(15, -11, 15 + d, 11, stoneDark)
        .bumper(-11, 15, -4, 15 + d, stoneDark)
        .bumper(4, 15, 11, 15 + d, stoneDark);
    b.box(-2, -3, -0.3f, 2, 3, kPlinthTop, kConcrete, Role::Floor)
        .centred(-9.8f, -9.8f, 0.4f, 0.4f, 0, 12, kSteel, Role::Trim)
        .box(-9.6f, -10, 10.6f, -7.6f, -9.6f, 12, kRed, Role::Trim);
    table.push_back(b.shape);
  }
  {  // Research dome over three cells, entered from the north; display car
     // inside on the plinth.
    Builder b("Lab", kWhite);
    b.box(-12, -12, -1, -10.5f, 12, 5, kConcrete)
        .box(10.5f, -12, -1, 12, 12, 5, kConcrete)
        .box(-10.5f, -12, -1, 10.5f, -10.5f, 5, kConcrete)
        .box(-10.5f, 10.5f, -1, -4, 12, 5, kConcrete)
        .box(4, 10.5f, -1, 10.5f, 12, 5, kConcrete)
        .bumpers(-12, -12, 12, 12, kConcreteDark)
        .box(-12, -12, 5, 12, 12, 7, kWhite, Role::Roof)
        .box(-9, -9, 7, 9, 9, 9, kWhite, Role::Roof)
        .box(-6, -6, 9, 6, 6, 10.5f, kGlass, Role::Glass)
        .box(-3, -3, 10.5f, 3, 3, 11.5f, kWhite, Role::Roof)
        .box(-2, -3, -0.3f, 2, 3, kPlinthTop, kSteel, Role::Floor)
        .centred(9, -9, 0.4f, 0.4f, 11.5f, 16, kSteel, Role::Trim)
        .centred(9, -9, 0.8f, 0.8f, 16, 16.5f, kRed, Role::Light);
    table.push_back(b.shape);
  }
  {  // Two-deck car park over four cells (east and north of its block at
     // orientation 90): ramp A up the east lane to the middle deck, ramp B
     // back along the west lane to the top deck (12.4), where the display
     // car stands at the marker (local 11.74, -5, 13.7).
    Builder b("Parking", Rgb{110, 110, 116});
    for (float x : {-4.7f, 5.0f, 14.7f})
      for (float y : {-14.7f, -5.0f, 4.7f}) b.centred(x, y, 0.6f, 0.6f, -1, 12.1f, kConcrete, Role::Trim);
    b.box(-5, -15, 5.9f, 10, 5, 6.2f, kConcreteDark, Role::Floor)
        .box(10, 3, 5.9f, 15, 5, 6.2f, kConcreteDark, Role::Floor)
        .ramp(10, -15, 0, 15, 3, 6.2f, Rise::North, kAsphalt)
        .ramp(-5, -15, 6.2f, 0, 3, 12.4f, Rise::South, kAsphalt)
        .box(0, -15, 12.1f, 15, 5, 12.4f, Rgb{110, 110, 116}, Role::Floor)
        .box(0, 4.7f, 12.4f, 15, 5, 13.2f, kHazard, Role::Trim)
        .box(14.7f, -15, 12.4f, 15, 5, 13.2f, kHazard, Role::Trim)
        .box(0, -15, 12.4f, 15, -14.7f, 13.2f, kHazard, Role::Trim)
        .box(-4, 4.6f, 13, -1, 4.9f, 15, Rgb{40, 80, 170}, Role::Trim);
    table.push_back(b.shape);
  }
  {  // Dig site: an open pit in the middle, spoil heaps, a crane, a rig and
     // the site cabin around it.
    Builder b("Excavation", Rgb{160, 140, 110});
    constexpr Rgb spoil{160, 140, 110};
    b.box(-6, -6, -0.4f, 6, -5.4f, 0.6f, kHazard, Role::Trim)
        .box(-6, 5.4f, -0.4f, -2, 6, 0.6f, kHazard, Role::Trim)
        .box(2, 5.4f, -0.4f, 6, 6, 0.6f, kHazard, Role::Trim)
        .box(-6, -5.4f, -0.4f, -5.4f, 5.4f, 0.6f, kHazard, Role::Trim)
        .box(5.4f, -5.4f, -0.4f, 6, 5.4f, 0.6f, kHazard, Role::Trim)
        .box(-14, 5, -1, -6, 12, 2, spoil)
        .box(-12, 7, 2, -8, 10, 3.5f, spoil, Role::Roof)
        .box(9, -11, -1, 11, -9, 16, kHazard, Role::Trim)
        .box(-6, -10.4f, 15, 12, -9.6f, 16, kHazard, Role::Trim)
        .box(11, -10.8f, 14.5f, 14, -9.2f, 16, kConcreteDark, Role::Trim)
        .box(6, 6, -1, 13, 10, 3, Rgb{200, 200, 190})
        .box(6, 6, 3, 13, 10, 3.3f, kRoofGrey, Role::Roof)
        .box(-9, -9, -1, -7, -7, 8, kSteel, Role::Trim)
        .box(-9.5f, -9.5f, 8, -6.5f, -6.5f, 9, kSteelDark, Role::Roof);
    table.push_back(b.shape);
  }
  {  // Rebel headquarters: four bunkers on the diagonal cells round an open
     // yard on the road cross, an antenna mast with a red light.
    Builder b("RebelHQ", Rgb{90, 60, 60});
    for (float x : {-10.0f, 10.0f})
      for (float y : {-10.0f, 10.0f})
        b.centred(x, y, 8, 8, -1, 4.5f, Rgb{110, 74, 70})
            .bumpers(x - 4, y - 4, x + 4, y + 4, Rgb{90, 60, 60}, true)
            .centred(x, y, 8.4f, 8.4f, 4.5f, 5, Rgb{90, 60, 60}, Role::Roof)
            .centred(x, y + (y < 0 ? 4.05f : -4.05f), 4, 0.1f, 2.6f, 3.2f, kRed, Role::Light);
    b.box(-5, -5, -0.3f, 5, 5, 0.1f, Rgb{70, 70, 72}, Role::Floor)
        .centred(-10, -10, 0.5f, 0.5f, 5, 20, kSteel, Role::Trim)
        .centred(-10, -10, 0.8f, 0.8f, 20, 20.6f, kRed, Role::Light);
    table.push_back(b.shape);
  }
  return table;
}

// Exact quarter turns keep the pictures free of rounding noise.
void turnVector(float degrees, float& c, float& s) {
  if (degrees == 0) {
    c = 1, s = 0;
  } else if (degrees == 90) {
    c = 0, s = 1;
  } else if (degrees == 180) {
    c = -1, s = 0;
  } else if (degrees == 270) {
    c = 0, s = -1;
  } else {
    double r = degrees * 3.14159265358979323846 / 180.0;
    c = static_cast<float>(std::cos(r));
    s = static_cast<float>(std::sin(r));
  }
}

// (x, y) turned by -degrees: from the turned frame into the unturned one.
void untwist(float degrees, float& x, float& y) {
  float c, s;
  turnVector(degrees, c, s);
  float ux = x * c + y * s;
  float uy = -x * s + y * c;
  x = ux, y = uy;
}

// A point or direction of the cell frame in the frame of one part.
Vec3 intoPart(const ShapeBox& box, Vec3 local, bool direction) {
  if (box.turn == 0) return local;
  float cx = direction ? 0 : (box.min.x + box.max.x) / 2;
  float cy = direction ? 0 : (box.min.y + box.max.y) / 2;
  float x = local.x - cx, y = local.y - cy;
  untwist(box.turn, x, y);
  return {x + cx, y + cy, local.z};
}

Vec3 intoLocal(const StructureShape& shape, float orientation, Vec3 p, bool direction) {
  if (!direction) {
    p.x -= shape.origin.x;
    p.y -= shape.origin.y;
  }
  untwist(orientation, p.x, p.y);
  return p;
}

// Top of a part over its own-frame point; false outside its footprint.
bool partTop(const ShapeBox& box, float x, float y, float& top) {
  if (x < box.min.x || x > box.max.x || y < box.min.y || y > box.max.y) return false;
  if (box.solid == Solid::Box) {
    top = box.max.z;
    return true;
  }
  float f = 0;
  switch (box.rise) {
    case Rise::North: f = (y - box.min.y) / (box.max.y - box.min.y); break;
    case Rise::South: f = (box.max.y - y) / (box.max.y - box.min.y); break;
    case Rise::East: f = (x - box.min.x) / (box.max.x - box.min.x); break;
    case Rise::West: f = (box.max.x - x) / (box.max.x - box.min.x); break;
  }
  top = box.min.z + f * (box.max.z - box.min.z);
  return true;
}

// The ray o + t d (t >= 0) against a convex part; true when it passes
// through the part somewhere above the ground.
bool rayThroughPart(const ShapeBox& box, Vec3 o, Vec3 d) {
  float tmin = 0, tmax = std::numeric_limits<float>::infinity();
  // One half-space n . p <= k.
  auto clip = [&](float nx, float ny, float nz, float k) {
    float denom = nx * d.x + ny * d.y + nz * d.z;
    float num = k - (nx * o.x + ny * o.y + nz * o.z);
    if (denom == 0) {
      if (num < 0) tmax = -1;
      return;
    }
    float t = num / denom;
    if (denom > 0)
      tmax = std::min(tmax, t);
    else
      tmin = std::max(tmin, t);
  };
  clip(-1, 0, 0, -box.min.x);
  clip(1, 0, 0, box.max.x);
  clip(0, -1, 0, -box.min.y);
  clip(0, 1, 0, box.max.y);
  clip(0, 0, -1, -box.min.z);
  if (box.solid == Solid::Box) {
    clip(0, 0, 1, box.max.z);
  } else {
    // z <= min.z + slope * (distance along the rise from its low end).
    float h = box.max.z - box.min.z;
    switch (box.rise) {
      case Rise::North: {
        float k = h / (box.max.y - box.min.y);
        clip(0, -k, 1, box.min.z - k * box.min.y);
        break;
      }
      case Rise::South: {
        float k = h / (box.max.y - box.min.y);
        clip(0, k, 1, box.min.z + k * box.max.y);
        break;
      }
      case Rise::East: {
        float k = h / (box.max.x - box.min.x);
        clip(-k, 0, 1, box.min.z - k * box.min.x);
        break;
      }
      case Rise::West: {
        float k = h / (box.max.x - box.min.x);
        clip(k, 0, 1, box.min.z + k * box.max.x);
        break;
      }
    }
  }
  clip(0, 0, -1, 0);  // above the ground only
  return tmax > tmin && tmax > 1e-6f;
}

}  // namespace

const std::vector<StructureShape>& structureShapes() {
  static const std::vector<StructureShape> table = buildTable();
  return table;
}

const StructureShape& structureShape(const std::string& name) {
  for (const auto& shape : structureShapes())
    if (shape.name == name) return shape;
  throw std::out_of_range("no structure shape named '" + name + "'");
}

bool topAt(const StructureShape& shape, float orientation, float x, float y, float& top, const ShapeBox** part) {
  Vec3 local = intoLocal(shape, orientation, {x, y, 0}, false);
  bool found = false;
  for (const auto& box : shape.boxes) {
    Vec3 p = intoPart(box, local, false);
    float t;
    if (partTop(box, p.x, p.y, t) && (!found || t > top)) {
      found = true;
      top = t;
      if (part) *part = &box;
    }
  }
  return found;
}

bool blocksSun(const StructureShape& shape, float orientation, Vec3 from, Vec3 toSun) {
  Vec3 o = intoLocal(shape, orientation, from, false);
  Vec3 d = intoLocal(shape, orientation, toSun, true);
  for (const auto& box : shape.boxes)
    if (rayThroughPart(box, intoPart(box, o, false), intoPart(box, d, true))) return true;
  return false;
}

void partCorners(const StructureShape& shape, const ShapeBox& box, float orientation, Vec3 (&corners)[8]) {
  const float cx = (box.min.x + box.max.x) / 2, cy = (box.min.y + box.max.y) / 2;
  for (int k = 0; k < 8; ++k) {
    float x = (k & 1) ? box.max.x : box.min.x, y = (k & 2) ? box.max.y : box.min.y;
    const float z = (k & 4) ? box.max.z : box.min.z;
    // Out of the part's turn, then out of the block's orientation.
    x -= cx, y -= cy;
    untwist(-box.turn, x, y);
    x += cx, y += cy;
    untwist(-orientation, x, y);
    corners[k] = {x + shape.origin.x, y + shape.origin.y, z};
  }
}

Vec3 sunDirection() { return {-0.363f, -0.63f, 1.0f}; }

}  // namespace datagen::shapes

// The player's car against the city's own shapes, on the program folder's
// models: every car type driven at full throttle into every structure kind at
// a shallow and a steep angle stays on its wheels, and backing away with the
// wheels turned frees it. The places where players got stuck in the bundled
// single-mission city are cases too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <tuple>

#include "car_fixture.h"
#include "common/paths.h"
#include "common/profile_file.h"
#include "common/random.h"
#include "sim_fixture.h"
#include "simulation/city_block.h"

namespace fs = std::filesystem;

namespace {

using cartest::CityWorld;

constexpr float kPi = 3.14159265f;
constexpr int kForward = 0, kBackward = 1, kLeft = 2, kRight = 3;
constexpr float kUpright = 0.7f;  // the chassis' up axis at most ~45 degrees off vertical
constexpr float kFreed = 2.0f;    // units (metres) the car must move once steering away
constexpr float kTouch = 0.3f;    // a contact this near the side's plane is on the side

// One drive: toward `aim` with the heading `heading` at full throttle, then
// steering away: full reverse with `turnKey` held for three seconds. The
// structure's side is the plane through `aim` with the outward normal `away`.
// The car is free once, standing on its wheels, it has moved kFreed from
// where it was pressed or backed kFreed from where it came to a stop: a heavy
// car still rolling slowly when it steers away first rolls on to a stop and
// back through where it was, which on open ground alone takes the tractor
// more than three seconds.
struct Drive {
  glm::vec2 start;
  float heading;  // radians, counter-clockwise from +x
  glm::vec2 aim, away;
  int turnKey;         // held while backing away: swings the nose off the side
  float pressSeconds;  // full throttle once the car reaches the side
};

struct Outcome {
  bool reached = false;   // the car touched the side
  float lowestUp = 1;     // the chassis' lowest up.z while pressing
  float pressedUp = 1;    // up.z at the end of the pressing
  float endUp = 1;        // up.z three seconds after steering away
  float freedAfter = -1;  // seconds of steering away until free; -1 never
  float highest = 0;      // the chassis' greatest height above the ground
  float backed = 0;       // distance from where it was pressed, three seconds after steering away
  std::string describe() const {
    std::ostringstream s;
    s << "lowest up.z " << lowestUp << ", up.z when pressed " << pressedUp << ", after steering away " << endUp
      << ", free after " << freedAfter << " s, " << backed << " away then, highest above ground " << highest;
    return s.str();
  }
};

float upOf(const TCar& car) { return float(dBodyGetRotation(car.chassisBody)[10]); }
glm::vec3 positionOf(const TCar& car) {
  const dReal* p = dBodyGetPosition(car.chassisBody);
  return {float(p[0]), float(p[1]), float(p[2])};
}

// The chassis' speed along its own forward axis; negative when backing.
float forwardSpeedOf(const TCar& car) {
  const dReal* v = dBodyGetLinearVel(car.chassisBody);
  const dReal* r = dBodyGetRotation(car.chassisBody);
  return float(v[0] * r[0] + v[1] * r[4] + v[2] * r[8]);
}

// Turns the whole car (chassis and wheels together, so the joints keep their
// rest pose) by `heading` about the chassis centre. A car added with a heading
// swings round while its joints pull the wheels after the chassis; the drives
// here need a known approach line.
void turnRigidly(TCar& car, float heading) {
  const glm::vec3 centre = positionOf(car);
  dMatrix3 turn;
  dRFromAxisAndAngle(turn, 0, 0, 1, heading);
  const float c = std::cos(heading), s = std::sin(heading);
  dBodyID bodies[5] = {car.chassisBody, car.wheelBodies[0], car.wheelBodies[1], car.wheelBodies[2], car.wheelBodies[3]};
  for (dBodyID b : bodies) {
    const dReal* p = dBodyGetPosition(b);
    const float dx = float(p[0]) - centre.x, dy = float(p[1]) - centre.y;
    dBodySetPosition(b, centre.x + c * dx - s * dy, centre.y + s * dx + c * dy, p[2]);
    dMatrix3 r;
    dMultiply0(r, turn, dBodyGetRotation(b), 3, 3, 3);
    dBodySetRotation(b, r);
    dBodySetLinearVel(b, 0, 0, 0);
    dBodySetAngularVel(b, 0, 0, 0);
  }
}

// Whether the chassis or a wheel touches the side through `aim` with the
// outward normal `away`: a contact with one of the shapes that never move,
// on that plane and not under the car. A car that passes beside the side,
// or drives on through where it should stand, touches nothing there.
struct SideTouch {
  glm::vec2 aim, away;
  bool touched = false;
};

void touchCallback(void* data, dGeomID a, dGeomID b) {
  SideTouch& t = *static_cast<SideTouch*>(data);
  if (dGeomIsSpace(a) || dGeomIsSpace(b)) {
    dSpaceCollide2(a, b, data, touchCallback);
    return;
  }
  dContactGeom contacts[8];
  const int n = dCollide(a, b, 8, contacts, sizeof(dContactGeom));
  for (int i = 0; i < n && !t.touched; ++i) {
    const dContactGeom& g = contacts[i];
    // A corner meeting a face may take either's normal: only a floor's
    // (nearly vertical) is told apart.
    const glm::vec2 at(float(g.pos[0]), float(g.pos[1]));
    t.touched = std::abs(glm::dot(at - t.aim, t.away)) < kTouch && std::abs(g.normal[2]) < 0.5;
  }
}

// The shapes that never move: the static space and the boundary planes.
bool touchesSide(TCar& car, const TODE& world, glm::vec2 aim, glm::vec2 away) {
  SideTouch t{aim, away};
  const dGeomID parts[5] = {car.chassisGeom, car.wheelGeoms[0], car.wheelGeoms[1], car.wheelGeoms[2],
                            car.wheelGeoms[3]};
  for (dGeomID part : parts) {
    if (t.touched) break;
    dSpaceCollide2(part, reinterpret_cast<dGeomID>(world.staticSpace), &t, touchCallback);
    for (dGeomID plane : world.boundaryPlanes) touchCallback(&t, part, plane);
  }
  return t.touched;
}

class CarFeel {
 public:
  // `physicsRate`: sub-steps per second, from the 90 the shell starts with
  // down to the 40 it falls to while frames take longer than 40 ms.
  // The gates' turrets hold fire: their hits would push the car about.
  explicit CarFeel(CityWorld& city, double physicsRate = 90, std::string carType = "buggy")
      : c(city), carType_(std::move(carType)) {
    c.form.physicsRate = physicsRate;
    for (TCityBlock* block : c.world().cityBlocks) block->armed = false;
    const TCarSpec& s = c.form.carSpecs[c.form.carNameToIndex(carType_)];
    c.form.health[0] = s.cHEALTH;
    for (int i = 1; i <= 4; ++i) c.form.health[i] = s.cWHEEL_HEALTH;
  }

  // Adds the player's car at `start`, facing `heading`, settled on its wheels.
  // With `rigid` off the car is added turned, as entering a city adds it.
  TCar* place(glm::vec2 start, float heading, bool rigid = true, float z = -100) {
    dRandSetSeed(1);  // the solver shuffles its rows by this seed: same drive, same result
    c.form.camera->Position = glm::vec3(start, 3);
    TCar* car = c.world().addCar("driving", carType_, start.x, start.y, z, 1.0f, rigid ? 0 : heading, "machinegun");
    c.frames(4);
    if (rigid) turnRigidly(*car, heading);
    settle(40);
    return car;
  }

  Outcome drive(const Drive& d) {
    TCar* car = place(d.start, d.heading);
    Outcome o = press(*car, d.aim, d.away, d.turnKey, d.pressSeconds);
    car->destroyCar();
    return o;
  }

  // Full throttle until the car touches the side and for `pressSeconds`
  // after, then backing away with `turnKey` for three seconds. With a zero
  // `away` the pressing counts from the start.
  Outcome press(TCar& car, glm::vec2 aim, glm::vec2 away, int turnKey, float pressSeconds) {
    Outcome o;
    const bool anySide = away == glm::vec2(0);
    c.hold(kForward);
    int pressing = anySide ? 0 : -1;
    for (int f = 0; f < 40 * 10 && (pressing < 0 || f - pressing < pressSeconds * 40); ++f) {
      step();
      if (pressing < 0 && touchesSide(car, c.world(), aim, away)) pressing = f;
      o.lowestUp = std::min(o.lowestUp, upOf(car));
      const glm::vec3 p = positionOf(car);
      o.highest = std::max(o.highest, p.z - c.world().groundHeight(p.x, p.y));
    }
    o.reached = pressing >= 0;
    o.pressedUp = upOf(car);
    const glm::vec2 pressed = positionOf(car);
    glm::vec2 stopped = pressed;
    bool rolling = forwardSpeedOf(car) > 0;
    c.hold(kForward, false);
    c.hold(kBackward);
    c.hold(turnKey);
    for (int f = 1; f <= 120; ++f) {
      step();
      const glm::vec3 p = positionOf(car);
      rolling = rolling && forwardSpeedOf(car) > 0;
      if (rolling) stopped = p;
      const float moved = std::max(glm::distance(glm::vec2(p), pressed), glm::distance(glm::vec2(p), stopped));
      if (o.freedAfter < 0 && moved >= kFreed && upOf(car) > kUpright) o.freedAfter = f / 40.0f;
    }
    o.endUp = upOf(car);
    o.backed = glm::distance(glm::vec2(positionOf(car)), pressed);
    c.hold(turnKey, false);
    c.hold(kBackward, false);
    return o;
  }

  void settle(int frames) {
    for (int f = 0; f < frames; ++f) step();
  }

 private:
  // A frame of the shell, with the timer's block check every fourth frame.
  void step() {
    if (++frame_ % 4 == 0) c.form.blockUpdatePending = true;
    c.frame();
  }
  CityWorld& c;
  std::string carType_;
  int frame_ = 0;
};

void expectUprightAndFree(const Outcome& o) {
  SCOPED_TRACE(o.describe());
  EXPECT_TRUE(o.reached) << "never reached the side";
  EXPECT_GT(o.pressedUp, kUpright) << "on its side or roof while pressing";
  EXPECT_GT(o.endUp, kUpright) << "on its side or roof after steering away";
  EXPECT_GE(o.freedAfter, 0) << "not free within 3 s of steering away";
}

// --- every structure kind on flat ground ------------------------------------

// A program folder holding one structure at cell (3, 3) of a flat 8 x 8 city,
// with the program folder's data (models, cars) linked in.
fs::path yardCity(const std::string& structure, float orientation) {
  fs::current_path(fs::temp_directory_path());
  const fs::path folder = simtest::freshFolder("carfeel_" + structure);
  fs::create_directories(folder / "atlas");
  fs::create_directory_symlink(fs::path(TARVEX_DIST_DIR) / "data", folder / "data");
  const int n = 7, x = 3, y = 3;
  std::ostringstream ini;
  ini << "[General]\r\nSize=" << n << "\r\n[" << x << "x" << n - y << "]\r\nStructure=" << structure
      << "\r\nOrientation=" << orientation << "\r\nRoad=0\r\n";
  common::writeFileAtomically(folder / "atlas" / "Yard.ini", ini.str());
  const std::string flat = simtest::writeBMP(16, 16, [](int, int) { return 0; });
  common::writeFileAtomically(folder / "atlas" / "YardHIGHT.bmp", flat);
  common::writeFileAtomically(folder / "atlas" / "YardPLAN.bmp", flat);
  return folder;
}

struct Kind {
  const char* structure;
  float orientation;
  glm::vec2 aim;   // a point on the side driven into, from the block's position
  glm::vec2 away;  // that side's outward normal
};

// The side each kind is driven into: its main wall, post, column, rail or
// the slab it stands on. City2's walls cross at 40 degrees: its side is the
// south-east face of one wall, 2.5 units out from the middle.
const Kind kKinds[] = {
    {"Hangar", 0, {0, -4.8f}, {0, -1}},
    {"Wall", 0, {0, -2.5f}, {0, -1}},
    {"House1", 0, {0, -4.15f}, {0, -1}},
    {"House2", 0, {0, -4.45f}, {0, -1}},
    {"House3", 0, {0, -4.95f}, {0, -1}},
    {"City1", 0, {0, -5}, {0, -1}},
    {"City2", 0, {-1.658f, -1.913f}, {0.643f, -0.766f}},
    {"City3", 0, {0.041f, -4.366f}, {0, -1}},
    {"Industrial1", 0, {0, -4.6f}, {0, -1}},
    {"Industrial2", 0, {0, -4.8f}, {0, -1}},
    {"Industrial3", 0, {0, -4.5f}, {0, -1}},
    {"Lamp", 0, {4.5f, 4.265f}, {0, -1}},
    {"Stairs", 0, {6, -5}, {-1, 0}},
    {"Pillar", 90, {0, -4.02f}, {0, -1}},
    {"Spaceport", 0, {2, -16}, {-1, 0}},
    {"Garage", 0, {0, -4.15f}, {0, -1}},
    {"Carshop", 0, {-4.2f, -4.6f}, {0, -1}},
    {"Gunshop", 0, {0, -4.8f}, {0, -1}},
    {"Fort", 0, {0, -15}, {0, -1}},
    {"Lab", 0, {0, -12}, {0, -1}},
    {"Parking", 0, {10, -6}, {-1, 0}},
    {"Excavation", 0, {0, -6}, {0, -1}},
    {"RebelHQ", 0, {-10, -14}, {0, -1}},
    {"Gate", 0, {-3.5f, -5}, {0, -1}},
};

// The approach at `degrees` to the side: from its left seen from outside,
// starting `back` units before the aim point; backing away with the wheels
// turned left swings the nose off to the right, away from the side.
Drive approach(glm::vec2 aim, glm::vec2 away, float degrees, float back) {
  const glm::vec2 along(-away.y, away.x);  // the side's direction, away turned a quarter left
  const float a = degrees * kPi / 180;
  const glm::vec2 direction = -away * std::sin(a) + along * std::cos(a);
  return {aim - back * direction, std::atan2(direction.y, direction.x), aim, away, kLeft, 3.0f};
}

const char* const kCarTypes[] = {"buggy", "rapid", "tractor", "lunochod", "patrol", "police"};

class CarAgainstStructures : public ::testing::TestWithParam<std::tuple<Kind, const char*>> {
 protected:
  void SetUp() override {
    if (!cartest::haveProgramData()) GTEST_SKIP() << "no car data in the program folder";
  }
};

// The yardstick for "free within 3 s": on open ground every car type meets
// it, steered away from a standstill or from any speed full throttle gave it,
// at both physics rates.
TEST(CarOnOpenGround, BacksFreeFromAStopOrFromSpeed) {
  if (!cartest::haveProgramData()) GTEST_SKIP() << "no car data in the program folder";
  for (const char* car : kCarTypes)
    for (double rate : {90.0, 40.0})
      for (float throttleSeconds : {0.0f, 1.0f, 3.0f}) {
        SCOPED_TRACE(std::string(car) + " at " + std::to_string(int(rate)) + " steps a second after " +
                     std::to_string(throttleSeconds) + " s of full throttle");
        RandomSeed(16);
        CityWorld city(yardCity("Lamp", 0), "Yard", 7, 0);
        CarFeel feel(city, rate, car);
        const Outcome o = feel.drive({{10, 60}, 0, {}, {}, kLeft, throttleSeconds});
        SCOPED_TRACE(o.describe());
        EXPECT_GE(o.freedAfter, 0);
      }
}

// At the shell's starting physics rate and at the slowest it falls to while
// frames take longer than 40 ms (as under a software renderer): there every
// world step is 75 ms and the contacts give more.
TEST_P(CarAgainstStructures, StaysOnItsWheelsAndBacksFreeAtThirtyAndSixtyDegrees) {
  const auto& [k, car] = GetParam();
  for (double rate : {90.0, 40.0}) {
    RandomSeed(16);
    CityWorld city(yardCity(k.structure, k.orientation), "Yard", 7, 0);
    CarFeel feel(city, rate, car);
    const glm::vec2 block(35, 35);
    for (float degrees : {30.0f, 60.0f}) {
      SCOPED_TRACE(std::to_string(int(degrees)) + " degrees at " + std::to_string(int(rate)) + " steps a second");
      expectUprightAndFree(feel.drive(approach(block + k.aim, k.away, degrees, 8)));
    }
  }
}

std::string kindName(const ::testing::TestParamInfo<CarAgainstStructures::ParamType>& info) {
  return std::string(std::get<0>(info.param).structure) + "_" + std::get<1>(info.param);
}
INSTANTIATE_TEST_SUITE_P(EveryKind, CarAgainstStructures,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(kCarTypes)), kindName);

// --- the reported places of the bundled single-mission city ------------------

class SingleCityPlaces : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cartest::haveProgramData() || !fs::exists(fs::path(TARVEX_DIST_DIR) / "atlas" / "SingleCity.ini"))
      GTEST_SKIP() << "no bundled single-mission city in the program folder";
    RandomSeed(16);
    // Hillness=20 of the city file, as entering the city reads it.
    city = std::make_unique<CityWorld>(fs::path(TARVEX_DIST_DIR), "SingleCity", 31, 0.2f);
  }
  // One drive at each end of the physics rates.
  template <class Drive>
  void atBothRates(Drive drive) {
    for (double rate : {90.0, 40.0}) {
      SCOPED_TRACE(std::to_string(int(rate)) + " steps a second");
      CarFeel feel(*city, rate);
      drive(feel);
    }
  }
  std::unique_ptr<CityWorld> city;
};

// The single mission's start: the car added at (5, 5) turned to 1.2566371
// swings round as its joints pull the wheels after the chassis, and eight
// seconds of full throttle take it into a wall of the terminal or of the city.
TEST_F(SingleCityPlaces, FirstStraightOutOfTheSouthWestTerminal) {
  atBothRates([](CarFeel& feel) {
    TCar* car = feel.place({5, 5}, 1.2566371f, false, 1);
    expectUprightAndFree(feel.press(*car, {}, {}, kLeft, 8));
    car->destroyCar();
  });
}

// Out of the terminal's door turned a little west, as the start's swing left
// the car in play: along the city's west edge, the boundary plane at x = 0.
// With friction there, at the slowest physics rate the front wheel climbed the
// plane and the car rolled onto its side.
TEST_F(SingleCityPlaces, AlongTheWestEdgeOutOfTheSouthWestTerminal) {
  atBothRates([](CarFeel& feel) {
    TCar* car = feel.place({3, 11}, 100 * kPi / 180);
    expectUprightAndFree(feel.press(*car, {0, 20}, {1, 0}, kLeft, 4));
    car->destroyCar();
  });
}

// The gate at (15, 10) stands against the house at (14, 10): its middle is a
// pocket with the house wall at the end and a gate post on either side.
TEST_F(SingleCityPlaces, PocketBetweenTheHouseAndTheGatePosts) {
  atBothRates([](CarFeel& feel) {
    TCar* car = feel.place({168, 105}, kPi);
    expectUprightAndFree(feel.press(*car, {150, 105}, {1, 0}, kRight, 3));
    car->destroyCar();
  });
}

}  // namespace

namespace {

// --- every gate of the bundled campaign's cities -----------------------------

struct CampaignCity {
  std::string name;
  int size;
  float hillness;
};

// The cities of the program folder's atlas with gates, but the single mission's.
std::vector<CampaignCity> campaignCities() {
  std::vector<CampaignCity> cities;
  const fs::path atlas = fs::path(TARVEX_DIST_DIR) / "atlas";
  if (!fs::exists(atlas)) return cities;
  for (const auto& e : fs::directory_iterator(atlas)) {
    const std::string name = e.path().stem().string();
    if (e.path().extension() != ".ini" || name == "start" || name == "campaign" || name == "SingleCity" ||
        name.starts_with("Slot"))
      continue;
    if (common::readFile(e.path()).find("Structure=Gate") == std::string::npos) continue;
    const common::ProfileFile file(e.path());
    cities.push_back(
        {name, file.readInteger("General", "Size", 31), float(file.readReal("General", "Hillness", 100)) / 100});
  }
  std::sort(cities.begin(), cities.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return cities;
}

constexpr int kGateShards = 8;

class GatePassages : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!cartest::haveProgramData()) GTEST_SKIP() << "no car data in the program folder";
  }
};

// What a drive through a gate saw.
struct GateDrive {
  float past = -100;       // the furthest the car got along the passage, from the gate's middle
  float lowestUp = 1;      // the chassis' lowest up.z
  float slowest = 100;     // the lowest speed between the outer faces of the posts, physics units a second
  float widestOffset = 0;  // the largest distance off the passage's middle line within the posts
  float seconds = 0;       // until through
  std::string describe() const {
    std::ostringstream s;
    s << past << " past the middle after " << seconds << " s, lowest up.z " << lowestUp << ", slowest in the passage "
      << slowest << ", widest off its middle " << widestOffset;
    return s.str();
  }
};

constexpr float kGateCruise = 2.5f;  // physics units a second: 7.5 a real second, a careful player's speed
constexpr float kGateThrough = 12;   // through: past the far posts and into the next cell

// The point `ahead` units further on along `route` than the point of it
// nearest to `at`, searched from segment `segment` on (kept as the drive goes).
glm::vec2 aheadOnRoute(const std::vector<glm::vec2>& route, size_t& segment, glm::vec2 at, float ahead) {
  auto nearest = [&](size_t i) {
    const glm::vec2 a = route[i], b = route[i + 1];
    const float t = std::clamp(glm::dot(at - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
    return std::pair(a + t * (b - a), t);
  };
  while (segment + 2 < route.size() &&
         glm::distance(nearest(segment + 1).first, at) < glm::distance(nearest(segment).first, at))
    ++segment;
  glm::vec2 p = nearest(segment).first;
  for (size_t i = segment; i + 1 < route.size(); ++i) {
    const float left = glm::distance(p, route[i + 1]);
    if (left >= ahead || i + 2 == route.size()) return p + glm::normalize(route[i + 1] - route[i]) * ahead;
    ahead -= left;
    p = route[i + 1];
  }
  return p;
}

// A player's drive along `route` from a car settled at its start: kept to
// it by steering toward a point ahead on it, at `cruise` physics units a
// second, until kGateThrough past the middle of the gate at `gate` along
// `through` or 25 seconds. The point lies 4 units and two physics seconds'
// way ahead: at the slowest physics rate the steering follows the keys at
// under half the speed, and a nearer point sets the car weaving from post to
// post until it noses into the niche between two posts beside the passage.
GateDrive driveThrough(cartest::CityWorld& city, TCar& c, const std::vector<glm::vec2>& route, glm::vec2 gate,
                       glm::vec2 through, float cruise = kGateCruise) {
  GateDrive d;
  const glm::vec2 left(-through.y, through.x);
  size_t segment = 0;
  for (int f = 0; f < 40 * 25 && d.past < kGateThrough; ++f) {
    const dReal* r = dBodyGetRotation(c.chassisBody);
    const glm::vec2 forward = glm::normalize(glm::vec2(float(r[0]), float(r[4])));
    const glm::vec2 at(positionOf(c));
    const float offset = glm::dot(at - gate, left), along = glm::dot(at - gate, through);
    // The wanted steering turns the front wheels toward the point ahead
    // (positive steering turns right); the keys move the steering to it.
    const float speed = forwardSpeedOf(c);
    const glm::vec2 ahead = aheadOnRoute(route, segment, at, 4 + 2 * std::max(speed, 0.0f)) - at;
    const float error = std::atan2(forward.x * ahead.y - forward.y * ahead.x, glm::dot(forward, ahead));
    const float wanted = std::clamp(-1.5f * error, -c.maxSteer, c.maxSteer);
    city.hold(kRight, wanted > c.steerTarget + 0.02f);
    city.hold(kLeft, wanted < c.steerTarget - 0.02f);
    city.hold(kForward, speed < cruise);
    // The timer's block check every fourth frame: the blocks ahead take
    // their shapes as the car nears them.
    if (f % 4 == 3) city.form.blockUpdatePending = true;
    city.frame();
    d.lowestUp = std::min(d.lowestUp, upOf(c));
    if (segment + 2 == route.size()) d.past = std::max(d.past, along);
    d.seconds = (f + 1) / 40.0f;
    if (std::abs(along) < 5 && std::abs(offset) < 5) {
      d.slowest = std::min(d.slowest, speed);
      d.widestOffset = std::max(d.widestOffset, std::abs(offset));
    }
    if (getenv("TRACE") && f % 10 == 0) {
      const glm::vec3 q = positionOf(c);
      printf("TR f%d %.2f %.2f %.2f off %.2f speed %.2f up %.2f steer %.2f ground %.2f\n", f, q.x, q.y, q.z, offset,
             speed, upOf(c), c.steerTarget, city.world().groundHeight(q.x, q.y));
    }
  }
  city.hold(kForward, false);
  city.hold(kLeft, false);
  city.hold(kRight, false);
  return d;
}

// Each car type through each gate of every city of the bundled campaign,
// both ways along each of its passages that has open cells (no block across
// the line, a lamp aside) on both sides: from a car settled two cells out
// (one where the second is not open), aligned with the passage, steered to
// its middle at a careful speed, at the shell's starting physics rate and
// at the slowest it falls to. It is through within 25 seconds (the
// tractor climbs the hill before Apollo's north gate in 18), never slows
// below a fifth of that speed between the posts, and stays on its wheels.
// Corner gates, with walls on two sides, and gates between houses have no
// passage. On slopes a car held at full throttle with no steering drifts
// into a post; that is the driver's fault, and no drive here needs it.
TEST_P(GatePassages, EveryCarTypeDrivesThroughEveryGateFromBothSides) {
  const std::vector<CampaignCity> cities = campaignCities();
  ASSERT_GE(cities.size(), size_t(kGateShards));
  int drives = 0;
  for (size_t i = size_t(GetParam()); i < cities.size(); i += kGateShards) {
    const CampaignCity& cc = cities[i];
    SCOPED_TRACE(cc.name);
    RandomSeed(16);
    CityWorld city(fs::path(TARVEX_DIST_DIR), cc.name, cc.size, cc.hillness);
    TODE& w = city.world();
    std::vector<glm::ivec2> gates;
    // The cells a block's model reaches into by more than a unit (a fort or
    // a spaceport spans several), but a lamp's in its cell's corner.
    std::set<std::pair<int, int>> occupied;
    for (const TCityBlock* b : w.cityBlocks) {
      const glm::vec2 at(b->lowModel->Position.X(), b->lowModel->Position.Y());
      if (b->structure == "Gate") gates.emplace_back(int(at.x) / 10, int(at.y) / 10);
      if (b->structure == "Lamp") continue;
      const glm::vec3 lo = b->lowModel->BoundsMin(), hi = b->lowModel->BoundsMax();
      const float reach = std::max({-lo.x, -lo.y, hi.x, hi.y}) - 1;
      for (int x = int(std::floor((at.x - reach) / 10)); x <= int(std::floor((at.x + reach) / 10)); ++x)
        for (int y = int(std::floor((at.y - reach) / 10)); y <= int(std::floor((at.y + reach) / 10)); ++y)
          occupied.insert({x, y});
    }
    for (const std::string car : kCarTypes)
      for (double rate : {90.0, 40.0}) {
        CarFeel feel(city, rate, car);
        for (const glm::ivec2 gate : gates)
          for (const glm::ivec2 through : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
            // Left out: the tractor climbing the 14 degree grade before
            // Apollo's north gate at the slowest physics rate stalls on the
            // hill a cell before the posts. Its pull (0.4 / cRADIUS against
            // cCMASS + 4 cWMASS) only just beats that grade: it takes 18 s at
            // the fastest rate. The car's limit, not the gate's.
            if (car == "tractor" && rate == 40 && cc.name == "Apollo" && gate == glm::ivec2(11, 26) &&
                through == glm::ivec2(0, -1))
              continue;
            auto open = [&](int k) {
              const glm::ivec2 cell = gate + k * through;
              return cell.x >= 0 && cell.y >= 0 && cell.x <= cc.size && cell.y <= cc.size &&
                     !occupied.count({cell.x, cell.y});
            };
            if (!open(-1) || !open(1)) continue;
            const float from = open(-2) ? 20.0f : 10.0f;
            const glm::vec2 middle = glm::vec2(gate) * 10.0f + 5.0f, t(through);
            std::ostringstream name;
            name << car << " at " << rate << " steps a second through the gate of game cell " << gate.x << "," << gate.y
                 << " (file cell " << gate.x << "," << cc.size - gate.y << ") heading " << through.x << ","
                 << through.y;
            SCOPED_TRACE(name.str());
            TCar* c = feel.place(middle - t * from, std::atan2(t.y, t.x));
            const GateDrive d = driveThrough(city, *c, {middle - t * from, middle + t * 20.0f}, middle, t);
            SCOPED_TRACE(d.describe());
            EXPECT_GE(d.past, kGateThrough) << "not through the gate";
            EXPECT_GT(d.slowest, 0.5f) << "caught between the posts";
            EXPECT_GT(d.lowestUp, kUpright);
            if (getenv("TRACE")) printf("DRIVE %s %s: %s\n", cc.name.c_str(), name.str().c_str(), d.describe().c_str());
            c->destroyCar();
            ++drives;
          }
      }
  }
  if (GetParam() == 0) {
    EXPECT_GT(drives, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(BundledCampaign, GatePassages, ::testing::Range(0, kGateShards));

}  // namespace

namespace {

// The reported place: in Eratosthenes (file cell 14,22, game cell 14,9) the
// player drives south from the spaceport along the downtown's road, turning
// onto the gate's line a cell before it, and through the south wall's gate;
// at the careful speed and near the top speed of most cars. (Held at full
// throttle the driver here overshoots the turn into the wall beside the
// gate: a player brakes for it.)
TEST(GatePassages, SouthFromTheSpaceportOfEratosthenesThroughTheDowntownsSouthGate) {
  if (!cartest::haveProgramData() || !fs::exists(fs::path(TARVEX_DIST_DIR) / "atlas" / "Eratosthenes.ini"))
    GTEST_SKIP() << "no Eratosthenes in the program folder";
  RandomSeed(16);
  CityWorld city(fs::path(TARVEX_DIST_DIR), "Eratosthenes", 31, 0.2f);
  // Road cell centres (game cells): (13,15) south to (13,12), across to
  // (14,11), then south through the gate (14,9) to (14,8).
  const std::vector<glm::vec2> route = {{135, 155}, {135, 128}, {145, 118}, {145, 70}};
  const glm::vec2 gate(145, 95), south(0, -1);
  for (const char* car : kCarTypes)
    for (const auto& [rate, cruise] :
         {std::pair(90.0, kGateCruise), std::pair(90.0, 4.0f), std::pair(40.0, kGateCruise), std::pair(40.0, 4.0f)}) {
      SCOPED_TRACE(std::string(car) + " at " + std::to_string(cruise) + ", " + std::to_string(int(rate)) +
                   " steps a second");
      CarFeel feel(city, rate, car);
      TCar* c = feel.place(route[0], -kPi / 2);
      const GateDrive d = driveThrough(city, *c, route, gate, south, cruise);
      SCOPED_TRACE(d.describe());
      if (getenv("TRACE")) printf("DRIVE Eratosthenes %s %.1f %.0f: %s\n", car, cruise, rate, d.describe().c_str());
      EXPECT_GE(d.past, kGateThrough) << "not through the gate";
      EXPECT_GT(d.slowest, 0.5f) << "caught between the posts";
      EXPECT_GT(d.lowestUp, kUpright);
      c->destroyCar();
    }
}

}  // namespace

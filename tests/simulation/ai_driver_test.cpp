// The computer driver: the keys it sets from the route and the heading, its
// stuck timer and backing up, rebels' bursts; then cars of a generated city
// driving their routes, a rebel firing at the player, and the tear-down.

#include <gtest/gtest.h>

#include <cmath>

#include "car_fixture.h"
#include "common/random.h"
#include "simulation/ai_driver.h"
#include "simulation/routes.h"

namespace {

using simulation::headingError;
using simulation::steeringFor;
using simulation::TSteer;

TEST(AiHeading, ErrorIsTruncatedAndFoldedIntoAQuarterTurn) {
  struct Case {
    std::int16_t desired;
    float heading;
    int err;
  };
  const Case cases[] = {
      {0, 10.7f, 10}, {45, 44.5f, 1},  {45, 45.5f, 0}, {90, 90, 0},      {0, 170, 10},
      {135, 0, 45},   {0, 135.9f, 45}, {90, 0, 90},    {45, 179.9f, 46}, {135, 44.2f, 89},
  };
  for (const Case& c : cases) EXPECT_EQ(headingError(c.desired, c.heading), c.err) << c.desired << " at " << c.heading;
}

TEST(AiHeading, SteeringTableBoundaries) {
  struct Case {
    std::int16_t desired;
    float heading;
    TSteer key;
  };
  const TSteer R = TSteer::right, L = TSteer::left;
  const Case cases[] = {
      {0, 90, R},      {0, 90.5f, L},   {0, 0, R},        {0, 180, L},    {45, 45, R},           {45, 44.9f, L},
      {45, 135, R},    {45, 135.1f, L}, {90, 90, R},      {90, 89.9f, L}, {90, 180, R},          {135, 45, R},
      {135, 45.1f, L}, {135, 135, R},   {135, 134.9f, L}, {135, 0, R},    {7, 90, TSteer::none},
  };
  for (const Case& c : cases) EXPECT_EQ(steeringFor(c.desired, c.heading), c.key) << c.desired << " at " << c.heading;
}

// A bare body in the level group of a world without roads (unless a test
// lays some), at the centre of cell (3, 3) of a city of size 7.
class AiDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    form.citySize = 7;
    ODEWorld = new TODE();
    body = form.GLDCworld->AddNewChild<TMainCarBody>();
    body->state = 2;
    body->Position.setPoint(35, 35, 0);
    RandomSeed(5);
  }
  void TearDown() override {
    if (ODEWorld) ODEWorld->freeWorld();
  }
  // One frame as DoProgress runs it: keys cleared, then the driver.
  void frame(double dt) {
    TMainCarBody& b = *body;
    b.keyForward = b.keyBackward = b.keyLeft = b.keyRight = b.keyFire = false;
    b.aiDrive(dt);
  }
  // A route whose next waypoint is `target`, already planned.
  void aimAt(int x, int y) {
    for (auto& w : body->route) w = {x, y};
    body->routeIndex = 0;
  }
  simtest::TestForm form;
  TMainCarBody* body = nullptr;
};

TEST_F(AiDrive, WantedHeadingFollowsTheAxisThatSpeaksLast) {
  struct Case {
    int tx, ty;
    bool axisPriority;
    std::int16_t want;
  };
  const Case cases[] = {
      {2, 4, true, 135}, {2, 4, false, 0},   {4, 2, true, 45}, {4, 2, false, 90},
      {3, 2, false, 45}, {3, 5, false, 135}, {1, 3, true, 0},  {6, 3, true, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tx << ", " << c.ty << " priority " << c.axisPriority);
    aimAt(c.tx, c.ty);
    body->axisPriority = c.axisPriority;
    body->desiredHeading = 7;
    frame(0);  // dt 0: no flip of the priority, always forward
    EXPECT_EQ(body->desiredHeading, c.want);
    EXPECT_EQ(body->axisPriority, c.axisPriority);
    EXPECT_TRUE(body->keyForward);
    EXPECT_EQ(body->cellX, 3);
    EXPECT_EQ(body->cellY, 3);
  }
}

TEST_F(AiDrive, AReachedWaypointAdvancesOnceAndItsSuccessorIsTheTarget) {
  aimAt(3, 3);                // route[1] is this cell, and so is route[2]
  body->desiredHeading = 90;  // equal coordinates leave it alone
  body->heading = -45;        // folded into 0..180 and stored
  frame(0);
  EXPECT_EQ(body->routeIndex, 1);
  EXPECT_EQ(body->desiredHeading, 90);
  EXPECT_FLOAT_EQ(body->heading, 135);
}

TEST_F(AiDrive, OnALoneCellWaypointsPassOnePerFrameAndTheRouteIsPlannedAgain) {
  // No roads: every waypoint is the car's own cell.
  for (int k = 1; k <= 70; ++k) {
    frame(0.025);
    ASSERT_EQ(body->routeIndex, (k - 1) % 31 + 1) << "frame " << k;
    for (const auto& w : body->route) ASSERT_TRUE(w.x == 3 && w.y == 3);
  }
  // A broken index plans anew instead of reading past the route.
  for (std::int16_t broken : {std::int16_t(-3), std::int16_t(32), std::int16_t(500)}) {
    body->routeIndex = broken;
    frame(0.025);
    EXPECT_EQ(body->routeIndex, 1);
  }
}

TEST_F(AiDrive, ARouteDrivenToItsEndIsPlannedAgainFromWhereTheCarIs) {
  // A ring road round the block (1..5, 1..5); the car is carried from
  // waypoint to waypoint, one cell per frame.
  TODE& w = *ODEWorld;
  for (int k = 1; k <= 5; ++k) w.road(k, 1) = w.road(k, 5) = w.road(1, k) = w.road(5, k) = 1;
  body->Position.setPoint(15, 15, 0);
  frame(0);
  ASSERT_EQ(body->routeIndex, 0);
  TMainCarBody::TWaypoint route[33];
  std::copy(std::begin(body->route), std::end(body->route), route);
  for (int i = 1; i <= 31; ++i) {
    body->Position.setPoint(10.0f * route[i].x + 5, 10.0f * route[i].y + 5, 0);
    frame(0);
    ASSERT_EQ(body->routeIndex, i);
    for (int j = 0; j < 33; ++j) ASSERT_TRUE(body->route[j].x == route[j].x && body->route[j].y == route[j].y);
  }
  // route[32] was the target of the last frame; now a new route begins
  // from the car's cell, even off the old route's end.
  body->Position.setPoint(15, 35, 0);
  frame(0);
  EXPECT_LE(body->routeIndex, 1);
  EXPECT_EQ(body->route[0].x, 1);
  EXPECT_EQ(body->route[0].y, 3);

  // Pushed off its route, the car keeps aiming at its next waypoint.
  body->routeIndex = 0;
  for (auto& p : body->route) p = {1, 5};
  body->Position.setPoint(35, 15, 0);  // cell (3, 1), not on the way
  body->axisPriority = false;
  frame(0);
  EXPECT_EQ(body->routeIndex, 0);
  EXPECT_EQ(body->desiredHeading, 0) << "west first";
  body->axisPriority = true;
  frame(0);
  EXPECT_EQ(body->desiredHeading, 135) << "then north";
}

TEST_F(AiDrive, SteersOnlyWhenFarEnoughOff) {
  aimAt(5, 3);  // east: 90
  struct Case {
    float heading;
    bool mayRight, mayLeft;
  };
  // Within 6 units never a key; farther off sometimes, always toward the target.
  const Case cases[] = {
      {90, false, false}, {84.5f, false, false}, {96.9f, false, false}, {120, true, false}, {40, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    int right = 0, left = 0;
    for (int i = 0; i < 200; ++i) {
      body->heading = c.heading;
      frame(0);
      right += body->keyRight;
      left += body->keyLeft;
      EXPECT_FALSE(body->keyBackward);
      EXPECT_FALSE(body->keyFire) << "a friendly car never fires";
    }
    EXPECT_EQ(right > 0, c.mayRight);
    EXPECT_EQ(left > 0, c.mayLeft);
  }
}

TEST_F(AiDrive, FarOffForMoreThanTwoSecondsItBacksUp) {
  aimAt(1, 3);  // west: 0
  // 45 units off is not far off: the timer stands and reversing ends.
  body->heading = 45;
  body->reversing = true;
  body->stuckTimer = 1.5f;
  frame(0.25);
  EXPECT_FALSE(body->reversing);
  EXPECT_FLOAT_EQ(body->stuckTimer, 1.5f);

  // 90 off: the timer runs in steps of dt (0.25 s frames: 1 - 10 dt < 0, so
  // never forward; 10 dt > 1, so the reverse ends in the frame it began).
  body->stuckTimer = 0;
  body->heading = 90;
  for (int k = 1; k <= 8; ++k) {
    frame(0.25);
    EXPECT_FLOAT_EQ(body->stuckTimer, 0.25f * k);
    EXPECT_FALSE(body->keyLeft) << "steering right toward 0 from 90";
  }
  frame(0.25);  // past 2 s
  EXPECT_FLOAT_EQ(body->stuckTimer, 0);
  EXPECT_FALSE(body->reversing) << "ended at random in its first frame";
  EXPECT_TRUE(body->keyLeft) << "the steering is inverted while backing up";
  EXPECT_FALSE(body->keyForward);

  // Backing up with dt 0 lasts: forward turns into backward.
  body->reversing = true;
  for (int i = 0; i < 20; ++i) {
    frame(0);
    EXPECT_TRUE(body->reversing);
    EXPECT_TRUE(body->keyBackward);
    EXPECT_FALSE(body->keyForward);
    EXPECT_TRUE(body->keyLeft) << "right inverted, or no key: both";
  }
}

// Facing its waypoint but held in one place (its nose against a wall, a post
// or another car), a car pushing on backs up for a while, then drives on; a
// car that gets anywhere, however slowly, never does.
TEST_F(AiDrive, HeldInOnePlaceWhilePushingOnItBacksUpForAWhile) {
  struct Case {
    float speed;  // units a second along +x, toward the waypoint
    bool backsUp;
  };
  const Case cases[] = {{0, true}, {0.3f, true}, {0.5f, false}, {2, false}};
  const double dt = 0.025;
  for (const Case& c : cases) {
    SCOPED_TRACE("at " + std::to_string(c.speed) + " units a second");
    body->Position.setPoint(35, 35, 0);
    body->blockedTimer = body->backUpLeft = 0;
    body->reversing = false;
    aimAt(6, 3);
    body->heading = 90;  // facing +x: on the wanted heading
    double firstBack = -1, lastBack = -1;
    for (int f = 0; f < 320; ++f) {
      body->Position.setX(35 + c.speed * float(f * dt));
      frame(dt);
      if (body->keyBackward) {
        if (firstBack < 0) firstBack = f * dt;
        lastBack = f * dt;
      }
    }
    if (!c.backsUp) {
      EXPECT_LT(firstBack, 0) << "backed up at " << firstBack << " s";
      continue;
    }
    EXPECT_NEAR(firstBack, 2.5, 0.15) << "after two and a half seconds in one place";
    EXPECT_NEAR(lastBack, 5.5, 0.15) << "for three seconds";
  }
}

TEST_F(AiDrive, RebelsFireWhileTheirAxisPriorityIsSet) {
  aimAt(5, 3);
  struct Case {
    std::uint8_t state;
    bool axisPriority, fire;
  };
  for (const Case& c : {Case{3, true, true}, Case{3, false, false}, Case{2, true, false}, Case{2, false, false}}) {
    body->state = c.state;
    body->axisPriority = c.axisPriority;
    frame(0);
    EXPECT_EQ(body->keyFire, c.fire) << int(c.state) << " " << c.axisPriority;
  }
}

// --- cars of a generated city ---

float distanceXY(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a - b)); }

glm::vec3 carAt(const TCar& car) {
  const dReal* p = dBodyGetPosition(car.chassisBody);
  return {float(p[0]), float(p[1]), float(p[2])};
}

class AiCity : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cartest::haveProgramData()) GTEST_SKIP() << "no car data in the program folder";
    city = std::make_unique<cartest::CityWorld>(15);
    RandomSeed(21);
  }
  // The camera rides above a car so that it stays within the view distance.
  void follow(const TCar& car) { city->form.camera->Position = carAt(car) + glm::vec3(0, 0, 6); }
  std::unique_ptr<cartest::CityWorld> city;
};

TEST_F(AiCity, AComputerCarDrivesAlongItsRoute) {
  cartest::CityWorld& c = *city;
  const glm::vec3 road = c.straightRoad(4);
  TCar* car = c.world().addCar("friendly", "rapid", road.x, road.y, -100, 0, 0, "machinegun");
  TMainCarBody& b = *car->mainBody;
  follow(*car);
  c.frame();
  ASSERT_LE(b.routeIndex, 1) << "the first frame plans";
  TMainCarBody::TWaypoint route[33];
  std::copy(std::begin(b.route), std::end(b.route), route);
  const glm::vec3 start = carAt(*car);

  // Waypoints are reached in order, turns included: drive until the car has
  // reached a waypoint after a change of direction, and at least three.
  auto turnAt = [&](int i) {
    return i >= 2 && (route[i].x - route[i - 1].x != route[i - 1].x - route[i - 2].x ||
                      route[i].y - route[i - 1].y != route[i - 1].y - route[i - 2].y);
  };
  int reached = b.routeIndex;
  bool turned = false;
  for (int i = 0; i < 3000 && !(turned && reached >= 3); ++i) {
    follow(*car);
    c.frame();
    ASSERT_EQ(c.world().cars.size(), 1u);
    ASSERT_GE(b.routeIndex, reached) << "no waypoint is skipped back";
    ASSERT_LT(b.routeIndex, 31);
    reached = b.routeIndex;
    turned = turned || turnAt(reached);
  }
  ASSERT_TRUE(turned && reached >= 3) << "reached waypoint " << reached;
  for (int i = 0; i <= 32; ++i) EXPECT_TRUE(b.route[i].x == route[i].x && b.route[i].y == route[i].y) << "same route";
  EXPECT_EQ(b.cellX, route[reached].x);
  EXPECT_EQ(b.cellY, route[reached].y);
  EXPECT_GT(distanceXY(carAt(*car), start), 9.0f);
  EXPECT_NE(b.state, 1);
}

TEST_F(AiCity, ARebelNearThePlayerAimsAtItAndFiresInBursts) {
  cartest::CityWorld& c = *city;
  const TCarSpec& s = c.form.carSpecs[0];
  c.form.health[0] = s.cHEALTH;
  for (int i = 1; i <= 4; ++i) c.form.health[i] = s.cWHEEL_HEALTH;
  const glm::vec3 road = c.straightRoad(3);
  TCar* player = c.world().addCar("driving", "buggy", road.x, road.y, -100, 1.0f, 0, "machinegun");
  TCar* rebel = c.world().addCar("enemy", "buggy", road.x + 12, road.y, -100, 0, 3.1415927f, "machinegun");
  TCar* civilian = c.world().addCar("friendly", "buggy", road.x + 6, road.y + 3, -100, 0, 0, "machinegun");
  c.form.camera->Position = road + glm::vec3(-3, 0, 3);

  int shots = 0, civilianShots = 0, aimed = 0, frames = 0;
  double lastReload = rebel->reloadTimer, lastCivilian = civilian->reloadTimer;
  for (; frames < 400 && c.world().cars.size() == 3 && rebel->mainBody->state == 3; ++frames) {
    c.frame();
    if (rebel->reloadTimer < lastReload) ++shots;
    if (civilian->reloadTimer < lastCivilian) ++civilianShots;
    lastReload = rebel->reloadTimer;
    lastCivilian = civilian->reloadTimer;
    EXPECT_EQ(rebel->mainBody->keyFire, rebel->mainBody->axisPriority);
    // The weapon looks at the player (the camera's look-at point).
    const glm::vec3 gun = rebel->weaponProxy->AbsolutePosition();
    const glm::vec3 toPlayer = glm::normalize(c.form.GLDCcam->AbsolutePosition() - gun);
    const glm::vec3 toAim = glm::normalize(rebel->aimTarget->AbsolutePosition() - gun);
    // The rebel steps before the player's car (the list runs last to first):
    // it aims where the player's camera point was a sub-step earlier.
    EXPECT_LT(distanceXY(rebel->aimTarget->AbsolutePosition(), c.form.GLDCcam->AbsolutePosition()), 0.05f);
    if (glm::dot(rebel->weaponProxy->AbsoluteDirection(), toAim) > 0.999f &&
        glm::dot(glm::vec2(toAim), glm::vec2(toPlayer)) > 0.99f * glm::length(glm::vec2(toAim)))
      ++aimed;
  }
  EXPECT_GT(aimed, frames * 9 / 10);
  EXPECT_GT(shots, 3);
  EXPECT_EQ(civilianShots, 0);
  (void)player;
}

TEST_F(AiCity, TrafficDrivesAndTheLevelFreesCleanly) {
  cartest::CityWorld& c = *city;
  TODE& w = c.world();
  w.enemyProbability = 0.5f;
  for (size_t i = 1; i < w.spawnPoints.size() && w.cars.size() < 5; ++i) {
    c.form.camera->Position = glm::vec3(w.spawnPoints[i].position) + glm::vec3(0, 0, 3);
    w.spawnTraffic();
  }
  ASSERT_GE(w.cars.size(), 2u);
  // Drive with the camera over the first car; the ones left behind are dropped.
  for (int i = 0; i < 200 && !w.cars.empty(); ++i) {
    follow(*static_cast<TCar*>(w.cars.front()));
    c.frame();
    for (TCarBase* car : w.cars) {
      const TMainCarBody& b = *static_cast<TCar*>(car)->mainBody;
      ASSERT_GE(b.routeIndex, 0);
      ASSERT_LE(b.routeIndex, 31);
    }
  }
  ASSERT_FALSE(w.cars.empty());
  w.freeWorld();
  EXPECT_EQ(ODEWorld, nullptr);
  EXPECT_EQ(c.form.GLDCworld->Count(), 0);
  // The scene goes on without the cars' bodies.
  c.form.scene.Progress(0.025, 100);
}

}  // namespace

// The HUD compass of a running single mission, headless: what the compass
// strip shows at each point of its sprite follows the car's heading.

#include <gtest/gtest.h>

#include <cmath>

#include "headless_host.h"
#include "simulation/car.h"
#include "simulation/ode_world.h"

namespace {

class Compass : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
    s.skipCinematic();
    s.command("SHOW_Single");
    s.command("ACTION_Start_Single");
    ASSERT_NE(ODEWorld, nullptr) << (s.host.errors.empty() ? "" : s.host.errors[0]);
    s.run(1);
  }
  void TearDown() override {
    if (ODEWorld) ODEWorld->freeWorld();
  }
  TCar* player() const {
    for (auto* c : ODEWorld->cars)
      if (auto* car = dynamic_cast<TCar*>(c); car && car->mainBody->state == 0) return car;
    return nullptr;
  }
  // The car's facing in degrees counter-clockwise from east.
  float facing() const {
    const dReal* r = dBodyGetRotation(player()->chassisBody);
    return float(std::atan2(r[4], r[0]) * 180 / M_PI);
  }
  game::TFormMain& f() { return *s.form; }
  shelltest::Shell s{shelltest::linkedProgramFolder("compass")};
};

// The heading that the strip picture shows at u (datagen draws heading d at
// u = d / 360 + 0.812), at a share of the sprite's width from its left edge.
float headingShownAt(const TGLLibMaterial& strip, float share) {
  const float u = strip.TextureOffset.x + strip.TextureScale.x * share;
  float d = std::fmod((u - 0.812f) * 360, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

float angleBetween(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

TEST_F(Compass, TheStripShowsTheFacingWithTheEastOnTheRightOfTheNorth) {
  const TGLLibMaterial& strip = *f().GLMatLibGround->Items(2);
  for (int turn = 0; turn < 2; ++turn) {
    SCOPED_TRACE(turn);
    EXPECT_LT(angleBetween(f().compassHeading, facing()), 1);
    // The centre shows the facing; a quarter of the strip to the right, the
    // heading a quarter turn clockwise (east when facing north).
    EXPECT_LT(angleBetween(headingShownAt(strip, 0.5f), f().compassHeading), 1);
    EXPECT_LT(angleBetween(headingShownAt(strip, 0.75f), f().compassHeading - 90), 1);
    EXPECT_LT(angleBetween(headingShownAt(strip, 0.25f), f().compassHeading + 90), 1);
    // Turning right the heading falls: the strip's east side comes to the centre.
    f().keys[3] = 'D';
    f().keys[0] = 'W';
    s.host.press('D');
    s.host.press('W');
    const float before = f().compassHeading;
    s.run(0.5);
    s.host.release('D');
    s.host.release('W');
    s.run(0.2);
    const float turned = std::remainder(f().compassHeading - before, 360.0f);
    ASSERT_LT(turned, -5) << "the car turned right";
  }
}

}  // namespace

#include <cmath>

#include <gtest/gtest.h>

#include "scene/scene.h"

namespace {

void expectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, DefaultFrameIsRightHandedWithDirectionZAndUpY) {
  TGLDummyCube o;
  expectVec(o.Direction, {0, 0, 1});
  expectVec(o.Up, {0, 1, 0});
  expectVec(o.Right(), {1, 0, 0});
}

// Rolling a block turns its front (+Y) counter-clockwise seen from above:
// orientation 90 makes a block that faced +Y face -X.
TEST(Transform, RollTurnPitchRotateAboutOwnAxesRightHanded) {
  struct Case {
    const char* what;
    void (TGLBaseSceneObject::*op)(float);
    glm::vec3 dir, up;
  };
  const Case cases[] = {
      {"roll 90", &TGLBaseSceneObject::Roll, {0, 0, 1}, {-1, 0, 0}},
      {"turn 90", &TGLBaseSceneObject::Turn, {1, 0, 0}, {0, 1, 0}},
      {"pitch 90", &TGLBaseSceneObject::Pitch, {0, -1, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGLDummyCube o;
    (o.*c.op)(90);
    expectVec(o.Direction, c.dir);
    expectVec(o.Up, c.up);
  }
}

TEST(Transform, RollAngleSetterTurnsByTheChangeAndResetRestores) {
  TGLDummyCube o;
  o.SetRollAngle(30);
  o.SetRollAngle(90);
  EXPECT_FLOAT_EQ(o.RollAngle(), 90);
  expectVec(o.Up, {-1, 0, 0});
  o.ResetRotations();
  EXPECT_EQ(o.RollAngle(), 0);
  expectVec(o.Up, {0, 1, 0});
}

TEST(Transform, DirectionAlongUpTurnsUpWithIt) {
  // A wall plane given Direction (0, 1, 0) keeps a sound frame: Up turns to -Z.
  TGLPlane wall;
  wall.Direction = glm::vec3(0, 1, 0);
  expectVec(wall.Direction, {0, 1, 0});
  expectVec(wall.Up, {0, 0, -1});
  EXPECT_NEAR(glm::dot(wall.Direction.asVector(), wall.Up.asVector()), 0, 1e-6f);
}

TEST(Transform, AbsoluteFrameThroughRotatedScaledParent) {
  TGLScene scene;
  auto* parent = scene.Objects().AddNewChild<TGLDummyCube>();
  parent->Position.setPoint(10, 0, 0);
  parent->Roll(90);  // parent's +X now points along +Y
  parent->Scale.setPoint(2, 2, 2);
  auto* child = parent->AddNewChild<TGLDummyCube>();
  child->Position.setPoint(1, 0, 0);
  expectVec(child->AbsolutePosition(), {10, 2, 0});
  expectVec(child->AbsoluteRight(), {0, 1, 0});
  expectVec(child->AbsoluteUp(), {-1, 0, 0});
  child->SetAbsolutePosition({10, 0, 4});
  expectVec(child->Position, {0, 0, 2});
  expectVec(child->AbsolutePosition(), {10, 0, 4});
}

TEST(Transform, PointToFacesTargetInParentFrame) {
  TGLScene scene;
  auto* parent = scene.Objects().AddNewChild<TGLDummyCube>();
  parent->Roll(90);
  auto* gun = parent->AddNewChild<TGLDummyCube>();
  auto* target = scene.Objects().AddNewChild<TGLDummyCube>();
  target->Position.setPoint(5, 0, 0);
  gun->PointTo(target, {0, 0, 1});
  expectVec(gun->AbsoluteDirection(), {1, 0, 0});
  expectVec(gun->AbsoluteUp(), {0, 0, 1});
  // Stored in the parent's frame: the parent is rolled, so the local facing differs.
  expectVec(gun->Direction, {0, -1, 0});
  EXPECT_FLOAT_EQ(gun->DistanceTo(target), 5);
}

TEST(Transform, MoveLiftSlideFollowOwnAxes) {
  TGLDummyCube o;
  o.Roll(90);  // Up = -X, Right = +Y
  o.Move(2);
  o.Lift(3);
  o.Slide(4);
  expectVec(o.Position, {-3, 4, 2});
}

TEST(Transform, PlaceAtOdePoseUsesColumnsAsAxes) {
  TGLScene scene;
  auto* parent = scene.Objects().AddNewChild<TGLDummyCube>();
  parent->Position.setPoint(1, 1, 1);
  auto* body = parent->AddNewChild<TGLDummyCube>();
  // A quarter turn about Z, in ODE's row-major 3x4 layout.
  const double pos[3] = {5, 6, 7};
  const double R[12] = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
  body->PlaceAtAbsolutePose(pos, R);
  expectVec(body->AbsolutePosition(), {5, 6, 7});
  expectVec(body->AbsoluteRight(), {0, 1, 0});
  expectVec(body->AbsoluteUp(), {-1, 0, 0});
  expectVec(body->AbsoluteDirection(), {0, 0, 1});
}

TEST(Transform, CoordinateRotateTurnsTheFacing) {
  TGLFreeForm logo;
  logo.Direction.rotate({0, 1, 0}, float(M_PI / 2));
  expectVec(logo.Direction, {1, 0, 0});
  EXPECT_NEAR(glm::dot(logo.Direction.asVector(), logo.Up.asVector()), 0, 1e-6f);
}

TEST(Camera, ScreenCentreRayIsTheViewAxisAndProjectionRoundTrips) {
  TGLScene scene;
  auto* target = scene.Objects().AddNewChild<TGLDummyCube>();
  target->Position.setPoint(0, 10, 0);
  auto* cam = scene.Objects().AddNewChild<TGLCamera>();
  cam->Up = glm::vec3(0, 0, 1);
  cam->TargetObject = target;
  cam->FocalLength = 75;
  cam->SceneScale = 0.64f;
  glm::vec3 o, d;
  cam->ScreenToWorldRay(512, 384, 1024, 768, &o, &d);
  expectVec(o, {0, 0, 0});
  expectVec(d, {0, 1, 0});
  glm::vec3 p(3, 20, -2);
  glm::vec2 s;
  ASSERT_TRUE(cam->WorldToScreen(p, 1024, 768, &s));
  cam->ScreenToWorldRay(s.x, s.y, 1024, 768, &o, &d);
  expectVec(d, glm::normalize(p));
  EXPECT_LT(s.x, 1024);  // +x lies right of the centre when looking along +y with z up
  EXPECT_GT(s.x, 512);
  EXPECT_GT(s.y, 384);  // below the horizon
  // Same angle of view whatever the resolution when the scene scale follows it.
  cam->SceneScale = 0.5f;
  glm::vec2 s800;
  ASSERT_TRUE(cam->WorldToScreen(p, 800, 600, &s800));
  EXPECT_NEAR((s800.x - 400) / 800, (s.x - 512) / 1024, 1e-4f);
}

TEST(Camera, AdjustDistanceToTargetScalesAlongTheLine) {
  TGLScene scene;
  auto* target = scene.Objects().AddNewChild<TGLDummyCube>();
  auto* cam = target->AddNewChild<TGLCamera>();
  cam->Position.setPoint(0, -3, 0);
  cam->TargetObject = target;
  cam->AdjustDistanceToTarget(2);
  EXPECT_FLOAT_EQ(cam->DistanceToTarget(), 6);
  expectVec(cam->Position, {0, -6, 0});
}

}  // namespace

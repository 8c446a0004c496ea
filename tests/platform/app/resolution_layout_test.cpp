#include "platform/app/resolution_layout.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

struct LayoutCase {
  int resolution;
  int width, height;
  float cursor;
  float iconNO;
  float iconSide, iconX, iconY;
  float carW, carH, carX, carY;
  float wheelW, wheelH;
  float cameraScale;
  float moonPos;
  float map;
  float pointer;
  float moonW, moonH;
  float compassY;
  int originX, originY;
  float messageScale;
  float messageX;
  float messageRestY;
};

const LayoutCase kLayouts[] = {
    {800,   800,  600, 50,  80, 120, 60,  480, 66,  99,  38,         54.5f, 12,
     19.2f, 0.5f, 32,  480, 90, 640, 360, 568, 160, 540, 0.5859375f, 8,     541.40625f},
    {1024, 1024,  768, 64,     102,    153,    76.5f,  612, 85,  127.5f, 47.5f, 68.75f, 15,
     24,   0.64f, 41,  614.4f, 115.2f, 819.2f, 460.8f, 736, 204, 691,    0.75f, 10,     693},
    {1280,  1280, 1024, 80,     128,    204,  102,    816, 106, 159, 58,   84.5f, 19,
     30.4f, 0.8f, 51,   819.2f, 153.6f, 1024, 614.4f, 992, 230, 921, 1.0f, 12,    924},
    {1600,  1600, 1200, 100, 160, 240,  120, 960,  133, 199.5f, 71.5f,     104.75f, 24,
     38.4f, 1.0f, 64,   960, 180, 1280, 720, 1168, 320, 1080,   1.171875f, 16,      1082.8125f},
};

TEST(ResolutionLayout, HudNumbersForEachResolution) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.resolution);
    const TResolutionLayout l = computeResolutionLayout(c.width, c.height, c.resolution, true, true);
    ASSERT_TRUE(l.mode);
    const TModeLayout& m = *l.mode;
    const float cx = c.width / 2;
    const float cy = c.height / 2;

    EXPECT_FLOAT_EQ(m.cursor.size.x, c.cursor);
    EXPECT_FLOAT_EQ(m.cursor.size.y, c.cursor);
    EXPECT_FLOAT_EQ(m.iconNO.size.x, c.iconNO);
    EXPECT_EQ(m.iconNO.position, glm::vec2(cx, cy));
    EXPECT_FLOAT_EQ(m.icon.size.y, c.iconSide);
    EXPECT_FLOAT_EQ(m.icon.position.x, c.iconX);
    EXPECT_FLOAT_EQ(m.icon.position.y, c.iconY);

    EXPECT_FLOAT_EQ(m.car.size.x, c.carW);
    EXPECT_FLOAT_EQ(m.car.size.y, c.carH);
    EXPECT_FLOAT_EQ(m.car.position.x, c.carX);
    EXPECT_FLOAT_EQ(m.car.position.y, c.carY);
    EXPECT_FLOAT_EQ(m.wheelFL.size.x, c.wheelW);
    EXPECT_FLOAT_EQ(m.wheelFL.size.y, c.wheelH);
    EXPECT_FLOAT_EQ(m.wheelFL.position.x, c.carX - 0.3f * c.carW);
    EXPECT_FLOAT_EQ(m.wheelFL.position.y, c.carY - 0.375f * c.carH);
    EXPECT_FLOAT_EQ(m.wheelBR.position.x, c.carX + 0.3f * c.carW);
    EXPECT_FLOAT_EQ(m.wheelBR.position.y, c.carY + 0.375f * c.carH);
    EXPECT_FLOAT_EQ(m.healthPosition.x, c.carX - 0.45f * c.carW);
    EXPECT_FLOAT_EQ(m.healthScale, c.width / 700.0f);
    EXPECT_FLOAT_EQ(m.creditsSpriteX, c.carW + 138);
    EXPECT_FLOAT_EQ(m.creditsTextX, c.carW + 10);
    EXPECT_FLOAT_EQ(m.cameraSceneScale, c.cameraScale);
    EXPECT_FLOAT_EQ(m.moonPosSize, c.moonPos);
    EXPECT_EQ(m.screenCenterX, c.width / 2);
    EXPECT_EQ(m.screenCenterY, c.height / 2);

    EXPECT_FLOAT_EQ(l.map.size.x, c.map);
    EXPECT_FLOAT_EQ(l.map.size.y, c.map);
    EXPECT_EQ(l.map.position, glm::vec2(cx, cy));
    EXPECT_FLOAT_EQ(l.pointer.size.x, c.pointer);
    EXPECT_EQ(l.pointer.position, l.map.position);
    EXPECT_FLOAT_EQ(l.moon.size.x, c.moonW);
    EXPECT_FLOAT_EQ(l.moon.size.y, c.moonH);
    EXPECT_EQ(l.compassPosition, glm::vec2(cx, c.compassY));
    EXPECT_EQ(l.mapOriginX, c.originX);
    EXPECT_EQ(l.mapOriginY, c.originY);
    EXPECT_FLOAT_EQ(l.messageScale, c.messageScale);
    EXPECT_EQ(l.messagePosition, glm::vec2(c.messageX, float(c.height)));
    EXPECT_FLOAT_EQ(l.messageRestY, c.messageRestY);
  }
}

TEST(ResolutionLayout, WithoutAModeChangeOnlyTheSecondHalfIsLaidOut) {
  const TResolutionLayout l = computeResolutionLayout(1024, 768, 1024, false, false);
  EXPECT_FALSE(l.mode);
  EXPECT_FLOAT_EQ(l.map.size.x, 614.4f);
  EXPECT_FLOAT_EQ(l.detail.viewDistance, 30.0f);
  EXPECT_EQ(l.detail.hudPeriod, 5);
}

TEST(ResolutionLayout, DetailConstants) {
  const TDetailConstants high = detailConstants(true);
  EXPECT_FLOAT_EQ(high.viewDistance, 40.0f);
  EXPECT_EQ(high.hudPeriod, 3);
  EXPECT_FLOAT_EQ(high.smokeInterval, 0.1f);
  EXPECT_FLOAT_EQ(high.fireInterval, 0.02f);
  const TDetailConstants low = detailConstants(false);
  EXPECT_FLOAT_EQ(low.viewDistance, 30.0f);
  EXPECT_EQ(low.hudPeriod, 5);
  EXPECT_FLOAT_EQ(low.smokeInterval, 0.2f);
  EXPECT_FLOAT_EQ(low.fireInterval, 0.04f);
}

}  // namespace

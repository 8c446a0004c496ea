#include "platform/app/layout_scaling.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(LayoutScaling, TheLayoutFitsWithItsAspectKeptAndBarsBesideOrAbove) {
  struct Case {
    glm::ivec2 layout, window;
    TViewRect view;
  };
  const Case cases[] = {
      {{800, 600}, {1024, 768}, {0, 0, 1024, 768}},      // same aspect: no bars
      {{800, 600}, {1920, 1080}, {240, 0, 1440, 1080}},  // wide desktop: bars beside
      {{800, 600}, {1280, 1024}, {0, 32, 1280, 960}},    // 5:4: bars above and below
      {{1280, 1024}, {1920, 1200}, {210, 0, 1500, 1200}}, {{800, 600}, {800, 600}, {0, 0, 800, 600}},
  };
  for (const Case& c : cases) {
    const TLayoutScaling s(c.layout, c.window);
    EXPECT_EQ(s.view(), c.view) << c.window.x << "x" << c.window.y;
    EXPECT_EQ(s.scaled(), c.layout != c.window);
  }
}

TEST(LayoutScaling, PointerPixelsMapToTheLayoutAndBack) {
  const TLayoutScaling s({800, 600}, {1920, 1080});  // scale 1.8, view from x 240
  EXPECT_EQ(s.toLayout({240, 0}), glm::ivec2(0, 0));
  EXPECT_EQ(s.toLayout({240 + 1439, 1079}), glm::ivec2(799, 599));
  EXPECT_EQ(s.toLayout({240 + 720, 540}), glm::ivec2(400, 300));
  // A point on the left bar lies left of the layout.
  EXPECT_LT(s.toLayout({10, 500}).x, 0);
  EXPECT_GE(s.toLayout({1915, 500}).x, 800);
  for (glm::ivec2 p : {glm::ivec2(0, 0), glm::ivec2(400, 300), glm::ivec2(799, 599), glm::ivec2(123, 457)})
    EXPECT_EQ(s.toLayout(s.toWindow(p)), p) << p.x << "," << p.y;
}

TEST(LayoutScaling, TheDefaultIsTheIdentity) {
  const TLayoutScaling s;
  EXPECT_FALSE(s.scaled());
  EXPECT_EQ(s.toLayout({-5, 900}), glm::ivec2(-5, 900));
  EXPECT_EQ(s.toWindow({17, 4}), glm::ivec2(17, 4));
}

}  // namespace

#include "platform/app/async_timer.h"

#include <gtest/gtest.h>

namespace {

using platform::ManualClock;
using platform::TAsyncTimer;

struct TimerFixture : ::testing::Test {
  ManualClock clock{50.0};
  TAsyncTimer timer{clock};
  int ticks = 0;
  void SetUp() override {
    timer.setOnTimer([this] { ++ticks; });
    timer.setEnabled(true);
  }
};

TEST_F(TimerFixture, TicksEveryHundredMilliseconds) {
  for (int i = 0; i < 30; ++i) {
    clock.advance(0.01);
    timer.poll();
  }
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(timer.poll());  // polling again at the same moment fires nothing
}

TEST_F(TimerFixture, AStallGivesOneTickNotAPileOfThem) {
  clock.advance(2.0);
  EXPECT_TRUE(timer.poll());
  EXPECT_FALSE(timer.poll());
  EXPECT_EQ(ticks, 1);
  EXPECT_DOUBLE_EQ(timer.nextDue(), clock.now() + 0.1);
}

TEST_F(TimerFixture, APollFromInsideTheEventDoesNothing) {
  int nested = 0;
  timer.setOnTimer([&] {
    ++ticks;
    clock.advance(0.5);
    if (timer.poll()) ++nested;
  });
  clock.advance(0.1);
  EXPECT_TRUE(timer.poll());
  EXPECT_EQ(nested, 0);
}

TEST_F(TimerFixture, DisabledTimerDoesNotTick) {
  timer.setEnabled(false);
  clock.advance(1.0);
  EXPECT_FALSE(timer.poll());
  timer.setEnabled(true);
  EXPECT_FALSE(timer.poll());  // the first tick is one interval after enabling
  clock.advance(0.1);
  EXPECT_TRUE(timer.poll());
}

}  // namespace

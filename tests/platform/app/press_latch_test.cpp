#include "platform/app/press_latch.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(LatchedPress, ATapInsideOneFrameIsDownForThatFrame) {
  TLatchedPress b;
  b.press();
  b.release();  // both before the frame ran
  EXPECT_TRUE(b.down());
  b.frameDone();
  EXPECT_FALSE(b.down());
}

TEST(LatchedPress, AHeldPressStaysDownUntilReleased) {
  TLatchedPress b;
  b.press();
  for (int i = 0; i < 3; ++i) {
    b.frameDone();
    EXPECT_TRUE(b.down());
  }
  b.release();
  EXPECT_FALSE(b.down());
}

TEST(LatchedPress, EachPressHasItsOwnSerial) {
  TLatchedPress b;
  b.press();
  const auto first = b.serial();
  b.release();
  b.press();
  EXPECT_NE(b.serial(), first);
}

TEST(PressClaim, APressActsOnTheFirstReceiverOnlyUntilTheNextPress) {
  TPressClaim claim;
  int controls = 0, options = 0;
  EXPECT_TRUE(claim.claim(1, &controls));
  EXPECT_TRUE(claim.claim(1, &controls));  // held repeat on the same menu
  EXPECT_FALSE(claim.claim(1, &options));  // the menu it opened
  EXPECT_TRUE(claim.claim(2, &options));   // a new press
  EXPECT_FALSE(claim.claim(2, &controls));
}

TEST(PressClaim, TheFirstClaimIsGrantedWhateverTheSerial) {
  TPressClaim claim;
  int menu = 0;
  EXPECT_TRUE(claim.claim(0, &menu));
}

}  // namespace

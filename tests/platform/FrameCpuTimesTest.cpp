#include <gtest/gtest.h>

#include "platform/runtime/FrameCpuTimes.h"

// Percentiles over the last 600 frames only: older frames drop out as new ones come.
TEST(FrameCpuTimes, PercentilesCoverTheLastSixHundredFrames) {
  FrameCpuTimes times;
  EXPECT_EQ(times.Summarise().frames, 0u);
  for (int i = 0; i < 600; ++i) times.Record(1000, 0, 0, 1);  // a slow start, pushed out below
  for (int i = 1; i <= 600; ++i) times.Record(i, 2.0 * i, 0.5, 1);
  const FrameCpuTimes::Summary s = times.Summarise();
  EXPECT_EQ(s.frames, 600u);
  EXPECT_DOUBLE_EQ(s.game.p50, 301);
  EXPECT_DOUBLE_EQ(s.game.p99, 595);
  EXPECT_DOUBLE_EQ(s.game.max, 600);
  EXPECT_DOUBLE_EQ(s.render.max, 1200);
}

// Frames that caught up on several fixed steps are left out of the one-step summary, and
// the stand-in player's time is its own.
TEST(FrameCpuTimes, OneStepFramesAndThePlayerAreSummarisedApart) {
  FrameCpuTimes times;
  for (int i = 0; i < 300; ++i) times.Record(2, 1, 7, 1);
  for (int i = 0; i < 100; ++i) times.Record(9, 1, 7, 4);
  times.Record(0.5, 1, 7, 0);
  const FrameCpuTimes::Summary s = times.Summarise();
  EXPECT_EQ(s.oneStepFrames, 300u);
  EXPECT_DOUBLE_EQ(s.gameOneStep.max, 2);
  EXPECT_DOUBLE_EQ(s.game.max, 9);
  EXPECT_DOUBLE_EQ(s.steps.max, 4);
  EXPECT_DOUBLE_EQ(s.player.p50, 7);
}

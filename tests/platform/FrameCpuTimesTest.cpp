#include <gtest/gtest.h>

#include "platform/runtime/FrameCpuTimes.h"

// Percentiles over the last 600 frames only: older frames drop out as new ones come.
TEST(FrameCpuTimes, PercentilesCoverTheLastSixHundredFrames) {
  FrameCpuTimes times;
  EXPECT_EQ(times.Summarise().frames, 0u);
  for (int i = 0; i < 600; ++i) times.Record(1000, 0);  // a slow start, pushed out below
  for (int i = 1; i <= 600; ++i) times.Record(i, 2.0 * i);
  const FrameCpuTimes::Summary s = times.Summarise();
  EXPECT_EQ(s.frames, 600u);
  EXPECT_DOUBLE_EQ(s.game.p50, 301);
  EXPECT_DOUBLE_EQ(s.game.p99, 595);
  EXPECT_DOUBLE_EQ(s.game.max, 600);
  EXPECT_DOUBLE_EQ(s.render.max, 1200);
}

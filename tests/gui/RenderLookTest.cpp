/*
 * Draws a seven by seven board of cubes in four colours and writes the frame as a PNG.
 */
#include <gtest/gtest.h>

#include "gui/GuiFixture.h"
#include "platform/Graphics.h"

TEST_F(GuiFixture, DumpLook) {
  BuildStage();
  const Color colors[] = {{0.95f, 0.3f, 0.35f}, {0.3f, 0.75f, 0.4f}, {0.3f, 0.5f, 0.95f}, {1.0f, 0.8f, 0.2f}};
  // x + z runs from -6 to 6; adding 8 keeps the colour index from going negative.
  for (int x = -3; x <= 3; ++x)
    for (int z = -3; z <= 3; ++z) AddCube({x * 1.6f, 0, z * 1.6f}, colors[(x + z + 8) % 4]);
  Frames(2);
  Capture().WritePNG("/tmp/rt/look.png");
  EXPECT_EQ(Graphics::glErrorCount, 0);
}

/*
 * Checks that a capture folder is created or refused in the constructor, and that creating it
 * writes no frame yet.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/FrameCapture.h"
#include "support/TempDir.h"

// A folder that cannot be made or written is refused before any frame is rendered.
TEST(FrameCapture, UnwritableFolderIsAClearErrorUpFront) {
  TempDir dir;
  const auto file = dir.path() / "taken";
  std::ofstream(file) << "x";
  // One path is an existing regular file and the other lies beneath it, so neither can become a
  // folder.
  for (const std::filesystem::path& bad : {file, file / "below"}) {
    try {
      FrameCapture capture(bad.string(), 30);
      ADD_FAILURE() << bad;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("--capture-frames: cannot"), std::string::npos) << e.what();
    }
  }
  FrameCapture fine((dir.path() / "frames").string(), 30);
  EXPECT_DOUBLE_EQ(fine.frameSeconds(), 1.0 / 30);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "frames"));
}

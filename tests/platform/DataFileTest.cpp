/*
 * Covers writing files by relative name inside a data folder, and replacing a file through a
 * temporary one. The first test fills the folder with links and a pipe that lead elsewhere and
 * checks that a refused name gives a reason and leaves the outside file unchanged. The second
 * follows a temporary file to its two ends: Replace overwrites the target, while PublishIfAbsent
 * gives way to an existing one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/DataFile.h"
#include "support/TextFiles.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
}  // namespace

TEST(DataFile, WritesStayInPlainFilesOfTheFolder) {
  TempDir data, outside;
  const fs::path victim = outside.path() / "victim.xml";
  std::ofstream(victim) << "good";
  fs::create_directory_symlink(outside.path(), data.path() / "out");
  fs::create_symlink(victim, data.path() / "link.png");
  fs::create_hard_link(victim, data.path() / "hard.png");
  ASSERT_EQ(mkfifo((data.path() / "pipe.png").c_str(), 0644), 0);

  // The name with a zero byte is built with its length, 10 + 1 + 4 = 15; without it the string
  // would end at "victim.xml" and be an ordinary allowed name.
  const std::pair<std::string, bool> cases[] = {
      {"shot.png", true},
      {"a/b/shot.png", true},
      {"./a/./c.png", true},
      {"out/victim.xml", false},  // through a link to a folder elsewhere
      {"link.png", false},        // a link to a file elsewhere
      {"hard.png", false},        // a second name of a file elsewhere
      {"pipe.png", false},        // would wait for a reader
      {std::string("victim.xml\0.png", 15), false},
      {"tab\there.png", false},
      {"../escape.png", false},
      {"/tmp/abs.png", false},
  };
  for (const auto& [name, allowed] : cases) {
    std::string why;
    const auto written = DataFile::WriteInside(data.str(), name, "bytes", &why);
    EXPECT_EQ(written.has_value(), allowed) << name << ": " << why;
    if (written) {
      EXPECT_EQ(ReadAll(*written), "bytes") << name;
      // Both paths are normalised because "./a/./c.png" may come back spelled differently and
      // still be the same file.
      EXPECT_EQ(fs::path(*written).lexically_normal(), (data.path() / name).lexically_normal());
    } else {
      EXPECT_FALSE(why.empty()) << name;
    }
  }
  // All three links lead to this one file, so a write through any of them would show here.
  EXPECT_EQ(ReadAll(victim), "good");
  EXPECT_FALSE(fs::exists(outside.path() / "escape.png"));
}

TEST(DataFile, TemporaryFilesReplaceAtomicallyOrOnlyWhenAbsent) {
  TempDir data;
  const std::string target = (data.path() / "cache.xml").string();
  std::ofstream(target) << "old";
  const auto temporary = DataFile::WriteTemporary(target, "new");
  ASSERT_TRUE(temporary);
  EXPECT_EQ(ReadAll(target), "old");  // untouched until replaced
  ASSERT_TRUE(DataFile::Replace(*temporary, target));
  EXPECT_EQ(ReadAll(target), "new");
  EXPECT_FALSE(fs::exists(*temporary));

  const auto second = DataFile::WriteTemporary(target, "other");
  ASSERT_TRUE(second);
  // The target exists, so publishing fails, keeps the old content and also removes the temporary
  // file.
  EXPECT_FALSE(DataFile::PublishIfAbsent(*second, target));
  EXPECT_EQ(ReadAll(target), "new");
  EXPECT_FALSE(fs::exists(*second));
  const std::string fresh = (data.path() / "fresh").string();
  const auto third = DataFile::WriteTemporary(fresh, "made");
  ASSERT_TRUE(third && DataFile::PublishIfAbsent(*third, fresh));
  EXPECT_EQ(ReadAll(fresh), "made");
}

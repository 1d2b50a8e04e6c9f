/*
 * Checks appending to a file: the call creates a missing file, reports through start the offset
 * where the new bytes begin, and returns false when they cannot all be stored.
 */
#include "platform/append_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace zn::test {
namespace {

TEST(AppendFile, AppendsBehindTheFormerEndAndTellsWhere) {
  TTempFolder folder;
  const std::string file = folder / "blocks";
  int64_t start = -1;
  ASSERT_TRUE(AppendFileBytes(file, "abc", start));
  EXPECT_EQ(start, 0);
  ASSERT_TRUE(AppendFileBytes(file, "de", start));
  EXPECT_EQ(start, 3);
  // An empty append succeeds and still reports the current end.
  ASSERT_TRUE(AppendFileBytes(file, "", start));
  EXPECT_EQ(start, 5);
  EXPECT_EQ(ReadTextFile(file), "abcde");
}

TEST(AppendFile, FailsOnAFullDiskKeepingWhatWasStoredAndRefusesLinks) {
  TTempFolder folder;
  const std::string file = folder / "blocks";
  WriteTextFile(file, "1234");
  int64_t start = -1;
  {
    // Four of six bytes are taken, so only "56" fits. The limit ends with this scope.
    TFileSizeLimit limit(6);
    EXPECT_FALSE(AppendFileBytes(file, "5678", start));
  }
  EXPECT_EQ(start, 4);
  EXPECT_EQ(ReadTextFile(file), "123456");

  std::filesystem::create_symlink(file, folder / "link");
  EXPECT_FALSE(AppendFileBytes(folder / "link", "x", start));
  EXPECT_EQ(ReadTextFile(file), "123456");
  EXPECT_FALSE(AppendFileBytes(folder / "no folder/blocks", "x", start));
}

}  // namespace
}  // namespace zn::test

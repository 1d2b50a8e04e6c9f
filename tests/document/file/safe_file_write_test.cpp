/*
 * Exercises ReplaceFileContents on a real folder, checking that a write either replaces the file
 * completely or changes nothing. SetUp creates a folder named after the process id and TearDown
 * removes it. The tests read the bytes back and count directory entries, so a forgotten temporary
 * file shows up as one entry too many.
 */
#include "document/file/safe_file_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zn {
namespace {

namespace fs = std::filesystem;

class SafeFileWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("zn_safe_write_" + std::to_string(getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override {
    // remove_all cannot delete entries from a folder without write permission, so the owner's
    // rights come back first.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder);
  }
  static std::vector<uint8_t> Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  size_t FileCount() const { return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {})); }

  fs::path folder;
};

TEST_F(SafeFileWrite, ReplacesTheFileAndKeepsItsMode) {
  const fs::path file = folder / "sign.zDoc";
  ASSERT_TRUE(ReplaceFileContents(file, {1, 2, 3}));
  // Set between the two writes, so the second one has to carry the mode over.
  chmod(file.c_str(), 0640);
  ASSERT_TRUE(ReplaceFileContents(file, {4, 5}));
  EXPECT_EQ(Read(file), (std::vector<uint8_t>{4, 5}));
  struct stat info {};
  stat(file.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(FileCount(), 1u) << "no temporary file left";
}

TEST_F(SafeFileWrite, FailureLeavesThePreviousFileAndNoTemporaryFile) {
  const fs::path file = folder / "sign.zDoc";
  ASSERT_TRUE(ReplaceFileContents(file, {1, 2, 3}));
  EXPECT_FALSE(ReplaceFileContents((folder / "missing" / "x.zDoc").string(), {1}));
  fs::create_directory(folder / "folder.zDoc");
  EXPECT_FALSE(ReplaceFileContents((folder / "folder.zDoc").string(), {1})) << "not a regular file";
  // Root is not bound by the write bit, so the read-only case would not fail there.
  if (geteuid() != 0) {
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_FALSE(ReplaceFileContents(file, {9}));
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
  }
  EXPECT_EQ(Read(file), (std::vector<uint8_t>{1, 2, 3}));
  // sign.zDoc and the directory folder.zDoc.
  EXPECT_EQ(FileCount(), 2u);
}

}  // namespace
}  // namespace zn

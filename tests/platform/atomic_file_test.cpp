/*
 * Checks replacing a file's content as a whole: permission bits and links survive, and a failure
 * throws a system_error and leaves no stray file.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "support/temp_folder.h"

namespace zn {
namespace {

namespace fs = std::filesystem;
using test::ReadTextFile;
using test::TTempFolder;
using test::WriteTextFile;

TEST(AtomicFile, ReplacesContentAndKeepsPermissionBits) {
  TTempFolder temp;
  const std::string file = temp / "a.txt";
  // Longer than the new text, so a leftover tail would show.
  WriteTextFile(file, "old content that is longer");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  WriteFileAtomic(file, "new");
  EXPECT_EQ(ReadTextFile(file), "new");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A single folder entry means that no temporary file stayed beside the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1);
}

TEST(AtomicFile, WritesThroughALinkToItsFile) {
  TTempFolder temp;
  WriteTextFile(temp / "real.conf", "old");
  fs::create_symlink(temp / "real.conf", temp / "link.conf");
  WriteFileAtomic(temp / "link.conf", "new");
  // Renaming a new file over the link would turn it into a regular file and leave real.conf old.
  EXPECT_TRUE(fs::is_symlink(temp / "link.conf"));
  EXPECT_EQ(ReadTextFile(temp / "real.conf"), "new");
}

TEST(AtomicFile, FailureNamesTheFileAndLeavesNothingBehind) {
  TTempFolder temp;
  const std::string file = temp / "missing/a.txt";
  try {
    WriteFileAtomic(file, "x");
    FAIL() << "write into a missing folder succeeded";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(std::string(e.what()).rfind("Cannot write " + file + ": ", 0), 0u) << e.what();
  }
  EXPECT_TRUE(fs::is_empty(temp.Path()));
}

}  // namespace
}  // namespace zn

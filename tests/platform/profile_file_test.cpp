/*
 * Checks reading and writing single entries of INI text, first on strings in memory and then on a
 * file. Writes are compared as whole texts, so a change to a neighbouring line shows up too.
 */
#include "platform/profile_file.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace zn {
namespace {

TEST(ProfileFile, ReadsLikeTheClassicProfileRoutines) {
  // Between them the lines cover a padded header, an indented key, a quoted value, a repeated key,
  // a value holding '=', and a section that appears twice.
  const std::string text =
      "; a comment\r\n"
      "[Other]\r\n"
      "CurrentLib=wrong\r\n"
      "[ info ]\r\n"
      "  currentlib =  \"C:\\Libs\\My Lib.ColLib\"  \r\n"
      "CurrentLib=second\r\n"
      "Plain = a = b\r\n"
      "Quote='x\"\r\n"
      "[Info]\r\n"
      "Late=1\r\n";
  struct TCase {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  };
  const TCase cases[] = {
      {"Info", "CurrentLib", "C:\\Libs\\My Lib.ColLib"},
      {"INFO", "plain", "a = b"},
      {"Info", "Quote", "'x\""},
      {"Info", "Late", std::nullopt},  // only the first section of a name counts
      {"Info", "Missing", std::nullopt},
      {"Nowhere", "CurrentLib", std::nullopt},
      {"Other", "CurrentLib", "wrong"},
  };
  for (const TCase& c : cases) EXPECT_EQ(GetProfileValue(text, c.section, c.key), c.value) << c.key;
}

TEST(ProfileFile, WritingChangesOnlyTheOneEntry) {
  struct TCase {
    std::string before;
    std::string after;
  };
  // A new key goes after the section's last entry, ahead of the blank line; a new section is set
  // off by a blank line. A replaced line takes the caller's spelling and ends in a bare line feed,
  // even below a CRLF header.
  const TCase cases[] = {
      {"", "[Info]\nCurrentLib=/x.ColLib\n"},
      {"[Info]\nCurrentLib=/old\nKeep=1\n", "[Info]\nCurrentLib=/x.ColLib\nKeep=1\n"},
      {"[Info]\nKeep=1\n\n[Next]\nA=1", "[Info]\nKeep=1\nCurrentLib=/x.ColLib\n\n[Next]\nA=1\n"},
      {"; note\n[Other]\nA=1\n", "; note\n[Other]\nA=1\n\n[Info]\nCurrentLib=/x.ColLib\n"},
      {"[info]\r\n CURRENTLIB = old\r\n", "[info]\r\nCurrentLib=/x.ColLib\n"},
  };
  for (const TCase& c : cases) {
    const std::string after = SetProfileValue(c.before, "Info", "CurrentLib", "/x.ColLib");
    EXPECT_EQ(after, c.after) << c.before;
    EXPECT_EQ(GetProfileValue(after, "Info", "CurrentLib"), "/x.ColLib");
  }
  // Each of these would change how the text parses: a line break starts a new header, ']' ends the
  // section name early and '=' ends the key early.
  EXPECT_THROW(SetProfileValue("", "Info", "CurrentLib", "a\n[Evil]"), std::invalid_argument);
  EXPECT_THROW(SetProfileValue("", "In]fo", "Key", "a"), std::invalid_argument);
  EXPECT_THROW(SetProfileValue("", "Info", "K=ey", "a"), std::invalid_argument);
}

TEST(ProfileFile, FilesAreReadAndReplacedWhole) {
  test::TTempFolder temp;
  const std::string file = temp / "CurrLib.ini";
  EXPECT_EQ(ReadProfileString(file, "Info", "CurrentLib"), std::nullopt);
  WriteProfileString(file, "Info", "CurrentLib", "/a b/c.ColLib");
  WriteProfileString(file, "Info", "Other", "2");
  EXPECT_EQ(ReadProfileString(file, "Info", "CurrentLib"), "/a b/c.ColLib");
  EXPECT_EQ(test::ReadTextFile(file), "[Info]\nCurrentLib=/a b/c.ColLib\nOther=2\n");
  // The parent folder is not created, so the write fails.
  EXPECT_THROW(WriteProfileString(temp / "missing/x.ini", "Info", "A", "1"), std::system_error);
}

}  // namespace
}  // namespace zn

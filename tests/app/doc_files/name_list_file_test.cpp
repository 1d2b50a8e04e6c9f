// The one-name-a-line lists: line ends, bounds and round trips.
#include "app/doc_files/name_list_file.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace zn {
namespace {

TEST(NameListFile, ParsesEveryLineEndAndSkipsWhatIsOutOfBounds) {
  using Names = std::vector<std::string>;
  struct Case {
    std::string text;
    Names names;
  };
  const std::string tooLong(kMaxStoredNameLength + 1, 'x');
  // Blank lines give no entry, so a run of mixed line ends acts as one break. The text with a zero
  // byte needs its length of 5 spelled out, because the literal alone would end at that byte. Its
  // first line is dropped whole and not cut to "a".
  const Case cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r\r\n\nc", {"a", "b", "c"}},
      {std::string("a\0b\nc", 5), {"c"}},
      {tooLong + "\nd", {"d"}},
      {"\r\n\r\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseNameList(c.text), c.names) << "text of " << c.text.size() << " bytes";

  std::string many;
  for (size_t i = 0; i < kMaxNameListEntries + 5; ++i) many += "n\n";
  EXPECT_EQ(ParseNameList(many).size(), kMaxNameListEntries);
}

TEST(NameListFile, RoundTripsAndRefusesOversizedFiles) {
  test::TTempFolder folder;
  const std::vector<std::string> names = {"/jobs/a.zDoc", "C:\\old\\b.zDoc"};
  ASSERT_TRUE(WriteNameList(folder / "list.txt", names));
  // The old content shows that reading replaces the vector and does not append to it.
  std::vector<std::string> read = {"stale"};
  ASSERT_TRUE(ReadNameList(folder / "list.txt", read));
  EXPECT_EQ(read, names);

  EXPECT_FALSE(ReadNameList(folder / "missing.txt", read));
  // A failed read empties the result too, so callers never go on with an earlier list.
  EXPECT_TRUE(read.empty());
  test::WriteTextFile(folder / "huge.txt", std::string(kMaxNameListBytes + 1, 'a'));
  EXPECT_FALSE(ReadNameList(folder / "huge.txt", read));
  // Writing does not create the folder, it fails.
  EXPECT_FALSE(WriteNameList(folder / "no folder/list.txt", names));
}

}  // namespace
}  // namespace zn

/*
 * Checks that reading a file returns its bytes unchanged, including zeros and line ends, and fails
 * for names that are no regular file.
 */
#include "platform/file_bytes.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

namespace zn {
namespace {

TEST(FileBytes, ReadsEveryByteOfARegularFileOnly) {
  test::TTempFolder temp;
  const std::string large(200000, '\xAB');
  // The length is needed, since a plain literal would end at its first zero byte.
  const std::string withZeros("a\0b\r\n", 5);
  test::WriteTextFile(temp / "large", large);
  test::WriteTextFile(temp / "zeros", withZeros);
  test::WriteTextFile(temp / "empty", "");
  struct Case {
    std::string name;
    bool ok;
    std::string bytes;
  };
  for (const Case& c : {Case{"large", true, large}, Case{"zeros", true, withZeros}, Case{"empty", true, ""},
                        Case{"missing", false, ""}, Case{"", false, ""}}) {
    // Old content shows that a failed read clears the output too.
    std::string bytes = "old";
    EXPECT_EQ(ReadFileBytes(temp / c.name, bytes), c.ok) << c.name;
    EXPECT_EQ(bytes, c.bytes) << c.name;
  }
}

}  // namespace
}  // namespace zn

// The in-memory INI file: strings, integers in decimal and after "$", 64-bit
// values, numbers with a point whatever the locale, and files it refuses.
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/number_locale_guard.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

// Shared by the tests below, which only read it. TooWide needs 33 bits, one more than a 32-bit
// integer holds.
const TznInifile kIniFileSample = TznInifile::FromText(
    "[General]\n"
    "PrinterID=$000000000000002A\n"
    "Negative=$FFFFFFFFFFFFFFFF\n"
    "Decimal= 1234567890123 \n"
    "Letters=abc\n"
    "Int32=$FFFFFFFF\n"
    "TooWide=$1FFFFFFFF\n"
    "Width=1371.6\n"
    "On=1\n"
    "Name=\"Roll 54\"\n");

TEST(IniFile, ReadsInt64InDecimalAndHexOrGivesTheDefault) {
  const struct {
    const char* Key;
    int64_t Expected;
  } cases[] = {{"PrinterID", 42}, {"Negative", -1}, {"Decimal", 1234567890123}, {"Letters", 7}, {"Missing", 7}};
  // The default 7 appears both for a missing key and for text that is no number. Sixteen F digits
  // set all 64 bits and read as -1, and blanks around the decimal value are ignored.
  for (const auto& c : cases) EXPECT_EQ(kIniFileSample.ReadInt64("General", c.Key, 7), c.Expected) << c.Key;
  EXPECT_EQ(ParseInt64Text("$"), std::nullopt);
  // Digits followed by letters are refused as a whole; the leading 12 is not used.
  EXPECT_EQ(ParseInt64Text("12ab"), std::nullopt);
  EXPECT_EQ(ParseInt64Text(""), std::nullopt);
}

TEST(IniFile, ReadsIntegersFloatsBooleansAndStrings) {
  // Eight F digits fill 32 bits and read as -1.
  EXPECT_EQ(kIniFileSample.ReadInteger("General", "Int32", 0), -1);
  // A value beyond 32 bits gives the default. Keeping only its low 32 bits would return -1.
  EXPECT_EQ(kIniFileSample.ReadInteger("General", "TooWide", 5), 5);
  EXPECT_EQ(kIniFileSample.ReadInteger("general", "PRINTERID", 0), 42) << "names ignore letter case";
  EXPECT_TRUE(kIniFileSample.ReadBool("General", "On", false));
  EXPECT_FALSE(kIniFileSample.ReadBool("General", "Missing", false));
  // The quotes around the value are not part of it.
  EXPECT_EQ(kIniFileSample.ReadString("General", "Name", ""), "Roll 54");
  EXPECT_EQ(kIniFileSample.ReadString("Other", "Name", "none"), "none");
  EXPECT_TRUE(kIniFileSample.HasKey("General", "Width"));
  EXPECT_FALSE(kIniFileSample.HasKey("General", "Height"));
  {
    // A desktop that writes decimal commas changes nothing.
    TNumberLocaleGuard comma(u',', u'.');
    EXPECT_DOUBLE_EQ(kIniFileSample.ReadFloat("General", "Width", 0), 1371.6);
  }
  EXPECT_DOUBLE_EQ(kIniFileSample.ReadFloat("General", "Letters", 2.5), 2.5);
}

TEST(IniFile, MissingAndOversizedFilesReadAsEmpty) {
  test::TTempFolder folder;
  const std::string small = folder / "small.ini";
  const std::string large = folder / "large.ini";
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // read.
  std::ofstream(small) << "[A]\nB=3\n";
  {
    std::ofstream out(large);
    // The key comes first and the filler pushes the size over the limit. Reading 0 below shows
    // that the whole file is ignored, not just the part beyond the limit.
    out << "[A]\nB=3\n" << std::string(TznInifile::kMaxFileBytes, ';');
  }
  EXPECT_EQ(TznInifile(small).ReadInteger("A", "B", 0), 3);
  EXPECT_EQ(TznInifile(large).ReadInteger("A", "B", 0), 0);
  EXPECT_EQ(TznInifile(folder / "missing.ini").ReadInteger("A", "B", 9), 9);
  EXPECT_EQ(TznInifile(folder.Path()).ReadInteger("A", "B", 9), 9) << "a folder is no file";
}

}  // namespace
}  // namespace zn

/*
 * Tests the text format behind the settings: formatting keys to text, parsing text back, and
 * normalizing key paths. Round trips use names and values that resemble the format's own syntax,
 * while fixed texts pin down the exact output and what hand-edited input may look like. Damaged
 * input must raise ESettingsError with the line number and the fault.
 */
#include "platform/settings_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace zn {
namespace {

// These three wrap a plain value in the matching setting type, to keep the tables below short.
TSettingValue Str(std::string s) { return TSettingValue{std::move(s)}; }
TSettingValue Int(int32_t i) { return TSettingValue{i}; }
TSettingValue Bin(std::vector<uint8_t> b) { return TSettingValue{std::move(b)}; }

TEST(SettingsText, FormattedKeysReadBackUnchanged) {
  std::vector<uint8_t> allBytes;
  for (int i = 0; i < 256; ++i) allBytes.push_back(static_cast<uint8_t>(i));
  // The names would be misread if written bare: "[x" as a header, ";c" and "#h" as comments, "a=b"
  // as split at the wrong place, and a trailing space would be lost. The strings "hex:00" and
  // "dword:1" must come back as strings, not as binary or integer values.
  const std::vector<TSettingsKey> keys = {
      {"", {{"Version", Str("2.1")}, {"", Str("default value")}}},
      {"Paths",
       {{"PfDir", Str("/opt/z \"q\" \\ tab\t nl\n cr\r bell\x07 del\x7f \xE2\x82\xAC ")},
        {"TempBMPFile ", Str(" padded ")},
        {"a=b", Str("")},
        {"[x", Str("hex:00")},
        {";c", Str("dword:1")},
        {"\"q", Int(0)},
        {"#h", Int(-1)},
        {"min", Int(INT32_MIN)},
        {"max", Int(INT32_MAX)}}},
      {"Plotters", {{"Cutter 1", Bin(allBytes)}, {"Empty", Bin({})}}},
      {"Plotters\\Old", {}},
  };
  const std::string text = FormatSettingsText(keys);
  EXPECT_EQ(ParseSettingsText(text), keys) << text;
  // One line for each of the 13 values and 3 section headers.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 16);
}

// Readers skip a byte order mark at the start of the text, so a name that
// begins with those bytes must not be written bare there.
TEST(SettingsText, NamesBeginningWithTheByteOrderMarkReadBack) {
  const std::string mark = "\xEF\xBB\xBF";
  for (const std::string& name : {mark, mark + "Version", mark + mark + "x", mark + " padded"}) {
    // The root key's first name lands at the very start of the text, where a mark would be
    // skipped; the same name under Paths does not.
    const std::vector<TSettingsKey> keys = {{"", {{name, Str("v")}, {"Next", Int(1)}}},
                                            {"Paths", {{name, Int(2)}}}};
    const std::string text = FormatSettingsText(keys);
    EXPECT_EQ(ParseSettingsText(text), keys) << text;
    // Only one mark may be skipped, or names that begin with one would lose it.
    EXPECT_EQ(ParseSettingsText(mark + text), keys) << "behind a mark of its own: " << text;
  }
  // Older files hold such names bare after the first line; they still read.
  EXPECT_EQ(ParseSettingsText("[Paths]\n" + mark + "Dir=d\n"),
            (std::vector<TSettingsKey>{{"", {}}, {"Paths", {{mark + "Dir", Str("d")}}}}));
}

TEST(SettingsText, WritesReadableTypedLines) {
  const std::string text = FormatSettingsText(
      {{"", {}}, {"Paths", {{"PfDir", Str("/opt/z/")}, {"N", Int(42)}, {"B", Bin({0x0A, 0xFF})}}}});
  // The empty root key leaves no trace, and integers are padded to eight hexadecimal digits: 42 is
  // 0000002a.
  EXPECT_EQ(text, "[Paths]\nPfDir=\"/opt/z/\"\nN=dword:0000002a\nB=hex:0aff\n");
}

TEST(SettingsText, ReadsHandEditedText) {
  // Bare values are trimmed but keep their inner quotes. [paths] continues Paths, so the later
  // pfdir replaces the value while the first spelling and place stay. A lone '=' is an empty name
  // with an empty string.
  const std::vector<TSettingsKey> keys = ParseSettingsText(
      "\xEF\xBB\xBF; comment\r\n"
      "Top = plain text with \"quotes\" \r\n"
      "# another comment\n"
      "[ Paths ]\n"
      "  PfDir  =  /opt/z/  \n"
      "N=DWORD:2A\n"
      "[paths]\n"
      "pfdir=/later/\n"
      "[\\Plotters\\\\Old\\]\n"
      "=\n");
  const std::vector<TSettingsKey> expected = {
      {"", {{"Top", Str("plain text with \"quotes\"")}}},
      {"Paths", {{"PfDir", Str("/later/")}, {"N", Int(42)}}},
      {"Plotters\\Old", {{"", Str("")}}},
  };
  EXPECT_EQ(keys, expected);
}

TEST(SettingsText, DamagedLinesNameTheLineAndTheFault) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c : {
           Case{"[Paths", "Line 1: ']' expected"},
           Case{"[Paths]\nno value", "Line 2: '=' expected"},
           Case{"a=\"open", "Line 1: closing quote missing"},
           Case{"a=\"ends in escape\\", "Line 1: closing quote missing"},
           Case{"a=\"x\" y", "Line 1: text after the closing quote"},
           Case{"a=\"\\q\"", "Line 1: unknown escape \\q"},
           Case{"a=\"\\x4\"", "Line 1: two hexadecimal digits expected after \\x"},
           Case{"\"name\" x", "Line 1: '=' expected after the name"},
           Case{"a=dword:", "Line 1: one to eight hexadecimal digits expected after dword:"},
           Case{"a=dword:123456789", "Line 1: one to eight hexadecimal digits expected after dword:"},
           Case{"a=dword:-1", "Line 1: one to eight hexadecimal digits expected after dword:"},
           Case{"a=hex:abc", "Line 1: pairs of hexadecimal digits expected after hex:"},
           Case{"a=hex:zz", "Line 1: pairs of hexadecimal digits expected after hex:"},
           Case{"\n\n[a]b]", "Line 3: Invalid settings key name \"a]b\""},
       }) {
    try {
      ParseSettingsText(c.text);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ESettingsError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.text;
    }
  }
}

TEST(SettingsText, KeyPathsAreNormalized) {
  EXPECT_EQ(NormalizeKeyPath(""), "");
  EXPECT_EQ(NormalizeKeyPath("\\"), "");
  EXPECT_EQ(NormalizeKeyPath("\\Plotters\\"), "Plotters");
  // Empty parts are dropped and spaces around a part are trimmed.
  EXPECT_EQ(NormalizeKeyPath("A\\\\ B \\C"), "A\\B\\C");
  // Neither ']' nor a line break could be written inside a one-line [key] header.
  EXPECT_THROW(NormalizeKeyPath("A\\b]"), ESettingsError);
  EXPECT_THROW(NormalizeKeyPath("A\nB"), ESettingsError);
  EXPECT_TRUE(SameSettingName("PfDir", "PFDIR"));
  // Letter case is ignored, but a trailing space makes a different name.
  EXPECT_FALSE(SameSettingName("PfDir", "PfDir "));
}

}  // namespace
}  // namespace zn

/*
 * Runs FormatText over tables of format strings and arguments, comparing the text produced or
 * expecting EFormatError. Separators are passed in explicitly, so the results do not depend on the
 * machine's locale.
 */
#include "foundation/text/text_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zn {
namespace {

const TNumberSeparators kPointSeparators{".", ","};

std::string Format(std::string_view fmt, std::vector<TFormatArg> args,
                   const TNumberSeparators& separators = kPointSeparators) {
  return FormatText(fmt, args, separators);
}

TEST(TextFormat, DirectivesOfEachType) {
  struct Case {
    const char* fmt;
    std::vector<TFormatArg> args;
    const char* expected;
  };
  // Halves round away from zero: 2.5 gives 3 and 1.125 gives 1.13. An explicit index also resets
  // the running one, so after %0:s a plain %s takes argument 1, "b". Each * takes an argument
  // before the value: 4 is the width for 7, and 1 the precision for 2.25.
  const Case cases[] = {
      {"%d items", {42}, "42 items"},
      {"%5d|%-5d|", {42, -7}, "   42|-7   |"},
      {"%.3d", {-7}, "-007"},
      {"%u", {-1}, "4294967295"},
      {"%x %.4x", {255, 10}, "FF 000A"},
      {"%f", {2.5}, "2.50"},
      {"%.1f Deg.", {180.0}, "180.0 Deg."},
      {"%.0f", {2.5}, "3"},
      {"%.2f", {1.125}, "1.13"},
      {"%n", {1234567.891}, "1,234,567.89"},
      {"%e", {1234.5}, "1.23450000000000E+003"},
      {"%.3e", {-0.00012345}, "-1.23E-004"},
      {"%g", {1234.5}, "1234.5"},
      {"%g", {0.0001}, "0.0001"},
      {"%g", {0.00001}, "1E-5"},
      {"%.3g", {123456.0}, "1.23E5"},
      {"%s and %s", {"this", std::string("that")}, "this and that"},
      {"%.2s|%4s|%-4s|", {"abc", "ab", "ab"}, "ab|  ab|ab  |"},
      {"%3s", {"\u00e9"}, "  \u00e9"},  // widths count characters
      {"%1:s %0:s %s", {"a", "b", "c"}, "b a b"},
      {"%*d|%.*f", {4, 7, 1, 2.25}, "   7|2.3"},
      {"100%%", {}, "100%"},
      {"%f", {std::nan("")}, "NAN"},
      {"%.5000s", {"long texts are cut, not padded"}, "long texts are cut, not padded"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.fmt, c.args), c.expected) << c.fmt;
}

TEST(TextFormat, NumbersUseTheGivenSeparators) {
  const TNumberSeparators comma{",", "."};
  // Both separators are swapped: 1234.5 becomes 1.234,50.
  EXPECT_EQ(Format("%.1f|%n|%.2e", {2.25, 1234.5, 1.5}, comma), "2,3|1.234,50|1,5E+000");
}

TEST(TextFormat, MismatchedOrMalformedDirectivesThrow) {
  struct Case {
    const char* fmt;
    std::vector<TFormatArg> args;
  };
  // Types are not converted: %d refuses 1.5 and %f refuses the integer 1. A missing argument, an
  // unknown letter and a lone % at the end fail as well.
  const Case cases[] = {
      {"%d", {"text"}}, {"%d", {1.5}}, {"%f", {1}}, {"%s", {1}}, {"%d %d", {1}},
      {"%q", {1}},      {"50%", {}},   {"%*d", {1.5, 2}}, {"%3:s", {"a"}},
      // Padding beyond 1024 characters, however it is asked for.
      {"%1025d", {1}},  {"%*s", {1025, "a"}}, {"%.1025d", {1}}, {"%.1025f", {1.0}}, {"%-333333333s", {"a"}},
  };
  for (const Case& c : cases) EXPECT_THROW(Format(c.fmt, c.args), EFormatError) << c.fmt;
  // The limit itself is allowed: 1024 + 1 for the bar + 1024 = 2049.
  EXPECT_EQ(Format("%1024d|%.1024d", {1, 1}).size(), 2049u);
}

}  // namespace
}  // namespace zn

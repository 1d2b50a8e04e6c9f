/*
 * Checks how device command templates are filled with numbers and how many values they ask for.
 * Expansion takes fixed formats with zero to six decimals and a doubled percent sign, and it gives
 * no result at all for other formats, too few values or numbers it cannot print.
 */
#include "output/cutting/command_template.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zn {
namespace {

TEST(CommandTemplate, ExpandsOnlyBoundedFixedFormats) {
  struct Case {
    const char* tmpl;
    std::vector<double> values;
    std::optional<std::string> expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"PU;PA%.0f,%.0f", {1200.4, -3.6}, "PU;PA1200,-4"},
      {"VS%.0f;", {12.5}, "VS13;"},
      {"PA%.0f,%.0f", {-0.4, -2.5}, "PA0,-3"},
      {"!PG%.2f;", {2.345}, "!PG2.35;"},
      {"%.6f", {1}, "1.000000"},
      {"IN;(TOOL)PU;", {}, "IN;(TOOL)PU;"},
      {"100%%", {}, "100%"},
      {"VS%.0f;", {1, 2}, "VS1;"},  // values left over are ignored
      {"%s", {1}, std::nullopt},
      {"%d", {1}, std::nullopt},
      {"%n", {1}, std::nullopt},
      {"%f", {1}, std::nullopt},
      {"%.7f", {1}, std::nullopt},
      {"%.f", {1}, std::nullopt},
      {"%.0", {1}, std::nullopt},
      {"%*.0f", {1, 2}, std::nullopt},
      {"%.0f%", {1}, std::nullopt},
      {"%.0f,%.0f", {1}, std::nullopt},  // more formats than values
      {"%.0f", {nan}, std::nullopt},
      {"%.0f", {1e13}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandCommandTemplate(c.tmpl, c.values), c.expected) << c.tmpl;
}

TEST(CommandTemplate, CountsValuesOrRefuses) {
  EXPECT_EQ(CountTemplateValues(";PD%.0f,%.0f"), 2);
  // The first two characters make a literal percent sign, which leaves .0f as plain text.
  EXPECT_EQ(CountTemplateValues("%%.0f"), 0);
  EXPECT_EQ(CountTemplateValues(""), 0);
  EXPECT_EQ(CountTemplateValues("%x"), std::nullopt);
}

}  // namespace
}  // namespace zn

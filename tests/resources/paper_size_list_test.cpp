/*
 * Tests how tab-separated text becomes paper size palettes, and the built-in palettes that need no
 * text. ParsePaperSizeLine turns one line into a size or null, and ReadPaperSizePalettes groups
 * the accepted sizes under the "[name]" line before them. Widths and heights end up in millimetres
 * whatever the unit, while Kind records whether the line was in inches.
 */
#include "resources/paper_size_list.h"

#include <gtest/gtest.h>

#include <set>

namespace zn {
namespace {

// The inch size is converted on reading: 8.5 x 25.4 = 215.9 and 11 x 25.4 = 279.4. An index
// outside the list, on either side, gives null and not an error.
TEST(PaperSizeList, MetricAndInchSizesFillTheNamedPalette) {
  const auto palettes = ReadPaperSizePalettes({"[Metric]", "A4\t210\t297\tmm", "Letter\t8.5\t11\tin"});
  ASSERT_EQ(palettes.size(), 1u);
  const TPaperSizePal& metric = *palettes[0];
  EXPECT_EQ(metric.Name, "Metric");
  ASSERT_EQ(metric.GetCount(), 2);
  const TStoredPaperSize& a4 = *metric.GetItem(0);
  EXPECT_EQ(a4.Name, "A4");
  EXPECT_EQ(a4.Kind, kPaperSizeMetric);
  EXPECT_FLOAT_EQ(a4.Width, 210);
  EXPECT_FLOAT_EQ(a4.Height, 297);
  const TStoredPaperSize& letter = *metric.GetItem(1);
  EXPECT_EQ(letter.Kind, kPaperSizeInch);
  EXPECT_FLOAT_EQ(letter.Width, 215.9f);
  EXPECT_FLOAT_EQ(letter.Height, 279.4f);
  EXPECT_EQ(metric.GetItem(2), nullptr);
  EXPECT_EQ(metric.GetItem(-1), nullptr);
}

TEST(PaperSizeList, SizeLinesFollowTheFieldRules) {
  struct TCase {
    const char* line;
    bool valid;
    // Kind and width are compared only for valid lines, so the invalid cases simply hold zeros.
    int32_t kind;
    float width;
  };
  // A line needs a name, two numbers and a third tab: "A, 10, 20" with an empty unit passes,
  // without the last tab it fails. Both sides must be at least 1 mm after conversion, so 0.03
  // inch, which is 0.762 mm, is rejected. Blanks around a number are allowed, other characters are
  // not, and the decimal sign is a point. A line starting with "[" is never a size, even if the
  // rest would fit.
  const TCase cases[] = {
      {"A\t10\t20\tmm", true, kPaperSizeMetric, 10},
      {"A\t10\t20\tcm", true, kPaperSizeMetric, 10},  // any other unit is millimetres
      {"A\t10\t20\t", true, kPaperSizeMetric, 10},
      {"A\t10\t20\tmm\textra", true, kPaperSizeMetric, 10},
      {"A\t1\t1\tmm", true, kPaperSizeMetric, 1},
      {"A\t 2.5 \t20\tmm", true, kPaperSizeMetric, 2.5f},
      {"A\t1\t1\ti", true, kPaperSizeInch, 25.4f},
      {"A\t1\t1\tin", true, kPaperSizeInch, 25.4f},
      {"A\t1\t1\tI", true, kPaperSizeInch, 25.4f},
      {"A\t1\t1\tIn", true, kPaperSizeInch, 25.4f},
      {"A\t1\t1\tIN", true, kPaperSizeInch, 25.4f},
      {"A\t1\t1\tInch", true, kPaperSizeInch, 25.4f},
      {"A\t1\t1\tInches", true, kPaperSizeInch, 25.4f},
      {"A\t1\t1\t\"", true, kPaperSizeInch, 25.4f},
      {"A\t1\t1\tinches", true, kPaperSizeMetric, 1},  // unit names match exactly
      {"A\t1\t1\tiN", true, kPaperSizeMetric, 1},
      {"A\t0.5\t20\tmm", false, 0, 0},
      {"A\t20\t0.99\tmm", false, 0, 0},
      {"A\t0.03\t20\tin", false, 0, 0},  // below 1 mm also after conversion
      {"A\t10\t20", false, 0, 0},
      {"\t10\t20\tmm", false, 0, 0},
      {"A\t\t20\tmm", false, 0, 0},
      {"A\t10\t\tmm", false, 0, 0},
      {"A\t8,5\t20\tmm", false, 0, 0},
      {"A\t10x\t20\tmm", false, 0, 0},
      {"A\tnan\t20\tmm", false, 0, 0},
      {"A\tinf\t20\tmm", false, 0, 0},
      {"A\t1e39\t20\tmm", false, 0, 0},  // beyond the single range
      {"A\t-10\t20\tmm", false, 0, 0},
      {"A 10 20 mm", false, 0, 0},
      {"", false, 0, 0},
      {"[A4\t210\t297\tmm", false, 0, 0},
  };
  for (const TCase& c : cases) {
    const TRef<TStoredPaperSize> size = ParsePaperSizeLine(c.line);
    ASSERT_EQ(size != nullptr, c.valid) << c.line;
    if (!size) continue;
    EXPECT_EQ(size->Kind, c.kind) << c.line;
    EXPECT_FLOAT_EQ(size->Width, c.width) << c.line;
  }
}

// A size before any heading opens "Custom Sizes", and a heading without a name, "[]" or "[", opens
// another palette called the same, so names can repeat. The closing bracket may be missing, and
// text after it is ignored. The empty line and the invalid size X add nothing, but the palettes
// "Blanks" and the last one stay in the result with no sizes.
TEST(PaperSizeList, PaletteNamesAndSizesBeforeAnyPalette) {
  const auto palettes = ReadPaperSizePalettes({"Loose\t100\t100\tmm", "", "[]", "B\t100\t200\tmm", "[Rolls",
                                               "R\t600\t5000\tmm", "[Blanks] trailing", "[", "X\t0\t1\tmm"});
  ASSERT_EQ(palettes.size(), 5u);
  const char* names[] = {"Custom Sizes", "Custom Sizes", "Rolls", "Blanks", "Custom Sizes"};
  const int32_t counts[] = {1, 1, 1, 0, 0};
  for (size_t i = 0; i < palettes.size(); ++i) {
    EXPECT_EQ(palettes[i]->Name, names[i]) << i;
    EXPECT_EQ(palettes[i]->GetCount(), counts[i]) << i;
  }
}

// Empty palettes are kept only if the list has a valid size somewhere. In the third list both
// sizes fail, one for being under 1 mm and one for its missing unit field, so the "Metric" heading
// is dropped too.
TEST(PaperSizeList, ListsWithoutAValidSizeGiveNoPalettes) {
  const std::vector<std::vector<std::string>> lists = {
      {},
      {"A4\t210\t297\tmm"},  // fewer than two lines
      {"[Metric]", "Tiny\t0.5\t297\tmm", "Short\t210\t297"},
      {"", ""},
  };
  for (const auto& lines : lists) EXPECT_TRUE(ReadPaperSizePalettes(lines).empty()) << lines.size();
}

TEST(PaperSizeList, BuiltInSizesAreNamedByTheirOwnDimensions) {
  const auto palettes = BuiltInPaperSizePalettes();
  ASSERT_EQ(palettes.size(), 2u);
  EXPECT_EQ(palettes[0]->Name, "PaperSizes 0");
  EXPECT_EQ(palettes[1]->Name, "PaperSizes 1");
  ASSERT_EQ(palettes[0]->GetCount(), 5);
  ASSERT_EQ(palettes[1]->GetCount(), 2);
  // Collects the names from both palettes; 5 + 2 sizes must give 7 different names, so a name used
  // twice would lower the count.
  std::set<std::string> names;
  for (const auto& palette : palettes)
    for (const TStoredPaperSize* size : palette->Items) {
      EXPECT_EQ(size->Kind, kPaperSizeMetric);
      names.insert(size->Name);
    }
  EXPECT_EQ(names.size(), 7u);
  // Where the name contains dimensions they must be those of the item itself: the 300 in this name
  // is also its height, and the next item says 400.
  EXPECT_EQ(palettes[0]->GetItem(1)->Name, "P0_0: 100x300");
  EXPECT_FLOAT_EQ(palettes[0]->GetItem(1)->Height, 300);
  EXPECT_EQ(palettes[0]->GetItem(2)->Name, "P0_0: 100x400");
  EXPECT_EQ(palettes[0]->GetItem(4)->Name, "German Legal Fanfold");
  EXPECT_FLOAT_EQ(palettes[0]->GetItem(4)->Width, 1289);
  EXPECT_EQ(palettes[1]->GetItem(1)->Name, "P1_0: A3");
}

}  // namespace
}  // namespace zn

/*
 * Compares the computed width, height, margin and gap of a button with a table of styles and icon
 * sizes, including sizes and styles that have no entry of their own.
 */
#include "controls/core/button_metrics.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

TEST(ButtonMetrics, FollowTheTableOfStylesAndIconSizes) {
  constexpr int32_t t = 40;  // caption width
  struct TCase {
    int32_t Style, IconSize;
    TButtonMetrics Expected;
  };
  // With t = 40 the first row expects a width of 16 + 40 + 24 = 80. Icon size 20 falls back to a
  // caption-only width in style 0 but gives zero sizes in styles 4 and 5, as do the styles 6 and
  // -1.
  const TCase cases[] = {
      {0, 16, {16 + t + 24, 26, 8, 8}},   {0, 24, {24 + t + 26, 32, 10, 6}},
      {0, 32, {32 + t + 38, 38, 14, 10}}, {0, 48, {48 + t + 36, 56, 12, 12}},
      {0, 20, {t + 16, 28, 8, 0}},        {1, 16, {t + 16, 26, 8, 0}},
      {1, 32, {t + 28, 38, 14, 0}},       {1, 0, {t + 16, 28, 8, 0}},
      {2, 24, {24 + t + 26, 32, -1, 6}},  {3, 48, {t + 24, 56, -1, 0}},
      {4, 16, {28, 28, -1, 0}},           {4, 24, {32, 32, -1, 0}},
      {4, 32, {38, 38, -1, 0}},           {4, 48, {54, 54, -1, 0}},
      {4, 20, {0, 0, -1, 0}},             {5, 16, {t + 16, 48, -1, 6}},
      {5, 24, {t + 20, 58, -1, 6}},       {5, 32, {t + 28, 60, -1, 4}},
      {5, 48, {t + 28, 76, -1, 4}},       {5, 20, {0, 0, -1, 0}},
      {6, 16, {0, 0, -1, 0}},             {-1, 16, {0, 0, -1, 0}},
  };
  for (const TCase& c : cases) {
    // The call takes the icon size before the style, the reverse of the order in TCase.
    const TButtonMetrics m = GetButtonMetrics(t, c.IconSize, c.Style);
    EXPECT_EQ(m, c.Expected) << "style " << c.Style << " icon " << c.IconSize << ": " << m.Width << " x " << m.Height
                             << " margin " << m.Margin << " gap " << m.Gap;
  }
}

}  // namespace
}  // namespace zn

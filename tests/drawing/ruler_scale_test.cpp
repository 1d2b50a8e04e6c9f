// The ruler's step, ticks and labels, recorded through a fake drawer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "drawing/rulers/ruler_obj.h"
#include "drawing/rulers/ruler_step.h"
#include "foundation/general_utils.h"
#include "foundation/text/work_space.h"
#include "ruler_test_support.h"
#include "support/number_locale_guard.h"

namespace zn {
namespace {

using ruler_test::kInk;
using ruler_test::kOriginGrey;
using ruler_test::TRecordingDrawer;

// Whole numbers, so that the widths of the fake drawer are easy to follow.
using ruler_test::PlainLabel;

// A step of zero with a valid subdivision count, so the step alone makes DrawScale return false.
void NoStep(double, double& step, int32_t& subdivisions) {
  step = 0;
  subdivisions = 10;
}
// The reverse case: the step is usable and the zero subdivisions are what DrawScale has to refuse.
void NoSubdivisions(double minStep, double& step, int32_t& subdivisions) {
  step = NiceStep(minStep);
  subdivisions = 0;
}

std::vector<std::string> TextsOf(const TRecordingDrawer& d) {
  std::vector<std::string> texts;
  for (const auto& t : d.Texts) texts.push_back(t.Text);
  return texts;
}

TEST(RulerStep, NiceStepTakesTwoFiveOrTenTimesAPowerOfTen) {
  // The step lies strictly above the minimum: 1 gives 2, 5 gives 10 and 10 gives 20. Zero,
  // negative and NaN minimums give 0, which a ruler treats as no step.
  const struct {
    double MinStep, Step;
  } cases[] = {{0.7, 1},   {1.5, 2},  {3, 5},     {7, 10}, {1, 2},       {10, 20},
               {0.01, 0.02}, {499, 500}, {5, 10}, {0, 0},  {-3, 0},      {std::nan(""), 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NiceStep(c.MinStep), c.Step) << "min step " << c.MinStep;
  double step;
  int32_t subdivisions;
  BuiltInRulerStep(3, step, subdivisions);
  EXPECT_EQ(step, 5);
  EXPECT_EQ(subdivisions, 10);
}

TEST(RulerStep, BuiltInLabelGroupsDigitsAndShowsThreeDecimals) {
  // The first argument is the decimal mark, the second the digit grouping mark.
  TNumberLocaleGuard locale(u',', u'.');
  // 0.0004 rounds away to three zeros, and nine whole digits switch to the exponent form, which
  // has neither grouping nor padded decimals.
  const struct {
    double Value;
    const char* Text;
  } cases[] = {{1234.5, "1.234,500"}, {-20, "-20,000"}, {0.0004, "0,000"}, {12345678, "12.345.678,000"},
               {123456789, "1,2345679E8"}};
  for (const auto& c : cases) {
    std::string text;
    BuiltInRulerLabel(text, c.Value);
    EXPECT_EQ(text, c.Text);
  }
}

class ScreenRuler : public ::testing::Test {
 protected:
  ScreenRuler() {
    ruler_.Length = 500;
    ruler_.LabelProc = TRulerLabelProc::Bind<&PlainLabel>();
    // Without this entry the fake drawer would give 5 characters of 5, or 25. The 30 is added to a
    // label's start when its end is compared with the margin.
    drawer_.Widths["1000 "] = 30;
  }
  TRulerObj ruler_;
  TRecordingDrawer drawer_;
};

TEST_F(ScreenRuler, HundredUnitsOverFiveHundredPixelsGiveStepTwentyWithTenTicks) {
  ASSERT_TRUE(ruler_.DrawScale(drawer_, 0, 100, 0));
  // Ticks every 10 pixels (2 units) from one step before to one after the
  // ruler; labelled ones every 100 pixels, half-way ones between them.
  const auto ticks = drawer_.InkTicks();
  // From -90 to 700 in steps of 10: 790 / 10 + 1 = 80.
  EXPECT_EQ(ticks.size(), 80u);
  EXPECT_EQ(ticks.begin()->first, -90);
  EXPECT_EQ(ticks.rbegin()->first, 700);
  for (const auto& [pos, length] : ticks) {
    // The shift keeps the remainders positive: -50 becomes 950, whose remainder by 100 is 50
    // rather than -50.
    const int p = static_cast<int>(pos) + 1000;
    ASSERT_EQ(p % 10, 0) << pos;
    EXPECT_EQ(length, p % 100 == 0 ? 5 : p % 100 == 50 ? 4 : 3) << pos;
  }
  for (const auto& t : drawer_.Ticks) EXPECT_EQ(t.To, 18);
  // Rows along both edges.
  ASSERT_EQ(drawer_.Lines.size(), 2u);
  EXPECT_EQ(drawer_.Lines[0].At, 0);
  EXPECT_EQ(drawer_.Lines[1].At, 18);
  EXPECT_EQ(drawer_.Lines[1].To, 499);
  // Labels start a digit before their tick and end before the last 11 pixels.
  EXPECT_EQ(TextsOf(drawer_), (std::vector<std::string>{"0", "20", "40", "60", "80"}));
  EXPECT_EQ(drawer_.FindText("40")->Along, 195);
  EXPECT_EQ(drawer_.FindText("40")->Across, 2);
}

TEST_F(ScreenRuler, OriginTickIsFramedInGreyAndItsLabelIsBold) {
  // The last argument is the value that counts as zero: 13 lies 50 units after -37, so the origin
  // is at 50 * 5 = 250.
  ASSERT_TRUE(ruler_.DrawScale(drawer_, -37, 63, 13));
  int greys = 0;
  for (const auto& t : drawer_.Ticks)
    if (t.Color == kOriginGrey) {
      EXPECT_TRUE(t.At == 249 || t.At == 251) << t.At;
      EXPECT_EQ(t.From, 13);
      ++greys;
    }
  EXPECT_EQ(greys, 2);
  EXPECT_EQ(drawer_.InkTicks().at(250), 5);
  for (const auto& t : drawer_.Texts) EXPECT_EQ(t.Bold, t.Text == "0") << t.Text;
  EXPECT_NE(drawer_.FindText("0"), nullptr);
  EXPECT_NE(drawer_.FindText("-40"), nullptr);
}

TEST_F(ScreenRuler, LabelsKeepClearOfTheUnitText) {
  ruler_.UnitText = "mm";
  drawer_.Widths["mm"] = 70;
  ASSERT_TRUE(ruler_.DrawScale(drawer_, 0, 100, 0));
  ASSERT_NE(drawer_.FindText("mm"), nullptr);
  EXPECT_EQ(drawer_.FindText("mm")->Along, 500 - 70 - 9);
  // "80" would reach 395 + 30 = 425, beyond 500 - 70 - 11.
  EXPECT_EQ(TextsOf(drawer_), (std::vector<std::string>{"mm", "0", "20", "40", "60"}));
}

TEST_F(ScreenRuler, VerticalRulerMirrorsPositionsAndPutsTheUnitTextFirst) {
  ruler_.Vertical = true;
  ruler_.UnitText = "mm";
  ASSERT_TRUE(ruler_.DrawScale(drawer_, 0, 100, 0));
  EXPECT_EQ(drawer_.FindText("mm")->Along, 9);
  const auto ticks = drawer_.InkTicks();
  // Position is the length less 5 per unit, so value 20 falls at 400 and the half-way value 30 at
  // 350.
  EXPECT_EQ(ticks.at(500 - 5 * 20), 5);  // value 20
  EXPECT_EQ(ticks.at(500 - 5 * 30), 4);
  // "100" would start at 500 - 500 - 5, not after the unit text (10 + 11).
  EXPECT_EQ(TextsOf(drawer_), (std::vector<std::string>{"mm", "0", "20", "40", "60", "80"}));
  EXPECT_EQ(drawer_.FindText("80")->Along, 500 - 400 - 5);
}

TEST_F(ScreenRuler, TheLongestLabelByCharactersWidensTheLabelSpacing) {
  // "-20" is the longest label of the step search; at 200 pixels it pushes
  // every label from 60 on into the margin (300 - 5 + 200 > 500 - 11).
  drawer_.Widths["-20"] = 200;
  // With 400 the label "20" would already reach 95 + 400 = 495, past 489, so seeing it drawn shows
  // that an equally long later label does not replace the first.
  drawer_.Widths["100"] = 400;  // as long, but found later
  ASSERT_TRUE(ruler_.DrawScale(drawer_, 0, 100, 0));
  EXPECT_EQ(TextsOf(drawer_), (std::vector<std::string>{"0", "20", "40"}));
}

TEST_F(ScreenRuler, OutOfRangeSpansShowTheirTextInsteadOfTicks) {
  ruler_.TooLargeText = "too large";
  ruler_.TooSmallText = "too small";
  const struct {
    double First, Last;
    const char* Text;
  } cases[] = {{5, 5, "too small"},         {5, 5 + 1e-9, "too small"}, {10, 0, "too small"},
               {0, 2e8, "too large"},       {0, std::nan(""), "too small"}};
  for (const auto& c : cases) {
    // The records only accumulate, so each case needs a drawer of its own.
    TRecordingDrawer d;
    // Text in place of a scale is still a success, unlike the false returned for an unusable step.
    EXPECT_TRUE(ruler_.DrawScale(d, c.First, c.Last, 0));
    EXPECT_TRUE(d.Ticks.empty());
    ASSERT_EQ(d.Texts.size(), 1u);
    EXPECT_EQ(d.Texts[0].Text, c.Text);
    // Nine characters of 5 are 45 wide; the integer division gives 227.
    EXPECT_EQ(d.Texts[0].Along, (500 - 45) / 2);
    EXPECT_EQ(d.Texts[0].Across, 4);
    EXPECT_EQ(d.Lines.size(), 2u);
  }
}

TEST_F(ScreenRuler, ShortRulersAndUnusableStepsShowNothing) {
  ruler_.Length = 1;
  EXPECT_FALSE(ruler_.DrawScale(drawer_, 0, 100, 0));
  EXPECT_TRUE(drawer_.Lines.empty());
  // Restored first, since the short length alone would make the next calls fail.
  ruler_.Length = 500;
  ruler_.StepProc = TRulerStepProc::Bind<&NoStep>();
  EXPECT_FALSE(ruler_.DrawScale(drawer_, 0, 100, 0));
  ruler_.StepProc = TRulerStepProc::Bind<&NoSubdivisions>();
  EXPECT_FALSE(ruler_.DrawScale(drawer_, 0, 100, 0));
  // Positions whose tick numbers no longer fit are no usable step either.
  ruler_.StepProc = {};
  // The built-in step is back in use here, so only the far origin can cause the failure.
  EXPECT_FALSE(ruler_.DrawScale(drawer_, 0, 100, -1e30));
}

TEST_F(ScreenRuler, MissingHandlersFallBackToTheBuiltInOnes) {
  TNumberLocaleGuard locale(u'.', u',');
  ruler_.StepProc = {};
  // The fixture has bound PlainLabel, so it must be cleared to reach the built-in label with its
  // three decimals.
  ruler_.LabelProc = {};
  ASSERT_TRUE(ruler_.DrawScale(drawer_, 0, 100, 0));
  EXPECT_EQ(drawer_.InkTicks().at(100), 5);
  EXPECT_NE(drawer_.FindText("20.000"), nullptr);
}

TEST_F(ScreenRuler, FractionLabelsOfTheWorkspaceAreWrittenOutsideTheRoundingBracket) {
  TNumberLocaleGuard locale(u'.', u',');
  TWorkSpace workSpace;  // millimetres as document units
  workSpace.SetUnitType(kUnitInches);
  // Both handlers point at a local object, while the ruler belongs to the fixture, so the ruler
  // may be drawn only as long as workSpace lives.
  ruler_.StepProc = TRulerStepProc::Bind<&TWorkSpace::GetRulerStep>(&workSpace);
  ruler_.LabelProc = TRulerLabelProc::Bind<&TWorkSpace::FormatRulerLabel>(&workSpace);
  ruler_.Length = 1000;
  // 50.8 mm are 2 inches, so each inch gets 500 pixels, leaving room for labels at fractions of an
  // inch.
  ASSERT_TRUE(ruler_.DrawScale(drawer_, 0, 50.8, 0));
  bool fraction = false;
  for (const auto& t : drawer_.Texts) fraction |= t.Text.find('/') != std::string::npos;
  EXPECT_TRUE(fraction);
  EXPECT_EQ(GetRoundMode(), 0);
}

class PrintedRuler : public ::testing::Test {
 protected:
  PrintedRuler() {
    ruler_.LabelProc = TRulerLabelProc::Bind<&PlainLabel>();
    drawer_.Length = 1000;
    drawer_.Thickness = 40;
    drawer_.Unit = 4;
    // A trailing blank has no width on paper.
    drawer_.Widths["1000 "] = 10;
    drawer_.Widths["ABCDE"] = 60;
  }
  TRulerObj ruler_;
  TRecordingDrawer drawer_;
};

TEST_F(PrintedRuler, DrawsTicksInTickUnitsWithinItsLength) {
  ruler_.UnitText = "in";
  ruler_.Draw(drawer_, 0, 100, 0);
  ASSERT_EQ(drawer_.Lines.size(), 1u);
  EXPECT_EQ(drawer_.Lines[0].At, 39);
  EXPECT_EQ(drawer_.Lines[0].To, 999);
  // The widest sample (60) asks for 6 units: a step of 10, 100 positions.
  const auto ticks = drawer_.InkTicks();
  // One tick per 10 positions from 0 to 1000; unlike DrawScale, Draw adds none outside the ruler.
  EXPECT_EQ(ticks.size(), 101u);
  EXPECT_EQ(ticks.begin()->first, 0);
  EXPECT_EQ(ticks.rbegin()->first, 1000);
  // Ticks are 5, 4 and 3 tick units of 4 long for labelled, half-way and other positions.
  EXPECT_EQ(ticks.at(300), 20);
  EXPECT_EQ(ticks.at(350), 16);
  EXPECT_EQ(ticks.at(360), 12);
  // The unit text ends one unit before the end; labels two units before it.
  const int32_t upper = 1000 - (10 + 12);
  // The text is 10 wide, so upper is 978 and the text runs from 986 to 996, one unit short of
  // 1000.
  EXPECT_EQ(drawer_.FindText("in")->Along, upper + 8);
  EXPECT_EQ(drawer_.FindText("in")->Across, 8);
  std::vector<std::string> labels;
  for (const auto& t : drawer_.Texts)
    if (t.Text != "in") {
      labels.push_back(t.Text);
      // The last label, "90", starts at 895 and would end at 955; "100" would start at 995 and is
      // left out.
      EXPECT_LT(t.Along + 60, upper) << t.Text;
      EXPECT_EQ(t.Across, t.Text == "0" ? 2.0f : 8.0f) << t.Text;
      EXPECT_EQ(t.Bold, t.Text == "0");
    }
  EXPECT_EQ(labels.size(), 10u);  // 0 .. 90
  EXPECT_EQ(drawer_.FindText("50")->Along, 495);
}

TEST_F(PrintedRuler, OriginMarksAreOneTickUnitBesideTheOriginTick) {
  ruler_.Draw(drawer_, -50, 50, 0);
  std::vector<float> greys;
  for (const auto& t : drawer_.Ticks)
    if (t.Color == kOriginGrey) greys.push_back(t.At);
  // 500 less and plus one tick unit of 4.
  EXPECT_EQ(greys, (std::vector<float>{496, 504}));
}

TEST_F(PrintedRuler, OutOfRangeTextIsCentredBelowTheLabels) {
  ruler_.TooLargeText = "too large";
  ruler_.Draw(drawer_, 0, 1e9, 0);
  ASSERT_EQ(drawer_.Texts.size(), 1u);
  // Here the half is kept, 477.5, where the screen ruler truncates to a whole pixel.
  EXPECT_EQ(drawer_.Texts[0].Along, (1000 - 45) / 2.0f);
  EXPECT_EQ(drawer_.Texts[0].Across, 16);
  EXPECT_TRUE(drawer_.Ticks.empty());
}

TEST_F(PrintedRuler, NothingIsDrawnOnAZeroLength) {
  drawer_.Length = 0;
  ruler_.Draw(drawer_, 0, 100, 0);
  EXPECT_TRUE(drawer_.Lines.empty());
  EXPECT_TRUE(drawer_.Texts.empty());
}

}  // namespace
}  // namespace zn

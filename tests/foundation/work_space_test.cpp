/*
 * Tests the work space, which converts between document units, millimetres and the chosen display
 * unit, and formats and parses lengths, angles and text sizes on that basis. Scale is millimetres
 * per document unit; the unit type supplies factor, decimals and suffix. Values go through both:
 * 2540 document units at scale 0.01 are 25.4 mm, or 1 inch. Unit and text size changes notify one
 * handler and then the observers.
 */
#include "foundation/text/work_space.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "foundation/assertion.h"
#include "support/number_locale_guard.h"
#include "support/pi.h"

namespace zn {
namespace {

using zn::test::kPiD;

class WorkSpace : public ::testing::Test {
 protected:
  // One document unit per millimetre.
  TWorkSpace ws_;
  TNumberLocaleGuard locale_{u'.', u','};
};

// Records notifications in the order they arrive.
struct TChangeLog {
  void OnChange(TWorkSpace*) { Calls.push_back("OnChange"); }
  void Observe(TWorkSpace*) { Calls.push_back("Observer"); }
  std::vector<std::string> Calls;
};

TEST_F(WorkSpace, ConversionsClampToTheLargestValue) {
  EXPECT_EQ(ws_.MaxValue(), 1e12);
  EXPECT_EQ(ws_.ClampValue(5e12), 1e12);
  EXPECT_EQ(ws_.ClampValue(-5e12), -1e12);
  EXPECT_EQ(ws_.ClampValue(-3), -3);
  ws_.SetScale(0.01);
  EXPECT_DOUBLE_EQ(ws_.ToMM(250), 2.5);
  // The limit applies to millimetres: 2e14 units would be 2e12 mm and are cut to 1e12.
  EXPECT_EQ(ws_.ToMM(2e14), 1e12);
  EXPECT_DOUBLE_EQ(ws_.FromMM(2.5), 250);
  // Clamped to -1e12 mm before the division by 0.01, so the result in document units may lie
  // beyond MaxValue.
  EXPECT_DOUBLE_EQ(ws_.FromMM(-5e12), -1e14);
  ws_.SetUnitType(kUnitInches);
  EXPECT_DOUBLE_EQ(ws_.ToUserUnits(2540), 1);
  EXPECT_DOUBLE_EQ(ws_.FromUserUnits(1), 2540);
}

TEST_F(WorkSpace, EachUnitTypeFormatsWithItsFactorDecimalsAndSuffix) {
  struct Case {
    uint8_t type;
    const char* expected;
  };
  // 1524 mm is 60 inches or exactly 5 feet, so the feet-and-inches text has no inch part.
  for (const Case& c : {
           Case{kUnitMillimeters, "1,524.000 mm"},
           Case{kUnitCentimeters, "152.40 cm"},
           Case{kUnitMeters, "1.524 m"},
           Case{kUnitInches, "60.000 in"},
           Case{kUnitFeet, "5.000 ft"},
           Case{kUnitFeetAndInches, "5' "},
           Case{kUnitYards, "1.667 yd"},
           Case{kUnitPixels, "1,524.0 px"},
           Case{kUnitDocumentPixels, "1,524.000000 px"},
       }) {
    ws_.SetUnitType(c.type);
    EXPECT_EQ(ws_.FormatLength(kFormatAddSuffix, 1524), c.expected) << int(c.type);
  }
  EXPECT_EQ(ws_.FormatLength(0, 1524), "1,524.000000");
  EXPECT_EQ(ws_.GetUnitSuffix(), " px");
}

TEST_F(WorkSpace, DocumentPixelsFollowTheScaleAtSelection) {
  // The scale comes first, because selecting document pixels takes it over as the unit's
  // millimetres per unit; one display unit is then one document unit.
  ws_.SetScale(0.01);
  ws_.SetUnitType(kUnitDocumentPixels);
  EXPECT_DOUBLE_EQ(ws_.UserPerDoc(), 1);
  EXPECT_DOUBLE_EQ(ws_.Unit().MMPerUnit, 0.01);
  EXPECT_EQ(ws_.FormatLength(kFormatAddSuffix, 5), "5.000000 px");
}

TEST_F(WorkSpace, UnitTypesBeyondTheTableKeepTheUnitButStillNotify) {
  ws_.SetUnitType(kUnitInches);
  TChangeLog log;
  ws_.OnChange = TWorkSpace::TChangeEvent::Bind<&TChangeLog::OnChange>(&log);
  // 9 is stored and reported as the type, while inches stay in effect for formatting.
  ws_.SetUnitType(9);
  EXPECT_EQ(ws_.UnitType(), 9);
  EXPECT_EQ(ws_.Unit().Suffix, " in");
  EXPECT_EQ(log.Calls.size(), 1u);
  ws_.SetUnitType(0x80 | kUnitCentimeters);  // the high bit is not part of the type
  EXPECT_EQ(ws_.Unit().Suffix, " cm");
}

TEST_F(WorkSpace, FeetAndInchesLengths) {
  ws_.SetUnitType(kUnitFeetAndInches);
  EXPECT_EQ(ws_.FormatLength(kFormatAddSuffix, 66 * 25.4), "5' 6.000\"");
  EXPECT_EQ(ws_.FormatLength(kFormatAddSuffix, 60 * 25.4), "5' ");
  EXPECT_EQ(ws_.FormatLength(kFormatAddSuffix, 6 * 25.4), "6.000\"");
  // Flags of 0 drop the inch mark but not the foot mark, which separates the parts.
  EXPECT_EQ(ws_.FormatLength(0, -66 * 25.4), "-5' 6.000");
}

TEST_F(WorkSpace, InchRulerLabelsAreFractionsWhereOneFits) {
  ws_.SetUnitType(kUnitInches);
  std::string text;
  for (const auto& [inches, expected] : {std::pair{2.5, "2 1/2"}, {2.375, "2 3/8"}, {2.53, "2.530"}, {3.0, "3"}}) {
    ws_.FormatRulerLabel(text, inches * 25.4);
    EXPECT_EQ(text, expected) << inches;
  }
  ws_.SetUnitType(kUnitFeetAndInches);
  ws_.FormatRulerLabel(text, 66.5 * 25.4);
  EXPECT_EQ(text, "5' 6 1/2\"") << "feet-and-inches labels carry the suffix";
}

TEST_F(WorkSpace, RulerStepsInTheDisplayUnit) {
  struct Case {
    uint8_t type;
    double minStepInUnits, stepInUnits;
    int32_t subdivisions;
  };
  for (const Case& c : {
           Case{kUnitMillimeters, 3, 5, 10},
           Case{kUnitMillimeters, 1, 2, 10},
           Case{kUnitInches, 0.3, 0.5, 8},
           Case{kUnitInches, 4, 6, 6},
           Case{kUnitInches, 7, 12, 6},
           Case{kUnitInches, 30, 36, 6},
           Case{kUnitFeet, 5, 6, 6},
       }) {
    ws_.SetUnitType(c.type);
    double step = 0;
    int32_t subdivisions = 0;
    // The smallest step is converted to document units and the result back again, hence the
    // comparison with a tolerance.
    ws_.GetRulerStep(c.minStepInUnits * ws_.DocPerUser(), step, subdivisions);
    EXPECT_NEAR(step * ws_.UserPerDoc(), c.stepInUnits, 1e-12) << int(c.type) << " " << c.minStepInUnits;
    EXPECT_EQ(subdivisions, c.subdivisions);
  }
  // The step's decimals carry over to the labels.
  ws_.SetUnitType(kUnitMillimeters);
  double step;
  int32_t subdivisions;
  // GetRulerStep has to run before the label is formatted: 0.03 gives a step of 0.05, whose two
  // decimals the label then uses.
  ws_.GetRulerStep(0.03, step, subdivisions);
  std::string text;
  ws_.FormatRulerLabel(text, 0.05);
  EXPECT_EQ(text, "0.05");
}

TEST_F(WorkSpace, AnglesAreReducedBelowOneTurn) {
  struct Case {
    double radians;
    const char* expected;
  };
  // 7 pi less three turns is pi, and the sign survives: -5 pi/2 becomes -90, not 270. 2 pi - 1e-4
  // is about 359.994 degrees and rounds up to 360.0.
  for (const Case& c : {
           Case{7 * kPiD, "180.0 Deg."},
           Case{-2 * kPiD, "0.0 Deg."},
           Case{kPiD / 2, "90.0 Deg."},
           Case{-kPiD / 2, "-90.0 Deg."},
           Case{-5 * kPiD / 2, "-90.0 Deg."},
           Case{2 * kPiD - 1e-4, "360.0 Deg."},  // below one turn, rounded for display
           Case{std::numeric_limits<double>::infinity(), "NAN Deg."},
       }) {
    EXPECT_EQ(ws_.FormatAngle(0, c.radians), c.expected) << c.radians;
  }
  // Taking off one turn at a time would not come to an end at this size, where 2 pi is lost in
  // rounding.
  EXPECT_NO_THROW(ws_.FormatAngle(0, 1e300)) << "huge angles end";
}

TEST_F(WorkSpace, TextSizesInPointsOrInTheUnit) {
  EXPECT_EQ(ws_.FormatTextSize(0, 25.4), "72.0");
  EXPECT_EQ(ws_.FormatTextSize(kFormatAddSuffix, 25.4), "72.0 pt");
  double size = 0;
  ASSERT_TRUE(ws_.ParseTextSize("72", size));
  EXPECT_NEAR(size, 25.4, 1e-12);
  ws_.SetUnitType(kUnitCentimeters);
  // From here sizes follow the display unit, and a bare "3" parses as 3 cm or 30 mm.
  ws_.SetTextSizeInUnits(true);
  EXPECT_EQ(ws_.FormatTextSize(kFormatAddSuffix, 25.4), "2.54 cm");
  ASSERT_TRUE(ws_.ParseTextSize("3", size));
  EXPECT_DOUBLE_EQ(size, 30);
}

TEST_F(WorkSpace, CombinedTexts) {
  EXPECT_EQ(ws_.FormatAllUnits(25.4), "25.40  mm\r1.000  in\r0.083  ft\r0.028  yd");
  EXPECT_EQ(ws_.FormatPoint(1, 2.5, 0), "1.000, 2.500");
  EXPECT_EQ(ws_.FormatSize(1, 2, kFormatAddSuffix), "1.000 mm x 2.000 mm");
}

TEST_F(WorkSpace, ParsingCountsBareNumbersInTheDisplayUnit) {
  ws_.SetScale(0.01);
  ws_.SetUnitType(kUnitInches);
  double value = -1;
  // 2 inches are 50.8 mm, which divided by 0.01 gives 5080. A unit in the text wins over the
  // display unit: 1 ft is 304.8 mm, so 30480.
  ASSERT_TRUE(ws_.ParseLength("2", value));
  EXPECT_DOUBLE_EQ(value, 5080);
  ASSERT_TRUE(ws_.ParsePosX("1 ft", value));
  EXPECT_DOUBLE_EQ(value, 30480);
  ASSERT_TRUE(ws_.ParsePosY("10 mm", value));
  EXPECT_DOUBLE_EQ(value, 1000);
  ASSERT_TRUE(ws_.ParseAngle("180", value));
  EXPECT_DOUBLE_EQ(value, kPiD);
}

TEST_F(WorkSpace, FailedParsesLeaveTheValueAlone) {
  double value = 7;
  // Covers empty text, an unknown word, a division by zero, values past 1e12 either way and
  // trailing text. The same variable serves all calls, so a stray write would show at the end.
  for (const char* text : {"", "abc", "1/0", "5e12", "-5e12", "12 abc"}) {
    EXPECT_FALSE(ws_.ParseLength(text, value)) << text;
    EXPECT_FALSE(ws_.ParseTextSize(text, value)) << text;
  }
  EXPECT_FALSE(ws_.ParseAngle("ln 0", value));
  EXPECT_EQ(value, 7);
  // The limit itself is still accepted.
  EXPECT_TRUE(ws_.ParseLength("1e12", value));
}

TEST_F(WorkSpace, CommaLocaleReadsAndWritesDecimalCommas) {
  TNumberLocaleGuard comma(u',', u'.');
  double value = 0;
  ASSERT_TRUE(ws_.ParseLength("2,5", value));
  EXPECT_DOUBLE_EQ(value, 2.5);
  EXPECT_EQ(ws_.FormatLength(kFormatAddSuffix, 1234.5), "1.234,500 mm");
  EXPECT_EQ(ws_.FormatAngle(0, kPiD), "180,0 Deg.");
}

TEST_F(WorkSpace, NotifiesOnlyRealUnitOrTextSizeChanges) {
  TChangeLog log;
  ws_.OnChange = TWorkSpace::TChangeEvent::Bind<&TChangeLog::OnChange>(&log);
  ws_.Observers.Add(TObserverList<TWorkSpace>::THandler::Bind<&TChangeLog::Observe>(&log));

  // The first two values are already in force, so nothing is reported; scale changes do not
  // notify.
  ws_.SetUnitType(kUnitMillimeters);
  ws_.SetTextSizeInUnits(false);
  ws_.SetScale(2);
  ws_.SetScaleNumerator(5);
  EXPECT_TRUE(log.Calls.empty());

  ws_.SetUnitType(kUnitInches);
  EXPECT_EQ(log.Calls, (std::vector<std::string>{"OnChange", "Observer"}));
  ws_.SetTextSizeInUnits(true);
  EXPECT_EQ(log.Calls.size(), 4u);
  ws_.Observers.Remove(TObserverList<TWorkSpace>::THandler::Bind<&TChangeLog::Observe>(&log));
}

TEST_F(WorkSpace, ScaleIsNumeratorOverDenominator) {
  // 0.1 from a denominator of 1e7 means that the numerator starts at 1e6; with 1e5 the scale drops
  // to 0.01.
  ws_.SetScaleDenominator(1e7);
  EXPECT_DOUBLE_EQ(ws_.Scale(), 0.1);
  ws_.SetScaleNumerator(1e5);
  EXPECT_DOUBLE_EQ(ws_.Scale(), 0.01);
  EXPECT_DOUBLE_EQ(ws_.InvScale(), 100);
  EXPECT_THROW(ws_.SetScale(0), EAssertionFailed);
  EXPECT_THROW(ws_.SetScaleDenominator(0), EAssertionFailed) << "an infinite scale is refused too";
  // A refused call leaves the old scale in place.
  EXPECT_DOUBLE_EQ(ws_.Scale(), 0.01);
}

TEST(WorkSpaceUnits, StartUpAndApplicationSettings) {
  TWorkSpace ws;
  UseStartUpUnits(ws);
  EXPECT_EQ(ws.UnitType(), kUnitFeetAndInches);
  EXPECT_EQ(ws.ScaleNumerator(), 1e5);
  EXPECT_EQ(ws.ScaleDenominator(), 1e7);
  EXPECT_DOUBLE_EQ(ws.Scale(), 0.01);
  // Feet and inches count in inches, hence 25.4 and not 304.8.
  EXPECT_DOUBLE_EQ(ws.UserPerDoc(), 0.01 / 25.4);

  // Applied on top of the start-up settings, so it must replace scale and unit type alike.
  UseMillimetreDocumentUnits(ws);
  EXPECT_EQ(ws.UnitType(), kUnitMillimeters);
  EXPECT_DOUBLE_EQ(ws.Scale(), 1);
  EXPECT_DOUBLE_EQ(ws.UserPerDoc(), 1);
}

}  // namespace
}  // namespace zn

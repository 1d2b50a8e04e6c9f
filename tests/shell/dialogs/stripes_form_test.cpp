// "Create Stripes": the stripes follow every change of method, number and
// width at once; the width is typed in the user's unit.
#include "shell/dialogs/stripes_form.h"

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QSpinBox>

#include "foundation/text/work_space.h"

namespace zn {
namespace {

// Drives the form's own widgets without showing it and compares the outcome with ComputeStripes
// for the same arguments, so what is checked is the wiring of the controls and not the arithmetic.
// The first test is one running sequence, where count and method carry over from step to step. The
// others cover bounds without width and the lookup from display unit to suffix and millimetres.
constexpr TRect2D kBounds{0, 0, 50, 100};

TEST(StripesForm, StripesFollowEveryChange) {
  TStripeFrm form(nullptr, nullptr, {}, kBounds, kUnitCentimeters);
  EXPECT_EQ(form.windowTitle(), "Create Stripes");
  EXPECT_EQ(form.Method(), TStripeMethod::Horizontal);
  EXPECT_EQ(form.Stripes(), ComputeStripes(TStripeMethod::Horizontal, 2, 0, kBounds));

  form.CountEdit()->setValue(5);
  EXPECT_EQ(form.Stripes(), ComputeStripes(TStripeMethod::Horizontal, 5, 0, kBounds));
  form.CountEdit()->stepUp();
  EXPECT_EQ(form.Stripes().size(), 6u);

  form.MethodButton(TStripeMethod::RightToLeft)->click();
  EXPECT_EQ(form.Method(), TStripeMethod::RightToLeft);
  // The 6 is the count left by stepping up from 5; a change of method keeps it.
  EXPECT_EQ(form.Stripes(), ComputeStripes(TStripeMethod::RightToLeft, 6, 0, kBounds));

  // 0.5 cm: stripes 5 units wide.
  EXPECT_EQ(form.WidthEdit()->suffix(), " cm");
  form.MethodButton(TStripeMethod::Vertical)->click();
  form.WidthEdit()->setValue(0.5);
  ASSERT_EQ(form.Stripes().size(), 6u);
  EXPECT_NEAR(RectWidth(form.GetStripeRect(0)), 5, 1e-4);
  // Six stripes have indices 0 to 5, so 6 and -1 lie just outside and give an empty rectangle.
  EXPECT_EQ(form.GetStripeRect(6), TRect2D{});
  EXPECT_EQ(form.GetStripeRect(-1), TRect2D{});
}

TEST(StripesForm, InvalidBoundsGiveNoStripes) {
  // Left and right are both 10: the height of 30 alone yields no stripes.
  TStripeFrm form(nullptr, nullptr, {}, {10, 10, 10, 40}, kUnitMillimeters);
  EXPECT_TRUE(form.Stripes().empty());
  form.MethodButton(TStripeMethod::Horizontal)->click();
  EXPECT_TRUE(form.Stripes().empty());
}

TEST(StripesForm, WidthUnitFollowsTheDisplayUnit) {
  struct Case {
    uint8_t Unit;
    const char* Suffix;
    double Millimetres;
  };
  for (const Case& c : {Case{kUnitMillimeters, " mm", 1}, Case{kUnitCentimeters, " cm", 10},
                        Case{kUnitMeters, " m", 1000}, Case{kUnitInches, " in", 25.4},
                        Case{kUnitFeet, " ft", 304.8}, Case{kUnitFeetAndInches, " ft", 304.8},
                        Case{kUnitYards, " yd", 914.4}, Case{kUnitPixels, " mm", 1},
                        Case{kUnitDocumentPixels, " mm", 1}}) {
    const TStripeWidthUnit unit = StripeWidthUnit(c.Unit);
    // The cast prints the unit as a number; a uint8_t would be streamed as a character.
    EXPECT_STREQ(unit.Suffix, c.Suffix) << int(c.Unit);
    EXPECT_DOUBLE_EQ(unit.Millimetres, c.Millimetres) << int(c.Unit);
  }
}

}  // namespace
}  // namespace zn

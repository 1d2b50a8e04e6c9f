// The "Duplicate Selected" form: its values from the request, the record
// Accept gives for each method, the circle fit both ways, and the Qt form
// run modally with its buttons.
#include "app/placement/duplicate_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "controls/themed/edits/mm_num_edit.h"

namespace zn::test {
namespace {

// Fills in only what the form model is tested with; the other fields keep the record's defaults.
TDuplicateRequest Request(int32_t kind, float width, float height) {
  TDuplicateRequest r;
  r.StartKind = kind;
  r.SelectedCount = 1;
  r.Width = width;
  r.Height = height;
  return r;
}

TEST(DuplicateFormModel, StepsAreOffsetsPlusExtraSpace) {
  TDuplicateFormModel m;
  m.Init(Request(kDuplicateStepRepeat, 30, 12));
  // The offsets start at the selection's own size, so copies stand edge to edge until extra space
  // is added. The radius starts at half the width.
  EXPECT_EQ(m.OffsetX, 30);
  EXPECT_EQ(m.OffsetY, 12);
  EXPECT_EQ(m.Radius, 15);
  EXPECT_EQ(m.Quantity, 4) << "fitted to the radius: copies of width 30 touch four times around 15";
  m.OffsetX = 20;
  m.OffsetY = 0;
  m.ExtraX = 5;
  m.ExtraY = 5;
  m.CountX = 3;
  // Each step is the offset plus the extra space: 20 + 5 across and 0 + 5 down.
  const TDuplicateResult step = m.Accept();
  EXPECT_EQ(step.Kind, kDuplicateStepRepeat);
  EXPECT_EQ(step.StepX, 25);
  EXPECT_EQ(step.StepY, 5);
  EXPECT_EQ(step.CountX, 3);

  m.Kind = kDuplicateTile;
  m.OffsetY = 12;
  m.ExtraX = 0;
  m.ExtraY = 2;
  EXPECT_EQ(m.Accept().StepY, 14) << "height plus the extra space";
  m.Reset();
  EXPECT_EQ(m.Accept().StepX, 0);

  m.Kind = kDuplicateCircle;
  // For a circle the result carries Quantity in CountX. The radius of 15 and the quantity of 4 are
  // still there after Reset.
  const TDuplicateResult circle = m.Accept();
  EXPECT_EQ(circle.Radius, 15);
  EXPECT_EQ(circle.CountX, 4);
  EXPECT_EQ(circle.StepX, 0);
}

TEST(DuplicateFormModel, CircleFitBothWays) {
  TDuplicateFormModel m;
  m.Init(Request(kDuplicateCircle, 50, 10));
  m.SetQuantity(6);
  // The radius is half the width over the tangent of pi / quantity: 25 / tan(30 degrees) is 43.30.
  EXPECT_NEAR(m.Radius, 43.30, 0.01);
  const float radius = m.Radius;
  m.SetQuantity(2);
  EXPECT_EQ(m.Radius, radius) << "fewer than three copies keep the radius";
  // The same relation solved for the quantity: radius 25 equals half the width, the tangent is 1
  // and the angle 45 degrees, which makes four copies.
  m.SetRadius(25);
  EXPECT_EQ(m.Quantity, 4);
  m.SetRadius(0);
  EXPECT_EQ(m.Quantity, 4) << "no radius: the quantity stays";
  m.SetAutoFit(false);
  m.SetQuantity(12);
  EXPECT_EQ(m.Radius, 0) << "without auto fit nothing follows";
  m.SetAutoFit(true);
  // Turning the fit on again catches up at once, from the quantity of 12 set while it was off: 25
  // / tan(15 degrees) is about 93.3.
  EXPECT_NEAR(m.Radius, 25 / std::tan(3.14159265 / 12), 0.01);
  m.SetQuantity(5000);
  // A quantity above the limit is cut down to it, not refused.
  EXPECT_EQ(m.Quantity, kDuplicateMaxCount);
}

TEST(DuplicateFormModel, TheMethodChangesOnlyWithANewStartKind) {
  TDuplicateFormModel m;
  m.Init(Request(kDuplicateStepRepeat, 10, 10));
  m.Kind = kDuplicateCircle;
  // Init compares the start kind with the one it was given before, not with the current method.
  // Step and repeat comes twice, so the circle chosen in between survives; the tile request below
  // differs and takes over.
  m.Init(Request(kDuplicateStepRepeat, 10, 10));
  EXPECT_EQ(m.Kind, kDuplicateCircle) << "the user's last method stays";
  m.Init(Request(kDuplicateTile, 10, 10));
  EXPECT_EQ(m.Kind, kDuplicateTile);
}

// Runs Execute with Button clicked once the modal loop runs.
std::optional<TDuplicateResult> RunAndClick(TDuplicateForm& form, const TDuplicateRequest& request,
                                            const char* button, const std::function<void()>& before = {}) {
  // Queued before Execute because that call does not return until the form closes; the timer fires
  // inside its loop. Before runs ahead of the click, so its entries are in place when the button
  // is pressed. Buttons are found by object name.
  QTimer::singleShot(0, &form, [&form, button, before] {
    if (before) before();
    form.findChild<QPushButton*>(QString::fromUtf8(button))->click();
  });
  return form.Execute(request);
}

TEST(DuplicateForm, AcceptAnswersAndCloseCancels) {
  TDuplicateForm form(nullptr);
  EXPECT_EQ(form.windowTitle(), "Duplicate Selected");
  const std::optional<TDuplicateResult> tile = RunAndClick(form, Request(kDuplicateStepRepeat, 20, 8), "Accept", [&] {
    form.findChild<QRadioButton*>("Tile Array")->setChecked(true);
    form.findChild<TmmNumEdit*>("mmExtraGap")->SetValue(2);
    form.findChild<QSpinBox*>("spinX")->setValue(3);
    form.findChild<QSpinBox*>("spinY")->setValue(2);
  });
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->Kind, kDuplicateTile);
  // The gap counts across only here: 20 + 2 is 22, while the step down stays at the height of 8.
  EXPECT_EQ(tile->StepX, 22);
  EXPECT_EQ(tile->StepY, 8);
  EXPECT_EQ(tile->CountX, 3);
  EXPECT_EQ(tile->CountY, 2);
  // The same form is run a second time, and Close must give an empty result in spite of the
  // earlier accepted one.
  EXPECT_FALSE(RunAndClick(form, Request(kDuplicateStepRepeat, 20, 8), "Close"));
}

TEST(DuplicateForm, InchesShowForNonMetricUnitsAndCountBackToMillimetres) {
  TDuplicateForm form(nullptr);
  TDuplicateRequest request = Request(kDuplicateStepRepeat, 25.4f, 50.8f);
  request.Metric = false;
  const std::optional<TDuplicateResult> result = RunAndClick(form, request, "Accept", [&] {
    // Only the display is in inches. The edit's value stays in millimetres, so one inch wide still
    // reads 25.4 here and in the result.
    EXPECT_NEAR(form.findChild<TmmNumEdit*>("mmDx")->Value(), 25.4, 1e-4);
    EXPECT_EQ(form.findChild<TmmNumEdit*>("mmDx")->NumberFormat(), uin);
    EXPECT_FALSE(form.findChild<QSpinBox*>("spinY")->isVisibleTo(&form)) << "one row for step and repeat";
  });
  ASSERT_TRUE(result);
  EXPECT_NEAR(result->StepX, 25.4, 1e-4);
  EXPECT_NEAR(result->StepY, 50.8, 1e-4);
}

TEST(DuplicateForm, TypedLengthsCountOnAcceptAndBadOnesKeepTheFormOpen) {
  TDuplicateForm form(nullptr);
  const std::optional<TDuplicateResult> result = RunAndClick(form, Request(kDuplicateStepRepeat, 20, 8), "Accept", [&] {
    // The text goes straight into the inner line edit, as if typed and not yet confirmed, so
    // Accept itself has to read it. The unit in the text counts: 1in is 25.4 mm.
    form.findChild<TmmNumEdit*>("mmDy")->findChild<QLineEdit*>()->setText("1in");
  });
  ASSERT_TRUE(result);
  EXPECT_NEAR(result->StepY, 25.4, 1e-4);
  // Does not use RunAndClick, because the refused Accept leaves the modal loop running. The Close
  // click at the end is what lets Execute return.
  QTimer::singleShot(0, &form, [&form] {
    auto* edit = form.findChild<TmmNumEdit*>("mmDx");
    edit->OnInvalidEntry = [] {};
    edit->findChild<QLineEdit*>()->setText("twenty");
    form.findChild<QPushButton*>("Accept")->click();
    EXPECT_TRUE(form.isVisible()) << "refused entry: still open";
    form.findChild<QPushButton*>("Close")->click();
  });
  EXPECT_FALSE(form.Execute(Request(kDuplicateStepRepeat, 20, 8)));
}

}  // namespace
}  // namespace zn::test

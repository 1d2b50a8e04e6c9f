/*
 * Tests the number field from typing to the command it submits. The fixture installs a recording
 * submitter as the global one, Make builds a field that submits through it and shows a first
 * value, and Type replaces the text and presses Return. An accepted entry appears as a command in
 * the recorder; a rejected one appears in the error list and leaves text and value as they were.
 * The tests then cover repeated commits, stepping, Escape, and mixed or absent data.
 */
#include "controls/themed/number_edit.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "foundation/data/data_values.h"
#include "support/recording_submitter.h"

namespace zn {
namespace {

constexpr int32_t kPropID = 100200;

class NumberEditTest : public ::testing::Test {
 protected:
  // The submitter is global, so the former one is kept and restored in TearDown; otherwise later
  // tests would submit into this fixture's recorder.
  void SetUp() override { previous_ = SetGlobalLiveCmdSubmitter(submitter_); }
  void TearDown() override { SetGlobalLiveCmdSubmitter(previous_); }

  // A field showing Shown, its commands going to the recording submitter.
  std::unique_ptr<TNumberEdit> Make(TNumberKind kind, TNumberRange range = {}, double shown = 10) {
    // The field keeps pointers into the fixture, to the work space and through the error callback,
    // so it must not outlive the test. The tests hold it in a local variable.
    auto edit = std::make_unique<TNumberEdit>(kind, range, true, &space_);
    // The owner 7 and the tool 55 come back in the submitted command, where a test checks them.
    edit->Link.Info = {7, kPropID, 55, 0};
    edit->Link.Submit = LiveSubmitProc();
    edit->OnError = [this](const QString& message) { errors_.push_back(message); };
    const TDataFloat value(kPropID, static_cast<float>(shown));
    edit->DisplayData(&value);
    return edit;
  }
  static void Type(TNumberEdit& edit, const char* text) {
    // Selecting everything first makes the typed keys replace the shown text instead of adding to
    // it.
    edit.selectAll();
    QTest::keyClicks(&edit, QString::fromUtf8(text));
    QTest::keyClick(&edit, Qt::Key_Return);
  }
  // The value of the last submitted command.
  double LastSubmitted() const {
    // At least one command must have been submitted, since back() on an empty list is undefined.
    const TData* payload = submitter_->Submitted.back()->GetPayload();
    float f = 0;
    int32_t i = 0;
    // Length, float and angle fields send a float, integer fields an int, so the second form is
    // tried when the first does not fit.
    if (payload->GetFloat(f)) return f;
    EXPECT_TRUE(payload->GetInt(i));
    return i;
  }

  TWorkSpace space_;  // millimetres, one document unit each
  TRef<test::TRecordingSubmitter> submitter_ = MakeRef<test::TRecordingSubmitter>();
  TRef<ILiveCmdSubmitter> previous_;
  std::vector<QString> errors_;
};

TEST_F(NumberEditTest, TypedEntriesAreTakenInTheirUnitsOrRejectedWithTheReason) {
  struct Case {
    TNumberKind kind;
    TNumberRange range;
    const char* typed;
    double accepted;        // when Message is empty
    const char* message;    // the start of the rejection's message
  };
  const double inch = 25.4;
  // An empty range sets no limits, and given limits are inclusive: 100 passes in 0 to 100. Whole
  // numbers are rounded, 2.6 to 3. Angles are typed in degrees and submitted in radians, so 90
  // gives pi / 2.
  const Case cases[] = {
      {nkLength, {}, "12.5", 12.5, ""},
      {nkLength, {}, "1in", inch, ""},
      {nkLength, {}, "1ft 6in", 18 * inch, ""},
      {nkLength, {}, "2cm + 5mm", 25, ""},
      {nkLength, {0, 100}, "150", 0, "Enter a value between"},
      {nkLength, {0, 100}, "-1", 0, "Enter a value between"},
      {nkLength, {0, 100}, "100", 100, ""},
      {nkLength, {}, "abc", 0, "\"abc\" is not a valid length."},
      {nkLength, {}, "5 parsecs", 0, "\"5 parsecs\" is not a valid length."},
      {nkLength, {}, "1/0", 0, "\"1/0\" is not a valid length."},
      {nkLength, {}, "  ", 0, "Enter a length."},
      {nkInteger, {}, "7", 7, ""},
      {nkInteger, {}, "2.6", 3, ""},
      {nkInteger, {}, "1e12", 0, "\"1e12\" is not a valid whole number."},
      {nkInteger, {1, 5}, "6", 0, "Enter a value between 1 and 5."},
      {nkFloat, {}, "1/4", 0.25, ""},
      {nkFloat, {}, "3*(2+1)", 9, ""},
      {nkAngle, {}, "90", std::numbers::pi / 2, ""},
      {nkAngle, {}, "45 Deg.", std::numbers::pi / 4, ""},
      {nkAngle, {}, "north", 0, "\"north\" is not a valid angle."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The recorder and the error list belong to the fixture and would otherwise carry the previous
    // case's results into the counts below.
    submitter_->Submitted.clear();
    errors_.clear();
    // Integers start from 2, which lies within the 1 to 5 range of one case and differs from the
    // accepted results 7 and 3.
    auto edit = Make(c.kind, c.range, c.kind == nkInteger ? 2 : 10);
    const QString lastGood = edit->text();
    const double lastValue = edit->Value();
    Type(*edit, c.typed);
    if (*c.message == 0) {
      ASSERT_EQ(submitter_->Submitted.size(), 1u);
      // The payload is a float, so the tolerance grows with the value: 1e-5 up to 1, and about
      // 0.0046 for 457.2.
      EXPECT_NEAR(LastSubmitted(), c.accepted, 1e-5 * std::max(1.0, std::abs(c.accepted)));
      EXPECT_TRUE(edit->LastError().isEmpty());
      EXPECT_TRUE(errors_.empty());
    } else {
      EXPECT_TRUE(submitter_->Submitted.empty());
      ASSERT_EQ(errors_.size(), 1u);
      EXPECT_TRUE(errors_[0].startsWith(QString::fromUtf8(c.message))) << errors_[0].toStdString();
      EXPECT_EQ(edit->LastError(), errors_[0]);
      // The last good value stays, in the field and as the payload.
      EXPECT_EQ(edit->text(), lastGood);
      EXPECT_EQ(edit->Value(), lastValue);
    }
  }
}

TEST_F(NumberEditTest, AcceptedCommandCarriesTheBindingAndTheFieldsCommandType) {
  auto length = Make(nkLength);
  Type(*length, "20");
  auto count = Make(nkInteger);
  Type(*count, "4");
  ASSERT_EQ(submitter_->Submitted.size(), 2u);
  const IUserCmd* lengthCmd = submitter_->Submitted[0].get();
  EXPECT_EQ(lengthCmd->GetOwnerID(), 7);
  EXPECT_EQ(lengthCmd->GetToolID(), 55);
  EXPECT_EQ(lengthCmd->GetPayload()->ID, kPropID);
  EXPECT_EQ(lengthCmd->GetCmdType(), ctSizeEdit);
  EXPECT_EQ(submitter_->Submitted[1]->GetCmdType(), ctNumEdit);
  EXPECT_NE(dynamic_cast<const TDataInt*>(submitter_->Submitted[1]->GetPayload()), nullptr);
}

TEST_F(NumberEditTest, EnterThenLeavingTheFieldSubmitsOnce) {
  auto edit = Make(nkLength);
  Type(*edit, "33");
  // Return has already taken the 33, so this commit succeeds without a second command.
  EXPECT_TRUE(edit->Commit());  // what leaving the field does
  EXPECT_EQ(submitter_->Submitted.size(), 1u);
  EXPECT_EQ(edit->text(), edit->FormatValue(33));
}

TEST_F(NumberEditTest, SpinButtonsStepByTheIncrementAndStopAtTheRange) {
  // The range holds minimum, maximum, increment and decimals. Two steps give 0.5 + 0.25 + 0.25 =
  // 1.0, shown with two decimals.
  auto edit = Make(nkFloat, {0, 1, 0.25, 2}, 0.5);
  QTest::keyClick(edit.get(), Qt::Key_Up);
  QTest::keyClick(edit.get(), Qt::Key_Up);
  EXPECT_EQ(edit->Value(), 1.0);
  EXPECT_EQ(edit->text(), QStringLiteral("1.00"));
  QTest::keyClick(edit.get(), Qt::Key_Up);  // at the top: no step, no command
  EXPECT_EQ(submitter_->Submitted.size(), 2u);
  EXPECT_EQ(LastSubmitted(), 1.0);
}

TEST_F(NumberEditTest, SpinningAfterAWrongEntryKeepsTheLastGoodValue) {
  auto edit = Make(nkInteger, {0, 10, 1, 0}, 4);
  edit->selectAll();
  QTest::keyClicks(edit.get(), QStringLiteral("x"));
  // A step first takes the typed text. As x is no number, that fails with one error and the step
  // is dropped, so the value stays 4 and does not become 5.
  QTest::keyClick(edit.get(), Qt::Key_Up);
  EXPECT_EQ(edit->Value(), 4);
  EXPECT_EQ(edit->text(), QStringLiteral("4"));
  EXPECT_TRUE(submitter_->Submitted.empty());
  EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(NumberEditTest, EscapeDropsTheTyping) {
  auto edit = Make(nkInteger, {}, 4);
  edit->selectAll();
  QTest::keyClicks(edit.get(), QStringLiteral("99"));
  QTest::keyClick(edit.get(), Qt::Key_Escape);
  EXPECT_EQ(edit->text(), QStringLiteral("4"));
  // The commit succeeds because nothing typed is left to take.
  EXPECT_TRUE(edit->Commit());
  EXPECT_TRUE(submitter_->Submitted.empty());
}

TEST_F(NumberEditTest, MixedValuesShowEmptyAndNoValueDisables) {
  auto edit = Make(nkLength);
  TDataFloat mixed(kPropID, 3);
  // The flag outweighs the value 3 in the data: the field stays enabled but shows nothing and has
  // no payload. Leaving it empty is no error, unlike typing blanks, which is rejected above.
  mixed.Flags |= kDataFlagMixed;
  edit->DisplayData(&mixed);
  EXPECT_TRUE(edit->isEnabled());
  EXPECT_TRUE(edit->text().isEmpty());
  EXPECT_EQ(edit->GetPayload(), nullptr);
  EXPECT_TRUE(edit->Commit());  // left empty: nothing to take
  EXPECT_TRUE(submitter_->Submitted.empty());
  EXPECT_TRUE(errors_.empty());
  edit->DisplayData(nullptr);
  EXPECT_FALSE(edit->isEnabled());
}

}  // namespace
}  // namespace zn

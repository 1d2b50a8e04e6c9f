#include "controls/themed/value_editor_factory.h"

#include <QAbstractSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "controls/themed/choice_editors.h"
#include "controls/themed/number_edit.h"
#include "foundation/data/data_values.h"
#include "support/recording_submitter.h"

namespace zn {
namespace {

constexpr int32_t kPropID = 100300;

class ValueEditorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetGlobalLiveCmdSubmitter(submitter_);
    services_.Submit = LiveSubmitProc();
    services_.WorkSpace = &space_;
  }
  void TearDown() override { SetGlobalLiveCmdSubmitter(previous_); }

  std::unique_ptr<QWidget> Make(TPropertyType type, int32_t code, const TData* value = nullptr,
                                const char* items = "") {
    TProperty prop(kPropID, "Prop", items, "", nullptr);
    prop.PropType = type;
    return std::unique_ptr<QWidget>(CreateValueEditor(prop, code, {7, kPropID, 55, 0}, value, services_));
  }

  TWorkSpace space_;
  TValueEditorServices services_;
  TRef<test::TRecordingSubmitter> submitter_ = MakeRef<test::TRecordingSubmitter>();
  TRef<ILiveCmdSubmitter> previous_;
};

TEST_F(ValueEditorsTest, EditorKindFollowsTheCodeAndUnitsFollowThePropertyType) {
  enum Made { None, Text, Check, List, Number };
  struct Case {
    TPropertyType type;
    int32_t code;
    const char* items;
    Made made;
    TNumberKind kind;
    bool spin;
  };
  const Case cases[] = {
      {ptSize, 0, "", Number, nkLength, false},     {ptPosX, 401, "", Number, nkLength, true},
      {ptSize, 301, "", Number, nkLength, true},    {ptAngle, 300, "", Number, nkAngle, false},
      {ptPtSize, 0, "", Number, nkTextSize, false}, {ptInteger, 201, "", Number, nkInteger, true},
      {ptInteger, 202, "", Number, nkInteger, false}, {ptFloat, 303, "", Number, nkFloat, true},
      {ptFloat, 400, "", Number, nkLength, false},  {ptString, 0, "", Text, nkFloat, false},
      {ptString, 101, "", Text, nkFloat, false},    {ptBoolean, 0, "", Check, nkFloat, false},
      {ptOrdList, 600, "a,b,c", List, nkFloat, false}, {ptDynList, 700, "", None, nkFloat, false},
      {ptNoValue, 0, "", None, nkFloat, false},     {ptInteger, 900, "", None, nkFloat, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " code " << c.code);
    const std::unique_ptr<QWidget> editor = Make(c.type, c.code, nullptr, c.items);
    switch (c.made) {
      case None:
        EXPECT_EQ(editor, nullptr);
        break;
      case Text:
        EXPECT_NE(dynamic_cast<TTextEdit*>(editor.get()), nullptr);
        break;
      case Check:
        EXPECT_NE(dynamic_cast<TCheckEdit*>(editor.get()), nullptr);
        break;
      case List:
        ASSERT_NE(dynamic_cast<TListEdit*>(editor.get()), nullptr);
        EXPECT_EQ(static_cast<TListEdit*>(editor.get())->count(), 3);
        break;
      case Number: {
        auto* number = dynamic_cast<TNumberEdit*>(editor.get());
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->Kind(), c.kind);
        EXPECT_EQ(number->buttonSymbols() != QAbstractSpinBox::NoButtons, c.spin);
        break;
      }
    }
  }
}

TEST_F(ValueEditorsTest, ShownValuesSubmitNothingAndUserChangesSubmitTheirValue) {
  const TDataBool off(kPropID, false);
  auto check = Make(ptBoolean, 500, &off);
  const TDataInt second(kPropID, 1);
  auto list = Make(ptOrdList, 600, &second, "a,b,c");
  const TDataString name(kPropID, u"old");
  auto text = Make(ptString, 100, &name);
  EXPECT_TRUE(submitter_->Submitted.empty());
  EXPECT_EQ(static_cast<TListEdit*>(list.get())->currentIndex(), 1);
  EXPECT_EQ(static_cast<TTextEdit*>(text.get())->text(), QStringLiteral("old"));

  check->adjustSize();
  QTest::mouseClick(check.get(), Qt::LeftButton);
  auto* combo = static_cast<TListEdit*>(list.get());
  combo->setCurrentIndex(2);
  Q_EMIT combo->activated(2);
  auto* line = static_cast<TTextEdit*>(text.get());
  line->selectAll();
  QTest::keyClicks(line, QStringLiteral("new"));
  QTest::keyClick(line, Qt::Key_Return);

  ASSERT_EQ(submitter_->Submitted.size(), 3u);
  bool checked = false;
  EXPECT_TRUE(submitter_->Submitted[0]->GetPayload()->GetBool(checked) && checked);
  EXPECT_EQ(submitter_->Submitted[0]->GetCmdType(), ctBtn);
  int32_t index = 0;
  EXPECT_TRUE(submitter_->Submitted[1]->GetPayload()->GetInt(index));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(submitter_->Submitted[1]->GetCmdType(), ctCombo);
  std::u16string typed;
  EXPECT_TRUE(submitter_->Submitted[2]->GetPayload()->GetString(typed));
  EXPECT_EQ(typed, u"new");
  for (const auto& cmd : submitter_->Submitted) EXPECT_EQ(cmd->GetPayload()->ID, kPropID);
}

TEST_F(ValueEditorsTest, MixedOrUnknownValuesShowNoChoice) {
  TDataBool mixed(kPropID, true);
  mixed.Flags |= kDataFlagMixed;
  auto check = Make(ptBoolean, 500, &mixed);
  EXPECT_EQ(static_cast<TCheckEdit*>(check.get())->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(static_cast<TCheckEdit*>(check.get())->GetPayload(), nullptr);
  const TDataInt outside(kPropID, 3);
  auto list = Make(ptOrdList, 600, &outside, "a,b,c");
  EXPECT_EQ(static_cast<TListEdit*>(list.get())->currentIndex(), -1);
  EXPECT_EQ(static_cast<TListEdit*>(list.get())->GetPayload(), nullptr);
  auto none = Make(ptOrdList, 600, nullptr, "a,b,c");
  EXPECT_FALSE(none->isEnabled());
}

}  // namespace
}  // namespace zn

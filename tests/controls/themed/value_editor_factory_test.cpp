/*
 * Checks how CreateValueEditor turns a property, an editor code and an optional value into a
 * widget, and what that widget then submits. The fixture hands the factory its services: the
 * submit callback, the work space and, in one test, a font callback. A recording submitter
 * replaces the global one for the length of each test, so user changes can be read back as
 * commands. The tests go from the kind of widget made, through its font and hint, to the values it
 * shows, reads and sends.
 */
#include "controls/themed/value_editor_factory.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "controls/themed/edits/spin_edit_size.h"
#include "controls/themed/edits/string_edit_ctrl.h"
#include "controls/themed/pickers/clr_edit_ctrl.h"
#include "controls/themed/pickers/combo_box_ctrl.h"
#include "controls/themed/pickers/dynamic_ctrl.h"
#include "foundation/data/data_values.h"
#include "foundation/memory_translator.h"
#include "support/recording_submitter.h"

namespace zn {
namespace {

// Used both as the property's ID and in the binding given to the factory. The translator texts are
// filed under it as well, which is how a hint finds its command.
constexpr int32_t kFactoryPropID = 100300;

// Holds what the editors depend on. Make replaces prop_ at each call, and one test goes on using
// editors whose property has been replaced since, so an editor must not keep a reference to its
// property.
class ValueEditorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The submitter is global state, so the former one is kept and put back in TearDown; otherwise
    // later tests would submit into this recorder.
    previous_ = SetGlobalLiveCmdSubmitter(submitter_);
    services_.Submit = LiveSubmitProc();
    services_.WorkSpace = &space_;
  }
  void TearDown() override { SetGlobalLiveCmdSubmitter(previous_); }

  // The result is null where the factory makes no editor, so callers check it or use a pair known
  // to give one. The constructor's fourth argument stays empty here; the tests of hints and number
  // formats fill it and therefore build their property themselves.
  std::unique_ptr<QWidget> Make(TPropertyType type, int32_t code, const TData* value = nullptr,
                                const char* items = "") {
    prop_ = std::make_unique<TProperty>(kFactoryPropID, "Prop", items, "", nullptr);
    prop_->PropType = type;
    return std::unique_ptr<QWidget>(CreateValueEditor(*prop_, code, {7, kFactoryPropID, 55, 0}, value, services_));
  }

  TWorkSpace space_;
  std::unique_ptr<TProperty> prop_;
  TValueEditorServices services_;
  TRef<test::TRecordingSubmitter> submitter_ = MakeRef<test::TRecordingSubmitter>();
  TRef<ILiveCmdSubmitter> previous_;
};

TEST_F(ValueEditorsTest, EditorKindFollowsTheCodeAndUnitsFollowThePropertyType) {
  enum Made { None, Text, Boolean, List, Number, Size, Picker, Swatch };
  struct Case {
    TPropertyType type;
    int32_t code;
    const char* items;
    Made made;
    TSizeKind kind;
  };
  // With code 0 the property type alone decides. Otherwise both count: ptSize stays a size field
  // even with the number code 301, and code 400 makes ptFloat a length field. ptNoValue and the
  // code 900 give no editor. The last column is compared only for Size rows; elsewhere skLength
  // just fills the place.
  const Case cases[] = {
      {ptSize, 0, "", Size, skLength},         {ptPosX, 401, "", Size, skPosX},
      {ptSize, 301, "", Size, skLength},       {ptAngle, 300, "", Size, skAngle},
      {ptPtSize, 0, "", Size, skTextSize},     {ptInteger, 201, "", Number, skLength},
      {ptFloat, 303, "", Number, skLength},    {ptFloat, 400, "", Size, skLength},
      {ptString, 0, "", Text, skLength},       {ptString, 101, "", Text, skLength},
      {ptBoolean, 0, "", Boolean, skLength},   {ptOrdList, 600, "a,b,c", List, skLength},
      {ptDynList, 700, "", Picker, skLength},  {ptDynList, 0, "", Picker, skLength},
      {ptInteger, 800, "", Swatch, skLength},  {ptNoValue, 0, "", None, skLength},
      {ptInteger, 900, "", None, skLength},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " code " << c.code);
    const std::unique_ptr<QWidget> editor = Make(c.type, c.code, nullptr, c.items);
    QWidget* made = editor.get();
    auto* combo = dynamic_cast<TComboboxCtrl*>(made);
    // The order matters: TSpinEditCtrlSize is also a TSpinEditCtrl, so it has to be tried first or
    // size fields would count as Number. Both combo box kinds share one class and are told apart
    // by BooleanData.
    const Made kind = !made                                    ? None
                      : dynamic_cast<TStringEditCtrl*>(made)   ? Text
                      : combo                                  ? (combo->BooleanData ? Boolean : List)
                      : dynamic_cast<TSpinEditCtrlSize*>(made) ? Size
                      : dynamic_cast<TSpinEditCtrl*>(made)     ? Number
                      : dynamic_cast<TDynamicCtrl*>(made)      ? Picker
                      : dynamic_cast<TClrEditCtrl*>(made)      ? Swatch
                                                               : None;
    EXPECT_EQ(kind, c.made);
    if (kind == Size) {
      EXPECT_EQ(static_cast<TSpinEditCtrlSize*>(made)->SizeKind(), c.kind);
    }
    if (kind == List) {
      EXPECT_EQ(combo->count(), 3);
    }
  }
}

TEST_F(ValueEditorsTest, TheEditorFontDressesEveryEditorButTheButtonEditAndTheSwatch) {
  int32_t calls = 0;
  // Counting the calls as well as checking the font shows that the callback runs exactly once for
  // a dressed editor, and not at all for the other two.
  services_.EditorFont = [&calls](QFont& font) {
    ++calls;
    font.setFamily(QStringLiteral("Dressed Face"));
    font.setPointSize(8);
  };
  struct Case {
    TPropertyType type;
    int32_t code;
    bool dressed;
  };
  const Case cases[] = {{ptString, 100, true},  {ptInteger, 203, true}, {ptInteger, 213, true},
                        {ptFloat, 312, true},   {ptSize, 401, true},    {ptSize, 411, true},
                        {ptBoolean, 500, true}, {ptOrdList, 600, true}, {ptDynList, 701, true},
                        {ptString, 101, false}, {ptInteger, 800, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code);
    // The counter runs on over the cases, so each one compares against its own starting count.
    const int32_t before = calls;
    const std::unique_ptr<QWidget> editor = Make(c.type, c.code, nullptr, "a,b");
    ASSERT_TRUE(editor);
    EXPECT_EQ(calls - before, c.dressed ? 1 : 0);
    EXPECT_EQ(editor->font().family() == QStringLiteral("Dressed Face"), c.dressed);
    if (c.dressed) {
      EXPECT_EQ(editor->font().pointSize(), 8);
    }
  }
}

TEST_F(ValueEditorsTest, HintIsTheCommandsTextElseThePropertysHint) {
  test::TTranslatorGuard texts;
  // Makes a new editor at each call, so the tooltip reflects the texts registered up to then. The
  // texts add up through the test, which makes the order of the checks below part of it.
  const auto hintOf = [&](TPropertyType type, int32_t code) {
    prop_ = std::make_unique<TProperty>(kFactoryPropID, "Prop", "", "Own hint", nullptr);
    prop_->PropType = type;
    const std::unique_ptr<QWidget> editor(CreateValueEditor(*prop_, code, {7, kFactoryPropID, 55, 0}, nullptr, services_));
    return editor->toolTip().toStdString();
  };
  EXPECT_EQ(hintOf(ptString, 100), "Own hint");
  texts.Add(kFactoryPropID, tcProperty, kNameElement, "Outline");
  // As soon as the command has a name, that name takes the place of the property's own hint.
  EXPECT_EQ(hintOf(ptInteger, 201), "Outline");
  texts.Add(kFactoryPropID, tcProperty, kHintTitleElement, "Outline width");
  texts.Add(kFactoryPropID, tcProperty, kHintBodyElement, "Sets the width of the outline");
  // The title now replaces the name, and the body follows it after a bar.
  EXPECT_EQ(hintOf(ptBoolean, 500), "Outline width|Sets the width of the outline");
  // A length adds its value in every unit between the two parts.
  const QString length = QString::fromStdString(hintOf(ptSize, 401));
  EXPECT_TRUE(length.startsWith("Outline width:\n")) << length.toStdString();
  EXPECT_TRUE(length.contains(" in")) << length.toStdString();
  EXPECT_TRUE(length.endsWith("\nSets the width of the outline")) << length.toStdString();
  // The tool that shows the property speaks first.
  texts.Add(55, tcTool, kHintTitleElement, "Width of the line");
  // 55 is the tool ID in the binding that hintOf passes. The tool has only a title, and the
  // property's body is not added to it.
  EXPECT_EQ(hintOf(ptDynList, 700), "Width of the line");
}

TEST_F(ValueEditorsTest, ShownValuesSubmitNothingAndUserChangesSubmitTheirValue) {
  const TDataBool off(kFactoryPropID, false);
  auto boolean = Make(ptBoolean, 500, &off);
  const TDataInt second(kFactoryPropID, 1);
  auto list = Make(ptOrdList, 600, &second, "a,b,c");
  const TDataString name(kFactoryPropID, u"old");
  auto text = Make(ptString, 100, &name);
  // Showing a first value must not count as an edit; a field that submitted it would send an
  // object's own value back to it.
  EXPECT_TRUE(submitter_->Submitted.empty());
  EXPECT_EQ(static_cast<TComboboxCtrl*>(list.get())->currentIndex(), 1);
  EXPECT_EQ(static_cast<TStringEditCtrl*>(text.get())->text(), QStringLiteral("old"));

  static_cast<TComboboxCtrl*>(boolean.get())->Commit(1);
  auto* combo = static_cast<TComboboxCtrl*>(list.get());
  combo->setCurrentIndex(2);
  // Qt emits activated only when the user picks an entry, not for setCurrentIndex, so the pick is
  // imitated by hand. The count of three below also shows that the two lines together submit just
  // once.
  Q_EMIT combo->activated(2);
  auto* line = static_cast<TStringEditCtrl*>(text.get());
  line->selectAll();
  QTest::keyClicks(line, QStringLiteral("new"));
  QTest::keyClick(line, Qt::Key_Return);

  // The commands stand in the order of the edits: boolean, list, text.
  ASSERT_EQ(submitter_->Submitted.size(), 3u);
  bool checked = false;
  EXPECT_TRUE(submitter_->Submitted[0]->GetPayload()->GetBool(checked) && checked);
  EXPECT_EQ(submitter_->Submitted[0]->GetCmdType(), ctCombo);
  int32_t index = 0;
  EXPECT_TRUE(submitter_->Submitted[1]->GetPayload()->GetInt(index));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(submitter_->Submitted[1]->GetCmdType(), ctCombo);
  std::u16string typed;
  EXPECT_TRUE(submitter_->Submitted[2]->GetPayload()->GetString(typed));
  EXPECT_EQ(typed, u"new");
  EXPECT_EQ(submitter_->Submitted[2]->GetCmdType(), ctStrEdit);
  for (const auto& cmd : submitter_->Submitted) EXPECT_EQ(cmd->GetPayload()->ID, kFactoryPropID);
}

// A number field shows the unit its property's format ends in, as the
// property's row does, and reads a typed value with or without it.
TEST_F(ValueEditorsTest, NumberFieldsShowAndReadTheUnitOfTheirFormat) {
  struct Case {
    const char* mask;
    float scale;
    int32_t precision;
    float value;
    const char* shown;
    const char* typed;
    float read;
  };
  // A scale of 0 leaves the number as it is, so 60% is read as 60. A scale of 100 shows 0.5 as 50%
  // and reads 60 as 60 / 100 = 0.6. The @ of the format appears as a per cent sign, and an empty
  // format shows no unit.
  const Case cases[] = {
      {"%.1f@", 0, 1, 50, "50.0%", "60%", 60},        // kept in per cent
      {"%.0f@", 100, 0, 0.5f, "50%", "60", 0.6f},     // a part shown in per cent
      {"%.1f px", 0, 1, 16, "16.0 px", "20 px", 20},  // pixels
      {"%.1f px", 0, 1, 16, "16.0 px", "24", 24},
      {"", 0, 1, 16, "16.0", "20", 20},               // a bare number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mask << " typed " << c.typed);
    // The submitter is shared by the cases, so it is emptied for the count of one below to hold.
    submitter_->Submitted.clear();
    prop_ = std::make_unique<TProperty>(kFactoryPropID, "Prop", "", c.mask, nullptr);
    prop_->PropType = ptFloat;
    prop_->Scale = c.scale;
    prop_->Precision = c.precision;
    // Wide enough that the typed entries are not refused for their range.
    prop_->MaxValue = 1000;
    const TDataFloat value(kFactoryPropID, c.value);
    const std::unique_ptr<QWidget> editor(
        CreateValueEditor(*prop_, 301, {7, kFactoryPropID, 55, 0}, &value, services_));
    auto* field = dynamic_cast<TSpinEditCtrl*>(editor.get());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
    field->selectAll();
    QTest::keyClicks(field, QString::fromUtf8(c.typed));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(submitter_->Submitted.size(), 1u) << field->LastError().toStdString();
    float read = 0;
    EXPECT_TRUE(submitter_->Submitted[0]->GetPayload()->GetFloat(read));
    EXPECT_NEAR(read, c.read, 1e-5);
  }
}

// A number field takes Page Up and Page Down as ten of its property's steps.
TEST_F(ValueEditorsTest, NumberFieldsPageByTenOfTheirPropertysSteps) {
  prop_ = std::make_unique<TProperty>(kFactoryPropID, "Prop", "", "", nullptr);
  prop_->PropType = ptFloat;
  // Ten steps of 5 make a page of 50, so the value goes from 100 to 150, back to 100 and then to
  // 50.
  prop_->Increment = 5;
  prop_->MaxValue = 1000;
  const TDataFloat value(kFactoryPropID, 100);
  const std::unique_ptr<QWidget> editor(CreateValueEditor(*prop_, 301, {7, kFactoryPropID, 55, 0}, &value, services_));
  auto* field = dynamic_cast<TSpinEditCtrl*>(editor.get());
  ASSERT_NE(field, nullptr);
  QTest::keyClick(field, Qt::Key_PageDown);
  EXPECT_DOUBLE_EQ(field->Value(), 150);
  QTest::keyClick(field, Qt::Key_PageUp);
  QTest::keyClick(field, Qt::Key_PageUp);
  EXPECT_DOUBLE_EQ(field->Value(), 50);
  EXPECT_EQ(submitter_->Submitted.size(), 3u) << "each page is a change";
}

TEST_F(ValueEditorsTest, StringEditsRestoreOnEscapeAndTheButtonRunsTheAction) {
  const TDataString name(kFactoryPropID, u"old");
  auto text = Make(ptString, 101, &name);
  auto* line = static_cast<TStringEditBtnCtrl*>(text.get());
  // The button sends its command under this ID instead of the property's.
  line->ActionID = 500131;
  line->selectAll();
  QTest::keyClicks(line, QStringLiteral("typed"));
  QTest::keyClick(line, Qt::Key_Escape);
  EXPECT_EQ(line->text(), QStringLiteral("old"));
  EXPECT_TRUE(submitter_->Submitted.empty());
  // The button sends the action even over an unconfirmed edit.
  QTest::keyClicks(line, QStringLiteral("x"));
  // Only the action may go out: the single command carries the action's ID, the value -1 and the
  // type ctDynBtn, while the typed "x" is not submitted along with it.
  line->SubmitButton();
  ASSERT_EQ(submitter_->Submitted.size(), 1u);
  int32_t value = 0;
  EXPECT_EQ(submitter_->Submitted[0]->GetPayload()->ID, 500131);
  EXPECT_TRUE(submitter_->Submitted[0]->GetPayload()->GetInt(value));
  EXPECT_EQ(value, -1);
  EXPECT_EQ(submitter_->Submitted[0]->GetCmdType(), ctDynBtn);
  // Enter on an unchanged text that stood for differing values sends it.
  TDataString mixed(kFactoryPropID, u"same");
  mixed.Flags |= kDataFlagMixed;
  // Showing a new value also replaces the unconfirmed "x", so the Enter that follows meets an
  // unchanged text whose only reason to be sent is the mixed flag.
  line->DisplayData(&mixed);
  QTest::keyClick(line, Qt::Key_Return);
  ASSERT_EQ(submitter_->Submitted.size(), 2u);
  // The first Enter settled the differing values, so the second has nothing left to send and the
  // count stays at 2.
  QTest::keyClick(line, Qt::Key_Return);
  EXPECT_EQ(submitter_->Submitted.size(), 2u) << "nothing more without a change";
}

}  // namespace
}  // namespace zn

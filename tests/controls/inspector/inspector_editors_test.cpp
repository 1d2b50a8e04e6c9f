// The standard property editors as the inspectors find them: one editor per
// editor-type code, the control each code makes, the range a property
// without limits gets, and the length limit of text fields.
#include <gtest/gtest.h>

#include <memory>

#include "controls/themed/edits/spin_edit_size.h"
#include "controls/themed/edits/string_edit_ctrl.h"
#include "controls/themed/pickers/clr_edit_ctrl.h"
#include "controls/themed/pickers/combo_box_ctrl.h"
#include "controls/themed/pickers/dynamic_ctrl.h"
#include "foundation/data/data_values.h"
#include "framework/properties/prop_registry.h"
#include "framework/properties/themed_prop_editors.h"

namespace zn {
namespace {

// Each test fills a registry with the themed editors, asks it for an editor by code and lets that
// editor make a control, which is then examined through its run-time type and its getters. The
// first test walks a table of codes and compares kind, spin settings and unit with what the row
// expects. The second changes the limits of a property and looks at which entries a number control
// accepts and how long a text may be. MakeCtrl is the common way from a code to a control in both.
constexpr int32_t kPropID = 100900;

// Null comes back both when the code has no editor that makes controls and when the editor itself
// makes none, so callers test the result before using it. The caller owns the control; in the
// loops below it is declared after the property it was made from and is therefore destroyed before
// it.
std::unique_ptr<QWidget> MakeCtrl(const TPropRegistry& registry, int32_t code, const TProperty& prop) {
  auto* editor = dynamic_cast<IPropCtrlEditor*>(registry.GetEditor(code).get());
  if (!editor) return nullptr;
  return std::unique_ptr<QWidget>(editor->CreateCtrl({0, prop.ID, 5, -prop.ID}, prop, nullptr));
}

TEST(InspectorEditors, EveryCodeHasItsEditorAndControl) {
  enum Made { None, Text, ButtonText, Boolean, List, Spin, Size, Picker, Swatch };
  struct Case {
    int32_t Code;
    TPropertyType Type;
    Made Kind;
    // The defaults let a row with three values stand for a control without spin settings. The loop
    // leaves such rows before these fields are read.
    bool Small = false, Arrows = false, Slider = false, Integer = false;
    TSizeKind Unit = skLength;
  };
  // Sizes follow the property's type; a list type keeps the length kind.
  const Case cases[] = {
      {100, ptString, Text},
      {101, ptString, ButtonText},
      {200, ptInteger, Spin, false, false, false, true},
      {201, ptInteger, Spin, false, true, false, true},
      {202, ptInteger, Spin, false, false, true, true},
      {203, ptInteger, Spin, false, true, true, true},
      {210, ptInteger, Spin, true, false, false, true},
      {213, ptInteger, Spin, true, true, true, true},
      {300, ptFloat, Spin, false, false, false, false},
      {302, ptFloat, Spin, false, false, true, false},
      {311, ptFloat, Spin, true, true, false, false},
      {400, ptSize, Size, false, false, false, false, skLength},
      {401, ptPosX, Size, false, true, false, false, skPosX},
      {402, ptAngle, Size, false, false, true, false, skAngle},
      {403, ptPtSize, Size, false, true, true, false, skTextSize},
      {410, ptOrdList, Size, true, false, false, false, skLength},
      {413, ptPosY, Size, true, true, true, false, skPosY},
      {500, ptBoolean, Boolean},
      {600, ptOrdList, List},
      {700, ptDynList, Picker},
      {701, ptDynList, Picker},
      {800, ptInteger, Swatch},
  };
  TPropRegistry registry;
  // A second registration replaces the first: one editor per code.
  RegisterThemedPropEditors(registry, {});
  RegisterThemedPropEditors(registry, {});
  // Walks the registry's own list of codes, so a standard code that the table above lacks still
  // has to have an editor.
  for (const int32_t code : kStdPropEditorCodes) EXPECT_NE(registry.GetEditor(code), nullptr) << code;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.Code);
    TProperty prop(kPropID, "Prop", "a,b", "", nullptr);
    prop.PropType = c.Type;
    const std::unique_ptr<QWidget> ctrl = MakeCtrl(registry, c.Code, prop);
    QWidget* made = ctrl.get();
    auto* combo = dynamic_cast<TComboboxCtrl*>(made);
    auto* spin = dynamic_cast<TSpinEditCtrl*>(made);
    // The narrower types are asked for first. A size control also passes the cast to
    // TSpinEditCtrl, so asking for the plain spin control earlier would report Spin for code 400.
    // Check boxes and lists share one class and differ only in BooleanData.
    const Made kind = !made                                      ? None
                      : dynamic_cast<TStringEditBtnCtrl*>(made)  ? ButtonText
                      : dynamic_cast<TStringEditCtrl*>(made)     ? Text
                      : combo                                    ? (combo->BooleanData ? Boolean : List)
                      : dynamic_cast<TSpinEditCtrlSize*>(made)   ? Size
                      : spin                                     ? Spin
                      : dynamic_cast<TDynamicCtrl*>(made)        ? Picker
                      : dynamic_cast<TClrEditCtrl*>(made)        ? Swatch
                                                                 : None;
    EXPECT_EQ(kind, c.Kind);
    // Text, list, picker and swatch controls end here, as does a control that was not made; what
    // follows reads spin settings.
    if (!spin) continue;
    EXPECT_EQ(spin->Small(), c.Small);
    EXPECT_EQ(spin->UpDownEnabled(), c.Arrows);
    EXPECT_EQ(spin->TrackBarEnabled(), c.Slider);
    // Size rows leave Integer at its default, so the flag is compared for plain spin controls
    // only.
    if (kind == Spin) {
      EXPECT_EQ(spin->IntegerData, c.Integer);
    }
    if (auto* size = dynamic_cast<TSpinEditCtrlSize*>(made)) {
      EXPECT_EQ(size->SizeKind(), c.Unit);
    }
  }
}

TEST(InspectorEditors, RangesAndTextLengthsComeFromTheProperty) {
  TPropRegistry registry;
  RegisterThemedPropEditors(registry, {});
  struct Case {
    float Min, Max;
    const char* Text;
    bool Accepted;
  };
  // Both limits 0: any 32-bit value but the lowest.
  const Case cases[] = {{0, 0, "2147483647", true},  {0, 0, "-2147483647", true}, {0, 0, "2147483648", false},
                        {0, 10, "10", true},          {0, 10, "11", false},        {-5, 0, "-5", true},
                        {-5, 0, "1", false},          {0, 10, "ten", false}};
  // A limit of 0 counts as missing only when both are 0: with -5..0 the entry "1" is refused,
  // while with 0..0 even 2147483647 passes. "ten" is refused because it is no number, whatever the
  // range.
  for (const Case& c : cases) {
    TProperty prop(kPropID, "Prop", "", "", nullptr);
    prop.PropType = ptInteger;
    prop.MinValue = c.Min;
    prop.MaxValue = c.Max;
    const std::unique_ptr<QWidget> ctrl = MakeCtrl(registry, 200, prop);
    auto* number = dynamic_cast<TSpinEditCtrl*>(ctrl.get());
    // Stops the test here, since the next steps call the control.
    ASSERT_NE(number, nullptr);
    double value = 0;
    QString message;
    EXPECT_EQ(number->ParseEntry(QString::fromLatin1(c.Text), value, message), c.Accepted)
        << c.Min << ".." << c.Max << " " << c.Text;
  }
  // For a string property MaxValue is the greatest number of characters: 12.0 gives 12. With 0 the
  // field keeps 32767, the default of QLineEdit.
  for (const auto& [maxValue, length] : {std::pair{12.0f, 12}, std::pair{0.0f, 32767}}) {
    TProperty prop(kPropID, "Prop", "", "", nullptr);
    prop.PropType = ptString;
    prop.MaxValue = maxValue;
    const std::unique_ptr<QWidget> ctrl = MakeCtrl(registry, 100, prop);
    EXPECT_EQ(dynamic_cast<TStringEditCtrl*>(ctrl.get())->maxLength(), length) << maxValue;
  }
}

}  // namespace
}  // namespace zn

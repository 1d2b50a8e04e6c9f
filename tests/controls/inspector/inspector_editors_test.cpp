// The standard property editors as the inspectors find them: one editor per
// editor-type code, the control each code makes, the range a property
// without limits gets, and the length limit of text fields.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <memory>

#include "controls/themed/choice_editors.h"
#include "controls/themed/number_edit.h"
#include "foundation/data/data_values.h"
#include "framework/properties/prop_registry.h"
#include "framework/properties/themed_prop_editors.h"

namespace zn {
namespace {

constexpr int32_t kPropID = 100900;

std::unique_ptr<QWidget> MakeCtrl(const TPropRegistry& registry, int32_t code, const TProperty& prop) {
  auto* editor = dynamic_cast<IPropCtrlEditor*>(registry.GetEditor(code).get());
  if (!editor) return nullptr;
  return std::unique_ptr<QWidget>(editor->CreateCtrl({0, prop.ID, 5, -prop.ID}, prop, nullptr));
}

TEST(InspectorEditors, EveryCodeHasItsEditorAndControl) {
  enum Made { None, Text, Check, List, Number };
  struct Case {
    int32_t Code;
    TPropertyType Type;
    Made Kind;
    TNumberKind Number;
    bool Spin;
  };
  // The small twins (210-413) take the same controls as their big ones;
  // lengths keep the length unit even where the property type is a list.
  const Case cases[] = {
      {100, ptString, Text, nkFloat, false},    {101, ptString, Text, nkFloat, false},
      {200, ptInteger, Number, nkInteger, false}, {201, ptInteger, Number, nkInteger, true},
      {202, ptInteger, Number, nkInteger, false}, {203, ptInteger, Number, nkInteger, true},
      {210, ptInteger, Number, nkInteger, false}, {211, ptInteger, Number, nkInteger, true},
      {212, ptInteger, Number, nkInteger, false}, {213, ptInteger, Number, nkInteger, true},
      {300, ptFloat, Number, nkFloat, false},   {301, ptFloat, Number, nkFloat, true},
      {311, ptFloat, Number, nkFloat, true},    {313, ptFloat, Number, nkFloat, true},
      {400, ptSize, Number, nkLength, false},   {401, ptPosX, Number, nkLength, true},
      {402, ptAngle, Number, nkAngle, false},   {403, ptPtSize, Number, nkTextSize, true},
      {410, ptOrdList, Number, nkLength, false}, {411, ptAngle, Number, nkAngle, true},
      {413, ptPosY, Number, nkLength, true},    {500, ptBoolean, Check, nkFloat, false},
      {600, ptOrdList, List, nkFloat, false},   {700, ptDynList, List, nkFloat, false},
      {701, ptDynList, List, nkFloat, false},   {800, ptInteger, None, nkFloat, false},
  };
  TPropRegistry registry;
  // A second registration replaces the first: one editor per code.
  RegisterThemedPropEditors(registry, {});
  RegisterThemedPropEditors(registry, {});
  for (const int32_t code : kStdPropEditorCodes) EXPECT_NE(registry.GetEditor(code), nullptr) << code;
  for (const Case& c : cases) {
    TProperty prop(kPropID, "Prop", "a,b", "", nullptr);
    prop.PropType = c.Type;
    const std::unique_ptr<QWidget> ctrl = MakeCtrl(registry, c.Code, prop);
    const Made made = !ctrl                                    ? None
                      : dynamic_cast<TTextEdit*>(ctrl.get())   ? Text
                      : dynamic_cast<TCheckEdit*>(ctrl.get())  ? Check
                      : dynamic_cast<TListEdit*>(ctrl.get())   ? List
                      : dynamic_cast<TNumberEdit*>(ctrl.get()) ? Number
                                                               : None;
    EXPECT_EQ(made, c.Kind) << "code " << c.Code;
    if (auto* number = dynamic_cast<TNumberEdit*>(ctrl.get())) {
      EXPECT_EQ(number->Kind(), c.Number) << "code " << c.Code;
      EXPECT_EQ(number->buttonSymbols() != QAbstractSpinBox::NoButtons, c.Spin) << "code " << c.Code;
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
  for (const Case& c : cases) {
    TProperty prop(kPropID, "Prop", "", "", nullptr);
    prop.PropType = ptInteger;
    prop.MinValue = c.Min;
    prop.MaxValue = c.Max;
    const std::unique_ptr<QWidget> ctrl = MakeCtrl(registry, 200, prop);
    auto* number = dynamic_cast<TNumberEdit*>(ctrl.get());
    ASSERT_NE(number, nullptr);
    double value = 0;
    QString message;
    EXPECT_EQ(number->Parse(QString::fromLatin1(c.Text), value, message), c.Accepted)
        << c.Min << ".." << c.Max << " " << c.Text;
  }
  for (const auto& [maxValue, length] : {std::pair{12.0f, 12}, std::pair{0.0f, 32767}}) {
    TProperty prop(kPropID, "Prop", "", "", nullptr);
    prop.PropType = ptString;
    prop.MaxValue = maxValue;
    const std::unique_ptr<QWidget> ctrl = MakeCtrl(registry, 100, prop);
    EXPECT_EQ(dynamic_cast<TTextEdit*>(ctrl.get())->maxLength(), length) << maxValue;
  }
}

}  // namespace
}  // namespace zn

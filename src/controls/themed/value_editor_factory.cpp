#include "controls/themed/value_editor_factory.h"

#include <cmath>

#include "controls/themed/choice_editors.h"
#include "controls/themed/number_edit.h"

namespace zn {
namespace {

constexpr double kUnlimitedNumber = 2147483647.0;

enum TEditorFamily { efNone, efText, efInteger, efFloat, efSize, efCheck, efList };

TEditorFamily FamilyOfCode(int32_t code) {
  switch (code / 100) {
    case 1:
      return efText;
    case 2:
      return efInteger;
    case 3:
      return efFloat;
    case 4:
      return efSize;
    case 5:
      return efCheck;
    case 6:
    case 7:
      return efList;
    default:
      return efNone;
  }
}

TEditorFamily FamilyOfType(TPropertyType type) {
  switch (type) {
    case ptString:
      return efText;
    case ptInteger:
      return efInteger;
    case ptFloat:
      return efFloat;
    case ptSize:
    case ptPosX:
    case ptPosY:
    case ptAngle:
    case ptPtSize:
      return efSize;
    case ptBoolean:
      return efCheck;
    case ptOrdList:
    case ptDynList:
      return efList;
    default:
      return efNone;
  }
}

TNumberKind NumberKindOf(TEditorFamily family, TPropertyType type) {
  switch (type) {
    case ptSize:
    case ptPosX:
    case ptPosY:
      return nkLength;
    case ptAngle:
      return nkAngle;
    case ptPtSize:
      return nkTextSize;
    default:
      break;
  }
  if (family == efInteger) return nkInteger;
  return family == efSize ? nkLength : nkFloat;
}

template <class TEditor>
QWidget* Bound(TEditor* editor, const TCtrlInfo& info, const TData* value, const TValueEditorServices& services) {
  editor->Link.Info = info;
  editor->DisplayData(value);
  // Bound after the first value is shown, so that showing it submits
  // nothing.
  editor->Link.Submit = services.Submit;
  return editor;
}

}  // namespace

QWidget* CreateValueEditor(const TProperty& prop, int32_t editorCode, const TCtrlInfo& info, const TData* value,
                           const TValueEditorServices& services) {
  const TEditorFamily family = editorCode != 0 ? FamilyOfCode(editorCode) : FamilyOfType(prop.PropType);
  QWidget* editor = nullptr;
  switch (family) {
    case efNone:
      return nullptr;
    case efText: {
      auto* text = new TTextEdit;
      // MaxValue limits the length of the text; 0 leaves it free.
      if (const int32_t length = static_cast<int32_t>(std::lround(prop.MaxValue)); length > 0) text->setMaxLength(length);
      editor = Bound(text, info, value, services);
      break;
    }
    case efCheck:
      editor = Bound(new TCheckEdit, info, value, services);
      break;
    case efList:
      // A list without item texts is drawn by a resource painter, which
      // this editor does not host.
      if (prop.Items.empty()) return nullptr;
      editor = Bound(new TListEdit(prop.Items), info, value, services);
      break;
    case efInteger:
    case efFloat:
    case efSize: {
      // A property without limits takes the whole range of a 32-bit value
      // but its lowest, so that negating a value stays in range.
      const bool unlimited = prop.MinValue == 0 && prop.MaxValue == 0;
      const TNumberRange range{unlimited ? -kUnlimitedNumber : prop.MinValue,
                               unlimited ? kUnlimitedNumber : prop.MaxValue, prop.Increment, prop.Precision};
      // Codes ending in 1 or 3 (201, 213, 403 ...) have spin buttons.
      const int32_t variant = editorCode % 10;
      const bool spin = variant == 1 || variant == 3;
      editor = Bound(new TNumberEdit(NumberKindOf(family, prop.PropType), range, spin, services.WorkSpace), info,
                     value, services);
      break;
    }
  }
  if (!prop.Hint.empty()) editor->setToolTip(QString::fromStdString(prop.Hint));
  return editor;
}

}  // namespace zn

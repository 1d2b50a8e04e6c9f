/*
 * Turns a property and an editor code into a ready, bound editor widget. CreateValueEditor first
 * settles the editor family, from the code or else from the property's type, and hands over to one
 * maker per family. Each maker creates the control, sets it up from the property, binds it to the
 * control info, shows the value and connects the submit handler. Font and hint are applied
 * afterwards for all families in one place. No parent is given to the new widget, so the caller
 * has to take it over.
 */
#include "controls/themed/value_editor_factory.h"

#include <cmath>
#include <string_view>

#include "controls/themed/edits/spin_edit_size.h"
#include "controls/themed/edits/string_edit_ctrl.h"
#include "controls/themed/pickers/combo_box_ctrl.h"
#include "controls/themed/pickers/dynamic_ctrl.h"
#include "foundation/text/translator_interface.h"

namespace zn {
namespace {

constexpr double kUnlimitedNumber = 2147483647.0;

enum TEditorFamily { efNone, efText, efInteger, efFloat, efSize, efBoolean, efList, efPicker, efColour };

// The hundreds choose the family and the rest only varies it: 213 / 100 is 2, a whole number.
// Codes below 100 or from 900 up have no family.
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
      return efBoolean;
    case 6:
      return efList;
    case 7:
      return efPicker;
    case 8:
      return efColour;
    default:
      return efNone;
  }
}

// Used for code 0 only. No type leads to efColour here, so the swatch has to be asked for by code.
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
      return efBoolean;
    case ptOrdList:
      return efList;
    case ptDynList:
    case ptDynPopup:
      return efPicker;
    default:
      return efNone;
  }
}

// Lengths, angles and text sizes take the size edit of their kind whichever
// numeric code names them; other numbers the plain spin edit.
bool SizeKindOf(TEditorFamily family, TPropertyType type, TSizeKind& kind) {
  // The type is looked at before the family: code 300 on a ptAngle property still yields an angle
  // edit.
  switch (type) {
    case ptSize:
      kind = skLength;
      return true;
    case ptPosX:
      kind = skPosX;
      return true;
    case ptPosY:
      kind = skPosY;
      return true;
    case ptAngle:
      kind = skAngle;
      return true;
    case ptPtSize:
      kind = skTextSize;
      return true;
    default:
      // A 400 code on a plain number property such as ptFloat lands here and gets a size edit for
      // lengths.
      kind = skLength;
      return family == efSize;
  }
}

// The unit a property's format mask shows after its number: the text after
// the number's conversion, where "@" stands for a per-cent sign ("%.1f@":
// "%", "%.1f px": "px"); empty when the mask has none.
QString UnitOfMask(std::string_view mask) {
  // Doubled per-cent signs are literal text and are skipped in pairs. In "%%%d mm" the search
  // moves from index 0 to 2, where the real conversion starts, and the unit is "mm".
  size_t at = mask.find('%');
  while (at != std::string_view::npos && at + 1 < mask.size() && mask[at + 1] == '%') at = mask.find('%', at + 2);
  if (at == std::string_view::npos) return {};
  // Steps over flags, width and precision to the conversion letter; whatever follows that one
  // letter is the unit. In "%.1f px" the letter is at index 3, which leaves " px" to be trimmed.
  const size_t conversion = mask.find_first_not_of("-+ #0123456789.", at + 1);
  if (conversion == std::string_view::npos) return {};
  const QString unit = QString::fromUtf8(mask.substr(conversion + 1)).trimmed();
  return unit == u"@" ? QStringLiteral("%") : unit;
}

QStringList ToStrings(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) list << QString::fromStdString(text);
  return list;
}

QWidget* MakeNumber(const TProperty& prop, TEditorFamily family, int32_t code, const TCtrlInfo& info,
                    const TData* value, const TValueEditorServices& services, const QString& hint) {
  // Codes x10-x13 are the small twins of property panels; the last digit
  // adds the arrows (1), the slider (2) or both (3).
  const bool small = code % 100 >= 10;
  // Code 213 gives a small edit with variant 3, so arrows and slider. Code 0, chosen by type,
  // gives the full-size edit with neither.
  const int32_t variant = code % 10;
  TSizeKind kind = skLength;
  TSpinEditCtrl* spin = nullptr;
  if (SizeKindOf(family, prop.PropType, kind)) {
    auto* size = small ? new TSmallSpinEditCtrlSize(services.WorkSpace, services.Icons)
                       : new TSpinEditCtrlSize(services.WorkSpace, services.Icons);
    size->SetSizeKind(kind);
    size->SetBaseHint(hint);
    spin = size;
  } else {
    spin = small ? new TSmallSpinEditCtrl(services.Icons) : new TSpinEditCtrl(services.Icons);
    // Increments, precision, scale and unit are taken from the property for plain numbers only; a
    // size edit gets just its kind and hint here, while the limits below go to both.
    spin->Increment = prop.Increment;
    spin->LargeIncrement = kPageSteps * prop.Increment;
    spin->SetPrecision(prop.Precision);
    spin->SetScale(prop.Scale);
    spin->SetValueUnit(UnitOfMask(PropFormatText(&prop)));
    spin->IntegerData = family == efInteger;
  }
  // A property without limits takes the whole range of a 32-bit value but
  // its lowest, so that negating a value stays in range.
  const bool unlimited = prop.MinValue == 0 && prop.MaxValue == 0;
  spin->SetMaxValue(unlimited ? kUnlimitedNumber : prop.MaxValue);
  spin->SetMinValue(unlimited ? -kUnlimitedNumber : prop.MinValue);
  spin->SetUpDownEnabled(variant == 1 || variant == 3);
  spin->SetTrackBarEnabled(variant == 2 || variant == 3);
  spin->SetCtrlInfo(info);
  spin->DisplayData(value);
  // Connected after DisplayData, so nothing the first display may set off can reach Submit as a
  // command.
  spin->OnSetData = services.Submit;
  return spin;
}

QWidget* MakeText(const TProperty& prop, bool withButton, const TCtrlInfo& info, const TData* value,
                  const TValueEditorServices& services) {
  TStringEditCtrl* text = nullptr;
  if (withButton) {
    auto* button = new TStringEditBtnCtrl;
    // The button runs the property's own action, whereas the resource picker takes its action from
    // the picker parts.
    button->ActionID = prop.ActionID;
    text = button;
  } else {
    text = new TStringEditCtrl;
  }
  // MaxValue limits the length of the text; 0 leaves it free.
  if (const int32_t length = static_cast<int32_t>(std::lround(prop.MaxValue)); length > 0) text->setMaxLength(length);
  text->SetCtrlInfo(info);
  text->DisplayData(value);
  text->OnSubmitData = services.Submit;
  return text;
}

QWidget* MakeCombo(const TProperty& prop, bool boolean, const TCtrlInfo& info, const TData* value,
                   const TValueEditorServices& services) {
  // Texts and icons fall back separately: a Boolean with its own two texts but no icons still gets
  // the default icons. The defaults list Off first, so it has index 0. A list that is not Boolean
  // stays empty when the property has no items.
  QStringList items = ToStrings(prop.Items);
  QStringList icons = ToStrings(prop.ItemIcons);
  if (boolean && items.isEmpty())
    items = {QString::fromStdString(LiteralText("Off")), QString::fromStdString(LiteralText("On"))};
  if (boolean && icons.isEmpty()) icons = {QStringLiteral("ICON_NO"), QStringLiteral("ICON_YES")};
  auto* combo = new TComboboxCtrl(services.Icons);
  combo->BooleanData = boolean;
  combo->SetItemText(items);
  combo->SetIconText(icons);
  combo->SetCtrlInfo(info);
  combo->DisplayData(value);
  combo->OnSetData = services.Submit;
  return combo;
}

QWidget* MakePicker(const TProperty& prop, const TCtrlInfo& info, const TData* value,
                    const TValueEditorServices& services, const TPickerParts& parts) {
  auto* picker = new TDynamicCtrl;
  picker->SetCtrlInfo(info);
  picker->OnSubmitData = services.Submit;
  picker->ActionID = parts.ActionID;
  // The picker keeps this address rather than a copy, which is why the property has to outlive the
  // editor.
  picker->Property = &prop;
  picker->Formatter = parts.Formatter;
  picker->SetPainter(parts.Painter);
  picker->Services = services.Controls;
  picker->DisplayData(value);
  // Comes last, once the painter, the action and the value it may depend on are all in place.
  picker->ConfigureButton();
  return picker;
}

// Takes nothing from the property, neither limits nor items; the colour services go in through the
// constructor.
QWidget* MakeSwatch(const TCtrlInfo& info, const TData* value, const TValueEditorServices& services) {
  auto* swatch = new TClrEditCtrl(services.Colours);
  swatch->SetCtrlInfo(info);
  swatch->OnSubmitData = services.Submit;
  swatch->DisplayData(value);
  return swatch;
}

// The hint of the command the editor issues: the texts of its control, tool
// or property, else the property's own hint.
QString EditorHint(const TProperty& prop, const TCtrlInfo& info) {
  const std::string text = GetCommandText(info.ToolID, info.CtrlID, info.PropertyID, true);
  return QString::fromStdString(text.empty() ? prop.Hint : text);
}

}  // namespace

QWidget* CreateValueEditor(const TProperty& prop, int32_t editorCode, const TCtrlInfo& info, const TData* value,
                           const TValueEditorServices& services, const TPickerParts& picker) {
  // Any code other than 0 overrides the type, even one without a family: 900 gives no editor
  // although the type might have one.
  const TEditorFamily family = editorCode != 0 ? FamilyOfCode(editorCode) : FamilyOfType(prop.PropType);
  const QString hint = EditorHint(prop, info);
  QWidget* editor = nullptr;
  switch (family) {
    case efNone:
      return nullptr;
    // Only 101 adds the button; other codes from 100 to 199, and code 0 on a string property, make
    // the plain text edit.
    case efText:
      editor = MakeText(prop, editorCode == 101, info, value, services);
      break;
    case efBoolean:
      editor = MakeCombo(prop, true, info, value, services);
      break;
    case efList:
      editor = MakeCombo(prop, false, info, value, services);
      break;
    case efPicker:
      editor = MakePicker(prop, info, value, services, picker);
      break;
    case efColour:
      editor = MakeSwatch(info, value, services);
      break;
    case efInteger:
    case efFloat:
    case efSize:
      editor = MakeNumber(prop, family, editorCode, info, value, services, hint);
      break;
  }
  if (services.EditorFont && editorCode != 101 && family != efColour) {
    // Works on a copy of the editor's current font, so whatever EditorFont leaves alone keeps its
    // present setting.
    QFont font = editor->font();
    services.EditorFont(font);
    editor->setFont(font);
  }
  // A size edit composes its hint from the text and its value in every unit.
  if (!hint.isEmpty() && !dynamic_cast<TSpinEditCtrlSize*>(editor)) editor->setToolTip(hint);
  return editor;
}

}  // namespace zn

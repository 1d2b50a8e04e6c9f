/*
 * Carries the look of new text between property lists and the text state's default style.
 * Publishing reads the style's variables into a list. In the other direction SetTextDefault takes
 * one property, checks its id against a fixed table and writes the matching variable in place, so
 * the next publish shows the change. Case, superscript and subscript share one variable, the case
 * mode. The spelling switch bypasses the style and the text state and lives in the text box class.
 */
#include "text/text_default_props.h"

#include <algorithm>
#include <iterator>

#include "foundation/data/data.h"
#include "foundation/data/data_list.h"
#include "text/nice_value.h"
#include "text/object/text_box.h"
#include "text/object/text_prop_ids.h"
#include "text/text_state.h"

namespace zn {
namespace {

// An id listed here counts as handled by SetTextDefault even when no value is stored, as with word
// spacing. A new property needs its id here as well as a case in the switch, which is not reached
// otherwise.
constexpr int32_t kDefaultIds[] = {kPropTextFont,     kPropTextSize,        kPropTextWidth,  kPropTextSlant,
                                   kPropTextCase,     kPropTextUnderline,   kPropTextBold,   kPropTextItalic,
                                   kPropTextBoldItalic, kPropTextSizeStep,  kPropTextSuperscript,
                                   kPropTextSubscript, kPropTextWordSpacing, kPropTextSpellingMarks};
// About 2.835 points per millimetre; the default size of 50 is about 141.7 points.
constexpr float kPointsPerMillimetre = 72.0f / 25.4f;

}  // namespace

bool IsTextDefaultProp(int32_t id) {
  return std::find(std::begin(kDefaultIds), std::end(kDefaultIds), id) != std::end(kDefaultIds);
}

void PublishTextDefaults(TDataList& list, bool onlyExisting) {
  const TTextState* state = TextState();
  if (!state) return;
  const TTextStyle& style = state->DefaultTextStyle();
  list.SetInt(kPropTextFont, style.GetIntVar(kStyleFontEntry), onlyExisting);
  list.SetFloat(kPropTextSize, style.GetFloatVar(kStyleSize), onlyExisting);
  list.SetFloat(kPropTextWidth, style.GetScaleVar(kStyleWidthScale), onlyExisting);
  list.SetFloat(kPropTextSlant, style.GetFloatVar(kStyleSlant), onlyExisting);
  list.SetInt(kPropTextCase, style.GetIntVar(kStyleCaseMode), onlyExisting);
  list.SetInt(kPropTextUnderline, style.GetIntVar(kStyleUnderline), onlyExisting);
  list.SetBool(kPropTextBold, style.IsVarSet(kStyleBold), onlyExisting);
  list.SetBool(kPropTextItalic, style.IsVarSet(kStyleItalic), onlyExisting);
  // A step is a command, not a stored value, so it is published as 0, which SetTextDefault ignores
  // when it comes back.
  list.SetInt(kPropTextSizeStep, 0, onlyExisting);
  // Both switches are derived from the case mode; any other mode shows both as off.
  list.SetBool(kPropTextSuperscript, style.GetIntVar(kStyleCaseMode) == kCaseSuperscript, onlyExisting);
  list.SetBool(kPropTextSubscript, style.GetIntVar(kStyleCaseMode) == kCaseSubscript, onlyExisting);
}

void PublishTextModeSwitches(TDataList& list, bool onlyExisting) {
  list.SetBool(kPropTextSpellingMarks, TznTextBox::SpellingMarksShown(), onlyExisting);
}

bool SetTextDefault(const TData& data) {
  if (!IsTextDefaultProp(data.ID)) return false;
  bool b = false;
  // Handled before the text state is looked up, so this switch also works while no text state
  // exists.
  if (data.ID == kPropTextSpellingMarks) {
    if (data.GetBool(b)) TznTextBox::SpellingMarksShown() = b;
    return true;
  }
  TTextState* state = TextState();
  if (!state) return true;
  TTextStyle& style = state->DefaultTextStyle();
  int32_t i = 0;
  float f = 0;
  switch (data.ID) {
    case kPropTextFont:
      if (data.GetInt(i)) style.SetIntVar(kStyleFontEntry, i);
      break;
    case kPropTextSize:
      // The comparison drops zero, negative and NaN sizes, and the old size stays.
      if (data.GetFloat(f) && f > 0) style.SetFloatVar(kStyleSize, f);
      break;
    case kPropTextWidth:
      if (data.GetFloat(f)) style.SetScaleVar(kStyleWidthScale, f);
      break;
    case kPropTextSlant:
      if (data.GetFloat(f)) style.SetFloatVar(kStyleSlant, f);
      break;
    case kPropTextCase:
      if (data.GetInt(i)) style.SetIntVar(kStyleCaseMode, i);
      break;
    case kPropTextBold:
      if (data.GetBool(b)) style.SetIntVar(kStyleBold, b ? 1 : 0);
      break;
    case kPropTextItalic:
      if (data.GetBool(b)) style.SetIntVar(kStyleItalic, b ? 1 : 0);
      break;
    case kPropTextUnderline:
      if (data.GetInt(i)) style.SetIntVar(kStyleUnderline, i);
      break;
    case kPropTextSuperscript:
    case kPropTextSubscript:
      // Switching on replaces whatever case mode was set. Switching off resets the mode only if it
      // is this property's own: superscript off while subscript is active changes nothing.
      if (data.GetBool(b)) {
        const int32_t mode = data.ID == kPropTextSuperscript ? kCaseSuperscript : kCaseSubscript;
        if (b) style.SetIntVar(kStyleCaseMode, mode);
        else if (style.GetIntVar(kStyleCaseMode) == mode) style.SetIntVar(kStyleCaseMode, kCaseNormal);
      }
      break;
    case kPropTextBoldItalic:
      if (data.GetInt(i)) style.SetSwitches(i);
      break;
    case kPropTextSizeStep:
      // Only the sign of the value counts: 3 moves one step up, just as 1 does.
      if (data.GetInt(i) && i != 0) {
        // Nice steps are taken in points while the style keeps millimetres, so the size is
        // converted, stepped and converted back.
        const double points = double(style.GetFloatVar(kStyleSize)) * kPointsPerMillimetre;
        style.SetFloatVar(kStyleSize, float(StepToNiceValue(points, i > 0 ? 1 : -1) / kPointsPerMillimetre));
      }
      break;
    default:
      // Taken by texts only (word spacing): nothing to set.
      break;
  }
  return true;
}

}  // namespace zn

/*
 * Words a user command by trying the most specific sentence first. GetCmdText asks the property,
 * pointer, relink and list-selection methods in turn; an empty answer passes the command on, and
 * the general template of its type comes last. GetCmdFullText goes the same way with full
 * sentences, then looks up a description template, fills its tags, formats it, and falls back to
 * the short text when there is no template. Formatting goes through TryFormat, so a template that
 * does not fit becomes visible text instead of an exception.
 */
#include "framework/commands/cmd_translator.h"

#include <initializer_list>
#include <optional>
#include <span>

#include "foundation/commands/property_orical.h"
#include "foundation/data/data_mouse.h"
#include "foundation/text/text_format.h"
#include "foundation/text/translator_interface.h"
#include "foundation/text/utf_text.h"
#include "foundation/text/work_space.h"
#include "framework/commands/cmd_payload_records.h"
#include "framework/commands/cmd_step_templates.h"

namespace zn {
namespace {

// Element of a text ID that holds the template of its full description.
constexpr int32_t kFullDescElement = 5;

// Fmt applied to Args with the user's number separators; nothing when the
// template does not fit its arguments.
std::optional<std::string> TryFormat(std::string_view fmt, std::initializer_list<TFormatArg> args) {
  // Only EFormatError is turned into an empty result; other exceptions pass through to the caller.
  try {
    return FormatText(fmt, std::span<const TFormatArg>(args.begin(), args.size()), LocaleNumberSeparators());
  } catch (const EFormatError&) {
    return std::nullopt;
  }
}

// On failure the raw template is shown behind the prefix, so a bad dictionary text can be
// recognised in the output.
std::string FormatOr(std::string_view fmt, std::initializer_list<TFormatArg> args, std::string_view errorPrefix) {
  if (auto text = TryFormat(fmt, args)) return *text;
  return std::string(errorPrefix) + std::string(fmt);
}

// Texts of IDs outside the text range are absent rather than an error: a
// command read from a recording may carry any number.
std::string TextOfKey(int32_t key) { return key > 0 ? GetTranslatedText(key, false) : std::string(); }

std::string CategoryText(int32_t id, TTextCatagory category, int32_t element) {
  return id > 0 && id <= kMaxTextID ? GetCategoryText(id, category, element) : std::string();
}

// The -1 lets callers test key > 0 before they add offsets to the key.
int32_t NameKey(int32_t id, TTextCatagory category) {
  return id > 0 && id <= kMaxTextID ? MakeTextKey(id, category, kNameElement) : -1;
}

// The payload's display text, else its value as text.
std::string ValueText(const IUserCmd* cmd) {
  const TData* payload = cmd->GetPayload();
  if (!payload) return {};
  return Utf16ToUtf8(payload->Desc.empty() ? payload->GetAsText() : payload->Desc);
}

// Unlike ValueText this has no fallback to the value, because the list and relink sentences need
// to know whether a display text exists at all.
std::string DisplayText(const IUserCmd* cmd) {
  const TData* payload = cmd->GetPayload();
  return payload ? Utf16ToUtf8(payload->Desc) : std::string();
}

// Without a payload the ID is 0, which lies outside the text range, so CategoryText gives empty
// texts for it.
int32_t PayloadID(const IUserCmd* cmd) { return cmd->GetPayload() ? cmd->GetPayload()->ID : 0; }

bool IsMouseCmdType(TCmdType type) {
  // The range test needs the enumerators from ctMouseDown to ctMouseDblClick to stay adjacent.
  return type == ctMousePoint || type == ctMouseScroll || (type >= ctMouseDown && type <= ctMouseDblClick);
}

bool IsPropertyCmd(const IUserCmd* cmd) { return cmd->GetOwnerID() == 0 && cmd->GetCtrlID() < 0; }

// Hint, full hint and full template: elements 3, 4 and 5 of one ID.
struct TFullTexts {
  std::string Hint;
  std::string FullHint;
  std::string Template;
};

TFullTexts FullTextsOf(int32_t id, TTextCatagory category) {
  return {CategoryText(id, category, kHintTitleElement), CategoryText(id, category, kHintBodyElement),
          CategoryText(id, category, kFullDescElement)};
}

std::string_view ModifierText(TShiftState shift) {
  const bool s = shift & ShiftBit(ssShift);
  const bool a = shift & ShiftBit(ssAlt);
  const bool c = shift & ShiftBit(ssCtrl);
  // Larger combinations are tested before the keys they contain; with Alt tested first, Alt and
  // Ctrl together would read "Alt key".
  if (s && a && c) return "Shift, Alt and Ctrl keys";
  if (a && c) return "Alt and Ctrl keys";
  if (s && a) return "Shift and Alt keys";
  if (a) return "Alt key";
  if (s && c) return "Shift and Ctrl keys";
  if (c) return "Ctrl key";
  if (s) return "Shift key";
  // GetMouseText compares with this exact word to choose the template without keys, so both places
  // must change together.
  return "none";
}

// The sentence templates of pointer events, with and without modifier keys.
std::string_view MouseTemplate(TMouseDataEvent event, bool withKeys) {
  // The arguments are 0 button, 1 x, 2 y, 3 unit and 4 modifier keys. The unit appears only in the
  // mouse-down sentences.
  switch (event) {
    case meMouseDown:
      return withKeys ? "%0:s Mouse down: %1:s, %2:s %3:s (with %4:s)" : "%0s Mouse down: %1:s, %2:s %3:s";
    case meMouseMove:
      return withKeys ? "Mouse move %0:s  x=%1:s  y= %2:s (with %4:s)" : "Mouse move %0:s  x=%1:s  y= %2:s (no keys)";
    case meMouseUp:
      return withKeys ? "Mouse up %0:s  x=%1:s  y= %2:s (with %4:s)" : "Mouse up %0:s  x=%1:s  y= %2:s (no keys)";
    case meMouseClick:
      return withKeys ? "Mouse Click %0:s button at %1:s , %2:s (%4:s)" : "Mouse Click %0:s button at %1:s , %2:s";
    default: return {};
  }
}

// With several buttons held the first match wins, left before middle before right.
std::string_view ButtonWord(TShiftState shift) {
  if (shift & ShiftBit(ssLeft)) return "Left";
  if (shift & ShiftBit(ssMiddle)) return "Middle";
  if (shift & ShiftBit(ssRight)) return "Right";
  return {};
}

std::string_view ListSelectSentence(const TListSelectRecord& r) {
  // A negative First means that nothing is selected, and equal ends mean a single entry. Set with
  // First 2 and Last 5 gives the "Select Range" sentence, with 2 and 2 the "Select" one. Variant
  // matters only when toggling a single entry.
  const bool none = r.First < 0;
  const bool single = r.First == r.Last;
  switch (r.Kind) {
    case 0: return {};
    case kListSelectSet:
      if (none) return "Clear the Selection";
      return single ? "Select \"%0:s\"" : "Select Range \"%0:s\" to \"%1:s\"";
    case kListSelectToggle:
      if (none) return "Change the selection";
      if (!single) return "Toggle the Selection from \"%0:s\" to \"%1:s\"";
      if (r.Variant == kListToggleAdd) return "Add \"%0:s\" to the Selection";
      if (r.Variant == kListToggleRemove) return "Remove \"%0:s\" from the Selection";
      return "Toggle Select \"%0:s\"";
    case kListSelectAdd:
      if (none) return "Change the selection";
      return single ? "Add \"%0:s\" to the Selection" : "Add the range \"%0:s\" to \"%1:s\" to the Selection";
    default: return "Change the selection";
  }
}

// Argument 0 is the verb and argument 1 the target's display text. An empty result makes
// GetRelinkText keep its plain sentence.
std::string_view RelinkSentence(uint8_t placement) {
  switch (placement) {
    case kRelinkToTop: return "%0:s the selection to the top of \"%1:s\"";
    case kRelinkOnto: return "%0:s the selection onto \"%1:s\"";
    case kRelinkUnder: return "%0:s the selection under \"%1:s\"";
    default: return {};
  }
}

}  // namespace

int32_t TCmdTranslator::CmdTextKey(const IUserCmd* cmd) {
  // A control ID of zero or below names no control, so the tool's name is used, also for commands
  // that name a property.
  if (cmd->GetCtrlID() <= 0) return NameKey(cmd->GetToolID(), tcTool);
  return NameKey(cmd->GetCtrlID(), cmd->GetCmdType() == ctVirtualKey ? tcVirtualCmd : tcControl);
}

std::string TCmdTranslator::GetCtrlText(const IUserCmd* cmd) const {
  const int32_t key = CmdTextKey(cmd);
  return key > 0 ? ReplaceToolTag(TextOfKey(key), cmd->GetCmdType()) : std::string();
}

std::string TCmdTranslator::WrapWithCtrlText(const IUserCmd* cmd, const std::string& sentence) const {
  const std::string ctrlText = GetCtrlText(cmd);
  // An empty sentence must stay empty, since the callers take that as the sign to try the next
  // wording. Without a control name the sentence stands alone.
  if (ctrlText.empty() || sentence.empty()) return sentence;
  return FormatOr("From the %1:s, %0:s", {sentence, ctrlText}, "Error ");
}

std::string TCmdTranslator::GetCmdText(const IUserCmd* cmd) const {
  if (!cmd) return {};
  const TCmdType type = cmd->GetCmdType();
  // Each of these steps returns only a non-empty text; otherwise control falls to the next step
  // and at last to the general template.
  if (IsPropertyCmd(cmd))
    if (std::string text = GetPropText(cmd, false); !text.empty()) return text;
  if (IsMouseCmdType(type) && dynamic_cast<const TDataMouse*>(cmd->GetPayload()))
    if (std::string text = GetMouseText(cmd); !text.empty()) return text;
  if (type == ctReLinkObj)
    if (std::string text = GetRelinkText(cmd, false); !text.empty()) return text;
  if (type == ctListSelect)
    if (std::string text = GetListSelectText(cmd, false); !text.empty()) return text;
  const std::string_view stepTemplate = GetStepTemplate(type);
  if (stepTemplate.empty()) return {};
  // Both arguments are passed whatever the template uses: "Switch to %1:s" takes just the value,
  // "<Scroll>" neither.
  return FormatOr(stepTemplate, {GetCtrlText(cmd), ValueText(cmd)}, "Error ");
}

std::string TCmdTranslator::GetPropText(const IUserCmd* cmd, bool full) const {
  const std::string_view stepTemplate = GetPropStepTemplate(cmd->GetCmdType());
  // Positive control IDs belong to the wording by control, so they are turned away here.
  if (cmd->GetCtrlID() >= 1 || stepTemplate.empty()) return {};
  // Actions shown in property editors take their texts from the property
  // under minus the control ID.
  const int32_t dataID = PayloadID(cmd);
  int32_t textID = dataID;
  TTextCatagory category = tcProperty;
  // An action with control ID -120 takes its texts from property 120; with control ID 0 it uses
  // its own ID in the action category. The range test comes before the negation, so the lowest
  // int32 value is never negated.
  if (TPropertyOrical::IsActionID(dataID)) {
    if (cmd->GetCtrlID() != 0)
      textID = cmd->GetCtrlID() >= -kMaxTextID ? -cmd->GetCtrlID() : 0;  // beyond the text range: none
    else
      category = tcAction;
  }
  const std::string name = CategoryText(textID, category, kNameElement);
  const std::string value = ValueText(cmd);
  // Without a name or a value no property sentence can be made, and the empty result sends the
  // caller on to its other wordings.
  if (name.empty() || value.empty()) return {};
  const std::string shortText = FormatOr(stepTemplate, {name, value}, "Error ");
  if (!full) return shortText;
  const TFullTexts texts = FullTextsOf(textID, category);
  // The template is filled in two passes: the tags first, then the "%0:s" style arguments by
  // FormatOr. The arguments therefore have to keep the order name, value, short text, hint, full
  // hint.
  const std::string fullTemplate =
      ReplaceTextTags(texts.Template, name, value, shortText, texts.Hint, texts.FullHint);
  return FormatOr(fullTemplate, {name, value, shortText, texts.Hint, texts.FullHint}, "Err FullDesc: ");
}

std::string TCmdTranslator::GetMouseText(const IUserCmd* cmd) const {
  const auto* payload = dynamic_cast<const TDataMouse*>(cmd->GetPayload());
  if (!payload) return {};
  const TMouseData& mouse = payload->Mouse;
  // The button is needed for every event, so a move with no button held gives no sentence.
  const std::string_view button = ButtonWord(mouse.Shift);
  if (button.empty()) return {};
  std::string x, y, unit;
  // Positions within a zone are shown as whole numbers without a unit, and a nonzero zone takes
  // precedence over the percent option.
  if (mouse.ZoneID != 0) {
    x = FormatOr("%.0f", {mouse.X}, "");
    y = FormatOr("%.0f", {mouse.Y}, "");
  } else if (mouse.Options & kMouseOptionPercent) {
    // Percent positions are fractions: X 0.25 and Y 0.5 with the left button and Ctrl give "Mouse
    // Click Left button at 25 , 50 (Ctrl key)" for a click.
    x = FormatOr("%.0f", {mouse.X * 100.0}, "");
    y = FormatOr("%.0f", {mouse.Y * 100.0}, "");
    unit = "%";
  } else {
    x = workSpace_.FormatPosX(0, mouse.X);
    y = workSpace_.FormatPosY(0, mouse.Y);
    unit = workSpace_.Unit().Name;
  }
  const std::string_view modifiers = ModifierText(mouse.Shift);
  const std::string_view mouseTemplate = MouseTemplate(mouse.Event, modifiers != "none");
  if (mouseTemplate.empty()) return {};
  // The "?5" to "?8" entries fill the higher argument numbers, so a template that names one of
  // them shows the mark instead of failing.
  if (auto text = TryFormat(mouseTemplate, {button, x, y, unit, modifiers, "?5", "?6", "?7", "?8"})) return *text;
  return "#ErrorMouseDesc";
}

std::string TCmdTranslator::GetListSelectText(const IUserCmd* cmd, bool full) const {
  // A payload that is no list-selection record gives an empty text, and the caller then uses the
  // general "Select %1:s from the %0:s".
  const auto record = DecodeListSelectRecord(cmd->GetPayload());
  if (!record) return {};
  const std::string display = DisplayText(cmd);
  std::string sentence;
  // Without names the range and single sentences would have nothing to quote, so only First
  // decides the wording.
  if (display.empty()) {
    sentence = record->First < 0 ? "Clear the Selection" : "Change the selection";
  } else {
    // "first|last", or one name for both.
    const size_t bar = display.find('|');
    // "A|C" gives "A" and "C". Without a bar, substr takes the whole text as first; with several
    // bars only the first one splits.
    const std::string first = display.substr(0, bar);
    const std::string last = bar == std::string::npos ? display : display.substr(bar + 1);
    sentence = FormatOr(ListSelectSentence(*record), {first, last}, "Error ");
  }
  return full ? WrapWithCtrlText(cmd, sentence) : sentence;
}

std::string TCmdTranslator::GetRelinkText(const IUserCmd* cmd, bool full) const {
  std::string sentence = "Relink the selection";
  const auto record = DecodeRelinkRecord(cmd->GetPayload());
  const std::string display = DisplayText(cmd);
  // The plain sentence stays unless the record decodes, a target name exists and the operation is
  // in the known range. A copy placed under "Base" reads: Copy the selection under "Base".
  if (record && !display.empty() && record->Operation <= kRelinkMoveAlso) {
    const std::string_view placement = RelinkSentence(record->Placement);
    const std::string_view verb = record->Operation == kRelinkCopy ? "Copy" : "Move";
    if (!placement.empty()) sentence = FormatOr(placement, {verb, display}, "Error ");
  }
  return full ? WrapWithCtrlText(cmd, sentence) : sentence;
}

std::string TCmdTranslator::GetCmdFullText(const IUserCmd* cmd) const {
  if (!cmd || cmd->GetValue() < 0) return {};
  if (IsPropertyCmd(cmd))
    if (std::string text = GetPropText(cmd, true); !text.empty()) return text;
  if (cmd->GetCmdType() == ctReLinkObj)
    if (std::string text = GetRelinkText(cmd, true); !text.empty()) return text;
  if (cmd->GetCmdType() == ctListSelect)
    if (std::string text = GetListSelectText(cmd, true); !text.empty()) return text;

  // The short text is made up front because it serves both as the fallback and as the text for the
  // "<AD>" tag.
  const std::string shortText = GetCmdText(cmd);
  const int32_t key = CmdTextKey(cmd);
  // The command's Value may name the key of a description of its own.
  TFullTexts texts;
  // A positive Value wins over the control's own description. The key is that of the name, element
  // 1, so key + 4 is element 5, the full description; likewise key + 2 and key + 3 below are the
  // hint and the full hint.
  texts.Template = cmd->GetValue() > 0 ? TextOfKey(cmd->GetValue()) : key > 0 ? TextOfKey(key + 4) : std::string();
  if (!texts.Template.empty()) {
    if (key > 0) {
      texts.Hint = TextOfKey(key + 2);
      texts.FullHint = TextOfKey(key + 3);
    }
  } else if (cmd->GetOwnerID() == 0) {
    // A command without owner and control texts is described by its payload's ID, as an action or
    // as a property. With an owner the template stays empty and the short text is returned.
    const int32_t dataID = PayloadID(cmd);
    texts = FullTextsOf(dataID, TPropertyOrical::IsActionID(dataID) ? tcAction : tcProperty);
  }
  // A template that starts with "?" stands for a missing text.
  if (texts.Template.empty() || texts.Template[0] == '?' || (texts.Template.size() > 1 && texts.Template[1] == '?'))
    return shortText;

  const std::string name = key > 0 ? ReplaceToolTag(TextOfKey(key), cmd->GetCmdType()) : std::string();
  const std::string value = ValueText(cmd);
  // With the short text "Click on the Weld button", the template "To finish, <ad>." becomes "To
  // finish, click on the Weld button."
  const std::string fullTemplate = ReplaceTextTags(texts.Template, name, value, shortText, texts.Hint, texts.FullHint);
  return FormatOr(fullTemplate, {name, value, shortText, texts.Hint, texts.FullHint}, "Error ");
}

}  // namespace zn

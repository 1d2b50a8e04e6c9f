/*
 * Turns command types into fixed English sentence templates, kind words and names, and fills small
 * tags in texts. The lookups return views of string literals, which stay valid for the whole run;
 * an empty view from the template and kind word lookups means the type has no entry. The tag
 * functions build on ReplaceAll: ReplaceToolTag feeds it a kind word, ReplaceTextTags feeds it
 * texts recased by WithFirstLetterCase. Nothing here keeps state between calls.
 */
#include "framework/commands/cmd_step_templates.h"

#include <QString>
#include <array>

namespace zn {

std::string_view GetStepTemplate(TCmdType cmdType) {
  switch (cmdType) {
    case ctBlockMarker: return "Training Block";
    case ctVirtualKey: return "Press the \"%0:s\" Key";
    case ctTypeText: return "Type in some text...";
    case ctDisplayFlyout: return "Launch the %0:s's flyout menu";
    case ctChildSelect: return "Switch to %1:s";
    case ctListSelect: return "Select %1:s from the %0:s";
    case ctReLinkObj: return "Relink the selection";
    case ctMenu:
    case ctPopupMenu: return "Select the %0:s";
    case ctBtn:
    case ctFlyoutBtn:
    case ctDynBtn: return "Click on the %0:s";
    case ctScroll: return "<Scroll>";
    case ctNumEdit:
    case ctSizeEdit:
    case ctStrEdit: return "Enter \"%1:s\" into the %0:s";
    case ctCombo: return "Select \"%1:s\" from the %0:s";
    case ctDynList: return "Choose \"%1:s\" from the %0:s";
    case ctProperty: return "Change the \"%0:s\" property to \"%1:s\"";
    default: return {};
  }
}

// Types worded the same way for controls and properties are handed on to GetStepTemplate, so a
// change there shows up here too. An empty result makes GetPropText give up, and GetCmdText then
// goes on to its general wording.
std::string_view GetPropStepTemplate(TCmdType cmdType) {
  switch (cmdType) {
    case ctNumEdit:
    case ctSizeEdit:
    case ctStrEdit:
    case ctProperty: return "Change the \"%0:s\" property to \"%1:s\"";
    case ctCombo:
    case ctDynList: return "Select \"%1:s\" from the \"%0:s\" property listbox";
    case ctDynBtn: return "Click on the %0:s";
    case ctVirtualKey:
    case ctTypeText:
    case ctMenu:
    case ctPopupMenu:
    case ctBtn:
    case ctFlyoutBtn: return GetStepTemplate(cmdType);
    default: return {};
  }
}

// For a type without a word the tag is simply removed: "Weld <tool>" becomes "Weld button" for
// ctBtn, but "Weld " for ctVirtualKey.
std::string_view GetCtrlKindWord(TCmdType cmdType) {
  switch (cmdType) {
    case ctMenu: return "menu item";
    case ctPopupMenu: return "popup menu item";
    case ctBtn:
    case ctFlyoutBtn: return "button";
    case ctNumEdit:
    case ctStrEdit: return "box";
    case ctSizeEdit: return "sizebox";
    case ctCombo: return "listbox";
    case ctDynList:
    case ctDynBtn: return "selector";
    default: return {};
  }
}

std::string_view CmdTypeName(TCmdType cmdType) {
  // Indexed by the enumerator's value, so the names must stand in the order of TCmdType. A new
  // type before ctUnknown needs its name at the same position, or the later names shift against
  // their types.
  static constexpr std::array<std::string_view, ctUnknown + 1> kNames = {
      "ctNone",        "ctSysNodeHeader", "ctPromptHeader", "ctBlockMarker", "ctComment",       "ctHint",
      "ctMousePoint",  "ctMouseScroll",   "ctVirtualKey",   "ctTypeText",    "ctDisplayFlyout", "ctChildSelect",
      "ctListSelect",  "ctReLinkObj",     "ctMenu",         "ctPopupMenu",   "ctBtn",           "ctScroll",
      "ctFlyoutBtn",   "ctNumEdit",       "ctSizeEdit",     "ctStrEdit",     "ctCombo",         "ctDynList",
      "ctDynBtn",      "ctProperty",      "ctMouseDown",    "ctMouseMove",   "ctMouseUp",       "ctMouseClick",
      "ctMouseDblClick", "ctUnknown"};
  // A stored command may carry a type this program does not know.
  return cmdType <= ctUnknown ? kNames[cmdType] : kNames[ctUnknown];
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // An empty From is found at every position, so without this return the loop would never end.
  if (from.empty()) return text;
  // The search resumes behind the inserted text, so a To that contains From is not replaced again.
  for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
    text.replace(pos, from.size(), to);
  return text;
}

std::string ReplaceToolTag(std::string text, TCmdType cmdType) {
  if (text.find('<') == std::string::npos) return text;
  return ReplaceAll(std::move(text), "<tool>", GetCtrlKindWord(cmdType));
}

std::string WithFirstLetterCase(const std::string& text, bool upper) {
  if (text.empty()) return text;
  // Only the first character is decoded, so that bytes after it stay as
  // they are even when they are not valid UTF-8.
  const auto lead = static_cast<unsigned char>(text[0]);
  // The lead byte gives the length of the UTF-8 sequence. A stray continuation byte (0x80 to 0xBF)
  // counts as 2 here, but then decodes to the replacement character and leaves the text unchanged.
  const size_t headSize = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (headSize > text.size()) return text;
  const QString head = QString::fromUtf8(text.data(), static_cast<qsizetype>(headSize));
  if (head.contains(QChar::ReplacementCharacter)) return text;
  // Changing case can change the length ("ß" becomes "SS"), so the rest is cut at the original
  // head size.
  return (upper ? head.toUpper() : head.toLower()).toStdString() + text.substr(headSize);
}

std::string ReplaceTextTags(std::string text, const std::string& name, const std::string& value,
                            const std::string& shortDesc, const std::string& hint, const std::string& fullHint) {
  // This runs before the tags are filled, so it touches the template's own ".," and not one that
  // comes in with a name or hint. It also applies to templates without tags.
  text = ReplaceAll(std::move(text), ".,", ",");
  if (text.find('<') == std::string::npos) return text;
  struct TTag {
    std::string_view Upper;
    std::string_view Lower;
    const std::string* Text;
  };
  const std::array<TTag, 5> tags = {{{"<N>", "<n>", &name},
                                     {"<V>", "<v>", &value},
                                     {"<AD>", "<ad>", &shortDesc},
                                     {"<H>", "<h>", &hint},
                                     {"<FH>", "<fh>", &fullHint}}};
  // Each tag is replaced over the whole text, so a tag inside an inserted text is filled too if
  // its turn comes later, such as "<n>" inside the short description.
  for (const TTag& tag : tags) text = ReplaceAll(std::move(text), tag.Upper, WithFirstLetterCase(*tag.Text, true));
  for (const TTag& tag : tags) text = ReplaceAll(std::move(text), tag.Lower, WithFirstLetterCase(*tag.Text, false));
  return text;
}

}  // namespace zn

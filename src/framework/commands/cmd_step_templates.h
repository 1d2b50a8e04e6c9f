#pragma once
// The sentences in which the command translator words a command as a lesson
// step, and the small tag replacements of its texts. Format templates take
// "%0:s" as the control's or property's text and "%1:s" as the value.
#include <string>
#include <string_view>

#include "foundation/commands/user_cmd.h"

namespace zn {

// The step sentence of a command type; empty for types without one.
std::string_view GetStepTemplate(TCmdType cmdType);
// The sentence of a command that names a property directly; empty for
// types without one.
std::string_view GetPropStepTemplate(TCmdType cmdType);
// "button", "box", "menu item", ... by which "<tool>" in a control's text is
// replaced; empty for other types.
std::string_view GetCtrlKindWord(TCmdType cmdType);
// The name of a command type as written in the log ("ctBtn").
std::string_view CmdTypeName(TCmdType cmdType);

// Every "<tool>" of Text replaced by the control kind word of CmdType.
std::string ReplaceToolTag(std::string text, TCmdType cmdType);
// Fills the tags of a full description: ".," becomes ","; "<N>", "<V>",
// "<AD>", "<H>" and "<FH>" become the name, value, short description, hint
// and full hint with their first letter upper-cased, "<n>", "<v>", "<ad>",
// "<h>" and "<fh>" the same with it lower-cased (the texts themselves keep
// their case for the final formatting).
std::string ReplaceTextTags(std::string text, const std::string& name, const std::string& value,
                            const std::string& shortDesc, const std::string& hint, const std::string& fullHint);

// Text with its first character upper- or lower-cased (Unicode-aware).
std::string WithFirstLetterCase(const std::string& text, bool upper);
// Every occurrence of From in Text replaced by To, left to right.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

}  // namespace zn

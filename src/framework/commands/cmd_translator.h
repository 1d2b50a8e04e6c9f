#pragma once
// The command translator words a user command as English lesson steps: a
// short description ("Click on the Weld button") and a full description
// built from the command's texts in the UI text dictionary. The GUI
// application writes both into its command log.
//
// The texts come from the installed dictionary (GetTranslatedText); the
// translator has no state besides the workspace that formats pointer
// positions. A template that does not fit its arguments never raises: it
// gives "Error " + template, "Err FullDesc: " + template or
// "#ErrorMouseDesc". One translator per process, held by the shell context.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/commands/user_cmd.h"

namespace zn {

class TWorkSpace;

// The icons of lesson steps, in this order; the names are resolved to
// pictures by the 16-pixel icon list when a lesson shows them.
inline constexpr std::array<std::string_view, 25> kLessonIconNames = {
    "LSNICN_COMMNT", "LSNICN_HINT",   "LSNICN_KEYBRD",  "LSNICN_PROPERTY", "LSNICN_MC_L",
    "LSNICN_MC_R",   "LSNICN_MD",     "LSNICN_MD_L",    "LSNICN_MD_LMV",   "LSNICN_MD_R",
    "LSNICN_MD_RMV", "LSNICN_MOUSE",  "LSNICN_MOUSEPNT", "LSNICN_SHOW",    "LSNICN_SOUND",
    "LSNICN_BTN",    "LSNICN_BLANK",  "LSNICN_LIST",    "LSNICN_PROMPT",   "LSNICN_PROMPT1",
    "LSNICN_WAIT",   "LSNICN_SWITCH", "LSNICN_PRESS",   "LSNICN_LOOK",     "LSNICN_BLOCK"};

class TCmdTranslator {
 public:
  // WorkSpace (borrowed) formats document positions of pointer commands.
  explicit TCmdTranslator(const TWorkSpace& workSpace) : workSpace_(workSpace) {}

  // The short description; empty for a null command or one without words.
  std::string GetCmdText(const IUserCmd* cmd) const;
  // The full description; empty for a null command or a negative Value.
  std::string GetCmdFullText(const IUserCmd* cmd) const;

  // The parts the two above are made of.
  // The sentence of a pointer command; empty without a pressed button, for
  // events other than press, move, release and click, or without a mouse
  // payload.
  std::string GetMouseText(const IUserCmd* cmd) const;
  // The sentence of a command that names a property (or an action) directly;
  // Full gives the full description instead of the short one.
  std::string GetPropText(const IUserCmd* cmd, bool full) const;
  // The sentences of list-selection and relink records.
  std::string GetListSelectText(const IUserCmd* cmd, bool full) const;
  std::string GetRelinkText(const IUserCmd* cmd, bool full) const;
  // The control's (or tool's) name with "<tool>" filled in; empty without.
  std::string GetCtrlText(const IUserCmd* cmd) const;
  // The name key (element 1) of the command's control, virtual key or
  // tool; -1 when it names none (or an ID beyond the text range).
  static int32_t CmdTextKey(const IUserCmd* cmd);

 private:
  std::string WrapWithCtrlText(const IUserCmd* cmd, const std::string& sentence) const;

  const TWorkSpace& workSpace_;
};

}  // namespace zn

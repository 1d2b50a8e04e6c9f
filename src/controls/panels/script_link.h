#pragma once
// The script links of the program's own HTML pages. A page asks the program
// for something with an address of the form
//   javascript:zn_doit('NAME')       run an action or a command by name
//   javascript:zn_showhelp('TOPIC')  open a help topic
//   javascript:zn_weblink('ADDRESS') open a web address in the browser
// where the quoted part ends at the first "')". Any other address is an
// ordinary link.
#include <optional>
#include <string>

namespace zn {

enum class TScriptLinkKind { DoIt, ShowHelp, WebLink };

struct TScriptLink {
  TScriptLinkKind Kind = TScriptLinkKind::DoIt;
  // The name, topic or address between the quotes.
  std::string Argument;

  bool operator==(const TScriptLink&) const = default;
};

// The script link of Address; nothing for an ordinary address, another
// script or a link whose closing "')" is missing. A help topic loses
// everything up to and including its first "manual/".
std::optional<TScriptLink> ParseScriptLink(const std::string& address);

// Whether Address is some script at all (a page's own script, run by the
// browser and not by the program).
bool IsScriptAddress(const std::string& address);

}  // namespace zn

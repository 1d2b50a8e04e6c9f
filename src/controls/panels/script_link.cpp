/*
 * Recognises the script addresses through which an HTML page asks the program for something and
 * cuts out their quoted argument. ParseScriptLink accepts a fixed set of prefixes, while
 * IsScriptAddress looks for the script word anywhere in the text.
 */
#include "controls/panels/script_link.h"

#include <string_view>

namespace zn {
namespace {

constexpr std::string_view kScriptWord = "javascript";
constexpr std::string_view kClosing = "')";
constexpr std::string_view kManualFolder = "manual/";

struct TPrefix {
  std::string_view Text;
  TScriptLinkKind Kind;
};
constexpr TPrefix kPrefixes[] = {
    {"javascript:zn_showhelp('", TScriptLinkKind::ShowHelp},
    {"javascript:zn_weblink('", TScriptLinkKind::WebLink},
    {"javascript:zn_doit('", TScriptLinkKind::DoIt},
};

std::string HelpTopic(std::string topic) {
  // "docs/manual/tools.html" becomes "tools.html"; a topic without the folder stays as it is.
  if (const size_t manual = topic.find(kManualFolder); manual != std::string::npos)
    topic.erase(0, manual + kManualFolder.size());
  return topic;
}

}  // namespace

bool IsScriptAddress(const std::string& address) { return address.find(kScriptWord) != std::string::npos; }

std::optional<TScriptLink> ParseScriptLink(const std::string& address) {
  for (const TPrefix& prefix : kPrefixes) {
    if (!address.starts_with(prefix.Text)) continue;
    // The search starts behind the prefix, so an address that closes right there gives an empty
    // argument.
    const size_t end = address.find(kClosing, prefix.Text.size());
    if (end == std::string::npos) return std::nullopt;
    std::string argument = address.substr(prefix.Text.size(), end - prefix.Text.size());
    if (prefix.Kind == TScriptLinkKind::ShowHelp) argument = HelpTopic(std::move(argument));
    return TScriptLink{prefix.Kind, std::move(argument)};
  }
  return std::nullopt;
}

}  // namespace zn

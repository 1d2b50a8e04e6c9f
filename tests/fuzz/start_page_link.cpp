// ctest-label: controls_panels
// The addresses a start page's links hold, as the page author wrote them:
// any text is either an ordinary link or a script link whose argument is
// the text between its prefix and the first "')"; a help topic taken from
// it never names a file outside the help folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "controls/panels/help_links.h"
#include "controls/panels/script_link.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string address(reinterpret_cast<const char*>(data), size);
  const std::optional<zn::TScriptLink> link = zn::ParseScriptLink(address);
  if (!link) return 0;
  if (!zn::IsScriptAddress(address) || link->Argument.find("')") != std::string::npos ||
      address.find(link->Argument + "')") == std::string::npos)
    std::abort();
  if (link->Kind == zn::TScriptLinkKind::ShowHelp) {
    const std::string file = zn::HelpTopicFile("/help/", zn::MakeHelpTopic(link->Argument));
    if (!file.empty() && (file.rfind("/help/", 0) != 0 || file.find("/../") != std::string::npos)) std::abort();
  }
  return 0;
}

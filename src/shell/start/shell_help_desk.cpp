/*
 * Forwards both kinds of help request to the shared link functions and keeps no state of its own.
 */
#include "shell/start/shell_help_desk.h"

#include "controls/panels/help_links.h"

namespace zn {

void TShellHelpDesk::OpenHelpPage(const std::string& linkName) { OpenHelpLink(SystemHelpServices(), linkName); }

void TShellHelpDesk::OpenWebPage(const std::string& address) { OpenWebLink(SystemHelpServices(), address); }

}  // namespace zn

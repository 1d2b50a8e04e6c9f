#pragma once
// Where the start page's help and web links go in the running program: web
// addresses (http, https and mail only) to the system's browser, help
// topics to the help page of that name in the help pages folder, opened the
// same way. Anything else is refused and logged.
#include <string>

#include "controls/panels/help_links.h"
#include "shell/start/welcome_form.h"

namespace zn {

class TSysPaths;

// The help page file of Topic below HelpFolder (".html" added when the
// topic names no extension); empty when the topic is empty or leaves the
// folder.
std::string HelpPageFile(const std::string& helpFolder, const std::string& topic);
// Whether the system's browser may open Address.
bool IsWebAddress(const std::string& address);

TWelcomeLinks SystemWelcomeLinks(const TSysPaths& paths);

}  // namespace zn

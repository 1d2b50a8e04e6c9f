#pragma once
// The help the document editor's help commands open in the running program:
// help pages by their link names through the help-links file, and the
// makers' web pages in the system's browser.
#include "app/doc_editor/help_desk.h"

namespace zn {

class TShellHelpDesk final : public IHelpDesk {
 public:
  void OpenHelpPage(const std::string& linkName) override;
  void OpenWebPage(const std::string& address) override;
};

}  // namespace zn

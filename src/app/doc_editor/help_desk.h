#pragma once
// The program's help as the document editor's commands use it: a help page
// named by its link in the help-links file ("_Default" the contents,
// "_Tutorials" the lessons) and a page of the makers' on the web. The shell
// installs the one that shows them; without one the help commands do
// nothing.
#include <string>

namespace zn {

class IHelpDesk {
 public:
  virtual ~IHelpDesk() = default;
  virtual void OpenHelpPage(const std::string& linkName) = 0;
  virtual void OpenWebPage(const std::string& address) = 0;
};

}  // namespace zn

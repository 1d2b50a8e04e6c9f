#pragma once
// A help desk that records what the windows asked of it.
#include <string>
#include <vector>

#include "foundation/commands/help_desk.h"

namespace zn::test {

class TRecordingHelpDesk : public IHelpDesk {
 public:
  void OpenHelpPage(const std::string& linkName) override { Links.push_back(linkName); }
  void OpenHelpTopic(const std::string& topic) override { Topics.push_back(topic); }
  void ShowHelpPopup(const THelpAnchor&, const std::string& page) override { Popups.push_back(page); }
  void OpenWebPage(const std::string& address) override { WebLinks.push_back(address); }

  std::vector<std::string> Links, Topics, Popups, WebLinks;
};

}  // namespace zn::test

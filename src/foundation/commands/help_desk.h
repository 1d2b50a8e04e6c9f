#pragma once
// IHelpDesk: what every window of the program asks of its help. A help
// button names a help link (looked up in the help-links file: "_Default"
// the contents, "_Tutorials" the lessons) or a popup page; the Help menu
// names links, topics and the makers' web pages. The shell implements it on
// the program's help viewer; tests hand in a recorder; without one the help
// buttons are disabled and the help commands do nothing. Calls never fail:
// an unknown link opens the viewer's start page, a missing popup page shows
// nothing, and a web page without a connection warns the user.
#include <cstdint>
#include <string>

namespace zn {

// A control's rectangle in screen pixels (Right and Bottom just outside
// it), beside which a popup opens.
struct THelpAnchor {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

class IHelpDesk {
 public:
  virtual ~IHelpDesk() = default;
  // The help viewer on the page listed under LinkName; an unknown or empty
  // name opens the start page.
  virtual void OpenHelpPage(const std::string& linkName) = 0;
  // The help viewer on Topic (a page name, ".html" optional); empty: the
  // start page.
  virtual void OpenHelpTopic(const std::string& topic) = 0;
  // Page (an existing file, else a popup page name) in a small popup beside
  // Anchor; nothing when there is no such page.
  virtual void ShowHelpPopup(const THelpAnchor& anchor, const std::string& page) = 0;
  // A web address (http or https) in the system's browser.
  virtual void OpenWebPage(const std::string& address) = 0;
};

}  // namespace zn

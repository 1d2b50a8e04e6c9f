#pragma once
// IHelpDesk: what every window of the program asks of its help. A help
// button names a help link (looked up in the help-links file) or a popup
// page; the Help menu names topics and web pages. The shell implements it
// on the program's help viewer; tests hand in a recorder. Calls never fail:
// an unknown link opens the viewer's start page, a missing popup page shows
// nothing, and a web link without a connection warns the user.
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
  // The help viewer on the topic listed under LinkName; an unknown or empty
  // name opens the start page.
  virtual void OpenHelpLink(const std::string& linkName) = 0;
  // The help viewer on Topic (a page name, ".html" optional); empty: the
  // start page.
  virtual void RunHelpViewer(const std::string& topic) = 0;
  // Page (an existing file, else a popup page name) in a small popup beside
  // Anchor; nothing when there is no such page.
  virtual void ShowHelpPopup(const THelpAnchor& anchor, const std::string& page) = 0;
  // A web address (http or https) in the system's browser.
  virtual void OpenWebLink(const std::string& address) = 0;
};

}  // namespace zn

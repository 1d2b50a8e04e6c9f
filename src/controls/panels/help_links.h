#pragma once
// Help for every window of the program: a help page shown in a popup next
// to the button that asked for it, a help topic looked up by link name in
// the help-links file and shown in the help viewer, and web addresses
// opened in the system's browser. The routines keep no state; what they
// reach of the program and the system goes through THelpServices so that
// tests can stand in for it.
//
// A topic is the help page of that name in the help pages folder; the
// viewer is the program's own window (THelpServices::ShowPage). Only http
// and https addresses are opened as web links (xdg-open, started with an
// argument vector), and topics never leave the pages folder.
#include <QRect>
#include <functional>
#include <string>
#include <vector>

namespace zn {

// Folders of the system path table.
inline constexpr int32_t kHelpFolderPath = 6;
inline constexpr int32_t kHelpPagesPath = 8;
inline constexpr int32_t kHelpPopupsPath = 9;
// Below the help folder.
inline constexpr char kHelpLinksFile[] = "System/HelpLinks.ini";
inline constexpr char kHelpLinksSection[] = "HelpLinks";
inline constexpr char kHelpStartPage[] = "index.html";
inline constexpr char kConnectionWarning[] =
    "Internet Connection Required...\rPlease connect to the Internet and try again\r";

struct THelpServices {
  // Folders (with or without a trailing separator); empty when unknown.
  std::string HelpFolder;
  std::string PagesFolder;
  std::string PopupsFolder;
  // Whether an internet connection is present.
  std::function<bool()> IsConnected;
  // Opens a web address with the desktop's handler; false when that could
  // not be started.
  std::function<bool(const std::string& target)> OpenExternal;
  // Shows a help page file in the help viewer.
  std::function<void(const std::string& page)> ShowPage;
  // Shows a warning with an OK button.
  std::function<void(const std::string& text)> Warn;
  // Tells the main form that a popup is coming (closes open fly-outs).
  std::function<void()> BeforePopup;
};

class TSysPaths;

// The help folders of Paths and the real system; ShowPage and BeforePopup
// stay unset.
THelpServices SystemHelpServices(const TSysPaths& paths);

// True when a network interface other than the loopback is up.
bool IsInternetConnected();
// Opens Target with xdg-open (found on PATH), as an argument vector.
bool OpenWithDesktop(const std::string& target);
// Whether Address is a web address the browser may open (http, https).
bool IsHttpAddress(const std::string& address);

// Nothing for an empty address or one that is no web address; the browser
// when connected, else the connection warning followed by the address.
void OpenWebLink(const THelpServices& services, const std::string& address);
// The popup page of PageName (".html" added without extension) when that
// file exists in the popups folder; empty otherwise or for an empty name.
std::string FindHelpPage(const THelpServices& services, const std::string& pageName);
// The topic of a page name: ".html" added without extension, doubled
// backslashes made single; empty for an empty name.
std::string MakeHelpTopic(const std::string& pageName);
// The file of Topic in Folder, with backslashes as separators; empty when
// the topic is empty or would leave the folder.
std::string HelpTopicFile(const std::string& folder, const std::string& topic);
// Shows the help page of Topic (the start page for an empty one); nothing
// when that page is missing.
void RunHelpViewer(const THelpServices& services, const std::string& topic);
// The topic listed under LinkName in the help-links file, then
// RunHelpViewer with it: an unknown or empty name opens the start page.
void OpenHelpLink(const THelpServices& services, const std::string& linkName);

// Where a popup of size Popup goes beside Anchor on a desktop of
// Desktop's width and height whose primary screen is PrimaryHeight high:
// below the anchor when it fits above the primary screen's bottom, else
// right of it (left at the desktop's right edge), moved up to end at the
// desktop's bottom.
QRect FitPopupRect(const QRect& anchor, const QSize& popup, const QSize& desktop, int primaryHeight);

// Shows Page (an existing file, else a popup page name) in a popup beside
// Anchor (screen pixels); nothing without a page.
void ShowHelpPopup(const THelpServices& services, const QRect& anchor, const std::string& page);

}  // namespace zn

#pragma once
// TWelcomeFrm: the start page window ("Zantrel Gateway"). It shows an HTML
// page of the start-page folder and turns the page's script links (see
// script_link.h) into program actions, help and web links. The caller
// registers the names a page may use, shows a page and runs the window
// modally; it closes with OK once the page chose a command (ResultID above
// 0), and the caller then runs what the id names.
//
// An action runs at once, inside the window, and the window then shows the
// return page; it closes with OK only when the action's id is above 0.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QTextBrowser;

namespace zn {

// Where help topics and web addresses go; an empty member drops them.
struct TWelcomeLinks {
  std::function<void(const std::string& topic)> ShowHelp;
  std::function<void(const std::string& address)> OpenWebLink;
};

class IHelpDesk;

// Help topics to Help's viewer, web addresses to its browser.
TWelcomeLinks WelcomeLinksOf(IHelpDesk& help);

// A named action of a page: it runs while the window stays up.
struct TWelcomeAction {
  std::string Name;
  int32_t ID = 0;
  std::function<void()> Run;
};

inline constexpr char kWelcomeCaption[] = "Zantrel Gateway";
inline constexpr char kWelcomeFormName[] = "TWelcomeFrm";

class TWelcomeFrm final : public QDialog {
 public:
  explicit TWelcomeFrm(TWelcomeLinks links, QWidget* parent = nullptr);
  ~TWelcomeFrm() override;

  // Names with the command id each stands for.
  std::vector<std::pair<std::string, int32_t>> Commands;
  std::vector<TWelcomeAction> Actions;
  // Pieces of HTML the caller puts into every page shown: each marker
  // (an HTML comment of the page) is replaced by its text.
  std::vector<std::pair<std::string, std::string>> Fills;
  // The command the page chose; 0 while none.
  int32_t ResultID = 0;
  std::string PageFile;
  std::string ReturnPage;

  // Remembers FileName and shows it when the file exists.
  void ShowPage(const std::string& fileName);
  // What the window does with an address the page navigates to: script
  // links are handled here (and close the window once a command was
  // chosen); a local page is shown, a web address goes to the web opener.
  void Navigate(const std::string& address);
  QTextBrowser& Browser() const { return *browser_; }

 private:
  // True when Address was a script link the window handled.
  bool RunScriptLink(const std::string& address);
  void RunDoIt(const std::string& name);
  void NavigateNormally(const std::string& address);

  TWelcomeLinks links_;
  QTextBrowser* browser_ = nullptr;
};

}  // namespace zn

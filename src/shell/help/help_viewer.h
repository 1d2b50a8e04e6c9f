#pragma once
// THelpViewer: the program's help window ("Zantrel Help"). It shows the help
// pages in a browser with Back, Forward and Contents (the start page), and
// a list of every page of the help pages folder by title beside it. Links
// between pages navigate inside the window; a page's script links open a
// help topic or a web page through the handlers it was given, and web
// addresses go to the system's browser.
#include <QMainWindow>
#include <functional>
#include <string>

class QListWidget;
class QTextBrowser;
class QUrl;

namespace zn {

inline constexpr char kHelpViewerCaption[] = "Zantrel Help";
inline constexpr char kHelpViewerName[] = "THelpViewer";

struct THelpViewerLinks {
  // The folder of the help pages (its index.html is the start page).
  std::string PagesFolder;
  // A script link's topic; a web address.
  std::function<void(const std::string& topic)> ShowTopic;
  std::function<void(const std::string& address)> OpenWebLink;
};

class THelpViewer final : public QMainWindow {
 public:
  explicit THelpViewer(THelpViewerLinks links, QWidget* parent = nullptr);

  // Shows the page file, brings the window up and to the front.
  void ShowPage(const std::string& file);
  // The file shown; empty before the first page.
  std::string CurrentPage() const;
  QTextBrowser* Browser() const { return browser_; }
  QListWidget* Contents() const { return contents_; }

 private:
  void BuildContents();
  void FollowLink(const QUrl& url);

  THelpViewerLinks links_;
  QTextBrowser* browser_;
  QListWidget* contents_;
};

}  // namespace zn

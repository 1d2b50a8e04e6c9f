// The program's help on a temporary help folder: help links and topics open
// the help viewer on their page, the viewer follows links between pages and
// the pages' script links, popups show beside their button, web links go to
// the browser, and F1 opens the help of the window it is pressed in.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "controls/core/help_buttons.h"
#include "controls/panels/help_popup.h"
#include "shell/help/shell_help_desk.h"
#include "shell/help/help_key.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

// The constructor writes a small help tree and then builds the desk on it. The folder is declared
// before the desk, so it outlives the desk that reads from it.
class HelpDeskTest : public testing::Test {
 protected:
  HelpDeskTest() {
    Write("Html/HelpPages/index.html", "<title>Start</title><a href='Print.html'>Print</a>");
    Write("Html/HelpPages/Print.html",
          "<title>Print</title><a href=\"javascript:zn_showhelp('ViewModes')\">Views</a>"
          "<a href='https://example.com/'>Web</a>");
    Write("Html/HelpPages/ViewModes.html", "<title>View modes</title>");
    Write("Html/Popups/page_options.html", "<p>Options</p>");
    // The link PrintDlg leads to the page Print; _Default names the page for links that have no
    // entry.
    Write("System/HelpLinks.ini", "[HelpLinks]\nPrintDlg=Print\n_Default=index\n");
    THelpServices services;
    services.HelpFolder = folder / "";
    services.PagesFolder = folder / "Html/HelpPages/";
    services.PopupsFolder = folder / "Html/Popups/";
    services.IsConnected = [] { return true; };
    // Web addresses are recorded and reported as opened, so no browser starts and a test can check
    // what would have gone out.
    services.OpenExternal = [this](const std::string& address) {
      web.push_back(address);
      return true;
    };
    desk = std::make_unique<TShellHelpDesk>(services);
  }
  // Parent folders are made first because a file stream does not create them. The temporary stream
  // closes at the end of its statement, so the text is on disk before anything reads it.
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(folder / relative).parent_path());
    std::ofstream(folder / relative) << text;
  }
  std::string Shown() const { return desk->Viewer() ? desk->Viewer()->CurrentPage() : std::string(); }
  // The path is resolved through symbolic links to compare with the viewer's page. The call throws
  // if the page does not exist, so it suits only pages that the constructor wrote.
  std::string Page(const std::string& name) const {
    return std::filesystem::canonical(folder / ("Html/HelpPages/" + name)).string();
  }
  // Emits the browser's own signal in place of a mouse click. The viewer has to exist, so a page
  // must be opened before the first call.
  void Click(const QString& href) { Q_EMIT desk->Viewer()->Browser()->anchorClicked(QUrl(href)); }

  test::TTempFolder folder;
  std::vector<std::string> web;
  std::unique_ptr<TShellHelpDesk> desk;
};

TEST_F(HelpDeskTest, LinksAndTopicsOpenTheViewerOnTheirPage) {
  EXPECT_EQ(desk->Viewer(), nullptr) << "made on first use";
  desk->OpenHelpPage("PrintDlg");
  ASSERT_NE(desk->Viewer(), nullptr);
  EXPECT_TRUE(desk->Viewer()->isVisible());
  EXPECT_EQ(Shown(), Page("Print.html"));
  // The links file has no such entry, so the _Default entry decides and the start page shows.
  desk->OpenHelpPage("Unknown");
  EXPECT_EQ(Shown(), Page("index.html"));
  desk->OpenHelpTopic("ViewModes");
  EXPECT_EQ(Shown(), Page("ViewModes.html"));
  THelpViewer* viewer = desk->Viewer();
  desk->OpenHelpTopic("");
  EXPECT_EQ(desk->Viewer(), viewer) << "one viewer";
  EXPECT_EQ(Shown(), Page("index.html"));
  // The contents list the pages by title, the start page first.
  ASSERT_EQ(viewer->Contents()->count(), 3);
  // Sorted by title alone, Print would come before Start, so this shows that the start page is
  // placed first on purpose.
  EXPECT_EQ(viewer->Contents()->item(0)->text(), "Start");
}

TEST_F(HelpDeskTest, TheViewerFollowsPageLinksScriptLinksAndWebLinks) {
  desk->OpenHelpTopic("");
  Click("Print.html");
  EXPECT_EQ(Shown(), Page("Print.html"));
  Click("javascript:zn_showhelp('ViewModes')");
  EXPECT_EQ(Shown(), Page("ViewModes.html"));
  // Going back from ViewModes reaches Print, which shows that a page opened by a script link
  // enters the history like one opened by a plain link.
  desk->Viewer()->Browser()->backward();
  EXPECT_EQ(Shown(), Page("Print.html"));
  Click("https://example.com/");
  EXPECT_EQ(web, std::vector<std::string>{"https://example.com/"});
  Click("missing.html");
  EXPECT_EQ(Shown(), Page("Print.html")) << "a link to no page changes nothing";
}

TEST_F(HelpDeskTest, PopupsShowTheirPageBesideTheButton) {
  QWidget window;
  window.setGeometry(100, 100, 200, 100);
  window.show();
  // The four numbers are the button's left, top, right and bottom, so the popup is expected at
  // 110, 145.
  desk->ShowHelpPopup({110, 120, 135, 145}, "page_options");
  THtmlViewForm* popup = nullptr;
  // The desk returns no popup, so the visible one is looked for among the top-level windows.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* form = dynamic_cast<THtmlViewForm*>(w); form && form->isVisible()) popup = form;
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Browser()->source().fileName(), "page_options.html");
  // Below the button, at its left edge (the window system may add its frame).
  EXPECT_LE((popup->pos() - QPoint(110, 145)).manhattanLength(), 4) << popup->pos().x() << "," << popup->pos().y();
  popup->close();
  desk->ShowHelpPopup({110, 120, 135, 145}, "no_such_page");
  // A closed popup may still be in the list, so visibility is checked and not absence.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* form = dynamic_cast<THtmlViewForm*>(w)) {
      EXPECT_FALSE(form->isVisible());
    }
  }
}

TEST_F(HelpDeskTest, F1OpensTheWindowsHelpOrTheContextsPage) {
  std::string context;
  // The context is read through the reference at each call, so assigning the variable below is
  // enough to change what the same key object opens.
  THelpKey key(*desk, [&] { return context; });
  QDialog dialog;
  QPushButton* help = HelpButton(&dialog);
  ConnectHelpLink(*help, desk.get(), "PrintDlg");
  // The context is still empty here, so the page can only come from the link of the dialog's own
  // help button.
  key.OpenHelpFor(&dialog);
  EXPECT_EQ(Shown(), Page("Print.html"));
  // This window has no help button, so the context decides; a context that names no page ends at
  // the start page.
  QWidget main;
  context = "ViewModes.html";
  key.OpenHelpFor(&main);
  EXPECT_EQ(Shown(), Page("ViewModes.html"));
  context = "NoPageForThis";
  key.OpenHelpFor(&main);
  EXPECT_EQ(Shown(), Page("index.html"));
}

}  // namespace
}  // namespace zn

// Help topics, popup pages, the help-links file and web links, on a temporary
// help folder with the desktop's opener recorded.
#include "controls/panels/help_links.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

namespace zn {
namespace {

// The folder holds real pages for the lookups to find, while the callbacks only record what they
// are given. Tests compare these lists, so no browser or message box opens.
class HelpLinksTest : public testing::Test {
 protected:
  HelpLinksTest() {
    for (const char* file : {"HelpPages/index.html", "HelpPages/Align.html", "HelpPages/Tools/Knife.html",
                             "Popups/Align.html", "Popups/Notes.htm"})
      Write(file, "<p>page</p>");
    // The doubled escapes leave two backslashes in a row in the file, which the lookup must reduce
    // to one. The Escape entry points above the page folder and must not be followed.
    Write("System/HelpLinks.ini", "[HelpLinks]\nJobInfoDlg=Tools\\\\Knife\nEscape=..\\\\..\\\\secret\n");
    services.HelpFolder = folder.Path();
    // This folder ends in a slash and the popup folder does not; joining has to work with both
    // forms.
    services.PagesFolder = folder / "HelpPages/";
    services.PopupsFolder = folder / "Popups";
    services.IsConnected = [this] { return connected; };
    services.OpenExternal = [this](const std::string& target) {
      opened.push_back(target);
      return true;
    };
    services.ShowPage = [this](const std::string& page) { shown.push_back(page); };
    services.Warn = [this](const std::string& text) { warnings.push_back(text); };
  }
  void Write(const std::string& relative, const std::string& text) {
    // An output stream does not create missing folders, so they are made first.
    std::filesystem::create_directories(std::filesystem::path(folder / relative).parent_path());
    std::ofstream(folder / relative) << text;
  }
  std::string Page(const std::string& name) { return folder / ("HelpPages/" + name); }

  test::TTempFolder folder;
  THelpServices services;
  bool connected = true;
  std::vector<std::string> opened;
  std::vector<std::string> shown;
  std::vector<std::string> warnings;
};

TEST_F(HelpLinksTest, TopicsGetAnExtensionAndSingleBackslashes) {
  EXPECT_EQ(MakeHelpTopic(""), "");
  EXPECT_EQ(MakeHelpTopic("Align"), "Align.html");
  EXPECT_EQ(MakeHelpTopic("Notes.htm"), "Notes.htm");
  EXPECT_EQ(MakeHelpTopic("Tools\\\\Knife"), "Tools\\Knife.html");
  // A dot counts as an extension just in the last part of the path: the one in "v1.2" does not
  // stop ".html" from being added.
  EXPECT_EQ(MakeHelpTopic("v1.2\\Page"), "v1.2\\Page.html");
  EXPECT_EQ(HelpTopicFile("/h/", "Tools\\Knife.html"), "/h/Tools/Knife.html");
  // A topic that climbs out of the folder, or an empty folder, gives an empty path.
  EXPECT_EQ(HelpTopicFile("/h", "..\\x.html"), "");
  EXPECT_EQ(HelpTopicFile("", "x.html"), "");
}

TEST_F(HelpLinksTest, PopupPagesAreFoundByNameWithOrWithoutExtension) {
  EXPECT_EQ(FindHelpPage(services, "Align"), folder / "Popups/Align.html");
  EXPECT_EQ(FindHelpPage(services, "Notes.htm"), folder / "Popups/Notes.htm");
  // A bare name is tried with ".html", and the folder has just Notes.htm, so nothing is found.
  EXPECT_EQ(FindHelpPage(services, "Notes"), "");
  EXPECT_EQ(FindHelpPage(services, ""), "");
  // The page named here does exist, so the empty result comes from refusing the path and not from
  // a missing file.
  EXPECT_EQ(FindHelpPage(services, "../HelpPages/index"), "");
}

TEST_F(HelpLinksTest, LinkNamesOpenTheirTopicAndUnknownOnesTheStartPage) {
  OpenHelpLink(services, "JobInfoDlg");
  OpenHelpLink(services, "Missing");
  OpenHelpLink(services, "");
  OpenHelpLink(services, "Escape");
  // Four calls show three pages. The unknown and the empty name fall back to the index, but Escape
  // is a known name with a refused topic and shows nothing.
  EXPECT_EQ(shown, (std::vector<std::string>{Page("Tools/Knife.html"), Page("index.html"), Page("index.html")}));
  shown.clear();
  RunHelpViewer(services, "NoSuchPage");
  EXPECT_TRUE(shown.empty());
  // The links file is looked up below this folder. Without it even a known name ends on the start
  // page, which comes from PagesFolder.
  services.HelpFolder.clear();
  OpenHelpLink(services, "JobInfoDlg");
  EXPECT_EQ(shown, std::vector<std::string>{Page("index.html")});
  // Help pages never go to the desktop's opener.
  EXPECT_TRUE(opened.empty());
}

TEST_F(HelpLinksTest, WebLinksOpenOnlyWebAddressesAndWarnWhenOffline) {
  OpenWebLink(services, "https://example.com/a?b=c");
  OpenWebLink(services, "file:///etc/passwd");
  OpenWebLink(services, "javascript:alert(1)");
  OpenWebLink(services, "");
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/a?b=c"});
  connected = false;
  OpenWebLink(services, "http://example.com");
  EXPECT_EQ(opened.size(), 1u);
  // One warning in total: the three addresses refused while online were dropped silently.
  EXPECT_EQ(warnings, std::vector<std::string>{std::string(kConnectionWarning) + "http://example.com"});
}

TEST(HelpPopupPlace, BelowTheAnchorElseBesideItWithinTheDesktop) {
  const QSize popup(300, 350);
  // The primary screen is 900 high; a second screen below it makes the
  // desktop 1800 high.
  struct TCase {
    QRect Anchor;
    int DesktopHeight;
    QRect Result;
  };
  // Below the first anchor y is 100 + 25 = 125, and x moves left to 1280 - 300 = 980 when the
  // right edge is near. At y = 800 the popup would end at 825 + 350 = 1175, past the primary
  // screen's 900, so it goes beside the anchor: right at 125, or left at 1200 - 300 = 900. There y
  // is held to the desktop height minus 350, which is 550 for 900 but leaves 800 alone for 1800.
  const TCase cases[] = {
      {QRect(100, 100, 25, 25), 900, QRect(100, 125, 300, 350)},
      {QRect(1200, 100, 25, 25), 900, QRect(980, 125, 300, 350)},
      {QRect(100, 500, 25, 25), 900, QRect(100, 525, 300, 350)},
      {QRect(100, 800, 25, 25), 900, QRect(125, 550, 300, 350)},
      {QRect(1200, 800, 25, 25), 900, QRect(900, 550, 300, 350)},
      {QRect(100, 800, 25, 25), 1800, QRect(125, 800, 300, 350)},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FitPopupRect(c.Anchor, popup, {1280, c.DesktopHeight}, 900), c.Result) << c.Anchor.x() << "," << c.Anchor.y();
}

}  // namespace
}  // namespace zn

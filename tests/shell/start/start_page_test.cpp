// The start page in the program: the shipped pages' links reach the file
// commands, the chosen command runs after the window closed, and the recent
// documents are listed on the page.
#include "shell/start/start_page.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QRegularExpression>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include "../startup_test_support.h"
#include "welcome_test_support.h"

namespace zn {
namespace {

using test::ClickLink;
using test::DoIt;

// Strings at namespace scope in one source file are initialised in the order they are defined, so
// the folder has to stay above the two page paths built from it.
const std::string kGatewayFolder = test::kProgramDataDir + "/Help/Html/Gateway/";
const std::string kStartPage = kGatewayFolder + "gateway_docs.html";
const std::string kRestorePage = kGatewayFolder + "gateway_docrestore.html";

// Replaces the program's services with callbacks that append a line to calls_, so a test can
// compare what ran, and in which order, as plain text. The callbacks capture this, so the services
// must not be used after the fixture is gone.
class StartPageTest : public testing::Test {
 protected:
  StartPageTest() {
    services_.RecoverDocs = [this] { calls_.push_back("recover"); };
    services_.EraseBackupDocs = [this] { calls_.push_back("erase"); };
    services_.ExecuteAction = [this](int32_t id) { calls_.push_back("action " + std::to_string(id)); };
    services_.Links.OpenWebLink = [this](const std::string& address) { calls_.push_back("web " + address); };
    // The angle brackets in the second name would be read as an HTML tag if the name went into the
    // page unescaped.
    services_.RecentFiles = {"/home/u/Signs/Shop front.zDoc", "/home/u/Signs/Menu <board>.zDoc"};
  }

  // Shows Page, clicks Link as the modal run; what the window showed last.
  std::string Run(const std::string& page, const std::string& link) {
    std::string shown;
    // The last argument stands in for the modal run: it gets the form, clicks, and hands back the
    // form's result. PageFile is copied here because the form is only at hand inside this
    // callback.
    ShowWelcomePage(page, kStartPage, services_, nullptr, [&](TWelcomeFrm& form) {
      EXPECT_TRUE(ClickLink(form, link)) << link;
      shown = form.PageFile;
      return form.result();
    });
    return shown;
  }

  TStartPageServices services_;
  std::vector<std::string> calls_;
};

// Each row gives the page to open, the link to click, the calls expected by the time
// ShowWelcomePage has returned, and the page the window held last. RECENT_2, for example, has to
// arrive as action 500285.
TEST_F(StartPageTest, ChosenCommandRunsAfterTheWindowClosed) {
  const struct {
    std::string page;
    std::string link;
    std::vector<std::string> calls;
    std::string shownAfter;
  } cases[] = {
      {kStartPage, DoIt("NEW_DOC"), {"action 500101"}, kStartPage},
      {kStartPage, DoIt("LOAD_DOC"), {"action 500300"}, kStartPage},
      {kStartPage, DoIt("LOAD_RECENT"), {"action 500302"}, kStartPage},
      {kStartPage, DoIt("SETTINGS"), {"action 500281"}, kStartPage},
      {kStartPage, DoIt("RECENT_2"), {"action 500285"}, kStartPage},
      {kRestorePage, DoIt("NEW_DOC"), {"action 500101"}, kRestorePage},
      // The actions run inside the window and the normal page follows;
      // recovering also closes it, with nothing more to run.
      {kRestorePage, DoIt("RECOVER_DOCS"), {"recover"}, kStartPage},
      {kRestorePage, DoIt("ERASE_BU_DOCS"), {"erase"}, kStartPage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page + " " + c.link);
    // The rows share one fixture, so the log of the previous row has to go first.
    calls_.clear();
    EXPECT_EQ(Run(c.page, c.link), c.shownAfter);
    EXPECT_EQ(calls_, c.calls);
  }
}

TEST_F(StartPageTest, ShippedPagesUseOnlyNamesTheWindowKnows) {
  TWelcomeFrm form({});
  // With the list empty, the pages are checked against the names registered when there are no
  // recent documents.
  services_.RecentFiles.clear();
  RegisterStartPageNames(form, services_);
  // Captures the name between the quotes: javascript:zn_doit('NEW_DOC') yields NEW_DOC. Names with
  // lower-case letters would not match and so would not be checked.
  const QRegularExpression doIt("javascript:zn_doit\\('([A-Z_0-9]+)'\\)");
  for (const std::string& page : {kStartPage, kRestorePage}) {
    QFile file(QString::fromStdString(page));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page;
    const QString html = QString::fromUtf8(file.readAll());
    // The recent documents are put in at this marker, so a page that lost it could not show them.
    EXPECT_TRUE(html.contains(kRecentListMarker)) << page;
    int names = 0;
    for (const QRegularExpressionMatch& match : doIt.globalMatch(html)) {
      // A name may belong to either list: Commands holds pairs of name and id, Actions holds
      // records with a Name.
      const std::string name = match.captured(1).toStdString();
      const bool known =
          std::any_of(form.Commands.begin(), form.Commands.end(), [&](const auto& c) { return c.first == name; }) ||
          std::any_of(form.Actions.begin(), form.Actions.end(), [&](const auto& a) { return a.Name == name; });
      EXPECT_TRUE(known) << page << ": " << name;
      ++names;
    }
    // Guards against an empty pass: if the expression matched nothing, the loop above would check
    // nothing and still succeed.
    EXPECT_GE(names, 4) << page;
  }
}

TEST_F(StartPageTest, RecentDocumentsAreListedByName) {
  TWelcomeFrm form({});
  RegisterStartPageNames(form, services_);
  form.ShowPage(kStartPage);
  const QString text = form.Browser().toPlainText();
  EXPECT_TRUE(text.contains("Shop front.zDoc"));
  // The plain text shows the brackets only if the name was escaped on its way into the HTML.
  EXPECT_TRUE(text.contains("Menu <board>.zDoc"));
  EXPECT_FALSE(text.contains("/home/u/Signs"));

  // The page has room for eight.
  services_.RecentFiles.assign(12, "/home/u/sign.zDoc");
  // The names are registered again on the same form, and the page is shown again so that it picks
  // up the new list.
  RegisterStartPageNames(form, services_);
  form.ShowPage(kStartPage);
  EXPECT_EQ(form.Browser().toPlainText().count("sign.zDoc"), kStartPageRecentCount);
  // Twelve files give eight commands. The ids run on with the number, 500283 + n: RECENT_2 is
  // 500285 and RECENT_8 is 500291.
  EXPECT_EQ(form.Commands.back(), (std::pair<std::string, int32_t>("RECENT_8", 500291)));
}

TEST_F(StartPageTest, ClosingWithoutAChoiceRunsNothing) {
  ShowWelcomePage(kStartPage, kStartPage, services_, nullptr, [](TWelcomeFrm& form) {
    form.reject();
    return form.result();
  });
  EXPECT_TRUE(calls_.empty());
}

TEST_F(StartPageTest, ModalWindowRunsTheClickedCommand) {
  QTimer::singleShot(0, [] {
    auto* form = dynamic_cast<TWelcomeFrm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    // If the link is not found the form is rejected, so the modal loop ends and the test fails on
    // the empty log instead of hanging.
    if (!ClickLink(*form, DoIt("LOAD_DOC"))) form->reject();
  });
  // Without a run callback the window runs its real modal loop, which is why the click had to be
  // queued beforehand.
  ShowWelcomePage(kStartPage, kStartPage, services_, nullptr);
  EXPECT_EQ(calls_, (std::vector<std::string>{"action 500300"}));
}

}  // namespace
}  // namespace zn

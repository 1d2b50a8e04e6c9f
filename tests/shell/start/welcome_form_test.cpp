// The welcome window: what each kind of link on its page does, and how the
// window closes.
#include "shell/start/welcome_form.h"

#include <QTextBrowser>

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "welcome_test_support.h"

namespace zn {
namespace {

using test::ClickLink;
using test::DoIt;

// The first path segment is dropped on the way: manual/start/intro reaches ShowHelp as
// start/intro.
constexpr char kHelpLink[] = "javascript:zn_showhelp('manual/start/intro')";
constexpr char kWebLink[] = "javascript:zn_weblink('https://example.com/signs?a=1&b=2')";
// NEW_DOC has to stay first, because the keyboard test reaches it with a single Tab. The list also
// holds links that must do nothing: an unknown name, a foreign script and a call with its closing
// bracket cut off.
const std::string kLinks[] = {DoIt("NEW_DOC"),
                              DoIt("RECOVER_DOCS"),
                              DoIt("ERASE_BU_DOCS"),
                              DoIt("NO_SUCH_NAME"),
                              kHelpLink,
                              kWebLink,
                              "javascript:alert('hello')",
                              "javascript:zn_doit('NEW_DOC'",
                              "other.html",
                              "https://example.com/",
                              "#bottom"};

// Writes three small pages to a temporary folder: one with the links, one that a relative link
// leads to, and one that follows an action.
class WelcomeFormTest : public testing::Test {
 protected:
  WelcomeFormTest() {
    std::string html = "<html><body>";
    // Each link serves as its own visible text, so a test can look for a name such as NEW_DOC in
    // the plain text.
    for (const std::string& link : kLinks) html += "<p><a href=\"" + link + "\">" + link + "</a></p>";
    // The word FILL is left in the page as a marker for the test of Fills.
    test::WriteTextFile(page_, html + "<p>FILL</p></body></html>");
    test::WriteTextFile(other_, "<html><body>other page</body></html>");
    test::WriteTextFile(return_, "<html><body>return page</body></html>");
  }

  // A window with the usual names on the test page, its calls logged.
  std::unique_ptr<TWelcomeFrm> MakeForm() {
    TWelcomeLinks links;
    links.ShowHelp = [this](const std::string& topic) { calls_.push_back("help " + topic); };
    links.OpenWebLink = [this](const std::string& address) { calls_.push_back("web " + address); };
    auto form = std::make_unique<TWelcomeFrm>(links);
    form->Commands = {{"NEW_DOC", 500101}, {"LOAD_DOC", 500300}};
    form->Actions = {{"RECOVER_DOCS", 1, [this] { calls_.push_back("recover"); }},
                     {"ERASE_BU_DOCS", 0, [this] { calls_.push_back("erase"); }}};
    form->ReturnPage = return_;
    form->ShowPage(page_);
    return form;
  }

  // Members are initialised in the order they are declared, so temp_ has to come before the paths
  // made from it. All of them are ready when the constructor body writes the files.
  test::TTempFolder temp_;
  std::string page_ = temp_ / "start.html";
  std::string other_ = temp_ / "other.html";
  std::string return_ = temp_ / "return.html";
  std::vector<std::string> calls_;
};

TEST_F(WelcomeFormTest, IsTheGatewayWindow) {
  const std::unique_ptr<TWelcomeFrm> form = MakeForm();
  EXPECT_EQ(form->windowTitle(), kWelcomeCaption);
  EXPECT_EQ(form->size(), QSize(800, 614));
  EXPECT_EQ(form->ResultID, 0);
  EXPECT_TRUE(form->Browser().toPlainText().contains("NEW_DOC"));
}

// Each row names a link, the ResultID and closing state it leaves, the calls it logs and the page
// held afterwards. For example, other.html is found beside the current page and replaces it, while
// the https link goes to OpenWebLink and the page stays.
TEST_F(WelcomeFormTest, EachLinkDoesItsPart) {
  const struct {
    std::string link;
    int32_t resultID;
    bool closedOK;
    std::vector<std::string> calls;
    std::string page;  // shown afterwards
  } cases[] = {
      {DoIt("NEW_DOC"), 500101, true, {}, page_},
      // Id 1 is above 0: the window closes once the action ran.
      {DoIt("RECOVER_DOCS"), 1, true, {"recover"}, return_},
      {DoIt("ERASE_BU_DOCS"), 0, false, {"erase"}, return_},
      {DoIt("NO_SUCH_NAME"), 0, false, {}, page_},
      {kHelpLink, 0, false, {"help start/intro"}, page_},
      {kWebLink, 0, false, {"web https://example.com/signs?a=1&b=2"}, page_},
      {"javascript:alert('hello')", 0, false, {}, page_},
      {"javascript:zn_doit('NEW_DOC'", 0, false, {}, page_},
      {"other.html", 0, false, {}, other_},
      {"https://example.com/", 0, false, {"web https://example.com/"}, page_},
      {"#bottom", 0, false, {}, page_},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    calls_.clear();
    // A click may close the window or change its page, so each row starts with a new one.
    const std::unique_ptr<TWelcomeFrm> form = MakeForm();
    ASSERT_TRUE(ClickLink(*form, c.link));
    EXPECT_EQ(form->ResultID, c.resultID);
    // ClickLink has shown the form, so a hidden form here means that the link closed it.
    EXPECT_EQ(form->isVisible(), !c.closedOK);
    // QDialog reports Rejected until it is accepted, so this value also holds for a window that is
    // still open; the visibility check above tells the two apart.
    EXPECT_EQ(form->result(), c.closedOK ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(calls_, c.calls);
    EXPECT_EQ(form->PageFile, c.page);
  }
}

TEST_F(WelcomeFormTest, ShownPageIsTheFileWithItsFills) {
  const std::unique_ptr<TWelcomeFrm> form = MakeForm();
  form->Fills = {{"FILL", "<b>filled in</b>"}};
  // MakeForm already showed the page without fills, so it has to be shown again for FILL to be
  // replaced.
  form->ShowPage(page_);
  EXPECT_TRUE(form->Browser().toPlainText().contains("filled in"));
  // A missing page is remembered but leaves the shown one.
  form->ShowPage(temp_ / "missing.html");
  EXPECT_EQ(form->PageFile, temp_ / "missing.html");
  EXPECT_TRUE(form->Browser().toPlainText().contains("filled in"));
}

TEST_F(WelcomeFormTest, KeyboardActivatesALink) {
  const std::unique_ptr<TWelcomeFrm> form = MakeForm();
  test::ShowForm(*form);
  // The keys are sent to the browser itself, which needs the focus to move between its links.
  form->Browser().setFocus();
  // The first Tab selects the first link: New document.
  test::SendKey(form->Browser(), Qt::Key_Tab);
  test::SendKey(form->Browser(), Qt::Key_Return);
  EXPECT_EQ(form->ResultID, 500101);
  EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(WelcomeFormTest, EscapeClosesWithoutACommand) {
  const std::unique_ptr<TWelcomeFrm> form = MakeForm();
  test::ShowForm(*form);
  // QDialog turns Escape into reject, which hides the window and leaves ResultID at its initial 0.
  test::SendKey(*form, Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Rejected);
  EXPECT_EQ(form->ResultID, 0);
}

}  // namespace
}  // namespace zn

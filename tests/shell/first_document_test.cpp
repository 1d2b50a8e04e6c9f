// The first document after start: the command-line name rule, the fall-back
// to the start page, the start page's choice of page and the restore page
// prepared at start.
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "shell/doc_editor_link.h"
#include "shell/first_document.h"
#include "shell_fakes.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

using test::TCallLog;
using test::TFakeDocEditor;

// Only the first argument counts. Its length is measured with the quotes still on: "ab" has two
// characters and is no name, while a quoted a has three and passes. Then at most one quote is
// taken from each end, so three quotes in a row leave the middle one.
TEST(CommandLineDocumentTest, ArgumentRules) {
  const struct {
    std::vector<std::string> arguments;
    std::optional<std::string> name;
  } cases[] = {
      {{}, std::nullopt},
      {{""}, std::nullopt},
      {{"a"}, std::nullopt},
      {{"ab"}, std::nullopt},
      {{"\"a\""}, "a"},
      {{"abc"}, "abc"},
      {{"\"/tmp/My Sign.znx\""}, "/tmp/My Sign.znx"},
      {{"\"/tmp/open.znx"}, "/tmp/open.znx"},
      {{"/tmp/close.znx\""}, "/tmp/close.znx"},
      {{"\"\"\""}, "\""},
      {{"DUPOK"}, "DUPOK"},
      {{"sign.znx", "second.znx"}, "sign.znx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? "<none>" : c.arguments.front());
    EXPECT_EQ(CommandLineDocument(c.arguments), c.name);
  }
}

// Member order matters: document_ is built from temp_, and editor_ keeps writing to log_, so each
// must come after what it uses. The constructor body runs last, when the path is ready, and makes
// the document exist on disk.
class FirstDocumentTest : public testing::Test {
 protected:
  FirstDocumentTest() { test::WriteTextFile(document_, "sign"); }

  test::TTempFolder temp_;
  std::string document_ = temp_ / "Shop Sign.znx";
  TCallLog log_;
  TFakeDocEditor editor_{log_};
};

TEST_F(FirstDocumentTest, QuotedExistingDocumentOpens) {
  // The path is registered without quotes, so the load succeeds only if they were stripped on the
  // way.
  editor_.Loadable.insert(document_);
  OpenFirstDocument({"\"" + document_ + "\""}, editor_);
  EXPECT_EQ(log_.Calls, (std::vector<std::string>{"PrepareStart", "Load " + document_}));
}

TEST_F(FirstDocumentTest, StartPageWhenNoDocumentOpens) {
  // A one- or two-character name of an existing file still counts as none.
  test::WriteTextFile(temp_ / "ab", "x");
  // The working folder belongs to the whole process. It is switched so that the relative name ab
  // really names a file, and put back at the end because later tests share it and the temporary
  // folder goes away.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(temp_.Path());
  // Both names could be loaded, so a log without a Load entry shows that ab was turned down before
  // the editor was asked.
  editor_.Loadable = {document_, "ab"};
  const std::vector<std::string> cases[] = {
      {},
      {"ab"},
      {"DUPOK"},
      {temp_ / "missing.znx"},
      {temp_.Path()},  // a folder is no document
  };
  for (const auto& arguments : cases) {
    log_.Calls.clear();
    OpenFirstDocument(arguments, editor_);
    EXPECT_EQ(log_.Calls, (std::vector<std::string>{"PrepareStart", "ShowStartPage"}))
        << (arguments.empty() ? "<none>" : arguments.front());
  }
  std::filesystem::current_path(previous);
}

TEST_F(FirstDocumentTest, DocumentTheEditorCannotOpenFallsBackToTheStartPage) {
  // The file exists but is not in Loadable, so the editor is asked, fails, and the start page
  // follows. This differs from a missing file, which never reaches Load.
  OpenFirstDocument({document_}, editor_);
  EXPECT_EQ(log_.Calls, (std::vector<std::string>{"PrepareStart", "Load " + document_, "ShowStartPage"}));
}

TEST_F(FirstDocumentTest, HandedOverNameOpensWithoutTheStartPage) {
  editor_.Loadable.insert(document_);
  EXPECT_TRUE(OpenNamedDocument("\"" + document_ + "\"", editor_));
  EXPECT_FALSE(OpenNamedDocument(temp_ / "missing.znx", editor_));
  EXPECT_FALSE(OpenNamedDocument("", editor_));
  // The log holds a single Load and no PrepareStart: this entry point skips the preparation, and
  // the missing and empty names return false without reaching the editor.
  EXPECT_EQ(log_.Calls, (std::vector<std::string>{"Load " + document_}));
}

// The start-page folder with the pages of a case.
class StartPageFolderTest : public testing::Test {
 protected:
  // A page's text is its own file name, which lets a test tell later which file a copy came from.
  void Put(const char* page) { test::WriteTextFile(Folder() + page, page); }
  bool Has(const char* page) const { return std::filesystem::exists(Folder() + page); }
  std::string Folder() const { return temp_.Path() + "/"; }

  test::TTempFolder temp_;
  TCallLog log_;
  TFakeDocEditor editor_{log_};
};

// The prepared page exists afterwards only if there is a template and at least one recoverable
// document. In the other cases an old prepared page has to disappear, as with a template and a
// count of 0.
TEST_F(StartPageFolderTest, RestorePageIsPreparedOnlyWithDocumentsToRestore) {
  const struct {
    bool oldPrepared;
    bool restoreTemplate;
    int32_t recoverable;
    bool prepared;
  } cases[] = {
      {false, true, 2, true},  {true, true, 1, true},    {true, true, 0, false},
      {false, true, 0, false}, {false, false, 3, false}, {true, false, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.oldPrepared << c.restoreTemplate << c.recoverable);
    // The folder is emptied and made again for each case, so no page of the case before can decide
    // the result.
    std::filesystem::remove_all(temp_.Path());
    std::filesystem::create_directories(temp_.Path());
    if (c.oldPrepared) Put(kPreparedStartPage);
    if (c.restoreTemplate) Put(kRestorePageTemplate);
    editor_.Recoverable = c.recoverable;
    PrepareRestorePage(Folder(), editor_);
    EXPECT_EQ(Has(kPreparedStartPage), c.prepared);
    if (c.prepared) {
      // With an old page present the file first held its own name. Finding the template's name in
      // it proves that it was replaced and not just left there.
      EXPECT_EQ(test::ReadTextFile(Folder() + kPreparedStartPage), kRestorePageTemplate);
    }
  }
}

TEST_F(StartPageFolderTest, PreparedPageThatCannotBeRemovedStays) {
  // A folder in the page's place cannot be removed as a file.
  std::filesystem::create_directories(Folder() + kPreparedStartPage + "/inside");
  // Template and count are both set to favour preparation, so the folder in the way is the only
  // obstacle.
  Put(kRestorePageTemplate);
  editor_.Recoverable = 1;
  PrepareRestorePage(Folder(), editor_);
  EXPECT_TRUE(std::filesystem::is_directory(Folder() + kPreparedStartPage));
}

TEST_F(StartPageFolderTest, MissingFolderPreparesNothing) {
  editor_.Recoverable = 1;
  EXPECT_NO_THROW(PrepareRestorePage("", editor_));
  EXPECT_NO_THROW(PrepareRestorePage(temp_ / "none/", editor_));
}

// The prepared page wins only on the first show. Later shows use the normal page, and if that is
// absent the result is empty even though a prepared page exists.
TEST_F(StartPageFolderTest, FirstShowPrefersThePreparedPage) {
  const struct {
    bool prepared;
    bool normal;
    bool firstTime;
    const char* page;  // empty: none
  } cases[] = {
      {true, true, true, kPreparedStartPage}, {true, true, false, kStartPageFile},
      {false, true, true, kStartPageFile},    {true, false, true, kPreparedStartPage},
      {true, false, false, ""},               {false, false, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.prepared << c.normal << c.firstTime);
    std::filesystem::remove_all(temp_.Path());
    std::filesystem::create_directories(temp_.Path());
    if (c.prepared) Put(kPreparedStartPage);
    if (c.normal) Put(kStartPageFile);
    // The first character is tested because an empty page means no choice at all, which is an
    // empty string and not the bare folder.
    const std::string expected = *c.page ? Folder() + c.page : "";
    EXPECT_EQ(ChooseStartPage(Folder(), c.firstTime), expected);
  }
  EXPECT_EQ(ChooseStartPage("", true), "");
}

}  // namespace
}  // namespace zn

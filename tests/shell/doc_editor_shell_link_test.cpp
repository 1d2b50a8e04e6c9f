// The shell reaches the running document editor through its link, and the
// null stand-in answers the rest.
#include "shell/doc_editor_shell_link.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "app/doc_editor/recording_dialogs.h"
#include "app/doc_files/doc_files_fixture.h"
#include "app/doc_files/file_command_group.h"
#include "foundation/resources/sys_paths.h"
#include "shell/first_document.h"
#include "start/welcome_test_support.h"
#include "startup_test_support.h"

namespace zn {
namespace {

// Checks the link first with a bare editor that comes and goes, then through a fixture with real
// file commands and start pages on disk. The fixture's runner takes the place of the welcome
// window: it records which page was shown and, if a command is set, clicks that command's link.
// The restore tests depend on order: a backup must exist before PrepareRestorePage runs, and the
// page it prepares is shown once before the normal page returns.
TEST(DocEditorShellLink, PrepareStartGoesToTheRunningEditor) {
  test::TRecordingDialogs dialogs;
  TSysPaths paths;
  TDocEditor* running = nullptr;
  // The getter reads the variable at each call, so the same link sees no editor, then the editor,
  // then none again.
  TDocEditorShellLink link(paths, {}, [&running] { return running; });
  link.PrepareStart();
  EXPECT_EQ(dialogs.FlyoutsClosed, 0) << "no editor yet";
  {
    auto state = MakeRef<TAppState>(nullptr);
    state->Dialogs = &dialogs;
    auto editor = MakeRef<TDocEditor>(*state);
    running = editor.get();
    link.PrepareStart();
    EXPECT_EQ(dialogs.FlyoutsClosed, 1);
    // Cleared before the editor is released, so that the getter cannot hand out a dangling
    // pointer.
    running = nullptr;
    editor.Reset();
    state->SetShuttingDown(true);
  }
  link.PrepareStart();
  EXPECT_EQ(dialogs.FlyoutsClosed, 1);
  EXPECT_FALSE(link.LoadDocument("/nowhere/sign.zDoc"));
  EXPECT_EQ(link.CountRecoverableDocs(), 0);
}

// The start page through the link, on the running editor and file commands,
// with the shipped pages installed in the start-page folder.
class ShellLinkStartPage : public test::DocFilesFixture {
 protected:
  void SetUp() override {
    // The program folder, beside the fixture's bin/zantrel.
    std::filesystem::create_directories(folder / "share/zantrel");
    DocFilesFixture::SetUp();
    editor = MakeRef<TDocEditor>(*state);
    installed = InstallFileCommands(*editor, services);
    // Install copies files into this folder, and copy_file does not create missing directories.
    std::filesystem::create_directories(Folder());
    link.SetWelcomeRunner([this](TWelcomeFrm& form) {
      shown.push_back(std::filesystem::path(form.PageFile).filename());
      if (!click.empty()) {
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
        // return the form's result.
        EXPECT_TRUE(test::ClickLink(form, test::DoIt(click))) << click;
      }
      return form.result();
    });
  }
  // The file commands were installed on the editor, so they go before it, and the base fixture
  // comes last.
  void TearDown() override {
    editor->AskClose = nullptr;
    installed.reset();
    editor.Reset();
    DocFilesFixture::TearDown();
  }
  std::string Folder() const { return paths.GetSysPath(kStartPageFolderPath); }
  // The name is appended directly to Folder(), which therefore has to end in a separator.
  void Install(const char* shipped, const char* as) const {
    std::filesystem::copy_file(test::kProgramDataDir + "/Help/Html/Gateway/" + shipped, Folder() + as,
                               std::filesystem::copy_options::overwrite_existing);
  }
  // A document backed up by a quick save, then lost without closing.
  void LeaveBackup() {
    TZnDocument* doc = OpenSample();
    Touch(doc);
    // A failed ASSERT leaves only this helper; the calling test runs on without a backup.
    ASSERT_TRUE(commands->FlashSave(doc));
    // Cleared before the close, so that closing the document leaves its backup behind to be
    // recovered.
    doc->ProjectFileName.clear();
    state->CloseDocWindows(doc->GetID(), true, true);
  }

  TRef<TDocEditor> editor;
  std::unique_ptr<TDocFileCommands> installed;
  // Built before SetUp runs, while both members are still null; the lambdas look them up at each
  // call and so find what SetUp creates later.
  TDocEditorShellLink link{paths, [this] { return installed.get(); }, [this] { return editor.get(); }};
  std::vector<std::string> shown;
  // The page command the runner clicks; while empty, the page is only recorded.
  std::string click;
};

TEST_F(ShellLinkStartPage, RestorePageFirstThenTheNormalPage) {
  link.ShowStartPage();
  EXPECT_TRUE(shown.empty()) << "no page, no window";

  Install("gateway_docs.html", kStartPageFile);
  Install("gateway_docrestore.html", kRestorePageTemplate);
  LeaveBackup();
  PrepareRestorePage(Folder(), link);
  // Reset so that the last check proves that showing a page sets the flag.
  editor->StartPageShown = false;
  link.ShowStartPage();
  link.ShowStartPage();
  EXPECT_EQ(shown, (std::vector<std::string>{kPreparedStartPage, kStartPageFile}));
  EXPECT_TRUE(editor->StartPageShown);
}

TEST_F(ShellLinkStartPage, NothingToRestoreRemovesThePreparedPage) {
  Install("gateway_docs.html", kStartPageFile);
  // Plays a prepared page left over from an earlier run; with no backup to restore it must go.
  Install("gateway_docrestore.html", kPreparedStartPage);
  Install("gateway_docrestore.html", kRestorePageTemplate);
  PrepareRestorePage(Folder(), link);
  EXPECT_FALSE(std::filesystem::exists(Folder() + kPreparedStartPage));
  link.ShowStartPage();
  EXPECT_EQ(shown, (std::vector<std::string>{kStartPageFile}));
}

TEST_F(ShellLinkStartPage, PageCommandsReachTheFileCommands) {
  Install("gateway_docs.html", kStartPageFile);
  Install("gateway_docrestore.html", kRestorePageTemplate);
  LeaveBackup();
  PrepareRestorePage(Folder(), link);

  click = "RECOVER_DOCS";
  link.ShowStartPage();
  EXPECT_EQ(state->GetDocumentCount(), 1) << "the backed-up document is back";
  EXPECT_EQ(installed->CountRecoverableDocs(), 0);

  // The prepared page was used up by the first show, so this click lands on the normal page and
  // adds a second document to the recovered one.
  click = "NEW_DOC";
  link.ShowStartPage();
  EXPECT_EQ(state->GetDocumentCount(), 2);
  EXPECT_EQ(shown, (std::vector<std::string>{kPreparedStartPage, kStartPageFile}));
}

TEST_F(ShellLinkStartPage, RecentDocumentOpensFromThePage) {
  Install("gateway_docs.html", kStartPageFile);
  const std::string file = folder / "Shop front.zDoc";
  TZnDocument* doc = OpenSample();
  ASSERT_TRUE(SaveAs(doc, file));
  installed->AddRecentFile(file);
  state->CloseDocWindows(doc->GetID(), true, true);
  // Nothing is open now, so the one document found after the click must have come from the page.
  ASSERT_EQ(state->GetDocumentCount(), 0);

  click = "RECENT_1";
  link.ShowStartPage();
  ASSERT_EQ(state->GetDocumentCount(), 1);
  EXPECT_EQ(state->Documents().front()->FileName, file);
}

TEST_F(ShellLinkStartPage, EraseRemovesTheBackupsAndTheWindowStays) {
  Install("gateway_docs.html", kStartPageFile);
  Install("gateway_docrestore.html", kRestorePageTemplate);
  LeaveBackup();
  PrepareRestorePage(Folder(), link);
  click = "ERASE_BU_DOCS";
  link.ShowStartPage();
  EXPECT_EQ(installed->CountRecoverableDocs(), 0);
  // The backup was erased and not opened: no document appears.
  EXPECT_EQ(state->GetDocumentCount(), 0);
}

}  // namespace
}  // namespace zn

// The file commands installed in the document editor: their actions are
// published by the editor's rules and run the commands, the editor's
// published recent list and auto-backup setting are the commands' own, and
// closing a window of a changed document asks first.
#include "app/doc_files/file_command_group.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/doc_editor/doc_editor.h"
#include "app/doc_files/doc_files_fixture.h"
#include "app/doc_files/name_list_file.h"
#include "foundation/data/data_action.h"
#include "foundation/data/data_values.h"

namespace zn::test {
namespace {

class FileCommandGroup : public DocFilesFixture {
 protected:
  // The base runs first because the editor is made from the fixture's state, and the file commands
  // are installed in that editor over the same services.
  void SetUp() override {
    DocFilesFixture::SetUp();
    editor = MakeRef<TDocEditor>(*state);
    installed = InstallFileCommands(*editor, services);
  }
  // The close question is unhooked before the installed commands are destroyed, so no window
  // closing in the base tear-down can call into them. The editor goes next, while the state it was
  // made from still exists.
  void TearDown() override {
    editor->AskClose = nullptr;
    installed.reset();
    editor.Reset();
    DocFilesFixture::TearDown();
  }
  // Gives null when the editor's rules leave the id out of this round of publishing, or when the
  // entry is not a TDataAction.
  TDataAction* Published(TActionDatalist& list, int32_t id) {
    editor->PublishActions(list);
    return dynamic_cast<TDataAction*>(list.Find(id));
  }

  TRef<TDocEditor> editor;
  std::unique_ptr<TDocFileCommands> installed;
};

TEST_F(FileCommandGroup, PublishedActionsRunTheFileCommands) {
  TActionDatalist list;
  TDataAction* newDocument = Published(list, kActNewDocument);
  ASSERT_TRUE(newDocument);
  EXPECT_FALSE(list.Find(kActCloseDocument)) << "no document yet";
  newDocument->Action(nullptr);
  EXPECT_EQ(state->GetDocumentCount(), 1);

  // A list holds what was published at one moment, so the new document needs a fresh one before
  // save and close show up.
  TActionDatalist again;
  TDataAction* saveAs = Published(again, kActionSaveDocumentAs);
  ASSERT_TRUE(saveAs && again.Find(kActionSaveDocument));
  // The name has to be queued before the action runs, as the scripted dialog would otherwise be
  // cancelled and nothing saved.
  dialogs.FileNames.push_back(folder / "docs/new.zDoc");
  saveAs->Action(nullptr);
  EXPECT_TRUE(std::filesystem::exists(folder / "docs/new.zDoc"));
  TDataAction* close = dynamic_cast<TDataAction*>(again.Find(kActCloseDocument));
  ASSERT_TRUE(close);
  close->Action(nullptr);
  EXPECT_EQ(state->GetDocumentCount(), 0);
}

TEST_F(FileCommandGroup, RecentListAndAutoBackupAreTheEditors) {
  std::vector<std::string> names;
  for (int i = 0; i < 15; ++i) {
    names.push_back(folder / ("docs/r" + std::to_string(i) + ".zDoc"));
    WriteTextFile(names.back(), "x");
  }
  ASSERT_TRUE(WriteNameList(paths.GetSysPath(kRecentListPath), names));
  installed->LoadRecentFiles();
  EXPECT_EQ(editor->RecentFiles, names);
  TActionDatalist list;
  // Fifteen names take the ids from kActFirstRecentFile + 0 to + 14, so + 15 is the first that
  // must be absent.
  EXPECT_TRUE(Published(list, kActFirstRecentFile + 14));
  EXPECT_FALSE(list.Find(kActFirstRecentFile + 15));

  // Setting 4 means 300 seconds. The fixture's own autoBackupSetting is still 1, so this number
  // can only come from the editor.
  editor->AutoBackupSetting = 4;
  EXPECT_EQ(installed->GetAutoBackupSeconds(), 300);
}

TEST_F(FileCommandGroup, ClosingTheLastWindowOfAChangedDocumentAsksFirst) {
  TZnDocument* doc = OpenSample();
  ASSERT_TRUE(SaveAs(doc, folder / "docs/w.zDoc"));
  // The save has just cleared the changed state, and it is this mark that makes the close ask.
  Touch(doc);
  const int32_t window = state->GetActiveWindowID();
  dialogs.Answers.push_back(TMsgResult::Cancel);
  EXPECT_FALSE(editor->CloseEditWindow(window, true));
  EXPECT_EQ(state->GetDocumentCount(), 1);
  // No closes without saving, and the document goes with its last window, while Cancel above left
  // both in place.
  dialogs.Answers.push_back(TMsgResult::No);
  EXPECT_TRUE(editor->CloseEditWindow(window, true));
  EXPECT_EQ(state->GetDocumentCount(), 0);
}

}  // namespace
}  // namespace zn::test

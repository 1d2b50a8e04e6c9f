// The document file commands end to end on files in a private folder: new,
// open, save (also failing writes), revert, quick saves with recovery,
// extracting pages, closing and the recent list.
#include "app/doc_files/doc_file_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/doc_files/auto_backup_timer.h"
#include "app/doc_files/doc_file_texts.h"
#include "app/doc_files/doc_files_fixture.h"
#include "app/doc_files/name_list_file.h"
#include "document/info/doc_password.h"
#include "document/split/project_saver.h"
#include "support/file_size_limit.h"

namespace zn::test {
namespace {

namespace fs = std::filesystem;

using DocFileCommands = DocFilesFixture;

// Counts through the page list, so it also works on a document read straight by TznDocSaver that
// has no window.
int32_t PageCount(const TZnDocument* doc) { return doc->PageList->GetPageCount(); }

// The program state starts without documents, so the count of one and the front entry both belong
// to the document made here.
TEST_F(DocFileCommands, NewDocumentHasOneDefaultPageInAWindow) {
  commands->NewDocument();
  ASSERT_EQ(state->GetDocumentCount(), 1);
  const TZnDocument* doc = state->Documents().front().get();
  ASSERT_EQ(PageCount(doc), 1);
  EXPECT_EQ(factory.Requests.size(), 1u);
  EXPECT_TRUE(doc->Saved) << "nothing to save until the first change";
  EXPECT_TRUE(doc->FileName.empty());
}

// Follows one file through a first save, a second save, closing and loading again; each step
// relies on the file the step before left on disk.
TEST_F(DocFileCommands, SaveAsThenLoadRoundTripsAndListsTheFile) {
  TZnDocument* doc = OpenSample();
  const std::string name = folder / "docs/Sign.zDoc";
  ASSERT_TRUE(SaveAs(doc, name));
  EXPECT_EQ(dialogs.Requests.back().Title, kSaveAsTitle);
  EXPECT_EQ(dialogs.Requests.back().Filter, kDocumentFilter);
  EXPECT_EQ(doc->FileName, name);
  EXPECT_TRUE(doc->Saved);
  EXPECT_EQ(commands->RecentFiles.Entries().front(), name);
  // Recent captions take consecutive ids from kRecentCaptionFirst, while the number shown counts
  // from one: entry 0 reads "&1. " and then the full path.
  EXPECT_EQ(captions.GetCaption(kRecentCaptionFirst), "&1. " + name);

  // Saving again keeps the previous file as the backup.
  Touch(doc);
  ASSERT_TRUE(commands->SaveDocument(doc->GetID()));
  // The first save had nothing to keep, so only the second one makes the backup. Its name puts a
  // tilde before the extension: Sign.zDoc becomes Sign.~zDoc.
  EXPECT_TRUE(fs::exists(folder / "docs/Sign.~zDoc"));

  // The document has to be closed before loading, because loading the name of an open document
  // offers a revert and returns null instead of a new document.
  state->CloseDocWindows(doc->GetID(), true, true);
  TZnDocument* loaded = commands->LoadDocument(name);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(PageCount(loaded), 2);
  EXPECT_EQ(loaded->FileName, name);
  EXPECT_TRUE(loaded->Saved);
  EXPECT_EQ(commands->LoadDocument(folder / "docs/missing.zDoc"), nullptr);
}

// The file exists and can be read, so what stops it is its content; the user gets one message and
// no half-loaded document stays in the state.
TEST_F(DocFileCommands, DamagedFileIsReportedAndOpensNothing) {
  WriteTextFile(folder / "docs/bad.zDoc", "not a document");
  EXPECT_EQ(commands->LoadDocument(folder / "docs/bad.zDoc"), nullptr);
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  // Searches for the text rather than comparing the whole message, which leaves room for other
  // words around it.
  EXPECT_NE(dialogs.Messages[0].find(kNotADocumentFile), std::string::npos);
  EXPECT_EQ(state->GetDocumentCount(), 0);
}

TEST_F(DocFileCommands, SavingADocumentWhoseFileVanishedAsksForAName) {
  TZnDocument* doc = OpenSample();
  ASSERT_TRUE(SaveAs(doc, folder / "docs/a.zDoc"));
  fs::remove(folder / "docs/a.zDoc");
  const size_t asked = dialogs.Requests.size();
  // No file name is queued in the fake dialogs, which makes the save dialog answer as cancelled.
  // The old name is not written again silently.
  EXPECT_FALSE(commands->SaveDocument(doc->GetID())) << "the dialog is cancelled";
  ASSERT_EQ(dialogs.Requests.size(), asked + 1);
  EXPECT_EQ(dialogs.Requests.back().Title, kSaveAsTitle);
  // True here means that nothing stands in the way, so a caller that goes on only after a
  // successful save is not held up by an id without a document.
  EXPECT_TRUE(commands->SaveDocument(12345)) << "an unknown document has nothing to save";
}

// The extension of the chosen name picks the format: a .zno3 name writes the selected objects
// instead of the document.
TEST_F(DocFileCommands, SaveAsAnObjectFileWritesTheSelectionOnly) {
  TZnDocument* doc = OpenSample();
  ASSERT_EQ(state->GetActiveDocument(), doc);
  // Object files take their content from the selection, so one object of the first page is
  // selected before the dialog opens.
  doc->Selection->Add(TznDocSaver::ListPages(*doc)[0]->GetChildObj(0));
  dialogs.FileNames.push_back(folder / "docs/logo.zno3");
  // Returns false although the file gets written: the document itself was not saved, and it keeps
  // its empty name as well.
  EXPECT_FALSE(commands->SaveActiveDocumentAs());
  EXPECT_NE(dialogs.Requests.back().Filter.find(kObjectFilter), std::string::npos);
  EXPECT_TRUE(doc->FileName.empty());
  ASSERT_TRUE(fs::exists(folder / "docs/logo.zno3"));
  TRef<TClipboardObject> objects = commands->LoadObjectFile(folder / "docs/logo.zno3");
  ASSERT_TRUE(objects);
  EXPECT_EQ(objects->GetObjectCount(), 1);
  EXPECT_EQ(commands->LoadObjectFile(folder / "docs/none.zno3"), nullptr);
}

// One open dialog serves both kinds of file: a document opens in a window, an object file goes to
// the PlaceObjects hook.
TEST_F(DocFileCommands, OpenDialogLoadsDocumentsAndPlacesObjectFiles) {
  TZnDocument* doc = OpenSample();
  ASSERT_TRUE(SaveAs(doc, folder / "docs/first.zDoc"));
  doc->Selection->Add(TznDocSaver::ListPages(*doc)[0]->GetChildObj(0));
  ASSERT_TRUE(commands->SaveSelectionAsObjects(folder / "docs/Logo.zLogo"));
  std::vector<std::string> placed;
  services.PlaceObjects = [&](TClipboardObject& objects, const std::string& name) {
    placed.push_back(name + ":" + std::to_string(objects.GetObjectCount()));
  };
  // Built after the hook is set, as a second instance with a recent list of its own. The hook gets
  // the file name without folder and extension, hence "Logo:1" for one object.
  TDocFileCommands withPlacing(services);
  dialogs.FileNames.push_back(folder / "docs/Logo.zLogo");
  withPlacing.OpenDocumentDialog();
  EXPECT_EQ(placed, (std::vector<std::string>{"Logo:1"}));
  EXPECT_EQ(dialogs.Requests.back().InitialFolder, paths.GetBaseFolder(TBaseFolder::bfDocuments))
      << "this instance has no recent files yet: the documents folder";

  state->CloseDocWindows(doc->GetID(), true, true);
  dialogs.FileNames.push_back(folder / "docs/first.zDoc");
  commands->OpenDocumentDialog();
  // This instance saved and opened files before, so its dialog starts in the folder of its latest
  // recent file rather than in the documents folder.
  EXPECT_EQ(dialogs.Requests.back().InitialFolder, folder / "docs");
  EXPECT_EQ(state->GetDocumentCount(), 1);
  // Object files need a document to go into.
  dialogs.FileNames.push_back(folder / "docs/Logo.zLogo");
  // With the last document closed, the object file has no target, so the hook is not called and
  // the count stays at the one earlier placement.
  state->CloseDocWindows(state->Documents().front()->GetID(), true, true);
  withPlacing.OpenDocumentDialog();
  EXPECT_EQ(placed.size(), 1u);
}

// Makes a save run out of room halfway and checks that the old file, the changed state and the
// folder are as they were.
TEST_F(DocFileCommands, FailedWriteKeepsThePreviousFileAndSaysSo) {
  TZnDocument* doc = OpenSample();
  const std::string name = folder / "docs/keep.zDoc";
  ASSERT_TRUE(SaveAs(doc, name));
  const auto before = fs::file_size(name);
  Touch(doc);
  // The 200 extra leaves make the new file outgrow the old size plus 16 bytes, so the write is
  // sure to hit the limit.
  for (int i = 0; i < 200; ++i) AddLeaf(*TznDocSaver::ListPages(*doc)[1], 100 + i);
  {
    // The limit lives only in this block; the checks after it run without it.
    const TFileSizeLimit limit(before + 16);
    EXPECT_FALSE(commands->SaveDocument(doc->GetID()));
  }
  EXPECT_EQ(dialogs.Messages.back(), kUnableToSave + name);
  EXPECT_EQ(fs::file_size(name), before);
  // The document must still count as changed, or closing it would drop the edits without a
  // question.
  EXPECT_FALSE(doc->Saved);
  // Also looks for leftovers: a failed save may not leave a temporary file beside the document.
  for (const auto& entry : fs::directory_iterator(folder / "docs"))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

// Asks about a name without changing the folder: an empty name and a missing folder are refused, a
// new name and an existing file are accepted.
TEST_F(DocFileCommands, CanWriteFileTellsWritableNamesWithoutLeavingFiles) {
  EXPECT_FALSE(TDocFileCommands::CanWriteFile(""));
  EXPECT_TRUE(TDocFileCommands::CanWriteFile(folder / "docs/new.zDoc"));
  EXPECT_FALSE(fs::exists(folder / "docs/new.zDoc"));
  EXPECT_FALSE(TDocFileCommands::CanWriteFile(folder / "no folder/new.zDoc"));
  WriteTextFile(folder / "docs/old.zDoc", "x");
  EXPECT_TRUE(TDocFileCommands::CanWriteFile(folder / "docs/old.zDoc"));
}

TEST_F(DocFileCommands, OpeningAnOpenFileOffersToRevertThatDocument) {
  TZnDocument* doc = OpenSample();
  const std::string name = folder / "docs/open.zDoc";
  ASSERT_TRUE(SaveAs(doc, name));
  // A second document takes over as the active one, so that the switch back to the first can be
  // seen below.
  TZnDocument* other = OpenSample();
  ASSERT_EQ(state->GetActiveDocument(), other);
  // The sample's first page holds one object; this unsaved one makes two, which tells the open
  // copy from the file.
  AddLeaf(*TznDocSaver::ListPages(*doc)[0], 77);
  Touch(doc);

  // No: nothing changes, but the open copy is the one shown and named.
  EXPECT_EQ(commands->LoadDocument(name), nullptr);
  EXPECT_EQ(dialogs.Messages.back(), std::string(kRevertPrompt) + "open.zDoc?");
  EXPECT_EQ(state->GetActiveDocument(), doc);
  EXPECT_EQ(state->GetDocumentCount(), 2);
  EXPECT_EQ(TznDocSaver::ListPages(*doc)[0]->GetChildCount(), 2);

  // Yes: the saved version replaces it.
  dialogs.Answers.push_back(TMsgResult::Yes);
  // Null even when the revert succeeds, so callers find the new document as the active one. It has
  // a new id, and the old id no longer finds anything.
  EXPECT_EQ(commands->LoadDocument(name), nullptr);
  EXPECT_EQ(state->GetDocumentCount(), 2);
  EXPECT_EQ(state->FindDocument(doc->GetID()), nullptr);
  TZnDocument* reverted = state->GetActiveDocument();
  ASSERT_TRUE(reverted && reverted != other);
  // Back to one child: the leaf added after the save was never in the file.
  EXPECT_EQ(TznDocSaver::ListPages(*reverted)[0]->GetChildCount(), 1);
}

TEST_F(DocFileCommands, ProtectedDocumentOpensWithItsPasswordOnly) {
  TZnDocument* doc = OpenSample();
  ASSERT_TRUE(MakePasswordKey("secret", doc->DocInfo->Rec.DocumentKey, 1000));
  // The key alone holds the password; this bit makes loading ask for it. Both are set before
  // saving so that they reach the file.
  doc->DocInfo->Rec.Restrictions |= kRestrictLoading;
  const std::string name = folder / "docs/locked.zDoc";
  ASSERT_TRUE(SaveAs(doc, name));
  state->CloseDocWindows(doc->GetID(), true, true);

  EXPECT_EQ(commands->LoadDocument(name), nullptr) << "cancelled";
  dialogs.Inputs.push_back("wrong");
  EXPECT_EQ(commands->LoadDocument(name), nullptr);
  EXPECT_EQ(dialogs.Messages.back(), kAccessDenied);
  EXPECT_EQ(state->GetDocumentCount(), 0);
  dialogs.Inputs.push_back("secret");
  EXPECT_NE(commands->LoadDocument(name), nullptr);
  // Three loads, three prompts: cancelled, wrong and right. A wrong password ends the load instead
  // of asking again.
  EXPECT_EQ(dialogs.Prompts.size(), 3u);
}

TEST_F(DocFileCommands, TemplatesAndBackupsOpenUnderNewNames) {
  TZnDocument* doc = OpenSample();
  const std::string name = folder / "docs/base.zDoc";
  ASSERT_TRUE(SaveAs(doc, name));
  Touch(doc);
  // The second save is what creates base.~zDoc, which the backup part below opens.
  ASSERT_TRUE(commands->SaveDocument(doc->GetID()));
  state->CloseDocWindows(doc->GetID(), true, true);

  dialogs.FileNames.push_back(name);
  commands->OpenAsTemplate();
  ASSERT_EQ(state->GetDocumentCount(), 1);
  // A template opens without a name, so saving it asks for one and cannot overwrite the file it
  // came from.
  EXPECT_TRUE(state->Documents().back()->FileName.empty());

  dialogs.FileNames.push_back(folder / "docs/base.~zDoc");
  commands->LoadBackupFile();
  ASSERT_EQ(state->GetDocumentCount(), 2);
  // The backup base.~zDoc opens as base.bu.zDoc, so saving it leaves base.zDoc alone. It counts as
  // unsaved because no file of the new name was written.
  EXPECT_EQ(state->Documents().back()->FileName, folder / "docs/base.bu.zDoc");
  EXPECT_FALSE(state->Documents().back()->Saved);
  EXPECT_EQ(dialogs.Requests.back().Filter, kBackupFilter);
  EXPECT_EQ(dialogs.FlyoutsClosed, 2);
}

TEST_F(DocFileCommands, QuickSaveIsRecoveredAfterACrash) {
  TZnDocument* doc = OpenSample();
  // The sample's second page is empty, so this leaf proves later that the recovered content comes
  // from the quick save.
  AddLeaf(*TznDocSaver::ListPages(*doc)[1], 55);
  Touch(doc);
  ASSERT_TRUE(commands->FlashSave(doc));
  const std::string work = doc->ProjectFileName;
  ASSERT_FALSE(work.empty());
  EXPECT_EQ(fs::path(work).parent_path(), fs::path(WorkFolder()).parent_path());
  EXPECT_EQ(commands->CountRecoverableDocs(), 0) << "its own document is still open";

  // The crash: the document goes without closing.
  doc->ProjectFileName.clear();
  // With its work file name cleared, the document closes without taking the work file along, which
  // then stays listed as it would after a crash.
  state->CloseDocWindows(doc->GetID(), true, true);
  EXPECT_EQ(commands->CountRecoverableDocs(), 1);
  commands->RecoverDocuments();
  ASSERT_EQ(state->GetDocumentCount(), 1);
  TZnDocument* recovered = state->Documents().front().get();
  EXPECT_EQ(PageCount(recovered), 2);
  EXPECT_EQ(TznDocSaver::ListPages(*recovered)[1]->GetChildCount(), 1);
  // The recovered document goes on with the same work file, which is also how the second call
  // knows that it is in use.
  EXPECT_EQ(recovered->ProjectFileName, work);
  commands->RecoverDocuments();
  EXPECT_EQ(state->GetDocumentCount(), 1) << "an open work file is not opened twice";

  WriteTextFile(paths.GetSysPath(kNoRecoveryMarkerPath), "");
  EXPECT_EQ(commands->CountRecoverableDocs(), 0);
}

TEST_F(DocFileCommands, EraseRemovesListedWorkFilesButNotThoseInUse) {
  TZnDocument* kept = OpenSample();
  TZnDocument* dropped = OpenSample();
  ASSERT_TRUE(commands->FlashSave(kept));
  ASSERT_TRUE(commands->FlashSave(dropped));
  const std::string droppedWork = dropped->ProjectFileName;
  dropped->ProjectFileName.clear();
  // Same imitation of a crash as in the recovery test: the work file stays behind without an
  // owner, while the other document still uses its own.
  state->CloseDocWindows(dropped->GetID(), true, true);

  commands->EraseBackupDocs();
  EXPECT_FALSE(fs::exists(droppedWork));
  EXPECT_TRUE(fs::exists(kept->ProjectFileName));
  std::vector<std::string> listed;
  ReadNameList(RecoveryList(), listed);
  // The list is rewritten along with the deletion, so it names only the work file still in use.
  EXPECT_EQ(listed, (std::vector<std::string>{kept->ProjectFileName}));
}

// Once the document is safely in its own file, the work file, its name in the document and its
// entry in the recovery list all go.
TEST_F(DocFileCommands, SavingEndsTheWorkFiles) {
  TZnDocument* doc = OpenSample();
  ASSERT_TRUE(commands->FlashSave(doc));
  const std::string work = doc->ProjectFileName;
  ASSERT_TRUE(SaveAs(doc, folder / "docs/done.zDoc"));
  EXPECT_TRUE(doc->ProjectFileName.empty());
  EXPECT_FALSE(fs::exists(work));
  std::vector<std::string> listed;
  ReadNameList(RecoveryList(), listed);
  EXPECT_TRUE(listed.empty());
}

TEST_F(DocFileCommands, ExtractWritesTheChosenPagesAndLeavesTheDocumentWhole) {
  TZnDocument* doc = OpenSample();
  const std::string name = folder / "docs/whole.zDoc";
  ASSERT_TRUE(SaveAs(doc, name));
  // Page choices count from zero, so 1 is the second page of the sample.
  chosenPages = {1};
  dialogs.FileNames.push_back(folder / "docs/page2.zDoc");
  commands->ExtractPages();
  EXPECT_EQ(selectModes, (std::vector<int32_t>{kExtractPagesSelectMode}));
  EXPECT_EQ(dialogs.Requests.back().Title, kExtractTitle);
  ASSERT_EQ(state->FindDocument(doc->GetID()), doc);
  EXPECT_EQ(PageCount(doc), 2);
  EXPECT_EQ(doc->FileName, name);
  // Read directly from disk, past the commands, so the check opens no window and asks nothing.
  TRef<TZnDocument> extracted = TznDocSaver::LoadDocumentFile(folder / "docs/page2.zDoc");
  ASSERT_TRUE(extracted);
  documents.push_back(extracted);
  ASSERT_EQ(PageCount(extracted.get()), 1);
  EXPECT_EQ(TznDocSaver::ListPages(*extracted)[0]->GetChildCount(), 0) << "the second page had no objects";
  // The open document still saves whole to its own file.
  Touch(doc);
  // Saves again to show that extracting did not narrow the open document to the chosen page: its
  // file still gets both.
  ASSERT_TRUE(commands->SaveDocument(doc->GetID()));
  TRef<TZnDocument> whole = TznDocSaver::LoadDocumentFile(name);
  ASSERT_TRUE(whole);
  documents.push_back(whole);
  EXPECT_EQ(PageCount(whole.get()), 2);
}

// A new document has one page. The command stops with a message before it asks for a page choice.
TEST_F(DocFileCommands, ExtractNeedsTwoPages) {
  commands->NewDocument();
  commands->ExtractPages();
  EXPECT_EQ(dialogs.Messages, (std::vector<std::string>{kTwoPagesNeeded}));
  EXPECT_TRUE(selectModes.empty());
}

TEST_F(DocFileCommands, ClosingAChangedDocumentAsksFirst) {
  TZnDocument* doc = OpenSample();
  Touch(doc);
  ASSERT_TRUE(commands->FlashSave(doc));
  const std::string work = doc->ProjectFileName;

  dialogs.Answers.push_back(TMsgResult::Cancel);
  EXPECT_FALSE(commands->CloseActiveDocument());
  EXPECT_EQ(state->GetDocumentCount(), 1);
  EXPECT_TRUE(fs::exists(work)) << "the quick save survives a cancelled close";

  dialogs.Answers.push_back(TMsgResult::Yes);
  // Yes leads to the save dialog, as the document has no name yet. No file name is queued, so the
  // save fails and the document must stay open.
  EXPECT_FALSE(commands->CloseActiveDocument()) << "the save dialog was cancelled";
  EXPECT_EQ(state->GetDocumentCount(), 1);

  dialogs.Answers.push_back(TMsgResult::No);
  EXPECT_TRUE(commands->CloseActiveDocument());
  EXPECT_EQ(state->GetDocumentCount(), 0);
  // Answering No gives up the changes, and the quick save with them; otherwise they would be
  // offered for recovery later.
  EXPECT_FALSE(fs::exists(work));
  EXPECT_EQ(dialogs.Messages.back(), std::string(kSaveChangesPrompt) + "Untitled?");
}

TEST_F(DocFileCommands, CloseAllStopsAtTheFirstCancelAndSkipsUntouchedDocuments) {
  commands->NewDocument();
  TZnDocument* changed = OpenSample();
  ASSERT_TRUE(SaveAs(changed, folder / "docs/changed.zDoc"));
  Touch(changed);
  // The changed document stands between two untouched ones, so closing has to pass over documents
  // on both sides of it without asking.
  commands->NewDocument();
  dialogs.Answers.push_back(TMsgResult::Cancel);
  EXPECT_FALSE(commands->CloseAllDocuments());
  EXPECT_EQ(state->FindDocument(changed->GetID()), changed);
  EXPECT_EQ(dialogs.Messages.size(), 1u) << "the untouched new documents go without a question";

  dialogs.Answers.push_back(TMsgResult::No);
  EXPECT_TRUE(commands->CloseAllDocuments());
  EXPECT_EQ(state->GetDocumentCount(), 0);
  EXPECT_EQ(dialogs.Messages.size(), 2u);
}

TEST_F(DocFileCommands, AutoBackupQuickSavesChangedDocumentsWhenDue) {
  // Pairs of setting and seconds: 0 turns the backup off, given as -1, and the out-of-range
  // setting -1 falls back to 1800.
  const std::pair<int32_t, int32_t> intervals[] = {{0, -1}, {1, 10}, {2, 30}, {3, 60},
                                                   {4, 300}, {5, 600}, {6, 1800}, {-1, 1800}};
  for (const auto& [setting, seconds] : intervals) {
    autoBackupSetting = setting;
    EXPECT_EQ(commands->GetAutoBackupSeconds(), seconds) << setting;
  }
  autoBackupSetting = 1;
  TZnDocument* doc = OpenSample();
  ASSERT_TRUE(SaveAs(doc, folder / "docs/auto.zDoc"));
  TZnDocument* idle = doc;
  TZnDocument* busy = OpenSample();
  Touch(busy);
  // Times are in days of 86400 seconds, so 5.0 / 86400 is five seconds. This line and the next put
  // the last save five seconds before now.
  now = busy->DocStat.GetSaveTime() + 5.0 / 86400;
  busy->DocStat.SetSaveTime(now - 5.0 / 86400);
  EXPECT_EQ(commands->AutoBackupDue(), 0) << "not yet ten seconds";
  // Five and six make eleven seconds, past the ten of setting 1. Only the changed document is
  // saved; the idle one has nothing new.
  now += 6.0 / 86400;
  EXPECT_EQ(commands->AutoBackupDue(), 1);
  EXPECT_FALSE(busy->ProjectFileName.empty());
  EXPECT_TRUE(idle->ProjectFileName.empty());
  now += 60.0 / 86400;
  EXPECT_EQ(commands->AutoBackupDue(), 0) << "nothing changed since the quick save";
  autoBackupSetting = 0;
  // A fresh change long after the interval leaves the setting as the only thing that can hold the
  // backup back.
  Touch(busy);
  EXPECT_EQ(commands->AutoBackupDue(), 0);
}

TEST_F(DocFileCommands, AutoBackupTimerSavesOnlyWhileTheProgramMaySave) {
  bool mayRun = false;
  // The timer asks the callback on each tick, and the callback reads mayRun by reference, so
  // changing the variable takes effect at the next tick.
  TAutoBackupTimer timer(*commands, [&] { return mayRun; });
  TZnDocument* doc = OpenSample();
  Touch(doc);
  // One whole day later, which is past every interval, so the first tick saves nothing only
  // because the callback says no.
  now = doc->DocStat.GetSaveTime() + 1;
  EXPECT_EQ(timer.Tick(), 0);
  mayRun = true;
  EXPECT_EQ(timer.Tick(), 1);
  EXPECT_FALSE(doc->ProjectFileName.empty());
}

TEST_F(DocFileCommands, RecentListLoadsFromTheSystemFolder) {
  std::vector<std::string> names;
  for (int i = 0; i < 15; ++i) {
    names.push_back(folder / ("docs/r" + std::to_string(i) + ".zDoc"));
    WriteTextFile(names.back(), "x");
  }
  // The list must be on disk before LoadRecentFiles runs. Loading keeps its order and all fifteen
  // entries.
  ASSERT_TRUE(WriteNameList(paths.GetSysPath(kRecentListPath), names));
  commands->LoadRecentFiles();
  EXPECT_EQ(commands->RecentFiles.Entries(), names);
  EXPECT_EQ(captions.GetCaption(kRecentCaptionFirst + 14), "&15. " + names[14]);

  // Opening an entry tries its file (not a document here: reported).
  commands->OpenRecentFile(3);
  // Index 40 lies beyond the fifteen entries and is ignored, so the one message comes from entry
  // 3, whose content "x" is no document.
  commands->OpenRecentFile(40);
  EXPECT_EQ(dialogs.Messages.size(), 1u);
}

TEST_F(DocFileCommands, DocumentRecentAndOlderFilesOpenInTheThumbnailDialog) {
  ASSERT_TRUE(SaveAs(OpenSample(), folder / "docs/Sign.zDoc"));
  struct Case {
    const char* Name;
    void (TDocFileCommands::*Command)();
    int32_t Mode;
    bool Recent;
  } cases[] = {
      {"open", &TDocFileCommands::OpenDocumentDialog, kThumbnailDocuments, false},
      {"recent", &TDocFileCommands::OpenRecentDialog, kThumbnailDocuments, true},
      {"older", &TDocFileCommands::ImportOlderFile, kThumbnailOlderFiles, false},
      {"template", &TDocFileCommands::OpenAsTemplate, 0, false},
  };
  // No file names are queued, so each dialog is cancelled and only its request matters.
  // RecentFiles is compared by address: the dialog gets the live list, or null when it should not
  // show one.
  for (const Case& c : cases) {
    ((*commands).*c.Command)();
    EXPECT_EQ(dialogs.Requests.back().ThumbnailMode, c.Mode) << c.Name;
    EXPECT_EQ(dialogs.Requests.back().RecentFiles, c.Recent ? &commands->RecentFiles.Entries() : nullptr) << c.Name;
  }
}

}  // namespace
}  // namespace zn::test

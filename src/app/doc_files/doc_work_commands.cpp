// The document file commands that keep work safe: quick saves into work
// files and their recovery, reverting, extracting pages, and closing.
#include "app/doc_files/doc_file_commands.h"

#include <vector>

#include "app/app_dialogs.h"
#include "app/app_state.h"
#include "app/doc_files/busy_scope.h"
#include "app/doc_files/doc_file_texts.h"
#include "app/doc_files/stored_names.h"
#include "document/file/doc_saver.h"
#include "document/split/project_saver.h"
#include "foundation/undo/debug_log.h"

namespace zn {

namespace {

std::string DocumentTitle(const TZnDocument& doc) {
  std::string title;
  doc.GetTitle(title);
  return title;
}

// The document has something a close would lose: it differs from its file,
// or it never had one and was worked on or restored.
bool HasUnsavedWork(TZnDocument& doc) {
  if (doc.Saved) return false;
  const bool untouchedNew = doc.FileName.empty() && doc.ProjectFileName.empty() &&
                            (!doc.UndoMan || doc.UndoMan->GetUndoCount() == 0);
  return !untouchedNew;
}

}  // namespace

// ---- Quick saves and recovery -------------------------------------------------

void TDocFileCommands::NewWorkFile(const std::string& sourceFileName, std::string& workFileName) {
  std::string error;
  workFileName = WorkFiles().NewWorkFile(sourceFileName, Now(), &error).value_or(std::string());
  if (workFileName.empty()) DebugLog("usr", "NewWorkFile", error);
}

bool TDocFileCommands::FlashSave(TZnDocument* doc) {
  if (!doc) return true;
  if (!FileExists(doc->ProjectFileName)) {
    std::string workFile;
    NewWorkFile(doc->FileName, workFile);
    if (workFile.empty()) return false;
    doc->ProjectFileName = workFile;
  }
  DebugLog("usr", "BeginFlash");
  std::string error;
  const bool saved = TznProjectSaver::SaveProjectFiles(doc, &error);
  DebugLog("usr", "EndFlash", error);
  return saved;
}

void TDocFileCommands::FlashSaveActive() {
  TZnDocument* doc = services_.State->GetActiveDocument();
  if (doc && !FlashSave(doc)) ShowMessage(Dialogs(), kQuickSaveFailed + DocumentTitle(*doc), TMsgKind::Error);
  InvalidateProps();
}

void TDocFileCommands::RemoveWorkFiles(const std::string& workFileName) {
  if (!workFileName.empty()) WorkFiles().RemoveWorkFiles(workFileName);
}

TZnDocument* TDocFileCommands::OpenWorkFile(const std::string& workFileName) {
  if (!FileExists(workFileName)) return nullptr;
  TRef<TZnDocument> doc;
  {
    TBusyScope busy(services_.SetBusy);
    doc = TznProjectSaver::LoadProjectFiles(workFileName);
  }
  if (!doc) return nullptr;
  return ShowDocument(doc, doc->DocStat.GetCurrentPage());
}

void TDocFileCommands::RecoverDocuments() {
  // A work file already open belongs to its document: a second copy would
  // append to the same files.
  for (const std::string& workFile : WorkFiles().RecoverableWorkFiles())
    if (!IsOpenWorkFile(workFile)) OpenWorkFile(workFile);
}

void TDocFileCommands::EraseBackupDocs() {
  TWorkFiles files = WorkFiles();
  for (const std::string& workFile : files.ListedWorkFiles())
    if (!IsOpenWorkFile(workFile)) files.RemoveWorkFiles(workFile);
}

int32_t TDocFileCommands::CountRecoverableDocs() const {
  int32_t count = 0;
  for (const std::string& workFile : WorkFiles().RecoverableWorkFiles())
    if (!IsOpenWorkFile(workFile)) ++count;
  return count;
}

int32_t TDocFileCommands::GetAutoBackupSeconds() const {
  return AutoBackupSeconds(services_.AutoBackupSetting ? services_.AutoBackupSetting() : 1);
}

int32_t TDocFileCommands::AutoBackupDue() {
  const int32_t seconds = GetAutoBackupSeconds();
  if (seconds < 0) return 0;
  constexpr double kSecondsPerDay = 86400.0;
  const double now = Now();
  int32_t saved = 0;
  // Saving may not change the list, but a copy keeps the walk safe.
  const std::vector<TRef<TZnDocument>> documents = services_.State->Documents();
  for (const TRef<TZnDocument>& doc : documents) {
    if (doc->Saved || doc->FlashSaved) continue;
    if ((now - doc->DocStat.GetSaveTime()) * kSecondsPerDay < seconds) continue;
    if (FlashSave(doc.get())) ++saved;
  }
  return saved;
}

// ---- Revert and extract -------------------------------------------------------

void TDocFileCommands::RevertDocument() { RevertDocument(services_.State->GetActiveDocID()); }

bool TDocFileCommands::RevertDocument(int32_t docID) {
  TAppState& state = *services_.State;
  TZnDocument* doc = state.FindDocument(docID);
  if (!doc || !FileExists(doc->FileName)) return false;
  // The prompt names the document it reverts: make it the one shown.
  for (const TRef<IEditWindow>& window : state.EditWindows())
    if (window->GetDocID() == docID) {
      state.Changer().SetEditWindowByID(window->GetWindowID());
      break;
    }
  const std::string fileName = doc->FileName;
  if (ShowMessage(Dialogs(), kRevertPrompt + NameWithoutFolder(fileName) + "?", TMsgKind::Question,
                  TMsgButtons::YesNo) != TMsgResult::Yes)
    return false;
  // The saved version is read before the open one is dropped: a file that
  // no longer reads leaves the document as it is.
  TRef<TZnDocument> saved = ReadDocumentFile(fileName);
  if (!saved) return false;
  RemoveWorkFiles(doc->ProjectFileName);
  doc->ProjectFileName.clear();
  state.CloseDocWindows(docID, true, true);
  ShowDocument(saved, saved->DocStat.GetCurrentPage());
  AddRecentFile(fileName);
  return true;
}

void TDocFileCommands::ExtractPages() {
  TZnDocument* doc = services_.State->GetActiveDocument();
  if (!doc || !doc->PageList) return;
  const int32_t pageCount = doc->PageList->GetPageCount();
  if (pageCount < 2) {
    ShowMessage(Dialogs(), kTwoPagesNeeded, TMsgKind::Information);
    return;
  }
  const std::vector<int32_t> chosen =
      services_.SelectPages ? services_.SelectPages(kExtractPagesSelectMode) : std::vector<int32_t>();
  if (chosen.empty()) return;
  // The pages are written from a copy read back from a fresh quick save, so
  // the open document keeps its name, its pages and its links to its own
  // file's data.
  if (!FlashSave(doc) || !FileExists(doc->ProjectFileName)) {
    ShowMessage(Dialogs(), kQuickSaveFailed + DocumentTitle(*doc), TMsgKind::Error);
    return;
  }
  IAppDialogs* dialogs = Dialogs();
  if (!dialogs) return;
  const std::optional<std::string> name =
      dialogs->SaveFileName({kExtractTitle, kDocumentFilter, DialogFolder(doc), kDocumentDefaultExt, {}});
  if (!name) return;
  TRef<TZnDocument> copy = TznProjectSaver::LoadProjectFiles(doc->ProjectFileName);
  bool saved = false;
  if (copy) {
    const std::vector<TznPageObj*> all = TznDocSaver::ListPages(*copy);
    std::vector<TznPageObj*> pages;
    for (int32_t index : chosen)
      if (index >= 0 && static_cast<size_t>(index) < all.size()) pages.push_back(all[static_cast<size_t>(index)]);
    TBusyScope busy(services_.SetBusy);
    saved = !pages.empty() && WriteDocumentFile(copy.get(), *name, &pages);
    copy->Shutdown();
  }
  if (!saved) {
    ShowMessage(Dialogs(), kUnableToSave + *name, TMsgKind::Error);
    return;
  }
  AddRecentFile(*name);
  InvalidateProps();
}

// ---- Closing ----------------------------------------------------------------------

bool TDocFileCommands::CanCloseDocument(int32_t docID) {
  TZnDocument* doc = services_.State->FindDocument(docID);
  if (!doc || !HasUnsavedWork(*doc)) return true;
  switch (ShowMessage(Dialogs(), kSaveChangesPrompt + DocumentTitle(*doc) + "?", TMsgKind::Question,
                      TMsgButtons::YesNoCancel)) {
    case TMsgResult::Yes: return SaveDocument(docID);
    case TMsgResult::No: return true;
    default: return false;
  }
}

bool TDocFileCommands::CloseDocument(int32_t docID, int32_t flag) {
  TAppState& state = *services_.State;
  TZnDocument* doc = state.FindDocument(docID);
  if (docID <= 0 || !doc) return false;
  if (!CanCloseDocument(docID)) return false;
  // Saved or knowingly discarded: nothing is left to recover.
  RemoveWorkFiles(doc->ProjectFileName);
  doc->ProjectFileName.clear();
  state.CloseDocWindows(docID, flag != 0, true);
  InvalidateProps();
  return true;
}

bool TDocFileCommands::CloseActiveDocument() { return CloseDocument(services_.State->GetActiveDocID(), 1); }

bool TDocFileCommands::CloseAllDocuments() {
  while (services_.State->GetActiveDocID() > 0)
    if (!CloseActiveDocument()) return false;
  // Documents without a window are not active but still open.
  while (!services_.State->Documents().empty())
    if (!CloseDocument(services_.State->Documents().front()->GetID(), 1)) return false;
  return true;
}

}  // namespace zn

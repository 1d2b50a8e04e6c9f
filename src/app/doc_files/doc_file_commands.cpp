/*
 * Carries out the file commands: creating, opening, importing and saving documents, and keeping
 * the recent-file list. Opening a document file reads it, asks for its password if it needs one,
 * and only then adds it to the application state and gives it a window. Document saves meet in
 * SaveToFile, which changes the document's name and drops its work files only after the write has
 * succeeded. Services.State is used without a null check throughout and must be set, while hooks
 * such as SetBusy or CascadeWindows may be left empty.
 */
#include "app/doc_files/doc_file_commands.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>

#include "app/app_dialogs.h"
#include "app/app_state.h"
#include "app/doc_files/busy_scope.h"
#include "app/doc_files/doc_file_texts.h"
#include "app/doc_files/stored_names.h"
#include "document/def_props.h"
#include "document/doc_stat_rec.h"
#include "document/file/doc_saver.h"
#include "document/pages/page_obj.h"
#include "document/split/project_file_ops.h"
#include "foundation/resources/global_server_registry.h"
#include "foundation/resources/sys_paths.h"
#include "foundation/undo/debug_log.h"
#include "import/filters/standard_filters.h"

namespace zn {

namespace {


}  // namespace

// A negative result stands for no auto-backup. Setting 0 gives -1, setting 3 gives 60 seconds, and
// anything outside 0 to 5, negative settings included, falls to the default of 1800 seconds.
int32_t AutoBackupSeconds(int32_t setting) {
  switch (setting) {
    case 0: return -1;
    case 1: return 10;
    case 2: return 30;
    case 3: return 60;
    case 4: return 300;
    case 5: return 600;
    default: return 1800;
  }
}

TDocFileCommands::TDocFileCommands(TDocFileServices services) : services_(std::move(services)) {}

// An installed clock takes precedence over the system time, so whoever supplies the services can
// control the time this class sees.
double TDocFileCommands::Now() const { return services_.Now ? services_.Now() : NowAsDateTime(); }

IAppDialogs* TDocFileCommands::Dialogs() const { return services_.State->Dialogs; }

std::string TDocFileCommands::SysPath(int32_t id) const {
  return services_.Paths ? services_.Paths->GetSysPath(id) : std::string();
}

TWorkFiles TDocFileCommands::WorkFiles() const {
  return services_.Paths ? TWorkFiles::FromSysPaths(*services_.Paths) : TWorkFiles({}, {}, {});
}

// The folder is chosen in order of closeness: that of the document itself, then the first one from
// the recent files, then the user's documents folder. The result can still be empty when no path
// service is installed.
std::string TDocFileCommands::DialogFolder(const TZnDocument* doc) const {
  if (doc && !doc->FileName.empty()) return FolderOfFile(doc->FileName);
  std::string folder = RecentFiles.FirstFolder();
  // Before the first document the dialogs start in the user's documents
  // folder, not wherever the program was started from.
  if (folder.empty() && services_.Paths) folder = services_.Paths->GetBaseFolder(TBaseFolder::bfDocuments);
  return folder;
}

void TDocFileCommands::InvalidateProps() const {
  if (services_.State->InvalidateProps) services_.State->InvalidateProps();
}

// ---- New and open ----------------------------------------------------------

void TDocFileCommands::NewDocument() {
  const float width = DefPropFloat(kNewPageWidthSetting, kNewPageWidthFallback);
  const float height = DefPropFloat(kNewPageHeightSetting, kNewPageHeightFallback);
  auto doc = MakeRef<TZnDocument>();
  TznPageObj* page = doc->AddPage({width, height});
  TAppState& state = *services_.State;
  state.AddDocument(doc.get());
  if (TGlobalServerRegistry* registry = GlobalServerRegistry()) registry->SetDocServer(doc->DocServer.get());
  float textSize = DefPropFloat(kDefTextSizeSetting, kDefTextSizeFallback);
  // The default text size grows in proportion to the longer page side: a page twice as long as
  // kPageScaleReference doubles it, and one half as long halves it.
  if (DefPropBool(kDefScaleTextSetting, true)) textSize = textSize * std::max(width, height) / kPageScaleReference;
  if (page) ApplyNewPageDefaults(*page);
  if (services_.ApplyDefaultFont) services_.ApplyDefaultFont(*doc, DefPropInt(kDefFontSetting, 0), textSize);
  // Nothing to save yet: the first change marks it.
  doc->Saved = true;
  state.CreateDocWindow(doc->GetID(), 0);
  if (state.GetDocumentCount() > 1 && services_.CascadeWindows) services_.CascadeWindows();
}

void TDocFileCommands::OpenDocumentDialog() {
  IAppDialogs* dialogs = Dialogs();
  if (!dialogs) return;
  const std::optional<std::string> name =
      dialogs->OpenFileName({kOpenTitle, kOpenFilter, DialogFolder(nullptr), kDocumentDefaultExt, {},
                             kThumbnailDocuments});
  if (!name) return;
  const std::string ext = LowerExtension(*name);
  // The extension decides what happens. A document file is loaded on its own, while an object file
  // goes into the active document; an object file picked with no document open is ignored without
  // a message.
  if (IsDocumentFile(ext))
    LoadDocument(*name);
  else if (IsObjectFile(ext) && services_.State->GetActiveDocument())
    PlaceObjectFile(*name, NameWithoutExtension(*name));
}

bool TDocFileCommands::HasActiveDocument() const { return services_.State->GetActiveDocument() != nullptr; }

bool TDocFileCommands::PlaceObjectFile(const std::string& fileName, const std::string& name) {
  TRef<TClipboardObject> objects;
  // A reader failing in an unforeseen way costs the placing, never the
  // document: nothing has been placed yet.
  try {
    objects = LoadObjectFile(fileName);
  } catch (const std::exception&) {
    objects = nullptr;
  }
  if (!objects) {
    ShowMessage(Dialogs(), kUnableToOpen + fileName, TMsgKind::Error);
    return false;
  }
  if (services_.PlaceObjects) services_.PlaceObjects(*objects, name);
  return true;
}

void TDocFileCommands::OpenRecentDialog() {
  CloseFlyouts(Dialogs());
  // With no recent files to list, the command falls back to the ordinary open dialog.
  if (RecentFiles.Entries().empty()) {
    OpenDocumentDialog();
    return;
  }
  IAppDialogs* dialogs = Dialogs();
  if (!dialogs) return;
  const std::optional<std::string> name =
      dialogs->OpenFileName({kOpenTitle, kRecentFilter, RecentFiles.FirstFolder(), kDocumentDefaultExt, {},
                             kThumbnailDocuments, &RecentFiles.Entries()});
  if (name && IsDocumentFile(LowerExtension(*name))) LoadDocument(*name);
}

void TDocFileCommands::OpenRecentFile(int32_t index) {
  CloseFlyouts(Dialogs());
  const auto& entries = RecentFiles.Entries();
  // The negative test must come before the cast, which would turn -1 into a huge unsigned number.
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return;
  // The name is copied because LoadDocument can add to the recent list while it is still using the
  // name; a reference into the entries could then change or dangle.
  const std::string fileName = entries[static_cast<size_t>(index)];
  if (FileExists(fileName)) LoadDocument(fileName);
}

// Returns 0 when no open document has this file, and LoadDocument tests the result as a condition,
// so 0 must not be the id of a real document.
int32_t TDocFileCommands::FindOpenDocument(const std::string& fileName) const {
  const TAppState& state = *services_.State;
  for (const TRef<TZnDocument>& doc : state.Documents())
    if (SameFile(doc->FileName, fileName)) return doc->GetID();
  return 0;
}

bool TDocFileCommands::IsOpenWorkFile(const std::string& workFile) const {
  for (const TRef<TZnDocument>& doc : services_.State->Documents())
    if (SameFile(doc->ProjectFileName, workFile)) return true;
  return false;
}

TZnDocument* TDocFileCommands::LoadDocument(const std::string& fileName) {
  if (!FileExists(fileName)) return nullptr;
  if (const int32_t openID = FindOpenDocument(fileName)) {
    // The copy already open is the one to offer for reverting, whichever
    // document happens to be active.
    RevertDocument(openID);
    return nullptr;
  }
  TRef<TZnDocument> doc = ReadDocumentFile(fileName);
  if (!doc) return nullptr;
  TZnDocument* shown = ShowDocument(doc, doc->DocStat.GetCurrentPage());
  // Reached only after the file was read and any password accepted, so a file that failed to open
  // does not enter the recent list from here.
  AddRecentFile(fileName);
  return shown;
}

TRef<TZnDocument> TDocFileCommands::ReadDocumentFile(const std::string& fileName) {
  std::string error;
  TRef<TZnDocument> doc;
  {
    // The inner block ends the busy state before the error message or the password prompt below
    // can appear.
    TBusyScope busy(services_.SetBusy);
    doc = TznDocSaver::LoadDocumentFile(fileName, &error);
  }
  if (!doc) {
    ShowMessage(Dialogs(), kUnableToOpen + fileName + (error.empty() ? "" : "\r" + error), TMsgKind::Error);
    return nullptr;
  }
  doc->FileName = fileName;
  if (!OpenProtection(*doc, fileName)) {
    // The document has not been added to the application state yet, so a refused password has to
    // shut it down here; no close command would reach it.
    doc->Shutdown();
    return nullptr;
  }
  return doc;
}

// Only one attempt is allowed per opening. Cancelling the prompt, or having no dialogs to ask
// with, refuses the document without a message; a wrong password refuses it with a warning.
bool TDocFileCommands::OpenProtection(TZnDocument& doc, const std::string& fileName) {
  if (!doc.DocInfo || !doc.DocInfo->NeedsPasswordToLoad()) return true;
  IAppDialogs* dialogs = Dialogs();
  const std::optional<std::string> password =
      dialogs ? dialogs->InputBox(kPasswordCaption, kPasswordPrompt + NameWithoutFolder(fileName), {}) : std::nullopt;
  if (!password) return false;
  if (doc.DocInfo->OpenWithPassword(*password)) return true;
  ShowMessage(Dialogs(), kAccessDenied, TMsgKind::Warning);
  return false;
}

TZnDocument* TDocFileCommands::ShowDocument(TRef<TZnDocument> doc, int32_t pageIndex) {
  TAppState& state = *services_.State;
  // The document must be in the application state before the window is made, since CreateDocWindow
  // receives only its id.
  state.AddDocument(doc.get());
  state.CreateDocWindow(doc->GetID(), pageIndex);
  if (state.GetDocumentCount() > 1 && services_.CascadeWindows) services_.CascadeWindows();
  InvalidateProps();
  doc->UpdateState(kUpdateAfterChange);
  doc->RefreshChildStatus(true);
  return doc.get();
}

void TDocFileCommands::OpenAsTemplate() {
  CloseFlyouts(Dialogs());
  IAppDialogs* dialogs = Dialogs();
  if (!dialogs) return;
  const std::optional<std::string> name =
      dialogs->OpenFileName({kTemplateTitle, kDocumentFilter, DialogFolder(nullptr), kDocumentDefaultExt, {}});
  if (!name || !FileExists(*name)) return;
  // Reading directly instead of through LoadDocument means the template is not compared with the
  // open documents and is not added to the recent files. A template that is already open therefore
  // gives a second, separate document.
  TRef<TZnDocument> doc = ReadDocumentFile(*name);
  if (!doc) return;
  // Without a name the template is never overwritten by a save.
  doc->FileName.clear();
  ShowDocument(doc, doc->DocStat.GetCurrentPage());
}

void TDocFileCommands::LoadBackupFile() {
  CloseFlyouts(Dialogs());
  IAppDialogs* dialogs = Dialogs();
  if (!dialogs) return;
  const std::optional<std::string> name =
      dialogs->OpenFileName({kBackupTitle, kBackupFilter, RecentFiles.FirstFolder(), {}, {}});
  if (!name || !FileExists(*name)) return;
  TRef<TZnDocument> doc = ReadDocumentFile(*name);
  if (!doc) return;
  // The document gets the backup's name with another extension and counts as changed from the
  // start. If no file of that name exists, SaveDocument goes on to the save dialog and suggests
  // the name there.
  doc->FileName = ChangeFileExtension(*name, kLoadedBackupExt);
  doc->Saved = false;
  ShowDocument(doc, doc->DocStat.GetCurrentPage());
}

void TDocFileCommands::ImportOlderFile() {
  IAppDialogs* dialogs = Dialogs();
  if (!dialogs) return;
  const std::optional<std::string> name =
      dialogs->OpenFileName({kOlderTitle, kOlderFilter, DialogFolder(nullptr), {}, {}, kThumbnailOlderFiles});
  if (!name || !FileExists(*name)) return;
  // A missing import service leaves the document null, so it is reported in the same way as a file
  // that could not be read.
  TRef<TZnDocument> doc = services_.LoadOlderFile ? services_.LoadOlderFile(*name) : nullptr;
  if (!doc) {
    ShowMessage(Dialogs(), kUnableToOpen + *name, TMsgKind::Error);
    return;
  }
  ShowDocument(doc, 1);
}

TRef<TClipboardObject> TDocFileCommands::LoadObjectFile(const std::string& fileName) {
  if (!FileExists(fileName)) return nullptr;
  TBusyScope busy(services_.SetBusy);
  return LoadLogoFile(fileName);
}

// ---- Saving ------------------------------------------------------------------

bool TDocFileCommands::SaveDocument(int32_t docID) {
  TZnDocument* doc = services_.State->FindDocument(docID);
  // An unknown id counts as success, because there is nothing left to save. False is kept for a
  // document that is still unsaved, for example after the dialog was cancelled.
  if (!doc) return true;
  // Only an existing, writable file is overwritten without asking. A new document, or one whose
  // file has disappeared, goes straight to the save dialog; a write-protected one gets there after
  // a warning.
  if (FileExists(doc->FileName)) {
    if (CanWriteFile(doc->FileName)) return SaveToFile(doc, doc->FileName, nullptr);
    ShowMessage(Dialogs(), kUnableToWrite + doc->FileName, TMsgKind::Warning);
  }
  return SaveDocumentAs(docID, false);
}

bool TDocFileCommands::SaveDocumentAs(int32_t docID, bool allowObjects) {
  TAppState& state = *services_.State;
  TZnDocument* doc = state.FindDocument(docID);
  if (!doc) return true;
  std::string filter = kDocumentFilter;
  // Object files are offered only for the active document, because SaveSelectionAsObjects takes
  // its selection from the active document and not from the id given here.
  const bool objectsToo = allowObjects && doc == state.GetActiveDocument() && doc->Selection &&
                          doc->Selection->GetCount() > 0;
  if (objectsToo) filter += std::string("|") + kObjectFilter;
  IAppDialogs* dialogs = Dialogs();
  if (!dialogs) return false;
  const std::optional<std::string> name =
      dialogs->SaveFileName({kSaveAsTitle, filter, DialogFolder(doc), kDocumentDefaultExt, doc->FileName});
  if (!name) return false;
  if (IsObjectFile(LowerExtension(*name))) {
    SaveSelectionAsObjects(*name);
    // Returns false even when the objects were written: the document itself has not been saved,
    // and a caller must not take it as such.
    return false;
  }
  return SaveToFile(doc, *name, nullptr);
}

bool TDocFileCommands::SaveActiveDocument() {
  const int32_t docID = services_.State->GetActiveDocID();
  // Having no active document gives false here, unlike SaveDocument, which returns true for an id
  // it does not find.
  return docID > 0 && SaveDocument(docID);
}

bool TDocFileCommands::SaveActiveDocumentAs() {
  const int32_t docID = services_.State->GetActiveDocID();
  return docID > 0 && SaveDocumentAs(docID, true);
}

bool TDocFileCommands::WriteDocumentFile(TZnDocument* doc, const std::string& fileName,
                                         const std::vector<TznPageObj*>* pages) {
  // Without a page list the saver writes the whole document to the file itself. With one, the
  // chosen pages are first built in memory, so a failure while building them leaves the existing
  // file untouched.
  if (!pages) return TznDocSaver::SaveDocumentFile(doc, fileName);
  auto memory = std::make_unique<TMemoryStream>();
  // The reference has to be taken before the buffer is moved into the stream, since the pointer no
  // longer holds it afterwards. It must not be used once the stream is gone.
  const TMemoryStream& bytes = *memory;
  TDataStream stream(std::move(memory));
  if (!TznDocSaver::SaveDocumentStream(doc, &stream, pages)) return false;
  // The previous file keeps its backup name, as in a whole-document save.
  return WriteFileWithBackup(&bytes, fileName, kDocumentBackupExtension);
}

bool TDocFileCommands::SaveToFile(TZnDocument* doc, const std::string& fileName,
                                  const std::vector<TznPageObj*>* pages) {
  if (!doc || fileName.empty()) return false;
  bool saved = false;
  {
    TBusyScope busy(services_.SetBusy);
    DebugLog("usr", "BeginSave");
    saved = WriteDocumentFile(doc, fileName, pages);
    DebugLog("usr", "EndSave");
  }
  // Leaving here on failure keeps the old file name and the work files, so the unsaved changes
  // recorded there are not lost.
  if (!saved) {
    ShowMessage(Dialogs(), kUnableToSave + fileName, TMsgKind::Error);
    return false;
  }
  doc->FileName = fileName;
  // The document file now holds everything the work files held.
  RemoveWorkFiles(doc->ProjectFileName);
  // Clearing the name also stops IsOpenWorkFile from matching this document to files that were
  // just removed.
  doc->ProjectFileName.clear();
  DebugLog("usr", "WritetoFile");
  if (services_.StoreFontFiles) services_.StoreFontFiles(*doc);
  AddRecentFile(fileName);
  InvalidateProps();
  return true;
}

bool TDocFileCommands::CanWriteFile(const std::string& fileName) {
  if (fileName.empty()) return false;
  if (FileExists(fileName)) {
    // The mode r+b asks for write access without truncating, so the test leaves the contents of an
    // existing file as they are.
    std::FILE* file = std::fopen(fileName.c_str(), "r+b");
    if (!file) return false;
    std::fclose(file);
    return true;
  }
  // The x makes the call fail if the file has appeared since the check above, so the removal below
  // can only hit the empty file created here.
  std::FILE* file = std::fopen(fileName.c_str(), "wx");
  if (!file) return false;
  std::fclose(file);
  std::remove(fileName.c_str());
  return true;
}

bool TDocFileCommands::SaveSelectionAsObjects(const std::string& fileName) {
  TZnDocument* doc = services_.State->GetActiveDocument();
  if (!doc) return false;
  auto memory = std::make_unique<TMemoryStream>();
  const TMemoryStream& bytes = *memory;
  TDataStream stream(std::move(memory));
  bool saved = false;
  {
    TBusyScope busy(services_.SetBusy);
    DebugLog("usr", "BeginSaveZno3");
    saved = TznDocSaver::SaveClipboardObject(doc, &stream);
    DebugLog("usr", "EndSaveZno3");
    // The file is written only if the selection was converted, so a failed conversion does not
    // replace an earlier object file.
    saved = saved && WriteFileWithBackup(&bytes, fileName, kObjectBackupExt);
  }
  if (!saved) ShowMessage(Dialogs(), kUnableToSave + fileName, TMsgKind::Error);
  return saved;
}

// ---- Recent files -------------------------------------------------------------------

void TDocFileCommands::AddRecentFile(const std::string& fileName) {
  RecentFiles.Add(fileName);
  // The list is a convenience: a write error does not stop the command.
  RecentFiles.Save(SysPath(kRecentListPath));
  UpdateRecentCaptions();
}

void TDocFileCommands::LoadRecentFiles() {
  const std::string data = services_.Paths ? services_.Paths->GetBaseFolder(TBaseFolder::bfData) : std::string();
  // Without a data folder an empty samples path is passed on; joining the parts regardless would
  // give a path starting at the root of the file system.
  RecentFiles.Load(SysPath(kRecentListPath), data.empty() ? std::string() : data + "/" + kSamplesFolderName);
  UpdateRecentCaptions();
}

void TDocFileCommands::UpdateRecentCaptions() {
  // Loading the list and adding to it both end here, so the captions and the listener are brought
  // up to date together after either change.
  RecentFiles.UpdateCaptions(services_.Captions);
  if (services_.RecentFilesChanged) services_.RecentFilesChanged(RecentFiles.Entries());
}

}  // namespace zn

#pragma once
// The document editor's file commands: new documents, opening (dialog,
// recent list, templates, backups, older-version files, object files),
// saving, quick saves into work files and their recovery after a crash,
// reverting, extracting pages and closing. The document editor owns one
// and binds its actions to these methods; the shell's start-up calls
// LoadDocument and CountRecoverableDocs.
//
// Every plain message and file dialog goes through the application state's
// dialogs; the named
// dialogs and the services of libraries above this one come in through
// TDocFileServices, each optional (a missing one is treated as cancelled or
// absent). Saving never leaves a document file half written: the previous
// file stays whole until the new one replaces it, and is kept under its
// ".~zDoc" backup name. GUI thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/doc_files/recent_files.h"
#include "app/doc_files/work_files.h"
#include "document/file/clipboard_object.h"
#include "document/zn_document.h"

namespace zn {

class IAppDialogs;
class TAppState;
class TDynamicCaptions;
class TSysPaths;
class TznPageObj;

// Action ids of the file commands.
inline constexpr int32_t kActNewDocument = 500101;
inline constexpr int32_t kActCloseDocument = 500105;
inline constexpr int32_t kActImportOlderFile = 500185;
inline constexpr int32_t kActCloseAllDocuments = 500245;
inline constexpr int32_t kActFirstRecentFile = 500284;
inline constexpr int32_t kActOpenDocument = 500300;
inline constexpr int32_t kActOpenRecentDialog = 500302;
inline constexpr int32_t kActRevertDocument = 500322;
inline constexpr int32_t kActExtractPages = 500335;
inline constexpr int32_t kActOpenAsTemplate = 500348;
inline constexpr int32_t kActLoadBackupFile = 500349;
inline constexpr int32_t kActFlashSave = 500350;
// The page selection dialog's mode for extracting pages.
inline constexpr int32_t kExtractPagesSelectMode = 20;
// System paths of the recent-file list.
inline constexpr int32_t kRecentListPath = 47;
// Default properties read for a new document.
inline constexpr int32_t kDefTextSizeSetting = 300017;       // fallback 20
inline constexpr int32_t kDefScaleTextSetting = 300018;      // fallback True
inline constexpr int32_t kDefFontSetting = 300016;           // fallback 0
inline constexpr float kDefTextSizeFallback = 20;
// Height of an A4 page: default sizes scale with the page against it.
inline constexpr float kPageScaleReference = 297;

struct TDocFileServices {
  TAppState* State = nullptr;          // required
  const TSysPaths* Paths = nullptr;    // without it no list or work file is kept
  TDynamicCaptions* Captions = nullptr;
  // Current date-time as a day count (NowAsDateTime when unset).
  std::function<double()> Now;
  // The page selection dialog in a mode: the chosen page indices in order,
  // empty when cancelled.
  std::function<std::vector<int32_t>(int32_t mode)> SelectPages;
  // The older product version's loader: a document or null.
  std::function<TRef<TZnDocument>(const std::string& fileName)> LoadOlderFile;
  // Hands loaded objects to the paste mode for placing (grouped).
  std::function<void(TClipboardObject& objects, const std::string& name)> PlaceObjects;
  // The default font of a new document (its id from the settings) with the
  // text size; done by the text library.
  std::function<void(TZnDocument& doc, int32_t fontID, float textSize)> ApplyDefaultFont;
  // The document's fonts stored after a save (text library).
  std::function<void(TZnDocument& doc)> StoreFontFiles;
  // Cascades the document windows.
  std::function<void()> CascadeWindows;
  // Shows the hourglass while a file is read or written.
  std::function<void(bool busy)> SetBusy;
  // The auto-backup setting (property 100517; 1 when unset).
  std::function<int32_t()> AutoBackupSetting;
  // Told the new recent list after every change.
  std::function<void(const std::vector<std::string>& entries)> RecentFilesChanged;
};

class TDocFileCommands {
 public:
  explicit TDocFileCommands(TDocFileServices services);

  // New and open.
  void NewDocument();
  void OpenDocumentDialog();
  void OpenRecentDialog();
  void OpenRecentFile(int32_t index);
  // The opened document (borrowed), or null: missing or unreadable file
  // (reported), protection not opened, or the file already open (then its
  // document is activated and a revert offered).
  TZnDocument* LoadDocument(const std::string& fileName);
  void OpenAsTemplate();
  void LoadBackupFile();
  void ImportOlderFile();
  TRef<TClipboardObject> LoadObjectFile(const std::string& fileName);
  // The objects of an object file handed to the paste mode as one group
  // named Name; false, and an error shown, when the file cannot be read.
  bool PlaceObjectFile(const std::string& fileName, const std::string& name);
  bool HasActiveDocument() const;

  // Saving. The results follow the commands: True for an unknown document,
  // False when cancelled or failed (failures are reported).
  bool SaveDocument(int32_t docID);
  bool SaveDocumentAs(int32_t docID, bool allowObjects);
  bool SaveActiveDocument();
  bool SaveActiveDocumentAs();
  bool SaveToFile(TZnDocument* doc, const std::string& fileName, const std::vector<TznPageObj*>* pages);
  static bool CanWriteFile(const std::string& fileName);
  bool SaveSelectionAsObjects(const std::string& fileName);

  // Quick saves and recovery.
  bool FlashSave(TZnDocument* doc);
  void FlashSaveActive();
  // The new work file's full name, or empty when none could be made.
  void NewWorkFile(const std::string& sourceFileName, std::string& workFileName);
  void RemoveWorkFiles(const std::string& workFileName);
  TZnDocument* OpenWorkFile(const std::string& workFileName);
  void RecoverDocuments();
  void EraseBackupDocs();
  int32_t CountRecoverableDocs() const;
  int32_t GetAutoBackupSeconds() const;
  // Quick-saves every changed document whose last save lies the interval
  // back (the auto-backup timer's tick); the number saved.
  int32_t AutoBackupDue();

  // Revert and extract.
  void RevertDocument();
  // Offers to reload DocID's document from its file; True when reloaded.
  bool RevertDocument(int32_t docID);
  void ExtractPages();

  // Closing. A changed document is first offered for saving (Save, Discard,
  // Cancel); False when the user cancels or the save fails.
  bool CanCloseDocument(int32_t docID);
  bool CloseDocument(int32_t docID, int32_t flag);
  bool CloseActiveDocument();
  // Stops at the first document that is not closed; False then.
  bool CloseAllDocuments();

  // Recent files.
  TRecentFiles RecentFiles;
  void AddRecentFile(const std::string& fileName);
  void LoadRecentFiles();
  void UpdateRecentCaptions();

 private:
  IAppDialogs* Dialogs() const;
  double Now() const;
  TWorkFiles WorkFiles() const;
  std::string SysPath(int32_t id) const;
  std::string DialogFolder(const TZnDocument* doc) const;
  void InvalidateProps() const;
  // The document of the file, its protection opened; null (reported) when
  // it cannot be read or the user does not open it.
  TRef<TZnDocument> ReadDocumentFile(const std::string& fileName);
  bool OpenProtection(TZnDocument& doc, const std::string& fileName);
  // Registers Doc and opens a window on its start page.
  TZnDocument* ShowDocument(TRef<TZnDocument> doc, int32_t pageIndex);
  // The open document of FileName, 0 when none.
  int32_t FindOpenDocument(const std::string& fileName) const;
  bool IsOpenWorkFile(const std::string& workFile) const;
  // Pages (or all) of Doc written to FileName, the previous file kept as its
  // backup; false (the previous file untouched) on any failure.
  static bool WriteDocumentFile(TZnDocument* doc, const std::string& fileName,
                                const std::vector<TznPageObj*>* pages);

  TDocFileServices services_;
};

// The auto-backup interval of a setting: -1 (off) for 0, then 10, 30, 60,
// 300 and 600 seconds for 1 to 5, 1800 seconds for any other value.
int32_t AutoBackupSeconds(int32_t setting);

}  // namespace zn

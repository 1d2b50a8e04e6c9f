#pragma once
// What the shell needs of the document editor: preparing the start, opening
// a document, showing the start page and counting the documents an earlier
// run left to restore. The document editor implements it; until it exists
// the null editor below stands in.
#include <cstdint>
#include <string>

namespace zn {

class TSysPaths;

// The start-page files in the start-page folder.
inline constexpr char kStartPageFile[] = "gateway_docs.html";
inline constexpr char kRestorePageTemplate[] = "gateway_docrestore.html";
inline constexpr char kPreparedStartPage[] = "current.html";
// System paths: the start-page folder, the list of backed-up documents and
// the file that switches the detection of backups off.
inline constexpr int32_t kStartPageFolderPath = 10;
inline constexpr int32_t kBackupListPath = 42;
inline constexpr int32_t kNoBackupDetectionPath = 46;

class IShellDocEditor {
 public:
  virtual ~IShellDocEditor() = default;
  // Closes open fly-outs and cancels the hint before the first document.
  virtual void PrepareStart() = 0;
  // Opens the document file and a window for it; false when the file cannot
  // be opened (the editor reports why itself).
  virtual bool LoadDocument(const std::string& fileName) = 0;
  virtual void ShowStartPage() = 0;
  // Documents backed up in an earlier run that can be restored.
  virtual int32_t CountRecoverableDocs() = 0;
};

// The page the start page shows: the first time the prepared page when it
// exists, else (and every later time) the normal start page; empty when
// neither exists. Folder ends with a separator.
std::string ChooseStartPage(const std::string& folder, bool firstTime);

// Stands in for the document editor until it exists: it opens no document,
// logs the start page it would show and counts no backups.
class TNullDocEditor final : public IShellDocEditor {
 public:
  explicit TNullDocEditor(const TSysPaths& paths) : paths_(paths) {}

  void PrepareStart() override {}
  bool LoadDocument(const std::string& fileName) override;
  void ShowStartPage() override;
  int32_t CountRecoverableDocs() override { return 0; }

 private:
  const TSysPaths& paths_;
  bool startPageShown_ = false;
};

}  // namespace zn

#pragma once
// What the import filters need of the program around them: the file dialog,
// the active document to place bundles in, messages and the hourglass. The
// shell installs the real one; tests give a small fake.
#include <cstdint>
#include <optional>
#include <string>

#include "document/file/clipboard_object.h"
#include "import/filters/import_filter.h"

namespace zn {

class IImportHost {
 public:
  virtual ~IImportHost() = default;
  // Told before any file dialog opens (the main window's message 1032).
  virtual void BeforeFileDialog() = 0;
  // The open dialog for an existing file. Filter is the "|"-separated
  // filter text; FileName presets the name and takes the chosen one. False
  // when cancelled.
  virtual bool ShowOpenDialog(const std::string& filter, const std::string& title, const std::string& initialDir,
                              std::string& fileName) = 0;
  // The program's own file dialog that lists files with thumbnails, in
  // Mode (3 documents and logos, 5 clip art, 6 images); a host without one
  // shows the plain open dialog.
  virtual bool ShowFileListDialog(int32_t mode, const std::string& filter, const std::string& title,
                                  const std::string& initialDir, std::string& fileName) {
    (void)mode;
    return ShowOpenDialog(filter, title, initialDir, fileName);
  }
  // The open dialog of an import: beside the files, the preview Preview
  // makes of the one selected. A host without previews shows the plain
  // open dialog.
  virtual bool ShowImportDialog(const std::string& filter, const std::string& title, const std::string& initialDir,
                                std::string& fileName, const TImportPreview& preview) {
    (void)preview;
    return ShowOpenDialog(filter, title, initialDir, fileName);
  }
  virtual bool HasActiveDocument() = 0;
  // Hands Bundle to the active document's paste mode, several objects as
  // one group named by the bundle's caption; the user puts them down as one
  // undo step.
  virtual void PlaceBundle(TClipboardObject& bundle) = 0;
  // A question with Yes and No; true for Yes. Without a way to ask, no.
  virtual bool AskYesNo(const std::string&) { return false; }
  // A warning with one OK button.
  virtual void ShowWarning(const std::string& text) = 0;
  virtual void SetBusy(bool busy) = 0;
  // A line of text asked of the user with Caption, Prompt and a preset
  // answer; nothing when cancelled. A host without dialogs cancels.
  virtual std::optional<std::string> AskText(const std::string& caption, const std::string& prompt,
                                             const std::string& defaultValue) {
    (void)caption, (void)prompt, (void)defaultValue;
    return std::nullopt;
  }
};

// Shows the hourglass for its lifetime, so that it goes however the work
// inside ends.
class TImportBusyScope {
 public:
  explicit TImportBusyScope(IImportHost& host) : host_(host) { host_.SetBusy(true); }
  ~TImportBusyScope() { host_.SetBusy(false); }
  TImportBusyScope(const TImportBusyScope&) = delete;
  TImportBusyScope& operator=(const TImportBusyScope&) = delete;

 private:
  IImportHost& host_;
};

}  // namespace zn

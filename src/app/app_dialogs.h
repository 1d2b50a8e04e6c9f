#pragma once
// The plain dialogs the application's commands show: message boxes, the input
// box, the common open and save dialogs, and closing the main form's fly-outs
// before a modal dialog. The GUI hands the Qt implementation to the
// application state (TAppState::Dialogs) and to the forms that show them;
// tests hand in fakes. Without one the commands see every dialog as cancelled
// (message boxes answer with their default button).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "import/filters/import_filter.h"

namespace zn {

enum class TMsgKind { Plain, Information, Warning, Error, Question };
enum class TMsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class TMsgResult { Ok, Cancel, Yes, No };

struct TFileDialogRequest {
  std::string Title;
  // Pairs of caption and patterns: "Zantrel Document (*.zDoc)|*.zDoc|...".
  std::string Filter;
  std::string InitialFolder;
  // With a leading dot (".zDoc"); empty for none.
  std::string DefaultExtension;
  std::string FileName;
  // Open only: the program's own dialog with thumbnails shows the files
  // (kThumbnailDocuments, kThumbnailOlderFiles, 5 clip art or 6 images; 0
  // for the plain dialog),
  // opening on these recent files when given.
  int32_t ThumbnailMode = 0;
  const std::vector<std::string>* RecentFiles = nullptr;
  // Open only, in the plain dialog: the preview of the selected file shown
  // beside the files (an import's filter makes it).
  TImportPreview Preview = {};
};
inline constexpr int32_t kThumbnailDocuments = 3;
inline constexpr int32_t kThumbnailOlderFiles = 4;

class IAppDialogs {
 public:
  virtual ~IAppDialogs() = default;
  virtual TMsgResult MessageBox(const std::string& text, const std::string& caption,
                                TMsgKind kind, TMsgButtons buttons) = 0;
  // The entered text, or nothing when cancelled.
  virtual std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                              const std::string& defaultValue) = 0;
  // The chosen file name, or nothing when cancelled.
  virtual std::optional<std::string> OpenFileName(const TFileDialogRequest& request) = 0;
  virtual std::optional<std::string> SaveFileName(const TFileDialogRequest& request) = 0;
  // Closes open fly-out panels of the main form (done before every modal dialog).
  virtual void CloseFlyouts() = 0;
};

// Shortcuts on Dialogs, which may be null: then a message box answers with
// its default button (OK, No, Cancel) and no fly-out closes.
TMsgResult ShowMessage(IAppDialogs* dialogs, const std::string& text, TMsgKind kind = TMsgKind::Plain,
                       TMsgButtons buttons = TMsgButtons::Ok, const std::string& caption = {});
void CloseFlyouts(IAppDialogs* dialogs);

}  // namespace zn

#pragma once
// The import filters' host in the running application: the open dialog and
// warnings through the application's dialogs, and imported bundles handed
// to the paste mode of the active document, several objects as one group
// named after the file, so that putting them down is one undo step.
#include <functional>

#include "import/filters/import_host.h"

namespace zn {

class IAppDialogs;
class TAppState;

class TAppImportHost final : public IImportHost {
 public:
  // State gives the application state or null; SetBusy shows the hourglass
  // (may be empty).
  TAppImportHost(std::function<TAppState*()> state, std::function<void(bool busy)> setBusy);

  void BeforeFileDialog() override;
  bool ShowOpenDialog(const std::string& filter, const std::string& title, const std::string& initialDir,
                      std::string& fileName) override;
  bool ShowFileListDialog(int32_t mode, const std::string& filter, const std::string& title,
                          const std::string& initialDir, std::string& fileName) override;
  bool ShowImportDialog(const std::string& filter, const std::string& title, const std::string& initialDir,
                        std::string& fileName, const TImportPreview& preview) override;
  bool HasActiveDocument() override;
  void PlaceBundle(TClipboardObject& bundle) override;
  void ShowWarning(const std::string& text) override;
  bool AskYesNo(const std::string& question) override;
  void SetBusy(bool busy) override;
  std::optional<std::string> AskText(const std::string& caption, const std::string& prompt,
                                     const std::string& defaultValue) override;

 private:
  // The state's dialogs; null without a state.
  IAppDialogs* Dialogs() const;

  std::function<TAppState*()> state_;
  std::function<void(bool)> setBusy_;
};

}  // namespace zn

/*
 * Serves the import filters with the application's dialogs and paste mode. The state is asked for
 * through a callback at each use instead of being stored, so a change of state or dialogs takes
 * effect at the next call. The three file dialogs share one helper and differ only in thumbnail
 * mode and preview. Without dialogs they answer false, as when the user cancels.
 */
#include "app/import_commands/app_import_host.h"

#include <utility>

#include "app/app_dialogs.h"
#include "app/app_state.h"
#include "app/clipboard/clipboard_commands.h"

namespace zn {

TAppImportHost::TAppImportHost(std::function<TAppState*()> state, std::function<void(bool busy)> setBusy)
    : state_(std::move(state)), setBusy_(std::move(setBusy)) {}

void TAppImportHost::BeforeFileDialog() { CloseFlyouts(Dialogs()); }

// An empty callback and a null state both end as null here, so callers that use the pointer
// directly must test it first.
IAppDialogs* TAppImportHost::Dialogs() const {
  const TAppState* state = state_ ? state_() : nullptr;
  return state ? state->Dialogs : nullptr;
}

namespace {

// The incoming fileName is the suggestion shown. It is overwritten only when a name was chosen;
// after a cancel or an empty answer it keeps its old value and the result is false.
bool AskOpenFileName(IAppDialogs* dialogs, int32_t mode, const std::string& filter, const std::string& title,
                     const std::string& initialDir, std::string& fileName, const TImportPreview& preview) {
  if (!dialogs) return false;
  TFileDialogRequest request;
  request.Title = title;
  request.Filter = filter;
  request.InitialFolder = initialDir;
  request.FileName = fileName;
  request.ThumbnailMode = mode;
  request.Preview = preview;
  const std::optional<std::string> chosen = dialogs->OpenFileName(request);
  if (!chosen || chosen->empty()) return false;
  fileName = *chosen;
  return true;
}

}  // namespace

bool TAppImportHost::ShowOpenDialog(const std::string& filter, const std::string& title, const std::string& initialDir,
                                    std::string& fileName) {
  return AskOpenFileName(Dialogs(), 0, filter, title, initialDir, fileName, {});
}

bool TAppImportHost::ShowImportDialog(const std::string& filter, const std::string& title,
                                      const std::string& initialDir, std::string& fileName,
                                      const TImportPreview& preview) {
  return AskOpenFileName(Dialogs(), 0, filter, title, initialDir, fileName, preview);
}

bool TAppImportHost::ShowFileListDialog(int32_t mode, const std::string& filter, const std::string& title,
                                        const std::string& initialDir, std::string& fileName) {
  return AskOpenFileName(Dialogs(), mode, filter, title, initialDir, fileName, {});
}

// True needs both a state and an active document in it.
bool TAppImportHost::HasActiveDocument() {
  const TAppState* state = state_ ? state_() : nullptr;
  return state && state->GetActiveDocument();
}

void TAppImportHost::PlaceBundle(TClipboardObject& bundle) {
  // The state is fetched again at this moment; without one the bundle is not placed.
  if (TAppState* state = state_ ? state_() : nullptr) InsertClipboardObject(*state, &bundle, true);
}

void TAppImportHost::ShowWarning(const std::string& text) { ShowMessage(Dialogs(), text, TMsgKind::Warning); }

bool TAppImportHost::AskYesNo(const std::string& question) {
  // Only an explicit Yes counts as consent; whatever else the message box returns is a no.
  return ShowMessage(Dialogs(), question, TMsgKind::Question, TMsgButtons::YesNo) == TMsgResult::Yes;
}

std::optional<std::string> TAppImportHost::AskText(const std::string& caption, const std::string& prompt,
                                                   const std::string& defaultValue) {
  IAppDialogs* dialogs = Dialogs();
  // No value means that nobody could be asked, which differs from an empty text the user entered.
  if (!dialogs) return std::nullopt;
  return dialogs->InputBox(caption, prompt, defaultValue);
}

void TAppImportHost::SetBusy(bool busy) {
  // Calling an empty std::function throws, so the optional callback is tested first.
  if (setBusy_) setBusy_(busy);
}

}  // namespace zn

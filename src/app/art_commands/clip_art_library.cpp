#include "app/art_commands/clip_art_library.h"

#include "app/app_dialogs.h"
#include "app/art_commands/art_commands.h"

namespace zn {
namespace {

IClipArtLibraryDialog* gClipArtLibrary = nullptr;

}  // namespace

IClipArtLibraryDialog* ClipArtLibraryDialog() { return gClipArtLibrary; }
void SetClipArtLibraryDialog(IClipArtLibraryDialog* dialog) { gClipArtLibrary = dialog; }

bool ShowClipArtLibrary(TAppState& state, int32_t category) {
  IClipArtLibraryDialog* dialog = ClipArtLibraryDialog();
  if (!dialog) return false;
  CloseFlyouts();
  const std::optional<int32_t> chosen = dialog->Execute(category > 0 ? category : kClipArtLibraryCategory);
  return chosen && InsertClipArt(state, *chosen);
}

}  // namespace zn

/*
 * Runs the library dialog and passes the chosen item to InsertClipArt; on Cancel the paste list
 * and mode stay unchanged.
 */
#include "app/art_commands/clip_art_library.h"

#include "app/app_dialogs.h"
#include "app/art_commands/art_commands.h"

namespace zn {

bool ShowClipArtLibrary(TAppState& state, IClipArtLibraryDialog* dialog, int32_t category) {
  if (!dialog) return false;
  CloseFlyouts(state.Dialogs);
  const std::optional<int32_t> chosen = dialog->Execute(category > 0 ? category : kClipArtLibraryCategory);
  return chosen && InsertClipArt(state, *chosen);
}

}  // namespace zn

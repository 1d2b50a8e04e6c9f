#pragma once
// "Clipart Library" (property 100131): the user picks one shape of the
// vector palette server's clip art, palette by palette, and on OK the
// chosen item is inserted as property 100133 inserts it (waiting in the
// paste mode). The document editor is given the dialog with its services;
// without one the command does nothing.
#include <cstdint>
#include <optional>

namespace zn {

class TAppState;

inline constexpr int32_t kPropClipArtLibrary = 100131;
// The category of the palette server that holds the clip art; a command
// value of 0 or less stands for it.
inline constexpr int32_t kClipArtLibraryCategory = 1;

class IClipArtLibraryDialog {
 public:
  virtual ~IClipArtLibraryDialog() = default;
  // Shows the palettes of Category; the ID of the item chosen on OK (0 when
  // none was), nothing on Cancel.
  virtual std::optional<int32_t> Execute(int32_t category) = 0;
};

// Closes the fly-outs, runs Dialog on Category and inserts the chosen item;
// false when Dialog is null, it was cancelled or nothing could be inserted.
bool ShowClipArtLibrary(TAppState& state, IClipArtLibraryDialog* dialog, int32_t category);

}  // namespace zn

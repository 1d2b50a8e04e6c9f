#pragma once
// The "Save Tilemap" command of the RIP dialog: the tile map goes to the
// system clipboard as a picture (nothing is written to a file) and the user
// is told so. GUI layer: needs the Qt application object.
#include <cstdint>

class QWidget;

namespace zn {

class TcmfFile;
class TRipTilingModel;

inline constexpr char kTileMapCopiedMessage[] = "Tilemap copied to Clipboard";

// Puts the tile map of a Width x Height preview on the clipboard; false when
// there is no map to put (a preview without area).
bool PutTileMapOnClipboard(const TRipTilingModel& model, const TcmfFile* artwork, int32_t width, int32_t height);
// PutTileMapOnClipboard, then the message kTileMapCopiedMessage
// (information, OK button) over Parent when it succeeded.
void SaveTileMap(const TRipTilingModel& model, const TcmfFile* artwork, int32_t width, int32_t height, QWidget* parent);

}  // namespace zn

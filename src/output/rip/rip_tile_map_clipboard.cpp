/*
 * Renders the tile map, hands it to the system clipboard as an image and reports success in a
 * message box; when no map can be made, SaveTileMap returns without a message.
 */
#include "output/rip/rip_tile_map_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>

#include "drawing/qt_bridge.h"
#include "output/rip/rip_tile_drawing.h"

namespace zn {

bool PutTileMapOnClipboard(const TRipTilingModel& model, const TcmfFile* artwork, int32_t width, int32_t height) {
  const std::unique_ptr<TBitmap32> map = RenderTileMap(model, artwork, width, height);
  // No map comes back for a side of zero or less, or one above the preview limit of 8192; the
  // clipboard is then left as it was.
  if (!map) return false;
  // A copy: the clipboard keeps the picture after the bitmap is freed.
  QGuiApplication::clipboard()->setImage(WrapBitmap(*map).copy());
  return true;
}

void SaveTileMap(const TRipTilingModel& model, const TcmfFile* artwork, int32_t width, int32_t height,
                 QWidget* parent) {
  if (!PutTileMapOnClipboard(model, artwork, width, height)) return;
  QMessageBox::information(parent, QGuiApplication::applicationDisplayName(), QString::fromUtf8(kTileMapCopiedMessage),
                           QMessageBox::Ok);
}

}  // namespace zn

/*
 * Shows a server's textures as pick-list cells and as a big preview. A list index is first turned
 * into a server reference, which names either a choice item or an active item; TextureAt resolves
 * both kinds to the texture, which draws its own cell and builds its own preview. The painter
 * itself adds the highlight colour and the dotted frame.
 */
#include "resources/texture/texture_painter.h"

#include <QPen>

#include "drawing/overlay/canvas.h"
#include "drawing/qt_bridge.h"
#include "foundation/resources/item_reference.h"
#include "resources/texture/stored_texture.h"

namespace zn {
namespace {

constexpr TColor32 kHighlightColor = 0xFFB7DBFF;  // RGB(183, 219, 255)

}  // namespace

TTexture32Painter::TTexture32Painter(TRef<IGlobalServer> server, int32_t choiceRows, int32_t columns,
                                     int32_t activeRows)
    : TStoredDynamicPainter(TRef<IDynamicServer>(server.get())) {
  ItemWidth = kTextureCellWidth;
  ItemHeight = kTextureCellHeight;
  PreviewWidth = kTexturePreviewWidth;
  PreviewHeight = kTexturePreviewHeight;
  Columns = columns;
  ChoiceRows = choiceRows;
  ActiveRows = activeRows;
  MoreItemsText = "Load Image..";
}

void TTexture32Painter::ClearMaps() {
  TStoredDynamicPainter::ClearMaps();
  // The base class call does not name these two maps, so they are emptied here to leave no old
  // choice references behind.
  ChoiceServerToList.clear();
  ChoiceListToServer.clear();
}

TFileTexture32* TTexture32Painter::TextureAt(int32_t serverIndex) const {
  if (serverIndex < 0) return nullptr;
  TStorageItem* item = IsChoiceRef(serverIndex) ? Server->GetChoiceItem(ChoiceRefIndex(serverIndex))
                                                : Server->GetActiveItem(serverIndex);
  // A null item and one of another type both give null here, and the drawing methods then draw
  // nothing.
  const auto* texture = dynamic_cast<TStoredTexture32*>(item);
  return texture ? texture->Texture() : nullptr;
}

void TTexture32Painter::DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool, bool) {
  const int32_t serverIndex = ListToServerIndex(index);
  TFileTexture32* texture = TextureAt(serverIndex);
  if (!texture) return;
  const std::string name = IsChoiceRef(serverIndex) ? Server->GetChoiceName(ChoiceRefIndex(serverIndex))
                                                    : Server->GetActiveName(serverIndex);
  {
    // The braces end the TCanvas before the QPainter is used directly again for the frame.
    TCanvas cell(canvas, rect);
    cell.Brush.Color = selected ? kHighlightColor : clWhite;
    texture->DrawCell(cell, rect, selected, name);
  }
  if (selected) {
    canvas.save();
    canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
    canvas.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle's width and height; the reduction
    // keeps the frame of a 120-pixel cell on columns 0 to 119.
    canvas.drawRect(ToQRect(rect).adjusted(0, 0, -1, -1));
    canvas.restore();
  }
}

void TTexture32Painter::DrawPreview(int32_t index, QPainter& canvas, const TRect& rect) {
  TFileTexture32* texture = TextureAt(ListToServerIndex(index));
  if (!texture) return;
  const std::unique_ptr<TBitmap32> preview = texture->BuildPreviewImage();
  CopyBitmapTo(canvas, rect.Left, rect.Top, *preview, preview->BoundsRect());
}

std::string TTexture32Painter::GetItemHint(int32_t index) const {
  const int32_t serverIndex = ListToServerIndex(index);
  return IsChoiceRef(serverIndex) ? "Choice: " + std::to_string(ChoiceRefIndex(serverIndex))
                                  : "Active: " + std::to_string(serverIndex);
}

// The cast gives null when the server does not offer categories.
ICategoryServer* TTexture32Painter::ForwardedCategories() const {
  return dynamic_cast<ICategoryServer*>(Server.get());
}

}  // namespace zn

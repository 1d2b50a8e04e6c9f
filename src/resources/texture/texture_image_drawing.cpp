// The pick-list cell and the big preview of a texture.
#include <QFontMetrics>

#include "drawing/overlay/canvas.h"
#include "drawing/qt_bridge.h"
#include "foundation/bitmap/page_shadow.h"
#include "resources/texture/texture_image.h"
#include "resources/texture/texture_names.h"

namespace zn {
namespace {

constexpr TColor32 kMissingThumbnailColor = 0xFFBFBFBF;
constexpr TColor32 kSilver = 0xFFC0C0C0;
constexpr TColor32 kPreviewLineColor = 0xFF7F7F7F;
constexpr int32_t kCellTextTop = 108;
constexpr int32_t kPreviewPictureMax = 256;
constexpr int32_t kPreviewCaptionLeft = 16;
constexpr int32_t kPreviewCaptionTop = 308;

const char* EncodingName(TTextureCompression encoding) {
  switch (encoding) {
    case TTextureCompression::tcFP8:
      return "tcFP8";
    case TTextureCompression::tcFP:
      return "tcFP";
    case TTextureCompression::tcJpg:
      return "tcJpg";
    default:
      return "tcNone";
  }
}

// Picture with its top-left at (X, Y) and the soft shadow below and right of
// where it stands; the picture itself moves by Shift.
void DrawWithShadow(TBitmap32& target, const TBitmap32& picture, int32_t x, int32_t y, int32_t shift) {
  // The shadow goes first so that the picture covers the part under it. It ignores shift, so a
  // selected picture moves while its shadow stays put.
  DrawPageShadow({x, y, x + picture.Width(), y + picture.Height()}, target, false);
  picture.DrawTo(target, x + shift, y + shift);
}

void DrawText(TBitmap32& target, const QFont& font, TColor32 color, int32_t x, int32_t y, const QString& text) {
  QImage image = WrapBitmap(target);
  // The painter is declared after the image and so is destroyed first; it must finish before the
  // QImage it paints on goes away.
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(color));
  const QFontMetrics metrics(font);
  painter.drawText(QRect(x, y, metrics.horizontalAdvance(text) + 1, metrics.height()), Qt::AlignLeft | Qt::AlignTop,
                   text);
}

}  // namespace

std::string TFileTexture32::PreviewCaption() const {
  const std::string name = TextureBaseName(FileName);
  std::string caption = name.empty() ? std::string() : "\"" + name + "\"";
  // Width and Height are the texture's own fields, so no image needs loading. Without a file name
  // the caption starts with the three blanks.
  caption += "   " + std::to_string(Width) + " x " + std::to_string(Height) + " " + EncodingName(ImageRec.Encoding);
  return caption;
}

void TFileTexture32::DrawCell(TCanvas& canvas, const TRect& r, bool selected, const std::string& name) {
  TBitmap32 cell(kTextureCellWidth, kTextureCellHeight);
  cell.Clear(canvas.Brush.Color | 0xFF000000);
  // Thumbnail() can still give null when another thread drops the image after EnsureThumbnail; the
  // grey square then stands in. The shared pointer keeps the bitmap alive while it is drawn.
  TTextureBitmap thumbnail = EnsureThumbnail() ? Thumbnail() : nullptr;
  if (!thumbnail) {
    auto grey = std::make_shared<TBitmap32>(kTextureThumbnailSize, kTextureThumbnailSize);
    grey->Clear(kMissingThumbnailColor);
    thumbnail = std::move(grey);
  }
  const int32_t x = (kTextureCellWidth - thumbnail->Width()) / 2;
  // A 96 x 48 thumbnail lands at x = 12, y = 24 + 6 = 30; one 96 pixels high covers rows 6 to 101,
  // clear of the text at 108.
  const int32_t y = (kTextureThumbnailSize - thumbnail->Height()) / 2 + 6;
  DrawWithShadow(cell, *thumbnail, x, y, selected ? 1 : 0);
  if (!name.empty()) {
    QFont font = canvas.Font();
    font.setUnderline(selected);
    const QString text = QString::fromStdString(name);
    // A name wider than the cell gets a negative start and loses both ends equally: 140 pixels
    // start at -10.
    const int32_t textX = (kTextureCellWidth - QFontMetrics(font).horizontalAdvance(text)) / 2;
    DrawText(cell, font, selected ? canvas.FontColor : kSilver, textX, kCellTextTop, text);
  }
  CopyBitmapTo(canvas.Painter(), r.Left, r.Top, cell, cell.BoundsRect());
}

std::unique_ptr<TBitmap32> TFileTexture32::BuildPreviewImage() {
  auto result = std::make_unique<TBitmap32>(kTexturePreviewWidth, kTexturePreviewHeight);
  result->Clear(0xFFFFFFFF);
  std::shared_ptr<const TBitmap32> picture;
  // A picture that fits is shown at its own size; GetThumbnail would enlarge it to 256.
  if (std::max(Width, Height) <= kPreviewPictureMax) {
    const bool wasLoaded = HasImage();
    if (LoadImage()) picture = Image();
    // Restores the state found on entry; picture shares the bitmap, so it survives the drop.
    if (!wasLoaded) SetImageLoaded(false);
  } else {
    picture = GetThumbnail(kPreviewPictureMax);
  }
  // Both offsets use the width because the picture area is a 300 x 300 square: 256 x 128 stands at
  // (22, 86). Without a picture the area stays white, and line and caption are still drawn.
  if (picture)
    DrawWithShadow(*result, *picture, (kTexturePreviewWidth - picture->Width()) / 2,
                   (kTexturePreviewWidth - picture->Height()) / 2, 0);
  result->FillRect({0, kTexturePreviewWidth, kTexturePreviewWidth, kTexturePreviewWidth + 1}, kPreviewLineColor);
  DrawText(*result, QFont(), clBlack, kPreviewCaptionLeft, kPreviewCaptionTop, QString::fromStdString(PreviewCaption()));
  return result;
}

}  // namespace zn

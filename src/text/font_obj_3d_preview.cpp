// The previews of a 3-D font: the picker strip and the large preview, both
// cached in the font cache folder as 32-bit preview files.
#include <QBrush>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "drawing/qt_bridge.h"
#include "foundation/bitmap/bitmap_shrink.h"
#include "text/font_obj_3d.h"
#include "text/font_preview_cache.h"
#include "text/font_preview_render.h"

namespace zn {
namespace {

constexpr TColor32 kWhite = 0xFFFFFFFF;
constexpr int32_t kStripSampleX = 40;
// The face name sample: width, text height and margin.
constexpr int32_t kNameSampleWidth = 270;
constexpr int32_t kNameSampleHeight = 20;
constexpr int32_t kNameSampleMargin = 8;
constexpr char kBigSampleText[] = "3D";
constexpr int32_t kBigSampleHeight = 200;
constexpr int32_t kBigSampleMargin = 70;
constexpr int32_t kGridNameX = 8;
constexpr int32_t kGridNameY = 362;
constexpr int32_t kGridCaptionX = 56;
constexpr QRgb kCaptionGrey = 0xFF808080;

// The cached preview when it loads; else Render's, saved for next time.
template <class F>
std::unique_ptr<TBitmap32> CachedPreview(const std::string& fileName, bool cache, F&& render) {
  std::error_code error;
  if (cache && std::filesystem::exists(fileName, error))
    if (auto loaded = LoadBitmap32File(fileName)) return loaded;
  // Also reached when a cached file exists but does not load; the new picture then takes its
  // place.
  std::unique_ptr<TBitmap32> made = render();
  if (made && cache) SaveBitmap32File(*made, fileName);
  return made;
}

}  // namespace

// First lays the glyph boxes side by side in em to find the extent of the ink, then picks the
// scale that makes the ink 2 * textHeight pixels high, draws on a canvas of twice the size and
// halves it, which smooths the edges.
std::unique_ptr<TBitmap32> TZNFontObj3D::RenderSample(const std::string& text, int32_t width, int32_t textHeight,
                                                      int32_t margin) const {
  if (!loaded_) return nullptr;
  // A width of 270, text height 20 and margin 8 give a canvas of 540 x 92 and a result of 270 x
  // 46.
  TBitmap32 big(2 * width, 2 * (2 * margin + textHeight + 10));
  big.Clear(kWhite);
  std::vector<TRef<TGlyphBox>> boxes;
  bool inked = false;
  TRect2D total;
  float s = 0;
  // Each byte is one character code. Unsigned matters: a negative char would turn into a code far
  // above 255 and find no glyph.
  for (unsigned char byte : text) {
    boxes.push_back(GetGlyphBox(GetGlyphIndex(byte, 0), 0));
    const TGlyphBox& box = *boxes.back();
    if (box.Outline()) {
      const TRect2D b{box.Bounds.Left + s, box.Bounds.Top, box.Bounds.Right + s, box.Bounds.Bottom};
      // The first inked box replaces total instead of joining it; otherwise the zero rectangle
      // would pull the origin into the extent.
      total = inked ? TRect2D{std::min(total.Left, b.Left), std::min(total.Top, b.Top),
                              std::max(total.Right, b.Right), std::max(total.Bottom, b.Bottom)}
                    : b;
      inked = true;
    }
    s += box.Advance;
  }
  const float inkHeight = total.Bottom - total.Top;
  // Pixels per em: ink 0.8 em high at text height 20 gives 40 / 0.8 = 50. Text without ink gives 0
  // and is not drawn.
  const float k = inked && inkHeight > 0 ? 2.0f * textHeight / inkHeight : 0.0f;
  // Cancels total.Top, so the ink starts at row 2 * margin - 10 of the big canvas, row 6 for a
  // margin of 8, wherever the glyphs sit on the baseline.
  const float yOffset = 2.0f * margin - total.Top * k - 10;
  // Damaged metrics (no numbers, no height) leave the sample blank.
  if (k > 0 && std::isfinite(k) && std::isfinite(yOffset) && std::isfinite(s)) {
    QImage image = WrapBitmap(big);
    QPainter graphics(&image);
    graphics.setRenderHint(QPainter::Antialiasing);
    const QBrush face{QColor::fromRgba(header_.FaceColour)};
    // Runs draw over the whole text with the pen back at the left margin; a box without an outline
    // only moves the pen.
    auto pass = [&](auto&& draw) {
      float penX = 2.0f * margin;
      for (const auto& box : boxes) {
        if (box->Outline()) draw(*box->Outline(), TMatrixObj::CreateScaleOffset(k, k, penX, yOffset));
        penX += k * box->Advance;
      }
    };
    // The image layers of the whole text come before the first DrawLayers call, so one glyph's
    // shading cannot cover its neighbour's face.
    pass([&](const TGMFPathList& layers, const TRef<TMatrixObj>& m) { layers.DrawImageLayers(graphics, m.get()); });
    pass([&](const TGMFPathList& layers, const TRef<TMatrixObj>& m) {
      layers.DrawLayers(graphics, nullptr, m.get(), &face);
    });
  }
  return std::make_unique<TBitmap32>(ShrinkBy2(big));
}

std::unique_ptr<TBitmap32> TZNFontObj3D::GetPreviewBitmap(const std::string& cacheFolder) const {
  auto strip = CreatePreviewBitmap();
  // The cache holds only the name sample; the strip around it is put together on each call. A font
  // that is not loaded gets the strip without a sample.
  const auto sample = CachedPreview(PreviewFileName(faceName_, cacheFolder), !cacheFolder.empty() && loaded_, [&] {
    return RenderSample(faceName_, kNameSampleWidth, kNameSampleHeight, kNameSampleMargin);
  });
  if (sample) sample->DrawTo(*strip, kStripSampleX, 0);
  return strip;
}

std::unique_ptr<TBitmap32> TZNFontObj3D::GetStyledPreview(const std::string& cacheFolder) const {
  // Here the cached file is the finished picture, caption included.
  return CachedPreview(GridFileName(faceName_, cacheFolder), !cacheFolder.empty() && loaded_,
                       [&] { return BuildStyledPreview(); });
}

std::unique_ptr<TBitmap32> TZNFontObj3D::BuildStyledPreview() const {
  auto grid = CreateWhiteBitmap(kCharGridWidth, kCharGridHeight);
  if (auto big = RenderSample(kBigSampleText, kCharGridWidth, kBigSampleHeight, kBigSampleMargin))
    big->DrawTo(*grid, 0, 0);
  int32_t captionY = kGridNameY;
  if (auto name = RenderSample(faceName_, kNameSampleWidth, kNameSampleHeight, kNameSampleMargin)) {
    name->DrawTo(*grid, kGridNameX, kGridNameY);
    // Puts the caption right below the name sample: 362 + 46 = 408.
    captionY += name->Height();
  }
  QImage image = WrapBitmap(*grid);
  QPainter painter(&image);
  painter.setFont(UiFont("Arial", 8));
  painter.setPen(QColor::fromRgba(kCaptionGrey));
  painter.drawText(QRect(kGridCaptionX, captionY, kCharGridWidth - kGridCaptionX, kCharGridHeight - captionY),
                   Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(faceName_ + k3DFontCaption));
  return grid;
}

}  // namespace zn

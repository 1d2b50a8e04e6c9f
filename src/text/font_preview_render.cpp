/*
 * Draws font previews from glyph outlines into 32-bit bitmaps. A strip request first tries the
 * cache file and otherwise renders the face name, saves it and reduces it to one grey byte per
 * pixel; DrawFontPreview then expands the greys through GrayRamp onto the caller's bitmap. The
 * character grid takes its own path: it measures the sample glyphs, picks one point size for the
 * whole set and centres each glyph in its cell. Outlines come in em units, so each renderer works
 * out its own scale to pixels.
 */
#include "text/font_preview_render.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/qt_bridge.h"
#include "foundation/assertion.h"
#include "foundation/text/utf_text.h"
#include "text/font_obj_ttf.h"
#include "text/font_preview_cache.h"

namespace zn {
namespace {

constexpr TColor32 kWhite = 0xFFFFFFFF;
// The plain face and size of a symbol face's name.
constexpr char kSymbolNameFace[] = "Trebuchet MS";
constexpr int32_t kSymbolNamePoints = 8;
constexpr int32_t kSymbolNameGap = 8;
// Sizes are in points on a 96 dpi screen.
constexpr float kPixelsPerPoint = 96.0f / 72.0f;
// A trial size for measuring. It cancels out of the result, which depends on the cell size and the
// largest glyph.
constexpr float kGridMeasurePoints = 100.0f;

// Text's glyph outlines side by side from the origin along the baseline,
// in em units (y downward).
QPainterPath TextOutline(const TZNFontObj& font, const std::u16string& text, int32_t style) {
  QPainterPath path;
  float penX = 0;
  for (char16_t ch : text) {
    const TRef<TGlyphBox> box = font.GetCharGlyph(ch, style);
    // A character without a glyph box takes no space, while one with a box but no outline still
    // moves the pen.
    if (!box) continue;
    if (box->Outline())
      if (auto glyph = box->Outline()->GetTransformedPath(TMatrixObj::CreateScaleOffset(1, 1, penX, 0).get()))
        path.addPath(*glyph);
    penX += box->Advance;
  }
  return path;
}

TRef<TZNFontObj> InstalledFont(const std::string& fontName, int32_t style) {
  return TZNFontObjTTF::Create(fontName, style);
}

}  // namespace

const std::array<TColor32, 256>& GrayRamp() {
  static const std::array<TColor32, 256> ramp = [] {
    std::array<TColor32, 256> r{};
    for (int i = 0; i < 256; ++i) r[i] = Color32(uint8_t(i), uint8_t(i), uint8_t(i));
    return r;
  }();
  return ramp;
}

std::unique_ptr<TBitmap32> CreateWhiteBitmap(int32_t width, int32_t height) {
  auto bitmap = std::make_unique<TBitmap32>(width, height);
  bitmap->Clear(kWhite);
  return bitmap;
}

std::unique_ptr<TBitmap32> CreatePreviewBitmap() { return CreateWhiteBitmap(kPreviewBitmapWidth, kPreviewBitmapHeight); }

std::unique_ptr<TBitmap32> RenderFontTextPreview(const TZNFontObj& font, const std::string& text, int32_t style,
                                                 int32_t width, int32_t height, int32_t margin) {
  const bool symbol = font.GetFamilyKind() == kFamilySymbol;
  const QPainterPath path = TextOutline(font, Utf8ToUtf16(symbol ? kSymbolSampleText : text), style);
  if (path.isEmpty() || width <= 0 || height <= 0) return nullptr;
  const QRectF bounds = path.boundingRect();
  // The scale follows the ink, not the font's line height: ink 0.7 em high in a text height of 14
  // gives d = 20. An outline of no height keeps scale 1, which avoids dividing by zero.
  const double d = bounds.height() > 0 ? height / bounds.height() : 1.0;

  auto bitmap = CreateWhiteBitmap(width, height + 2 * margin);
  QImage image = WrapBitmap(*bitmap);
  QPainter graphics(&image);
  graphics.setRenderHint(QPainter::Antialiasing);
  // Qt applies these steps to a point in reverse order: the ink's corner moves to the origin, is
  // scaled, then shifted by the margin. With margin 6 and height 14 the ink runs from y = 5 to y =
  // 19.
  QTransform place;
  place.translate(margin, margin - 1);
  place.scale(d, d);
  place.translate(-bounds.left(), -bounds.top());
  graphics.setTransform(place);
  graphics.fillPath(path, Qt::black);
  if (symbol) {
    // The name is laid out in pixels, so the em-unit transform has to be removed first.
    graphics.resetTransform();
    QFont plain(QString::fromUtf8(kSymbolNameFace));
    // 8 points come to 10.67 pixels, rounded to 11.
    plain.setPixelSize(std::lround(kSymbolNamePoints * kPixelsPerPoint));
    graphics.setFont(plain);
    graphics.setPen(Qt::black);
    // The name starts 8 pixels after the scaled sample: margin 6, d = 20 and ink 4.5 em wide give
    // x = 104, leaving 116 of 220 pixels. The width below is held at 0 when the sample already
    // fills the strip.
    const int32_t x = margin + static_cast<int32_t>(std::lround(d * bounds.width())) + kSymbolNameGap;
    graphics.drawText(QRect(x, margin, std::max(width - x, 0), height + margin), Qt::AlignLeft | Qt::AlignTop,
                      QString::fromStdString(font.GetFaceName()));
  }
  return bitmap;
}

std::unique_ptr<TBitmap32> RenderTextPreview(const std::string& text, const std::string& fontName, int32_t style,
                                             int32_t width, int32_t height, int32_t margin) {
  const TRef<TZNFontObj> font = InstalledFont(fontName, style);
  return font ? RenderFontTextPreview(*font, text, style, width, height, margin) : nullptr;
}

namespace {

// FaceName's strip as greys: the cached one when it loads, else rendered
// now and cached (when there is a folder) for the next time. Null when the
// face draws nothing.
std::unique_ptr<TByteMap> PreviewStrip(const std::string& faceName, const std::string& folder) {
  // An empty file name stands for "no cache" and switches off both the lookup and the save below.
  const std::string fileName = folder.empty() ? std::string() : PreviewFileName(faceName, folder);
  if (!fileName.empty())
    if (auto cached = LoadByteMapFile(fileName)) return cached;
  const auto rendered =
      RenderTextPreview(faceName, faceName, 0, kPreviewStripWidth, kPreviewStripTextHeight, kPreviewStripMargin);
  if (!rendered) return nullptr;
  // The result is ignored: if the save fails, this strip is still returned and a later call
  // renders it again.
  if (!fileName.empty()) SaveByteMapFile(*rendered, fileName);
  // Takes the same red byte that SaveByteMapFile stores, so a fresh strip and one loaded later
  // hold identical greys.
  auto strip = std::make_unique<TByteMap>(rendered->Width(), rendered->Height());
  for (int32_t y = 0; y < rendered->Height(); ++y)
    for (int32_t x = 0; x < rendered->Width(); ++x) strip->SetValue(x, y, uint8_t(rendered->Pixel(x, y) >> 16));
  return strip;
}

}  // namespace

void EnsurePreviewFile(const std::string& faceName, const std::string& folder) {
  // Called for its effect on the cache; the strip itself is dropped.
  if (!folder.empty()) PreviewStrip(faceName, folder);
}

void CopyByteMapToBitmap(const TByteMap& map, TBitmap32& bitmap, int32_t x, int32_t y) {
  ZN_ASSERT(x >= 0 && y >= 0);
  ZN_ASSERT(x + map.Width() <= bitmap.Width() && y + map.Height() <= bitmap.Height());
  const auto& ramp = GrayRamp();
  for (int32_t row = 0; row < map.Height(); ++row)
    for (int32_t col = 0; col < map.Width(); ++col) bitmap.SetPixel(x + col, y + row, ramp[map.Value(col, row)]);
}

void DrawFontPreview(const std::string& faceName, const std::string& folder, TBitmap32& bitmap) {
  const std::unique_ptr<TByteMap> strip = PreviewStrip(faceName, folder);
  bitmap.Clear(kWhite);
  // A foreign file of the right form but the wrong size is not drawn.
  if (strip && kPreviewStripX + strip->Width() <= bitmap.Width() && strip->Height() <= bitmap.Height())
    CopyByteMapToBitmap(*strip, bitmap, kPreviewStripX, 0);
}

std::unique_ptr<TBitmap32> RenderFontCharGrid(const TZNFontObj& font, int32_t style) {
  auto grid = CreateWhiteBitmap(kCharGridWidth, kCharGridHeight);
  const std::u16string chars = Utf8ToUtf16(kCharGridChars);
  std::vector<TRef<TGlyphBox>> boxes;
  float largest = 0;
  for (char16_t ch : chars) {
    // Missing glyphs are kept as null, so that an index in boxes stays the character's place in
    // the grid.
    boxes.push_back(font.GetCharGlyph(ch, style));
    if (const TGlyphBox* box = boxes.back().get()) largest = std::max({largest, box->Advance, box->Ascent + box->Descent});
  }
  // Without a measurable glyph there is no size to derive, and the grid shows just its lines.
  if (largest > 0 && std::isfinite(largest)) {
    // Sized like a screen font: whole points, so the largest character
    // comes out about one cell.
    const float measured = largest * kGridMeasurePoints * kPixelsPerPoint;
    // A largest glyph of 1.2 em measures 160 pixels at 100 points, so 50 / 160 x 100 = 31.25
    // rounds to 31 points; em is then 41.33 pixels and that glyph comes out at 49.6.
    const float points = std::round(kCharGridCell / measured * kGridMeasurePoints);
    const float em = points * kPixelsPerPoint;
    QImage image = WrapBitmap(*grid);
    QPainter graphics(&image);
    graphics.setRenderHint(QPainter::Antialiasing);
    const int32_t columns = 9;
    for (int32_t k = 0; k < static_cast<int32_t>(boxes.size()); ++k) {
      const TGlyphBox* box = boxes[k].get();
      if (!box || !box->Outline()) continue;
      const int32_t cx = static_cast<int32_t>(std::lround(box->Advance * em));
      const int32_t cy = static_cast<int32_t>(std::lround((box->Ascent + box->Descent) * em));
      // Index 26, the "*", falls in column 8 of row 2, so its cell starts at (400, 100); a glyph
      // box of 30 x 40 is then placed at (410, 105).
      const int32_t x = kCharGridCell * (k % columns) + (kCharGridCell - cx) / 2;
      const int32_t y = kCharGridCell * (k / columns) + (kCharGridCell - cy) / 2;
      // The outline's origin lies on the baseline, so the top of the box is moved down by the
      // ascent.
      if (auto glyph = box->Outline()->GetTransformedPath(
              TMatrixObj::CreateScaleOffset(em, em, static_cast<float>(x), y + box->Ascent * em).get()))
        graphics.fillPath(*glyph, Qt::black);
    }
  }
  // The lines are drawn last, over any ink that reaches a cell's edge. Seven rows end at y = 350,
  // and the bitmap below that line stays white.
  const int32_t rows = 7;
  for (int32_t r = 0; r <= rows; ++r)
    grid->FillRect({0, r * kCharGridCell, kCharGridWidth, r * kCharGridCell + 1}, kCharGridLineColour);
  // Stops at 8, the line at x = 400: one at 450 would lie outside the bitmap.
  for (int32_t k = 0; k <= 8; ++k)
    grid->FillRect({k * kCharGridCell, 0, k * kCharGridCell + 1, rows * kCharGridCell}, kCharGridLineColour);
  return grid;
}

std::unique_ptr<TBitmap32> RenderCharGrid(const std::string& fontName, const std::string& /*folder*/, int32_t style) {
  const TRef<TZNFontObj> font = InstalledFont(fontName, style);
  // A face that cannot be created gives a plain white field without lines, unlike a face that
  // merely lacks the sample glyphs.
  if (!font) return CreateWhiteBitmap(kCharGridWidth, kCharGridHeight);
  return RenderFontCharGrid(*font, style);
}

}  // namespace zn

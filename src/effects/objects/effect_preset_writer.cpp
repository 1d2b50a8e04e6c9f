/*
 * Draws an effect group into an off-screen picture and packs it into a preset file. The group is
 * drawn once: the large preview is rendered through its drawable interface, and the thumbnail is
 * scaled down from that picture. Both are then encoded as JPEG and joined with the group's text
 * form.
 */
#include "effects/objects/effect_preset_writer.h"

#include "drawing/draw_surface.h"
#include "drawing/drawable.h"
#include "effects/objects/effect_group_text.h"
#include "geometry/matrix_obj.h"
#include "platform/jpeg_codec.h"
#include "resources/effect_presets/effect_preset_file.h"

namespace zn {
namespace {

constexpr int32_t kPreviewQuality = 80;
constexpr int32_t kThumbQuality = 100;

bool Encode(const QImage& image, int32_t quality, std::string& out) {
  const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
  // The encoder is given no row stride, so the rows are packed into one unbroken run of words. The
  // width is widened before the product to keep it from overflowing int.
  std::vector<uint32_t> words(static_cast<size_t>(pixels.width()) * pixels.height());
  for (int32_t y = 0; y < pixels.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(pixels.constScanLine(y));
    std::copy(row, row + pixels.width(), words.begin() + static_cast<std::ptrdiff_t>(y) * pixels.width());
  }
  return EncodeJpeg(words.data(), pixels.width(), pixels.height(), quality, out);
}

}  // namespace

QImage RenderPreview(TZnLink& link, const TRect2D& area, int32_t width, int32_t height, QColor background) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(background);
  TAffineMatrix toPixels;
  AffineRectToRect(area, {0, 0, static_cast<float>(width), static_cast<float>(height)}, toPixels);
  const TRef<IMatrix> view = AffineToIMatrix(toPixels);
  // A link that cannot be drawn leaves the plain background.
  if (const TRef<IDrawable> drawable = Supports<IDrawable>(static_cast<IznLinkObj*>(&link))) {
    TDrawSurface surface(&image, {0, 0, width, height}, nullptr, view.get(), view.get());
    surface.Quality = dqHighQuality;
    drawable->Draw(surface);
  }
  return image;
}

std::string SaveEffectPreset(TznEffectGroup& group, const TRect2D& area, QColor background) {
  const QImage preview = RenderPreview(group, area, kPresetPreviewWidth, kPresetPreviewHeight, background);
  // Both sizes are 3:2, so ignoring the aspect ratio distorts nothing.
  const QImage thumb =
      preview.scaled(kPresetThumbWidth, kPresetThumbHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  std::string previewJpeg, thumbJpeg;
  if (!Encode(preview, kPreviewQuality, previewJpeg) || !Encode(thumb, kThumbQuality, thumbJpeg)) return {};
  return EncodeEffectPresetFile(previewJpeg, thumbJpeg, SaveEffectGroupToText(group));
}

}  // namespace zn

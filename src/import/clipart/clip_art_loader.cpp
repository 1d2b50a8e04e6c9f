/*
 * Hands the paths of a clip-art file on in two ways: copied into a TmfpLogo, or painted with Qt
 * into a small square bitmap. Both start from LoadClipArtFile. TZClipLoader keeps the paths
 * between its two steps, so LoadFromFile must succeed before BuildLogo can, while the thumbnail
 * functions keep nothing between calls.
 */
#include "import/clipart/clip_art_loader.h"

#include <QPainterPath>

#include <algorithm>

#include "drawing/qt_bridge.h"
#include "drawing/qt_path.h"

namespace zn {
namespace {

QColor OpaqueRgb(uint32_t reference) {
  return QColor(static_cast<int>(reference >> 16 & 0xFF), static_cast<int>(reference >> 8 & 0xFF),
                static_cast<int>(reference & 0xFF));
}

void DrawClipArtPath(const TGDIPathStream& path, QPainter& painter) {
  if (!path.Path) return;
  QPainterPath qtPath;
  TQtPathSink sink(qtPath);
  path.Path->ReadPath(sink);
  qtPath.setFillRule(path.FillMode == 0 ? Qt::WindingFill : Qt::OddEvenFill);
  // The fill goes first so that the outline stays whole on top of it.
  if (path.Fills()) painter.fillPath(qtPath, OpaqueRgb(path.FillColor));
  if (path.Strokes()) painter.strokePath(qtPath, QPen(OpaqueRgb(path.PenColor), path.PenWidth));
}

}  // namespace

bool TZClipLoader::LoadFromFile(const std::string& fileName) {
  paths_ = LoadClipArtFile(fileName);
  return Loaded();
}

bool TZClipLoader::BuildLogo() {
  logo_ = nullptr;
  if (!paths_) return false;
  auto logo = MakeRef<TmfpLogo>();
  TRect2D bounds = kEmptyImportRect;
  for (const TRef<TGDIPathStream>& path : *paths_) {
    if (!path->Path) continue;
    auto item = MakeRef<TmfpGeoPath>();
    // A copy, so paths_ stays intact and BuildLogo can run again.
    item->SetPath(std::make_unique<TVectorPath>(*path->Path));
    item->Matrix = TAffineMatrix{};
    item->FillColor = static_cast<int32_t>(path->FillColor);
    item->PenColor = static_cast<int32_t>(path->PenColor);
    // As a signed number kClipArtNoColor is negative, so a path with that colour gets no pen here.
    if (item->PenColor > 0) {
      item->PenStyle = kMfpPenSolid;
      item->PenWidth = path->PenWidth;
    }
    bounds = RectUnion(bounds, item->GetBounds());
    logo->Add(std::move(item));
  }
  if (logo->GetCount() == 0) return false;
  logo->Bounds = logo->SourceBounds = bounds;
  logo_ = std::move(logo);
  return true;
}

std::unique_ptr<TBitmap32> DrawClipArtThumbnail(TClipArtPaths& paths, int32_t size) {
  if (paths.empty() || size <= 4) return nullptr;
  TRect2D r = kEmptyImportRect;
  for (const TRef<TGDIPathStream>& path : paths) r = RectUnion(r, path->GetBounds());
  const float width = r.Right - r.Left, height = r.Bottom - r.Top;
  auto bitmap = std::make_unique<TBitmap32>(size, size);
  bitmap->Clear(0xFFFFFFFF);
  // A level or upright line has one side of 0 and is still drawn, scaled by its other side.
  if (!(width > 0) && !(height > 0)) return bitmap;
  const float room = static_cast<float>(size - 4);
  // The smaller factor fits both sides: at size 100 a 200 x 50 picture gets min(96 / 50, 96 / 200)
  // = 0.48, covers 96 x 24 pixels and starts at (2, 38).
  const float f = std::min(height > 0 ? room / height : room / width, width > 0 ? room / width : room / height);
  QImage image = WrapBitmap(*bitmap);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate((static_cast<float>(size) - width * f) / 2, (static_cast<float>(size) - height * f) / 2);
  painter.scale(f, f);
  // Qt applies the transform set last to the points first: they move to the origin, are scaled,
  // and then go to the centred position.
  painter.translate(-r.Left, -r.Top);
  for (const TRef<TGDIPathStream>& path : paths) DrawClipArtPath(*path, painter);
  return bitmap;
}

std::unique_ptr<TBitmap32> ClipArtFileThumbnail(const std::string& fileName, int32_t size) {
  std::optional<TClipArtPaths> paths = LoadClipArtFile(fileName);
  return paths ? DrawClipArtThumbnail(*paths, size) : nullptr;
}

}  // namespace zn

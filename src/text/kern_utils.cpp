/*
 * Turns glyph outlines into polygon masks and takes kerning distances and the optical centre from
 * them. OutlineMask copies a path, maps it to mask pixels and has OutlineToMask feed it in as
 * edges and cubics. The measuring functions build their masks anew on each call and divide by the
 * scale to return to em; a null mask ends as a result of 0.
 */
#include "text/kern_utils.h"

#include <QPainterPath>
#include <QTransform>

#include "foundation/general_utils.h"
#include "text/gmf_path.h"

namespace zn {
namespace {

constexpr float kMaskBezierTolerance = 1.0f;

}  // namespace

std::unique_ptr<QPainterPath> CopyFirstPath(const TGMFPathList* outline) {
  if (!outline) return nullptr;
  for (int32_t i = 0; i < outline->GetCount(); ++i) {
    const TGMFPath* layer = outline->GetPath(i);
    if (layer && layer->Kind == kOutlineLayer && layer->Path()) return std::make_unique<QPainterPath>(*layer->Path());
  }
  return nullptr;
}

void OutlineToMask(const QPainterPath& path, TPolyMask& mask) {
  const int n = path.elementCount();
  if (n < 2) return;
  QPointF start, current;
  bool open = false;
  auto closeFigure = [&] {
    if (open) mask.AddEdge(current.x(), current.y(), start.x(), start.y());
    open = false;
  };
  for (int i = 0; i < n; ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    // The first element opens a figure whatever its type, so start and current are set before an
    // edge or curve uses them.
    if (e.isMoveTo() || i == 0) {
      closeFigure();
      start = current = e;
      open = true;
    } else if (e.isCurveTo() && i + 2 < n) {
      // Qt stores a cubic as three elements: first control point, second control point, end point.
      const QPointF c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
      mask.AddBezier(current.x(), current.y(), e.x, e.y, c2.x(), c2.y(), end.x(), end.y(), kMaskBezierTolerance);
      current = end;
      i += 2;
    } else {
      mask.AddEdge(current.x(), current.y(), e.x, e.y);
      current = e;
    }
  }
  closeFigure();
}

std::unique_ptr<TPolyMask> OutlineMask(const TGMFPathList* outline, int32_t scale) {
  if (scale < 1 || scale > kMaxMaskScale) return nullptr;
  const std::unique_ptr<QPainterPath> path = CopyFirstPath(outline);
  if (!path) return nullptr;
  // At scale 100 the point (0.5, -0.7) lands on (150, 30), and the baseline falls on y = 100, the
  // lower edge of the 300 x 100 mask.
  const QTransform toMask(scale, 0, 0, scale, scale, scale);
  auto mask = std::make_unique<TPolyMask>(3 * scale, scale);
  OutlineToMask(toMask.map(*path), *mask);
  return mask;
}

float OpticalKerning(const TGMFPathList* a, const TGMFPathList* b, int32_t scale, float tightness) {
  if (tightness < 0) return 0;
  const auto ma = OutlineMask(a, scale);
  const auto mb = OutlineMask(b, scale);
  if (!ma || !mb) return 0;
  const float s = static_cast<float>(scale);
  if (AlmostZero(tightness)) return MaxOverlap(ma.get(), mb.get()) / s;
  return OpticalSpacing(ma.get(), mb.get(), s, tightness * s) / s;
}

float OpticalCentre(const TGMFPathList* outline, int32_t scale) {
  const auto mask = OutlineMask(outline, scale);
  float minX, maxX, centroid;
  if (!mask || !mask->MaskStats(minX, maxX, centroid)) return 0;
  // The mask's shift of one em is taken off first: at scale 100 a centroid of 130 gives 0.3.
  return (centroid - static_cast<float>(scale)) / static_cast<float>(scale);
}

}  // namespace zn

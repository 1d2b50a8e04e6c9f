/*
 * Walks the output tree in paint order and draws it into the target bitmap through one painter.
 * RenderInto stores the inputs and derives the cull rectangle, Render wraps the target's words as
 * a canvas, and DrawNode sends each node to the drawing step for its kind. Shapes get a brush from
 * the brush makers and fill a path with it, or go to FillIndexMap when the index map is on and the
 * colour has an id. Matrix, Target and TargetRect are shared by these steps and must be set before
 * any of them runs.
 */
#include "output/render/cmf_render.h"

#include <QPainter>
#include <QPainterPath>

#include "document/fill_brush.h"
#include "drawing/qt_bridge.h"
#include "drawing/qt_path.h"

namespace zn {
namespace {

// Paths are flattened to within a quarter of a target pixel (squared).
constexpr float kFlatness = 0.25f;
constexpr int32_t kFlagLineMode = 0x10;

// The points come out in target pixels, so the painter itself carries no transform. The even-odd
// rule matches the scan buffer's, so a shape has the same holes whether it is painted or recorded
// in the index map.
QPainterPath EvenOddPath(const TGeoCurve& curve, const IMatrix& matrix) {
  QPainterPath path = GeoCurveToPath(curve, &matrix, kFlatness);
  path.setFillRule(Qt::OddEvenFill);
  return path;
}

// The target pixels a path covers, cut to the target.
TRect2D CoverArea(const QPainterPath& path, const TRect2D& target) {
  // The control points enclose the path, so this rectangle may be too large but not too small. A
  // path wholly left of the target, x from -50 to -10, yields Left 0 and Right -10: an inverted
  // area, not a zero one.
  const QRectF b = path.controlPointRect();
  return {std::max<float>(b.left(), target.Left), std::max<float>(b.top(), target.Top),
          std::min<float>(b.right(), target.Right), std::min<float>(b.bottom(), target.Bottom)};
}

}  // namespace

TcmfRender::TcmfRender() : converter_(MakeRef<TStandardColorConverter>()) {}

void TcmfRender::RenderInto(const TcmfFile* file, TBitmap32* target, TRef<IMatrix> matrix) {
  File = file;
  Target = target;
  Matrix = std::move(matrix);
  if (Target == nullptr || !Matrix) return;
  TargetRect = {0, 0, float(Target->Width()), float(Target->Height())};
  // Node bounds are in page units, so the target is taken back through the matrix once instead of
  // every node being taken forward. At 10 pixels per millimetre, a target 2000 pixels wide culls
  // to 200 mm.
  CullRect = Matrix->Inverse()->TransformRect(TargetRect);
  Render();
}

void TcmfRender::Render() {
  // Clearing the field itself lets the later steps use IndexMap without a null test; the flag
  // stays off until a caller sets it again.
  if (IndexMap == nullptr) IndexMapOn = false;
  if (File == nullptr || Target == nullptr || !Matrix || Target->Width() <= 0 || Target->Height() <= 0) return;
  TargetRect = {0, 0, float(Target->Width()), float(Target->Height())};
  // The painter writes straight into the target's words, as the index map
  // does, so both see each other's pixels in paint order.
  QImage canvas(reinterpret_cast<uchar*>(Target->Bits()), Target->Width(), Target->Height(),
                qsizetype(Target->Width()) * 4, QImage::Format_ARGB32_Premultiplied);
  // Declared after the canvas so that it is destroyed first: a painter must end before its device
  // goes.
  QPainter graphics(&canvas);
  graphics.setRenderHint(QPainter::Antialiasing, Smooth);
  graphics.setRenderHint(QPainter::SmoothPixmapTransform, Smooth);
  graphics.setRenderHint(QPainter::TextAntialiasing, Smooth);
  const TcmfGeneric* root = File->Root.get();
  for (int32_t k = 0; root != nullptr && k < root->GetChildCount(); ++k) DrawNode(graphics, root->GetChild(k));
}

void TcmfRender::DrawNode(QPainter& graphics, const TcmfGeneric* node) {
  // Groups nest as deep as the tree does; an explicit stack keeps a deep
  // tree read from a file off the call stack.
  std::vector<const TcmfGeneric*> pending{node};
  while (!pending.empty()) {
    const TcmfGeneric* n = pending.back();
    pending.pop_back();
    // A culled group takes its whole subtree with it, so a group's bounds must enclose its
    // children.
    if (n == nullptr || !RectsOverlap(n->GetBounds(), CullRect, 0)) continue;
    switch (n->GetKind()) {
      case cnkGroup:
        // Pushed last to first because the stack pops from its end: children A, B, C go in as C,
        // B, A, and all of A's subtree is drawn before B.
        for (int32_t k = n->GetChildCount() - 1; k >= 0; --k) pending.push_back(n->GetChild(k));
        break;
      case cnkGeo:
        DrawGeoNode(graphics, static_cast<const TcmfGeo&>(*n));
        break;
      case cnkImage:
        DrawImageNode(graphics, static_cast<const TcmfImage&>(*n));
        break;
      case cnkGeneric:
        break;
    }
  }
}

void TcmfRender::DrawGeoNode(QPainter& graphics, const TcmfGeo& node) {
  const TcmfNodeAttrs& a = node.Attrs;
  if (node.FillPath) {
    const bool lineMode = (a.FillFlags & kFlagLineMode) != 0;
    const QPainterPath path = EvenOddPath(*node.FillPath, *Matrix);
    if (!lineMode) {
      const int32_t spot = IndexMapOn ? SpotIndexOf(a.FillRef) : -1;
      if (spot >= 0) {
        // The curve goes in untransformed, since FillIndexMap applies Matrix itself.
        FillIndexMap(*node.FillPath, spot);
      } else if (TRef<TcmfBrush> brush = MakeFillBrush(a, CoverArea(path, TargetRect))) {
        brush->FillPath(&graphics, &path);
      }
    } else if (!node.OutlinePath || a.OutlineRef < 0) {
      // Reached only when no outline reference will draw the edge. Opaque black is 0xFF000000,
      // which leaves 0 free to mean no colour.
      if (const uint32_t color = LineColorOf(a.FillRef); color != 0) {
        graphics.strokePath(path, QPen(QColor::fromRgba(color), 1));
      }
    }
  }
  // Drawn after the fill so that it lies on top. The outline is already a closed shape, so it is
  // filled, not stroked.
  if (node.OutlinePath) {
    const int32_t spot = IndexMapOn ? SpotIndexOf(a.OutlineRef) : -1;
    if (spot >= 0) {
      FillIndexMap(*node.OutlinePath, spot);
    } else if (TRef<TcmfBrush> brush = MakeOutlineBrush(a.OutlineRef)) {
      const QPainterPath path = EvenOddPath(*node.OutlinePath, *Matrix);
      brush->FillPath(&graphics, &path);
    }
  }
}

void TcmfRender::DrawImageNode(QPainter& graphics, const TcmfImage& node) {
  if (!node.Bitmap || !node.ClipPath || node.Bitmap->Width() <= 0 || node.Bitmap->Height() <= 0) return;
  const TTriPoints device{Matrix->TransformPt(node.Placement.P0), Matrix->TransformPt(node.Placement.P1),
                          Matrix->TransformPt(node.Placement.P2)};
  // The node keeps its bitmap for the render; the brush only borrows it.
  TTextureBitmap pixels(std::shared_ptr<void>(), node.Bitmap.get());
  TRef<TcmfBrush> brush = TBorrowedFillBrush::CreateTexture(std::move(pixels), device, twClamp);
  if (!brush) return;
  // Filling the clip shape with the picture does the clipping, so no painter clip has to be set
  // and restored.
  const QPainterPath path = EvenOddPath(*node.ClipPath, *Matrix);
  brush->FillPath(&graphics, &path);
}

}  // namespace zn

// Drawing of a dimension: the label along the dimension line, the line
// with its arrowheads or end caps, the extension lines and the guide lines,
// gathered as one figure in document units that the screen, print, the
// preview dialogs and cutting output all take.
#include <algorithm>
#include <cmath>

#include <QPainter>

#include "document/output_tree/cmf_node.h"
#include "drawing/draw_surface.h"
#include "effects/dimension/dim_figure.h"
#include "effects/dimension/dim_label.h"
#include "effects/dimension/dim_obj.h"
#include "foundation/document_lock.h"
#include "foundation/general_utils.h"
#include "foundation/text/work_space.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/matrix_obj.h"
#include "resources/end_cap_server.h"

namespace zn {
namespace {

// The label lies this many text heights beside the line when drawn, and
// is measured half a height out for the bounds.
constexpr float kDrawLabelFactor = -2.0f;
constexpr float kBoundsLabelFactor = -0.5f;
// Where a guide without a label reaches along its axis.
constexpr float kGuideReach = 10000;
// The reach of the lines and ends beyond the points, in line widths.
constexpr float kBoundsReach = 20;
// A label covering more of the half line than this leaves no line.
constexpr float kNoLineFraction = 0.95f;
// Guide pens.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kOutputGuideColor = 0xFF000000;
constexpr float kOutputGuideWidth = 2.0f;
constexpr uint32_t kFollowingGuideColor = 0xFF0000C8;
constexpr uint32_t kLinkedGuideColor = 0xFF800000;
constexpr uint32_t kPreviewGuideArrowColor = 0xFF0080FF;
// Lines of the cut output are at least this wide.
constexpr float kMinCutWidth = 0.1f;

TPoint2D Lerp(const TPoint2D& p, const TPoint2D& q, float t) { return {p.X + (q.X - p.X) * t, p.Y + (q.Y - p.Y) * t}; }
TPoint2D Add(const TPoint2D& a, const TPoint2D& b) { return {a.X + b.X, a.Y + b.Y}; }
TPoint2D Sub(const TPoint2D& a, const TPoint2D& b) { return {a.X - b.X, a.Y - b.Y}; }
TPoint2D WithLength(const TPoint2D& v, float length) {
  const float l = std::hypot(v.X, v.Y);
  return l > 0 ? TPoint2D{v.X / l * length, v.Y / l * length} : v;
}
uint32_t HalfAlpha(uint32_t color) { return (color & 0xFFFFFF) | 0x80000000u; }

QPainterPath Triangle(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c) {
  QPainterPath path;
  path.moveTo(a.X, a.Y);
  path.lineTo(b.X, b.Y);
  path.lineTo(c.X, c.Y);
  path.closeSubpath();
  return path;
}

// End cap Index of the library at Tip of the line from Base, for a line of
// half width HalfWidth. The fraction of the line's length the cap takes,
// 0 when nothing was drawn.
float AddEndCap(TDimFigure& figure, int32_t index, uint32_t color, const TPoint2D& base, const TPoint2D& tip,
                float halfWidth) {
  const TGlobalEndCapServer* server = TheEndCapServer();
  const TCapPath* path = server ? server->GetCapPath(index) : nullptr;
  if (!path) return 0;
  const TRect2D bounds = path->GetPathBounds();
  const float width = bounds.Right - bounds.Left;
  const float distance = std::hypot(tip.X - base.X, tip.Y - base.Y);
  if (!(width > 0) || AlmostZero(distance)) return 0;
  const float length = bounds.Left + width;
  const float c = (tip.X - base.X) / distance, s = (tip.Y - base.Y) / distance;
  // Turned to point from Base to Tip, scaled to the line, the cap's point
  // (x = length) on Tip.
  const QTransform place(c * halfWidth, s * halfWidth, -s * halfWidth, c * halfWidth,
                         tip.X - c * length * halfWidth, tip.Y - s * length * halfWidth);
  figure.Fills.push_back({place.map(path->ToPainterPath()), color});
  return halfWidth / distance;
}

// Builds a figure for one object state (the object's label, line and ends).
class TFigureBuilder {
 public:
  TFigureBuilder(const TDimStyle& style, bool guide, bool previewMode)
      : style_(style), guide_(guide), previewMode_(previewMode) {}

  // The label laid out along Frame; the fraction of the line it covers.
  float AddLabel(const std::string& text, const TTriPoints& frame) {
    const QPainterPath path = DimTextPath(text, style_.FontName, style_.TextSize);
    const QRectF b = path.boundingRect();
    TDimLabelLayout layout;
    if (!LayoutDimLabel({float(b.left()), float(b.top()), float(b.right()), float(b.bottom())}, frame,
                        kDrawLabelFactor, style_.Gap, layout))
      return 0;
    const TAffineMatrix& m = layout.Matrix;
    Figure.Fills.push_back({QTransform(m.M11, m.M12, m.M21, m.M22, m.DX, m.DY).map(path), style_.TextColor});
    return layout.Fraction;
  }

  // The dimension line from A to B with its ends, leaving the middle free
  // for a label that covers LabelFraction of the half line.
  void AddDimensionLine(const TPoint2D& a, const TPoint2D& b, float labelFraction) {
    float f = AddLineEnds(a, b);
    if (labelFraction >= f) return;
    f = std::min(f, 1.0f);
    const TPoint2D mid = MidPoint(a, b);
    const uint32_t color = guide_ ? style_.GuideColor : style_.LineColor;
    const auto line = [&](const TPoint2D& p, const TPoint2D& q) {
      Figure.Lines.push_back({p, q, style_.LineWidth, false, color});
    };
    if (labelFraction <= 0) {
      line(Lerp(mid, a, f), Lerp(mid, b, f));
    } else if (labelFraction < kNoLineFraction) {
      line(Lerp(mid, b, labelFraction), Lerp(mid, b, f));
      line(Lerp(mid, a, labelFraction), Lerp(mid, a, f));
    }
  }

  void AddLine(const TPoint2D& a, const TPoint2D& b, float width, bool device, uint32_t color, int32_t dash = 0,
               bool screenOnly = false) {
    Figure.Lines.push_back({a, b, width, device, color, dash, screenOnly});
  }

  TDimFigure Figure;

 private:
  // Both ends of the line A to B; the share of the half line, from the
  // middle, that the line body may cover.
  float AddLineEnds(const TPoint2D& a, const TPoint2D& b) {
    if (previewMode_) {
      TPoint2D d = Sub(b, a);
      const float length = std::hypot(d.X, d.Y);
      const float w = std::max(style_.LineWidth, 2.0f);
      const float f = AlmostZero(length) ? 1.0f : 1 - SafeDivide(8 * w, length);
      const TPoint2D n = WithLength({-d.Y, d.X}, 2.5f * w);
      d = WithLength(d, 4 * w);
      const uint32_t color = guide_ && style_.LineColor == 0xFF000000u ? kPreviewGuideArrowColor : style_.LineColor;
      Figure.Fills.push_back({Triangle(Sub(Sub(b, d), n), b, Add(Sub(b, d), n)), color});
      Figure.Fills.push_back({Triangle(Sub(Add(a, d), n), a, Add(Add(a, d), n)), color});
      return f;
    }
    const int32_t cap = style_.EndCap;
    if (cap < 1 || (cap & 0xFFFFFF) == 0xFFFFFF) return 1;
    const uint32_t color = Opaque(guide_ ? style_.GuideColor : style_.LineColor);
    const float hw = std::max(style_.LineWidth, 1.0f) / 2;
    const float k = AddEndCap(Figure, cap & 0xFFFFFF, color, a, b, hw);
    if (AlmostZero(k)) return 1;
    AddEndCap(Figure, cap & 0xFFFFFF, color, b, a, hw);
    return 1 - 4 * k;
  }

  const TDimStyle& style_;
  bool guide_;
  bool previewMode_;
};

}  // namespace

TDimFigure TznDimObj::BuildFigure(bool preview, bool output) {
  const TDimData& state = GetState(preview);
  const TDimStyle style = GetStyle();
  const bool guide = state.Params.IsGuide();
  TFigureBuilder builder(style, guide, PreviewMode);
  if (guide && !style.GuideAvailable) return {};
  const TTriPoints frame = GetFrame(preview);
  const bool labelOn = preview || style.LabelShown;
  float fraction = 0;
  if (labelOn) fraction = builder.AddLabel(DimDrawnText(LabelWorkSpace(), state, frame), frame);
  TDimPoints p;
  if (!GetPoints(preview, p)) return std::move(builder.Figure);
  if (labelOn) builder.AddDimensionLine(p[2], p[1], fraction);
  const bool screen = !output;
  const bool xGuide = state.Params.IsXKind();
  if (guide) {
    const int32_t dash = style.GuideStyle == 1 || style.GuideStyle == 2 ? style.GuideStyle : 0;
    if (labelOn) {
      builder.AddLine(p[4], p[3], 0, true, kWhite, 0, true);
      const uint32_t color = screen && IsFollowing() ? kFollowingGuideColor : HalfAlpha(style.GuideSettingColor);
      builder.AddLine(p[4], p[3], screen ? 1.0f : kOutputGuideWidth, true, screen ? color : kOutputGuideColor,
                      dash);
    } else {
      const TRect2D r = GetParentRect();
      if (style.GuideMode == 0 && xGuide)
        for (int32_t i : {2, 1, 5, 3}) p[i].Y = std::clamp(p[i].Y, r.Top, std::max(r.Top, r.Bottom));
      if (!State->Params.GetBool(kDimShowLabel) && screen) {
        (xGuide ? p[1].Y : p[1].X) = -kGuideReach;
        (xGuide ? p[3].Y : p[3].X) = kGuideReach;
      }
      builder.AddLine(p[1], p[3], 0, true, kWhite, 0, true);
      const uint32_t color = screen && Linked ? kLinkedGuideColor : HalfAlpha(style.GuideSettingColor);
      TPoint2D g = p[1], h = p[3];
      if (output || state.Params.GetBool(kDimShowLabel)) {
        if (xGuide) {
          g.Y = std::min(p[3].Y, p[5].Y);
          h.Y = std::max(p[3].Y, p[5].Y);
        } else {
          g.X = std::min(p[3].X, p[5].X);
          h.X = std::max(p[3].X, p[5].X);
        }
      }
      builder.AddLine(g, h, screen ? 0.0f : kOutputGuideWidth, true, screen ? color : kOutputGuideColor, dash);
    }
    return std::move(builder.Figure);
  }
  builder.AddLine(p[5], p[0], style.LineWidth, false, style.LineColor);
  builder.AddLine(p[3], p[4], style.LineWidth, false, style.LineColor);
  return std::move(builder.Figure);
}

void TznDimObj::Draw(TDrawSurface& surface) {
  if (surface.Quality < dqDraft || surface.IsAborted() || !GetStyle().Shown) return;
  const bool previewSurface = (surface.DrawFlags & kDrawFlagPreview) != 0;
  {
    TDocumentReadGuard lock(DocumentLock());
    try {
      if (QPainter* graphics = surface.Graphics.get()) {
        const TDimFigure figure = BuildFigure(previewSurface, (surface.DrawFlags & kDrawFlagPrinterOutput) != 0);
        graphics->setRenderHint(QPainter::Antialiasing, true);
        PaintDimFigure(*graphics, figure, surface.Matrix.get());
      }
    } catch (...) {
      // A dimension that cannot be drawn stops drawing, never the painter.
    }
  }
  if (!previewSurface) DrawBounds = GetDrawBounds(nullptr, 0);
}

TRect2D TznDimObj::ComputeBounds(bool preview, const IMatrix* matrix, bool includePoints) {
  TRect2D r = kEmptyShapeRect;
  const TDimData& state = GetState(preview);
  const TDimStyle style = GetStyle();
  const bool guide = state.Params.IsGuide();
  const bool unlabelledGuide = guide && !state.Params.GetBool(kDimShowLabel);
  const auto include = [&](const TPoint2D& p) { r = RectIncludePt(r, matrix ? matrix->TransformPt(p) : p); };
  TDimLabelLayout layout;
  if (!unlabelledGuide && LayoutLabel(state, GetFrame(preview), kBoundsLabelFactor, layout))
    for (int32_t i = 0; i < 4; ++i) include(layout.Corners[i]);
  TDimPoints p;
  if (includePoints && GetPoints(preview, p)) {
    if (unlabelledGuide) {
      const bool x = state.Params.IsXKind();
      (x ? p[4].Y : p[4].X) = -kGuideReach;
      (x ? p[3].Y : p[3].X) = kGuideReach;
      p[0] = p[1] = p[2] = p[5] = p[4];
    }
    for (int32_t i : {0, 5, 4, 3, 2, 1}) include(p[i]);
    r = RectInflate(r, kBoundsReach * (matrix ? matrix->GetScale() : 1.0f) * style.LineWidth);
  }
  return r;
}

bool TznDimObj::LayoutLabel(const TDimData& state, const TTriPoints& frame, float factor,
                            TDimLabelLayout& layout) const {
  const TDimStyle style = GetStyle();
  const QRectF b = DimTextPath(DimDrawnText(LabelWorkSpace(), state, frame), style.FontName, style.TextSize)
                       .boundingRect();
  return LayoutDimLabel({float(b.left()), float(b.top()), float(b.right()), float(b.bottom())}, frame, factor,
                        style.Gap, layout);
}

TRect2D TznDimObj::DrawnBounds(bool preview, const IMatrix* matrix) {
  TRect2D r = kEmptyShapeRect;
  const TDimData& state = GetState(preview);
  TDimPoints p;
  if (LookingUpReference() || !state.Params.IsMeasuring() || !GetPoints(preview, p)) return r;
  const auto include = [&](const TPoint2D& q) { r = RectIncludePt(r, matrix ? matrix->TransformPt(q) : q); };
  for (const TPoint2D& q : p) include(q);
  TDimLabelLayout layout;
  if (state.Params.GetBool(kDimShowLabel) && LayoutLabel(state, GetFrame(preview), kDrawLabelFactor, layout))
    for (int32_t i = 0; i < 4; ++i) include(layout.Corners[i]);
  return r;
}

TRect2D TznDimObj::GetDrawBounds(const IMatrix* matrix, float inflate) const {
  const TRect2D r = const_cast<TznDimObj*>(this)->ComputeBounds(false, matrix, true);
  return RectIsValid(r) ? RectInflate(r, inflate) : r;
}

TRect2D TznDimObj::GetPreviewDrawBounds(const IMatrix* matrix, float inflate) const {
  const TRect2D r = const_cast<TznDimObj*>(this)->ComputeBounds(true, matrix, true);
  return RectIsValid(r) ? RectInflate(r, inflate) : r;
}

void TznDimObj::DrawPreviewDimension(QPainter& graphics, const TTriPoints& points, float value, TColor32 lineColor,
                                     TColor32 textColor) {
  PreviewMode = true;
  PreviewLineColor = lineColor;
  PreviewTextColor = textColor;
  if (DistSqr(points.P0, points.P1) < 1 || DistSqr(points.P0, points.P2) < 1) return;
  State->Size.SetFloat(0, 1);
  State->Size.SetFloat(1, 1);
  TAffineMatrix m;
  AffineMapTriPoints({{0, 0}, {1, 0}, {0, 1}}, points, m);
  State->SetFrame(m);
  State->Params.SetFloat(kDimShownValue, value);
  graphics.save();
  graphics.setRenderHint(QPainter::Antialiasing, true);
  PaintDimFigure(graphics, BuildFigure(false, false), nullptr);
  graphics.restore();
}

void TznDimObj::BuildOutputNode(TcmfGeneric& parent, float /*precision: the figure's curves stay exact*/) {
  // Guides help laying out; they are never cut nor printed through here.
  if (IsGuide() || !GetStyle().Shown || !State->Generic.GetBool(kGenericShown)) return;
  for (TGeoCurvePtr& curve : DimFigureCurves(BuildFigure(false, true), kMinCutWidth)) {
    auto node = MakeRef<TcmfGeo>();
    node->Attrs.FillRef = kBuiltInColorFillRef | static_cast<int32_t>(curve->Color & 0xFFFFFF);
    node->Attrs.Bounds = curve->GetBounds();
    node->SetFillPath(std::move(curve));
    parent.AddChild(node);
  }
}

}  // namespace zn

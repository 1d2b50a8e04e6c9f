/*
 * Turns a primitive list into a logo in one walk. Take keeps the running state (current point,
 * colours, pen width, nesting depths) and feeds segments to TFigurePath, which records them as
 * move, line, curve and close operations. A painting operator, or the end of the outermost
 * compound, leads to Emit, which copies the recording into a model path, paints it with the
 * colours in force at that moment and clears the recording. Frame has to run last, because origin
 * and size come from the bounds of the finished items.
 */
#include "import/ai/ai_logo_builder.h"

#include <vector>

#include "geometry/vector2d.h"
#include "import/ai/ai_loader.h"

namespace zn {
namespace {

// The path under construction. A move only marks where the next segment
// starts; a figure begins with its first segment, so lone moves leave no
// point behind.
class TFigurePath {
 public:
  void StartFigure() { open_ = false; }
  void AddLine(const TPoint2D& from, const TPoint2D& to) {
    Begin(from);
    ops_.push_back({TVectorPath::TOpKind::Line, {to}});
    ++points_;
  }
  void AddBezier(const TPoint2D& from, const TPoint2D& c1, const TPoint2D& c2, const TPoint2D& to) {
    Begin(from);
    ops_.push_back({TVectorPath::TOpKind::Cubic, {c1, c2, to}});
    points_ += 3;
  }
  // Without an open figure nothing is recorded, so a repeated close adds no second Close. The next
  // segment then gets a Move of its own.
  void CloseFigure() {
    if (open_) ops_.push_back({TVectorPath::TOpKind::Close, {}});
    open_ = false;
  }
  // Rebuilds the list with a Close wherever a figure ends without one: Move Line Move Line Close
  // becomes Move Line Close Move Line Close. The point count stays as it is, since a Close adds no
  // point.
  void CloseAllFigures() {
    std::vector<TVectorPath::TOp> closed;
    for (const TVectorPath::TOp& op : ops_) {
      if (op.Kind == TVectorPath::TOpKind::Move && !closed.empty() && closed.back().Kind != TVectorPath::TOpKind::Close)
        closed.push_back({TVectorPath::TOpKind::Close, {}});
      closed.push_back(op);
    }
    if (!closed.empty() && closed.back().Kind != TVectorPath::TOpKind::Close)
      closed.push_back({TVectorPath::TOpKind::Close, {}});
    ops_ = std::move(closed);
    open_ = false;
  }
  void Clear() {
    ops_.clear();
    points_ = 0;
    open_ = false;
  }
  int32_t PointCount() const { return points_; }

  std::unique_ptr<TVectorPath> MakePath(TPathFillMode mode) const {
    auto path = std::make_unique<TVectorPath>();
    path->SetFillMode(mode);
    for (const TVectorPath::TOp& op : ops_) {
      switch (op.Kind) {
        case TVectorPath::TOpKind::Move: path->MoveTo(op.P[0]); break;
        case TVectorPath::TOpKind::Line: path->LineTo(op.P[0]); break;
        case TVectorPath::TOpKind::Cubic: path->CubicTo(op.P[0], op.P[1], op.P[2]); break;
        case TVectorPath::TOpKind::Close: path->CloseFigure(); break;
      }
    }
    return path;
  }

 private:
  void Begin(const TPoint2D& from) {
    if (open_) return;
    ops_.push_back({TVectorPath::TOpKind::Move, {from}});
    ++points_;
    open_ = true;
  }

  std::vector<TVectorPath::TOp> ops_;
  int32_t points_ = 0;
  bool open_ = false;
};

bool IsStroked(TAICmd cmd) {
  return cmd == aiStrokePath || cmd == aiFillStrokePath || cmd == aiCloseStrokePath || cmd == aiCloseFillStrokePath;
}
// An operator in neither list, such as aiEndPath or aiClipIntersectClipPath, still gives an item
// in Emit, with no fill and no pen.
bool IsFilled(TAICmd cmd) {
  return cmd == aiFillClearPath || cmd == aiFillStrokePath || cmd == aiCloseFillClearPath ||
         cmd == aiCloseFillStrokePath;
}

class TBuilder {
 public:
  TRef<TmfpLogo> Run(const TAIPrimList& prims) {
    for (int32_t line = prims.FirstLine(); line <= prims.LastLine(); ++line)
      if (const TAIPrim* prim = prims.Get(line)) Take(*prim);
    return Frame();
  }

 private:
  void Take(const TAIPrim& prim) {
    if (prim.Kind == apGroup) {
      const TAiGroupType type = static_cast<const TAiPrimGroup&>(prim).GroupType;
      if (type == aigBeginIgnore) ++ignoreDepth_;
      if (type == aigEndIgnore) --ignoreDepth_;
    }
    // The depth is updated before this test, so nested blocks are counted even while they are
    // skipped. Colours, pen widths and moves inside them do not reach the running state.
    if (ignoreDepth_ >= 1) return;
    switch (prim.Kind) {
      case apMove:
        current_ = static_cast<const TAiPrimMove&>(prim).Point;
        path_.StartFigure();
        break;
      case apLine: {
        const TPoint2D p = static_cast<const TAiPrimLine&>(prim).Point;
        const float dx = p.X - current_.X, dy = p.Y - current_.Y;
        // A line of no length must not open a figure, or a path without extent would reach the two
        // points that Emit asks for.
        if (dx * dx + dy * dy > 0) path_.AddLine(current_, p);
        current_ = p;
        break;
      }
      case apCurve: {
        const auto& curve = static_cast<const TAiPrimCurve&>(prim);
        path_.AddBezier(current_, curve.Control1, curve.Control2, curve.EndPoint);
        current_ = curve.EndPoint;
        break;
      }
      case apClose:
        path_.CloseFigure();
        break;
      case apGroup:
        TakeGroup(static_cast<const TAiPrimGroup&>(prim).GroupType);
        break;
      case apPath: {
        const auto& paint = static_cast<const TAiPrimPath&>(prim);
        // Inside a compound the path keeps growing across painting operators; the last of them is
        // remembered for the end marker.
        if (compoundDepth_ < 1) Emit(&paint);
        lastPaint_ = &paint;
        break;
      }
      case apColor: {
        const auto& color = static_cast<const TAiPrimColor&>(prim);
        // Only the low 24 bits come from the primitive: 0xFF8000 is stored as 0x10FF8000.
        const int32_t ref = static_cast<int32_t>(0x10000000 | (color.Color & 0xFFFFFF));
        (color.IsStroke ? strokeColor_ : fillColor_) = ref;
        break;
      }
      case apPen:
        penWidth_ = static_cast<const TaiPrimPen&>(prim).Width;
        break;
      default:
        break;
    }
  }

  void TakeGroup(TAiGroupType type) {
    if (type == aigBeginCompound) {
      ++compoundDepth_;
    } else if (type == aigEndCompound) {
      // Only the outermost end emits. With two nested compounds the first end finds depth 2 and
      // just lowers it.
      if (compoundDepth_ == 1) Emit(lastPaint_);
      --compoundDepth_;
    }
  }

  // The path so far as one model item painted by Paint (none: emitted
  // unpainted), then a fresh path.
  void Emit(const TAiPrimPath* paint) {
    // With no painting operator to go by, the collected path is dropped.
    if (!paint) {
      path_.Clear();
      return;
    }
    // A figure is recorded together with its first segment, so the count is either 0 or at least
    // 2; this skips empty paths.
    if (path_.PointCount() >= 2) {
      const TAICmd cmd = paint->Cmd;
      // The range test relies on the five closing operators standing next to each other in TAICmd.
      if (cmd >= aiCloseClearPath && cmd <= aiCloseEndPath) path_.CloseAllFigures();
      std::unique_ptr<TVectorPath> path =
          path_.MakePath(paint->Alt ? TPathFillMode::Alternate : TPathFillMode::Winding);
      // Coordinates past any sheet size mean a damaged file; such a path
      // would spoil the frame of everything else.
      if (path->IsSane()) {
        auto item = MakeRef<TmfpGeoPath>();
        item->SetPath(std::move(path));
        item->Matrix = TAffineMatrix();
        item->FillColor = IsFilled(cmd) ? fillColor_ : kMfpNone;
        const bool stroked = IsStroked(cmd);
        item->PenColor = stroked ? strokeColor_ : 0;
        item->PenStyle = stroked ? kMfpPenSolid : kMfpPenNone;
        item->PenWidth = stroked ? penWidth_ : 0;
        logo_->Add(item);
      }
    }
    path_.Clear();
  }

  TRef<TmfpLogo> Frame() {
    if (logo_->GetCount() == 0) return nullptr;
    TRect2D r = kEmptyImportRect;
    for (int32_t i = 0; i < logo_->GetCount(); ++i)
      r = RectUnion(r, static_cast<TmfpGeoPath*>(logo_->GetItem(i))->GetBounds());
    logo_->SourceBounds = r;
    logo_->Bounds = {0, 0, RectWidth(r) * kAiPointMM, RectHeight(r) * kAiPointMM};
    // One uniform scale, which also frames a drawing without width or
    // height (a single straight stroke).
    logo_->Matrix = {-r.Left * kAiPointMM, -r.Top * kAiPointMM, kAiPointMM, 0, 0, kAiPointMM};
    return logo_;
  }

  TRef<TmfpLogo> logo_ = MakeRef<TmfpLogo>();
  TFigurePath path_;
  TPoint2D current_{0, 0};
  // The defaults hold until the first colour primitive of each kind.
  int32_t strokeColor_ = kAiDefaultStrokeColor, fillColor_ = kAiDefaultFillColor;
  float penWidth_ = 0;
  int32_t compoundDepth_ = 0, ignoreDepth_ = 0;
  // Points into the primitive list and owns nothing, so the list has to stay unchanged during Run.
  const TAiPrimPath* lastPaint_ = nullptr;
};

}  // namespace

TRef<TmfpLogo> AiBuildLogo(const TAIPrimList& prims) { return TBuilder().Run(prims); }

}  // namespace zn

#include "document/parametric/geo_circle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "document/parametric/shape_drags.h"
#include "document/parametric/shape_hints.h"
#include "document/parametric/shape_icons.h"
#include "foundation/checked_int.h"
#include "foundation/general_utils.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

using CircleParams = TGeoParamCircle;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;
// A whole turn as the angles are stored.
constexpr float kStoredTurn = 6.2831855f;
// Spans shorter than this, or this close to a whole turn, count as none.
constexpr double kNoSpan = 0.001;
// One conic never spans more than this: near half a turn its weight would
// vanish and the arc would flatten onto its chord.
constexpr double kMaxConicSpan = 170 * kPi / 180;
// An end angle dragged this close past the start closes the figure.
constexpr double kCloseAngle = 0.034906585;
// Dragging the inner border this close to the centre removes it.
constexpr float kMaxInnerBorder = 0.95f;
// Angle handles this close on screen (pixels) snap onto each other.
constexpr float kAngleSnapPixels = 8;
constexpr float kCircleHandlePixels = 12;

// The conics of an arc of span D: N conics of weight W whose control points
// lie R from the centre.
struct TArcSteps {
  int32_t N = 4;
  double D = kTwoPi;
  double W = 0;
  double R = 1;
};

TArcSteps ArcSteps(double d, bool full) {
  TArcSteps a;
  if (!full) {
    a.D = d;
    a.N = std::max(ClampedToInt(d * 2 / kPi, 1), 1);  // whole quarter turns
    if (d / a.N > kMaxConicSpan) ++a.N;
  }
  const double h = a.D / (2 * a.N);
  a.W = std::sin(kPi / 2 - h);
  a.R = 1 / std::cos(h);
  return a;
}

// The arc from angle S over the span of A on the circle of radius Scale,
// forward from S or backward to S.
void AddArc(TGeoCurve& curve, double s, const TArcSteps& a, double scale, bool forward) {
  const auto at = [&](double k, double radius) {
    const double t = s + a.D * k / a.N;
    return TPoint2D{static_cast<float>(scale * radius * std::cos(t)), static_cast<float>(scale * radius * std::sin(t))};
  };
  for (int32_t i = 0; i <= a.N; ++i) {
    const int32_t k = forward ? i : a.N - i;
    if (i > 0) curve.AddControlPoint(at(forward ? k - 0.5 : k + 0.5, a.R), static_cast<float>(a.W));
    curve.AddPoint(at(k, 1));
  }
}

// The span from S to E in [0, 2 pi). Angles of any size wrap whole turns
// (a damaged block must not ask for millions of conics); a span that is no
// number is none.
double Span(double s, double e) {
  double d = std::fmod(e - s, kTwoPi);
  if (!std::isfinite(d)) return 0;
  if (d < 0) d += kTwoPi;
  if (d >= kTwoPi) d -= kTwoPi;
  return d;
}

bool IsFull(const CircleParams& p) {
  const float s = p.GetFloat(CircleParams::kStartAngle), e = p.GetFloat(CircleParams::kEndAngle);
  return AlmostEqual(s, e) || AlmostEqual(std::fabs(e - s), kStoredTurn);
}

bool HasBorder(const CircleParams& p) {
  const float b = p.GetFloat(CircleParams::kInnerBorder);
  return !AlmostZero(b) && b >= 0 && !AlmostEqual(b, 1) && b <= 1;
}

TPoint2D UnitPoint(double a) { return {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))}; }

// The middle of the arc; opposite the start on a full figure.
double MiddleAngle(const CircleParams& p) {
  const double s = p.GetFloat(CircleParams::kStartAngle), e = p.GetFloat(CircleParams::kEndAngle);
  if (s == e) return s + kPi;
  double d = e - s;
  if (d < 0) d += kTwoPi;
  if (d > kTwoPi) d -= kTwoPi;
  return s + d / 2;
}

}  // namespace

bool TGeoCircle::IsFullCircle() const { return IsFull(*Params); }
bool TGeoCircle::HasInnerBorder() const { return HasBorder(*Params); }

int32_t TGeoCircle::GetIconIndex() const {
  const TShapeIcons& icons = ShapeIcons();
  if (IsFullCircle()) return HasInnerBorder() ? icons.Ring : icons.Circle;
  return Params->GetBool(CircleParams::kClosed) ? icons.Pie : icons.Arc;
}

void TGeoCircle::Transform(const IMatrix& m, bool /*plain*/) {
  TransformPlacement(*Params, ViewAffine(m));
  FreeGeometry();
}

TGeoCurvePtr TGeoCircle::MakeCurve(const CircleParams& p) {
  TAffineMatrix m;
  p.GetPlacement(m);
  const double s = p.GetFloat(CircleParams::kStartAngle);
  float c = 1 - p.GetFloat(CircleParams::kInnerBorder);
  if (AlmostEqual(c, 1)) c = 0;
  const bool solid = AlmostZero(c);
  double d = Span(s, p.GetFloat(CircleParams::kEndAngle));
  if (std::fabs(d - kTwoPi) < kNoSpan || std::fabs(d) < kNoSpan) d = 0;
  const bool full = AlmostZero(static_cast<float>(d));
  if (solid && !p.GetBool(CircleParams::kClosed)) return MakeArcCurve(p);

  const TArcSteps a = ArcSteps(d, full);
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  if (!full && solid) curve->AddPoint({0, 0});  // a pie slice starts at the centre
  AddArc(*curve, s, a, 1, true);
  if (full || solid) curve->EndContour(true);
  if (!solid) {
    // The inner edge runs back: a second contour of a full ring, the far
    // side of a ring segment.
    AddArc(*curve, s, a, c, false);
    curve->EndContour(true);
  }
  curve->EndUpdate();
  curve->SetMatrix(m);
  return curve;
}

TGeoCurvePtr TGeoCircle::MakeArcCurve(const CircleParams& p) {
  TAffineMatrix m;
  p.GetPlacement(m);
  const double s = p.GetFloat(CircleParams::kStartAngle);
  const double d = Span(s, p.GetFloat(CircleParams::kEndAngle));
  const bool open = !AlmostZero(static_cast<float>(d));
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  AddArc(*curve, s, ArcSteps(d, !open), 1, true);
  curve->EndContour(!open);
  curve->EndUpdate();
  curve->SetMatrix(m);
  curve->Filled = false;
  curve->Closed = false;
  return curve;
}

bool TGeoCircle::GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const {
  const CircleParams& p = static_cast<const CircleParams&>(block);
  const double s = p.GetFloat(CircleParams::kStartAngle), e = p.GetFloat(CircleParams::kEndAngle);
  const TPoint2D mid = UnitPoint(MiddleAngle(p));
  const float b = p.GetFloat(CircleParams::kInnerBorder);
  switch (index) {
    case 0:
      info = {UnitPoint(s), THandleMark::Square, 0, ""};
      break;
    case 1:
      info = {{0, 0}, THandleMark::Cross, 3, "Center "};
      break;
    case 2:
      info = {mid, THandleMark::Square, 2, "Radius "};
      break;
    case 3:
      info = {{(1 - b) * mid.X, (1 - b) * mid.Y}, THandleMark::Square, 2, "Inner Border "};
      break;
    case 4:
      info = {UnitPoint(s), THandleMark::Circle, 2, "Start Angle "};
      break;
    case 5:
      info = {UnitPoint(e), THandleMark::Circle, 2, "End Angle "};
      break;
    default:
      return false;
  }
  return true;
}

bool TGeoCircle::DrawsHandleMark(int32_t index, const TGeoParamObj& block) const {
  const CircleParams& p = static_cast<const CircleParams&>(block);
  if (index == 5) return !IsFull(p);
  if (index == 3) return HasBorder(p);
  return index != 0;
}

int32_t TGeoCircle::FindHandle(const TPoint2D& p, int32_t modeID, float scale) const {
  // On equal distance the higher index wins: a shape without inner border
  // picks its inner-border handle where it covers the radius handle.
  return NearestHandle(p, modeID, scale, kCircleHandlePixels, {5, 4, 3, 2, 1});
}

std::string TGeoCircle::GetHandleHint(int32_t index, const TWorkSpace& units) const {
  const CircleParams& p = *Params;
  switch (index) {
    case 3:
      return PercentHint("Inner Border", p.GetFloat(CircleParams::kInnerBorder));
    case 4:  // the angles as stored; the inspector shows them negated
      return "Start Angle | " + units.FormatAngle(0, p.GetFloat(CircleParams::kStartAngle));
    case 5:
      return "Ending Angle | " + units.FormatAngle(0, p.GetFloat(CircleParams::kEndAngle));
    default:
      return PlacedHandleHint(index, p, units);
  }
}

void TGeoCircle::DragLocal(int32_t index, const TPoint2D& local, const TMouseData& mouse) {
  CircleParams& edit = *EditBlock();
  switch (index) {
    case 2:
      DragRadii(edit, *Params, local);
      break;
    case 3: {
      const float v = std::max(1 - VecLength(local), 0.0f);
      edit.SetFloat(CircleParams::kInnerBorder, v < kMaxInnerBorder ? v : 0);
      break;
    }
    case 4:
      DragStartAngle(local, mouse);
      break;
    case 5:
      DragEndAngle(local, mouse);
      break;
    default:
      break;
  }
}

namespace {

// Whether the start and end angle of Edit meet on screen on the committed
// ellipse.
bool AnglesMeet(const CircleParams& committed, const CircleParams& edit, float scale) {
  TAffineMatrix m;
  committed.GetPlacement(m);
  const TPoint2D a = AffineTransformPt(m, UnitPoint(edit.GetFloat(CircleParams::kStartAngle)));
  const TPoint2D b = AffineTransformPt(m, UnitPoint(edit.GetFloat(CircleParams::kEndAngle)));
  const float limit = kAngleSnapPixels * scale;
  return PtDistSqr(a, b) < limit * limit;
}

}  // namespace

void TGeoCircle::DragStartAngle(const TPoint2D& local, const TMouseData& mouse) {
  CircleParams& edit = *EditBlock();
  const double t = std::atan2(local.Y, local.X);
  double span = static_cast<double>(Params->GetFloat(CircleParams::kEndAngle)) - Params->GetFloat(CircleParams::kStartAngle);
  if (span > kTwoPi) span -= kTwoPi;
  edit.SetFloat(CircleParams::kStartAngle, static_cast<float>(t));
  if (DragHolds(*EditState, ssCtrl))  // the arc turns as a whole
    edit.SetFloat(CircleParams::kEndAngle, static_cast<float>(t + span + (span <= 0 ? kTwoPi : 0)));
  if (AnglesMeet(*Params, edit, mouse.Scale)) edit.SetFloat(CircleParams::kStartAngle, edit.GetFloat(CircleParams::kEndAngle));
}

void TGeoCircle::DragEndAngle(const TPoint2D& local, const TMouseData& mouse) {
  CircleParams& edit = *EditBlock();
  const double start = Params->GetFloat(CircleParams::kStartAngle);
  double t = std::atan2(local.Y, local.X);
  if (!(t > start)) t += kTwoPi;
  if (t - start < kCloseAngle) t = start + kTwoPi;
  edit.SetFloat(CircleParams::kEndAngle, static_cast<float>(t));
  if (AnglesMeet(*Params, edit, mouse.Scale)) edit.SetFloat(CircleParams::kEndAngle, edit.GetFloat(CircleParams::kStartAngle));
}

bool TGeoCircle::ShowsRepoFeedback() const { return !DragHolds(*EditState, ssCtrl); }

void TGeoCircle::DragCreate(const TMouseData& /*mouse*/) {
  if (DragHolds(*EditState, ssCtrl)) {
    DragCorners();
    return;
  }
  CircleParams& edit = *EditBlock();
  const float dx = EditState->OffsetX, dy = EditState->OffsetY;
  float rx = std::max(std::hypot(dx, dy), 1.0f), ry = rx;
  if (DragHolds(*EditState, ssShift)) {
    rx = std::max(std::fabs(dx), 1.0f);
    ry = std::max(std::fabs(dy), 1.0f);
  }
  TAffineMatrix m;
  AffineBuild(m, rx, ry, EditState->StartMouse.X, EditState->StartMouse.Y, 0, 0);
  edit.SetPlacement(m);
}

// The figure fills the dragged rectangle, a circle unless Shift is held.
void TGeoCircle::DragCorners() {
  CircleParams& edit = *EditBlock();
  float w = EditState->OffsetX, h = EditState->OffsetY;
  const auto sign = [](float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; };
  if (!DragHolds(*EditState, ssShift)) {
    if (std::fabs(w) > std::fabs(h))
      h = std::fabs(w) * sign(h);
    else
      w = std::fabs(h) * sign(w);
  }
  const TPoint2D start{EditState->StartMouse.X, EditState->StartMouse.Y};
  if (AlmostZero(w) || AlmostZero(h)) {
    edit.SetFloat(4, start.X - Params->GetFloat(2));
    edit.SetFloat(5, start.Y - Params->GetFloat(3));
    return;
  }
  TAffineMatrix m;
  AffineSet(m, start.X + w / 2, start.Y + h / 2, w / 2, 0, 0, h / 2);
  edit.SetPlacement(m);
}

}  // namespace zn

// TFillStyle: the cached source, warped and outline curves.
#include <cmath>
#include <exception>

#include "foundation/general_utils.h"
#include "foundation/undo/debug_log.h"
#include "geometry/fill/fill_style.h"
#include "geometry/outline/cap_servers.h"
#include "geometry/outline/geo_pen_maker.h"
#include "geometry/outline/seg_list.h"
#include "geometry/transformed_bounds.h"
#include "geometry/warp/warp_chain.h"

namespace zn {
namespace {

// Outline curves are merged with this tolerance and stroked with this one.
constexpr float kOutlineMergeTolerance = 0.0001f;
// The first tolerance goes to BeginUpdate of the collecting curve, the second to the pen maker for
// strokes and end caps alike.
constexpr float kStrokeTolerance = 1e-6f;

// Pen joins by the style's join field 0..4; the others keep the miter.
constexpr std::array<int32_t, 8> kPenJoinOfLineJoin = {kJoinMiter, kJoinRounded, kJoinClippedMiter, kJoinRound,
                                                       kJoinFacet, kJoinMiter,   kJoinMiter,        kJoinMiter};

// Gives null both for an absent holder and for a holder without a curve, so callers need one test
// only.
const TGeoCurve* CurveOf(const std::unique_ptr<TSharedGeo>& holder) { return holder ? holder->GetCurve() : nullptr; }

std::unique_ptr<TSharedGeo> ShareOf(const std::unique_ptr<TSharedGeo>& holder) {
  return holder ? holder->Clone() : nullptr;
}

// A matrix compared as its byte image of three points.
TTriPoints MatrixPoints(const TAffineMatrix& m) { return {{m.DX, m.DY}, {m.M11, m.M12}, {m.M21, m.M22}}; }

// Caps are built counter-clockwise; a shape stored the other way round is
// turned.
TGeoCurvePtr OrientedCap(IEndCapServer& server, int32_t index) {
  TGeoCurvePtr cap = server.GetCapCurve(index);
  if (cap && cap->GetArea() < 0) return cap->MakeReversedCopy();
  return cap;
}

}  // namespace

const TGeoCurve* TFillStyle::GetCurve(int32_t which) const {
  switch (which) {
    case kFillCurve:
      // Falling through to the source matters here: with a holder whose curve is null, the fill
      // curve is still the source curve.
      if (const TGeoCurve* warped = CurveOf(warpedGeo_)) return warped;
      return CurveOf(sourceGeo_);
    case kSourceCurve:
      return CurveOf(sourceGeo_);
    case kWarpedCurve:
      return CurveOf(warpedGeo_);
    case kOutlineCurve:
      // Comparing the key on each read hides a stale outline as soon as a line slot changes, even
      // if nothing has freed it yet; UpdateOutline frees it later. The width takes part by its
      // bits, not as a rounded number.
      return outlineKey_ == LineKey() ? CurveOf(outlineGeo_) : nullptr;
    default:
      return nullptr;
  }
}

uint32_t TFillStyle::GetCurveCRC(int32_t which) const {
  const TGeoCurve* curve = GetCurve(which);
  return curve ? curve->GetPointsHash() : 0;
}

TAffineMatrix TFillStyle::GetCurveMatrix(int32_t which) const {
  const TGeoCurve* curve = GetCurve(which);
  return curve ? curve->GetMatrix() : TAffineMatrix{};
}

void TFillStyle::FreeOutline() {
  outlineGeo_.reset();
  // The failure belongs to the outline being dropped. Clearing it is what lets UpdateOutline try
  // again after the geometry has changed.
  outlineFailed_ = false;
}

void TFillStyle::FreeCurves(uint32_t mask) {
  if ((mask & kFreeSourceCurve) != 0) sourceGeo_.reset();
  if ((mask & kFreeWarpedCurve) != 0) warpedGeo_.reset();
  if ((mask & kFreeOutlineCurve) != 0) FreeOutline();
}

void TFillStyle::SetSourceGeo(std::unique_ptr<TSharedGeo> geo) { sourceGeo_ = std::move(geo); }

void TFillStyle::SetWarpedGeo(std::unique_ptr<TSharedGeo> geo) { warpedGeo_ = std::move(geo); }

void TFillStyle::SetOutlineGeo(std::unique_ptr<TSharedGeo> geo) {
  FreeOutline();
  outlineGeo_ = std::move(geo);
  // The key must be stamped here, otherwise GetCurve could compare the new outline with older line
  // settings and treat it as absent.
  outlineKey_ = LineKey();
}

void TFillStyle::SetSourceCurve(std::unique_ptr<TSharedGeo> geo, bool force) {
  if (!force && !HasOutline()) {
    FreeCurves(kFreeSourceCurve | kFreeWarpedCurve | kFreeOutlineCurve);
    return;
  }
  const TGeoCurve* curve = geo ? geo->GetCurve() : nullptr;
  // The old matrix has to be read before sourceGeo_ is replaced below, as the outline's move is
  // computed from it. Without a previous source it is the identity.
  const TAffineMatrix oldMatrix = GetCurveMatrix(kSourceCurve);
  const TAffineMatrix newMatrix = curve ? curve->GetMatrix() : TAffineMatrix{};
  // A null curve counts as changed in points and matrix, so handing over nothing also clears the
  // warped curve and the outline.
  const bool pointsChanged = !curve || GetCurveCRC(kSourceCurve) != curve->GetPointsHash();
  const bool matrixChanged = !curve || !SameTriPoints(MatrixPoints(oldMatrix), MatrixPoints(newMatrix));
  if (pointsChanged || (force && matrixChanged)) FreeCurves(kFreeWarpedCurve | kFreeOutlineCurve);
  sourceGeo_ = std::move(geo);
  // Only the placement changed: the outline moves along instead of being
  // rebuilt.
  if (!force && matrixChanged && outlineGeo_ && curve) {
    // The outline already contains the old placement, so that is undone before the new one is
    // applied. With the source moved from x = 10 to x = 25, a fresh outline with the identity
    // matrix is shifted by -10 and then +25, ending at 15.
    if (TGeoCurve* outline = outlineGeo_->GetUniqueCurve())
      outline->SetMatrix(AffineConcat(AffineConcat(outline->GetMatrix(), AffineInvert(oldMatrix)), newMatrix));
  }
}

void TFillStyle::UpdateOutline() {
  // A changed line setting also clears a recorded failure here, so the new setting gets its own
  // attempt.
  if (!HasOutline() || outlineKey_ != LineKey()) FreeOutline();
  // A recorded failure ends the call just like a cached outline. Without this test a stroke that
  // cannot be built would be tried and logged again at every draw.
  if (!HasOutline() || outlineGeo_ || outlineFailed_) return;
  const TGeoCurve* fillCurve = GetCurve(kFillCurve);
  if (!fillCurve) return;
  int32_t failures = 0;
  TGeoCurvePtr outline;
  try {
    // No member is changed until this call returns, so an exception leaves no half-made outline
    // behind, only the failure recorded in the handler.
    outline = MakeOutlineCurve(fillCurve, &failures);
  } catch (const std::exception& e) {
    ReportOutlineFailure(e.what());
    return;
  }
  outlineKey_ = LineKey();
  // The pen maker has logged each stroke it could not build.
  outlineFailed_ = failures > 0;
  // An outline with some failed strokes is still kept: the strokes that worked can be drawn while
  // OutlineFailed reports the rest.
  if (outline) outlineGeo_ = std::make_unique<TSharedGeo>(std::move(outline));
}

void TFillStyle::ReportOutlineFailure(std::string_view detail) {
  DebugLog("Outline", "Building the outline of a stroke failed", detail);
  // OutlineFailed trusts the flag only under the present key, and UpdateOutline clears it under
  // any other, so key and flag have to be set together.
  outlineKey_ = LineKey();
  outlineFailed_ = true;
}

TGeoCurvePtr TFillStyle::MakeOutlineCurve(const TGeoCurve* curve, int32_t* failureCount) const {
  if (failureCount) *failureCount = 0;
  if (!curve || !HasOutline()) return nullptr;
  TPenParams pen;
  InitPenParams(pen);
  // The pen takes half the line width: a line of 3 mm gives 1.5.
  pen.HalfWidth = GetLineWidth() / 2;
  pen.Align = 0;
  // The join field is 0..7 and the table has eight entries, so no value of the field can index
  // past its end. Join 2, for example, gives the clipped miter.
  pen.Join = kPenJoinOfLineJoin[static_cast<size_t>(GetLineJoin())];
  IDashCapServer* dashes = GlobalDashCapServer();
  if (dashes && GetLineStyle() > 1) {
    // The pattern is read into a separate record and only its dashes are copied, so the width and
    // join set above stay as they are. Style 1 is solid and never gets here.
    TPenParams record;
    dashes->GetDash(GetLineStyle(), record);
    pen.DashCount = record.DashCount;
    pen.Dashes = record.Dashes;
  }

  TGeoCurvePtr result = TGeoCurve::Create();
  result->BeginUpdate(kOutlineMergeTolerance);
  // One maker serves all contours, so the failure count read after the loop covers the whole
  // curve.
  TGeoPenMaker maker;
  IEndCapServer* caps = GlobalEndCapServer();
  for (int32_t i = 0; i < curve->GetContourCount(); ++i) {
    const TGeoContour& contour = *curve->GetContour(i);
    // A contour without a stroke is skipped and the remaining ones are still built.
    if (const TGeoCurvePtr stroke = maker.MakeOutline(contour, pen, kStrokeTolerance))
      result->AddCurve(stroke.get(), nullptr);
    // A closed contour has no ends to cap. Caps go straight into the result, beside the stroke of
    // the same contour.
    if (caps && !contour.IsClosed()) {
      const TGeoCurvePtr startCap = OrientedCap(*caps, GetStartCap());
      const TGeoCurvePtr endCap = OrientedCap(*caps, GetEndCap());
      maker.AddEndCaps(contour, *result, startCap.get(), endCap.get(), pen, kStrokeTolerance);
    }
  }
  result->EndUpdate();
  if (failureCount) *failureCount = maker.GetFailureCount();
  if (result->GetContourCount() == 0) return nullptr;
  return result;
}

void TFillStyle::ApplyWarp(const TWarpChain* chain) {
  FreeOutline();
  if (!chain) return;
  // The source is bent, not the fill curve, so applying the chain repeatedly does not bend an
  // already warped curve again. If the chain returns nothing, the warped curve is cleared and the
  // fill curve falls back to the source.
  const TGeoCurve* source = GetCurve(kSourceCurve);
  if (!source) return;
  TGeoCurvePtr warped = chain->WarpCurve(source);
  warpedGeo_ = warped ? std::make_unique<TSharedGeo>(std::move(warped)) : nullptr;
}

void TFillStyle::TransformCurves(const IMatrix* m) {
  if (!m) return;
  const TAffineMatrix map = IMatrixToAffine(*m);
  for (std::unique_ptr<TSharedGeo>* holder : {&warpedGeo_, &outlineGeo_}) {
    if (!*holder) continue;
    // These curves may be shared with another style through ShareCurvesOf, hence the request for a
    // unique curve before its matrix is changed.
    if (TGeoCurve* curve = (*holder)->GetUniqueCurve()) curve->SetMatrix(AffineConcat(curve->GetMatrix(), map));
  }
}

void TFillStyle::ShareCurvesOf(const TFillStyle* other) {
  if (!other) {
    FreeCurves(kFreeSourceCurve | kFreeWarpedCurve | kFreeOutlineCurve);
    return;
  }
  sourceGeo_ = ShareOf(other->sourceGeo_);
  warpedGeo_ = ShareOf(other->warpedGeo_);
  outlineGeo_ = ShareOf(other->outlineGeo_);
  // The key and the failure flag travel with the outline; without the key, GetCurve could regard
  // the shared outline as stale.
  outlineKey_ = other->outlineKey_;
  outlineFailed_ = other->outlineFailed_;
}

void TFillStyle::TransformChanged(const IMatrix* m, bool scaleWidth) {
  if (!m) return;
  TAffineParams p;
  AffineDecompose(IMatrixToAffine(*m), p);
  const bool unturned = AlmostZero(static_cast<float>(p.Angle)) && AlmostZero(static_cast<float>(p.Skew));
  // A plain move has scales of 1 and no angle or skew; it returns before the width or the outline
  // is touched.
  if (unturned && AlmostEqual(static_cast<float>(p.ScaleX), 1) && AlmostEqual(static_cast<float>(p.ScaleY), 1))
    return;
  // Only the vertical scale counts: a width of 2 under scales of 5 across and 3 down becomes 6.
  // The absolute value keeps the width from turning negative under a mirroring scale.
  if (scaleWidth && unturned) SetFloat(kLineWidthSlot, std::fabs(GetLineWidth() * static_cast<float>(p.ScaleY)));
  FreeOutline();
}

bool TFillStyle::GetFillBounds(const IMatrix* m, TRect2D& r) const {
  const TGeoCurve* curve = GetCurve(kFillCurve);
  if (!curve) {
    r = kEmptyCurveBounds;
    return false;
  }
  r = m ? curve->GetTransformedBounds(IMatrixToAffine(*m)) : curve->GetBounds();
  return true;
}

bool TFillStyle::GetTotalBounds(const IMatrix* m, TRect2D& r) const {
  const bool hasFill = GetFillBounds(m, r);
  const TGeoCurve* outline = GetCurve(kOutlineCurve);
  if (!outline) return hasFill;
  // Without a fill curve, R is the inverted rectangle at this point, so the union yields the
  // outline's bounds alone.
  r = RectUnion(r, m ? outline->GetTransformedBounds(IMatrixToAffine(*m)) : outline->GetBounds());
  return true;
}

}  // namespace zn

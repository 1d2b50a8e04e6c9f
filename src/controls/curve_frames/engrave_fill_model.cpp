/*
 * Turns a selection's outlines into engraving tool paths and one result curve. Gather copies the
 * outlines, writes them to a cut job and hands that job to a new builder, which Apply and Finish
 * then share. Apply brings the builder up to date with the stored parameters; Finish reads what
 * the builder holds at that moment, so a parameter changed since the last Apply is not in the
 * paths it collects. SetData stores values and leaves the builder alone. Without a builder, Apply
 * does nothing and Finish leaves the result null.
 */
#include "controls/curve_frames/engrave_fill_model.h"

#include "app/selection/selection_helpers.h"
#include "app/welding/weld_geometry.h"
#include "document/shapes/geo_source.h"
#include "foundation/data/data_values.h"
#include "foundation/general_utils.h"

namespace zn {

namespace {

constexpr uint32_t kCutCurves = 4;
constexpr int32_t kControlFlag = 1;
constexpr float kMergeTol = 0.0001f;

// The low three bits of the flags hold the point kind, so the other bits are masked off before the
// comparison.
bool IsControl(const TCutPt& p) { return (p.Flags & 7) == kControlFlag; }

}  // namespace

void TEngraveFillModel::Init(TZnDocument* doc) {
  ResetParams();
  Gather(doc);
}

void TEngraveFillModel::ResetParams() {
  ToolDiameter = 2.0f;
  FlangeOffset = 0.5f;
  FillOffset = 0.5f;
  HatchOffset = 0.85f;
  FillType = kFillZigzag;
  FillDirection = 0;
  CutOriginal = false;
  CleanupFlange = false;
}

// A selection whose items give no curves still leaves an empty Source, but BuildSourceJob then
// returns null and HasSource turns false.
void TEngraveFillModel::Gather(TZnDocument* doc) {
  Source = nullptr;
  SourceBounds = {};
  const TInterfaceList& selection = SelectionOf(doc);
  if (selection.empty()) return;
  Source = TCompoundGeo::Create();
  for (const TRef<IInterface>& item : selection) {
    const TRef<IGeoSource> source = Supports<IGeoSource>(item.get());
    if (!source) continue;
    for (const TGeoCurvePtr& curve : source->GetCurvesIf(kCutCurves)) {
      if (!curve) continue;
      TGeoCurvePtr copy = QuadraticWorldCopy(*curve, kWeldQuadTol);
      if (!copy) continue;
      // The open or closed state and the fill are set again from the original, so the copy reports
      // them as the object did.
      copy->Closed = curve->Closed;
      copy->Filled = curve->Filled;
      Source->Add(std::move(copy));
    }
  }
  SourceBounds = Source->GetBounds();
  SourceJob = BuildSourceJob(Source.get());
  Builder = std::make_unique<TToolPathBuilder>();
  Builder->SetJob(SourceJob.get());
  Builder->BuildSource();
  // The new builder holds source outlines that have not been normalized, so the next Apply has to
  // do that once.
  Normalized = false;
}

bool TEngraveFillModel::HasSource() const { return SourceJob && RectIsValid(SourceJob->GetBounds()); }

std::unique_ptr<TCutJob> TEngraveFillModel::BuildSourceJob(const TCompoundGeo* source) {
  if (!source || source->GetCount() == 0) return nullptr;
  auto job = std::make_unique<TCutJob>();
  for (int32_t i = 0; i < source->GetCount(); ++i) {
    const TGeoCurve* curve = source->GetCurve(i);
    if (curve->DoubledBack) continue;
    for (int32_t c = 0; c < curve->GetContourCount(); ++c) {
      auto path = std::make_unique<TCutContour>();
      // A line gives two points and a curved piece three, with the control point between its ends.
      // Neighbouring pieces each pass their shared joint, so two joined lines make four AddPoint
      // calls.
      for (const TQRSpline& spline : curve->GetContour(c)->GetSplineList()) {
        path->AddPoint(spline.StartPt, 0);
        if (!spline.IsLine) path->AddPoint(spline.CtrlPt, kControlFlag);
        path->AddPoint(spline.EndPt, 0);
      }
      job->AddContour(std::move(path));
    }
  }
  return job;
}

std::unique_ptr<TData> TEngraveFillModel::GetData(int32_t id) const {
  switch (id) {
    case kEngraveToolDiameter: return std::make_unique<TDataFloat>(id, ToolDiameter);
    case kEngraveFlangeOffset: return std::make_unique<TDataFloat>(id, FlangeOffset);
    case kEngraveFillOffset: return std::make_unique<TDataFloat>(id, FillOffset);
    case kEngraveHatchOffset: return std::make_unique<TDataFloat>(id, HatchOffset);
    case kEngraveFillType: return std::make_unique<TDataInt>(id, FillType);
    case kEngraveFillDirection: return std::make_unique<TDataInt>(id, FillDirection);
    case kEngraveCutOriginal: return std::make_unique<TDataBool>(id, CutOriginal);
    case kEngraveCleanupFlange: return std::make_unique<TDataBool>(id, CleanupFlange);
    default: return nullptr;
  }
}

bool TEngraveFillModel::SetData(const TData& data) {
  switch (data.ID) {
    case kEngraveToolDiameter: {
      float value = 0;
      // Reading into a local keeps the old diameter when the value is of the wrong kind. A request
      // for 0.05 is stored as 0.1, one for 150 as 100.
      if (!data.GetFloat(value)) return false;
      ToolDiameter = ClampSingle(value, kMinDiameter, kMaxDiameter);
      return true;
    }
    case kEngraveFlangeOffset: return data.GetFloat(FlangeOffset);
    case kEngraveFillOffset: return data.GetFloat(FillOffset);
    case kEngraveHatchOffset: return data.GetFloat(HatchOffset);
    case kEngraveFillType: return data.GetInt(FillType);
    case kEngraveFillDirection: return data.GetInt(FillDirection);
    case kEngraveCutOriginal: return data.GetBool(CutOriginal);
    case kEngraveCleanupFlange: return data.GetBool(CleanupFlange);
    default: return false;
  }
}

// The offsets are factors of the tool diameter and go to the builder negated, as inward distances.
// With the defaults (diameter 2) the flange lies at -1, the hatch border at -1.7 and the pitch is
// 1. The old flange, border and fill are cleared first, so switching an option off also removes
// its paths.
void TEngraveFillModel::Apply() {
  if (!Builder) return;
  if (!Normalized) {
    Builder->NormalizeSource();
    Normalized = true;
  }
  const float d = ToolDiameter;
  Builder->ClearFlange();
  if (CleanupFlange) Builder->BuildFlange(-d * FlangeOffset);
  Builder->ClearHatchBoundary();
  Builder->ClearFill();
  const float pitch = d * FillOffset;
  // The fill starts from the flange when there is one, otherwise from the source, so this choice
  // must follow the flange step.
  const weld::TCurveList* inner = Builder->Flange ? Builder->Flange.get() : Builder->Source.get();
  switch (FillType) {
    case kFillZigzag:
    case kFillLines:
      // With a zero or negative border distance no border is built and the hatch runs up to the
      // inner outlines.
      if (d * HatchOffset > 0) Builder->BuildHatchBoundary(-d * HatchOffset);
      Builder->BuildHatchFill(Builder->HatchBoundary ? Builder->HatchBoundary.get() : inner, FillType == kFillZigzag,
                              -pitch, FillDirection);
      break;
    case kFillContour: Builder->BuildContourFill(inner, -pitch); break;
    default: break;
  }
}

void TEngraveFillModel::Finish() {
  Result = nullptr;
  ResultJob.reset();
  if (!Builder) return;
  ResultJob = std::make_unique<TCutJob>();
  // Paths enter the job in the order fill, flange, original outlines, and the result curve below
  // keeps that order.
  if (Builder->Fill) {
    if (FillType == kFillContour)
      Builder->AddContoursToJob(ResultJob.get(), Builder->Fill.get());
    else
      Builder->AddSegmentsToJob(ResultJob.get(), Builder->Fill.get());
  }
  if (Builder->Flange && CleanupFlange) Builder->AddContoursToJob(ResultJob.get(), Builder->Flange.get());
  if (CutOriginal) Builder->AddContoursToJob(ResultJob.get(), Builder->Source.get());

  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(kMergeTol);
  for (int32_t i = 0; i < ResultJob->GetContourCount(); ++i) {
    const TCutContour* path = ResultJob->GetContour(i);
    for (const TCutPt& p : path->Points()) {
      // The flag set in BuildSourceJob is read back here: a control point bends the piece between
      // its two neighbours, the other points are ends of pieces.
      if (IsControl(p))
        curve->AddControlPoint({p.X, p.Y}, 1.0f);
      else
        curve->AddPoint({p.X, p.Y});
    }
    curve->EndContour(!path->IsOpen());
  }
  curve->EndUpdate();
  // Whether a single path is closed was settled by EndContour; the curve as a whole is marked open
  // and unfilled, to be drawn as lines.
  curve->Closed = false;
  curve->Color = kEngraveResultColor;
  curve->Filled = false;
  Result = TCompoundGeo::Create();
  Result->Add(std::move(curve));
}

}  // namespace zn

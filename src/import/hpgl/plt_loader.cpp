#include "import/hpgl/plt_loader.h"

#include "geometry/curve/geo_curve.h"
#include "platform/file_bytes.h"

namespace zn {

bool TPltLoader::LoadFromFile(const std::string& fileName) {
  logo_.Reset();
  contours_.reset();
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return false;
  return LoadFromText(bytes);
}

bool TPltLoader::LoadFromText(std::string_view text) {
  logo_.Reset();
  auto list = std::make_unique<TPltList>();
  if (!list->LoadFromText(text)) {
    contours_.reset();
    return false;
  }
  list->SplitContours();
  if (list->Contours.empty()) {
    contours_.reset();
    return false;
  }
  contours_ = std::move(list);
  return true;
}

TRef<TmfpGeoPath> TPltLoader::MakeGeoPath(const TQRSplineList& pieces, bool closed) {
  if (pieces.empty()) return nullptr;
  TGeoCurve curve;
  // A curve closes all its contours unless told otherwise.
  curve.Closed = closed;
  curve.BeginUpdate(0.0001f);
  for (const TQRSpline& piece : pieces) curve.AddSpline(&piece);
  curve.EndContour(closed);
  curve.EndUpdate();
  // Pieces of no length (a contour that stays on one point) leave no curve.
  if (curve.GetContourCount() == 0) return nullptr;
  auto path = std::make_unique<TVectorPath>();
  curve.MakePath(*path, nullptr, 1.0f);
  return MakeHairlinePath(std::move(path));
}

bool TPltLoader::BuildLogo() {
  logo_.Reset();
  if (!contours_) return false;
  contours_->MarkCorners(kPltCornerAngle);
  const TRect2D r = contours_->GetBounds();
  auto logo = MakeRef<TmfpLogo>();
  logo->SourceBounds = r;
  logo->Bounds = {0, 0, RectWidth(r) * kPltUnitMM, RectHeight(r) * kPltUnitMM};
  // A uniform scale, also for a drawing without width or height (a single
  // straight line), which a rectangle-to-rectangle map would leave unscaled.
  logo->Matrix = {-r.Left * kPltUnitMM, -r.Top * kPltUnitMM, kPltUnitMM, 0, 0, kPltUnitMM};
  for (const TPltContour& contour : contours_->Contours)
    logo->Add(MakeGeoPath(contour.MakePieces(kPltReduceTolerance, kPltSmoothing), contour.IsClosed()));
  if (logo->GetCount() == 0) return false;
  logo_ = std::move(logo);
  return true;
}

}  // namespace zn

// Outline curves of a text object's glyphs and markings, for cutting,
// welding and conversion to curves.
#include "text/object/text_box.h"
#include "text/underline_paths.h"

namespace zn {
namespace {

// Corners closer than this are one corner.
constexpr float kUnderlineTolerance = 0.0001f;

}  // namespace

std::vector<TGeoCurvePtr> TznTextBox::GetUnderlineCurves() const {
  std::vector<TGeoCurvePtr> curves;
  if (!TextStream) return curves;
  const TAffineMatrix placement = TextData->Params.GetFrame();
  const TUnderlinePaths& paths = TextStream->Underlines();
  for (int32_t i = 0; i < paths.Count(); ++i) {
    const TUnderlinePath* path = paths.GetPath(i);
    for (const TTransformedBounds& quad : path->Polygons()) {
      TGeoCurvePtr curve = TGeoCurve::Create(&placement);
      curve->BeginUpdate(kUnderlineTolerance);
      for (size_t k = 0; k < 4; ++k) curve->AddPoint(quad[k]);
      curve->EndContour(true);
      curve->EndUpdate();
      curve->Color = static_cast<uint32_t>(path->FillRef);
      curves.push_back(std::move(curve));
    }
  }
  return curves;
}

}  // namespace zn

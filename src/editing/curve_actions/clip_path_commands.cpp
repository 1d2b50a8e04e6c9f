#include "editing/curve_actions/clip_path_commands.h"

#include "app/selection/curve_obj_maker.h"
#include "app/selection/selection_helpers.h"
#include "app/welding/curve_edit_commands.h"
#include "document/shapes/special_objects.h"
#include "document/undo/undo_builders.h"
#include "document/zn_document.h"
#include "geometry/transformed_bounds.h"
#include "images/zn_image_shape.h"

namespace zn {
namespace {

// The contour-cut colour: what the cutter follows around printed artwork.
constexpr int32_t kContourCutFillRef = 0x20000001;
// How far the crop frame reaches past the clip curve.
constexpr float kCropFrameMargin = 10;
constexpr float kCropFrameTolerance = 0.0001f;

// The one selected link when it is an image with a clip curve interface.
TZnLink* SingleClipImage(const TZnDocument* doc) {
  if (!doc || !doc->Selection || doc->Selection->GetCount() != 1) return nullptr;
  TZnLink* link = AsLink(SelectionOf(doc).front());
  return Supports<IClipImage>(link) ? link : nullptr;
}

}  // namespace

TRef<TZnUndo> ResetClipPathStep(const TZnDocument* doc) {
  TZnLink* image = SingleClipImage(doc);
  if (!image) return nullptr;
  const TRef<TZnLink> copy = image->Clone();
  const TRef<IClipImage> clip = Supports<IClipImage>(copy.get());
  if (!clip) return nullptr;
  clip->ResetClipCurve();
  return MakeReplaceLinkByOneUndo(image, copy.get(), "Reset ClipPath");
}

TRef<TZnUndo> ExtractClipPathStep(const TZnDocument* doc) {
  TZnLink* image = SingleClipImage(doc);
  TZnLink* parent = image ? image->GetParentLink() : nullptr;
  const TBaseCurve* clipCurve = parent ? Supports<IClipImage>(image)->GetClipCurve() : nullptr;
  if (!clipCurve) return nullptr;
  // The copy keeps the clip curve's matrix, which places the new object
  // where the image shows.
  TRef<TZnLink> extracted = MakeCurveObj(clipCurve->Clone(), kContourCutFillRef, nullptr);
  return MakeInsertLinkUndo(extracted.Detach(), parent, true, "Extract clip path", parent->GetChildCount());
}

TRef<TZnUndo> CropClipPathStep(const TZnDocument* doc) {
  auto* image = dynamic_cast<TznImageShape*>(SingleClipImage(doc));
  if (!image || !image->GetImageData() || !image->GetClipCurve()) return nullptr;
  const TPoint2D size = image->GetImageSize();
  const TTransformedBounds corners = AffineTransformRect(image->GetPlacement(), {0, 0, size.X, size.Y});
  // A frame round the clip curve with the picture's rectangle as its hole:
  // punched out of the clip curve it leaves what lies on the picture.
  TGeoCurvePtr frame = TGeoCurve::Create();
  frame->BeginUpdate(kCropFrameTolerance);
  frame->AddRect(RectInflate(image->GetClipCurve()->GetControlBounds(), kCropFrameMargin));
  for (int32_t i = 3; i >= 0; --i) frame->AddPoint(corners[i]);
  frame->EndContour(true);
  frame->EndUpdate();
  return PunchOutCurve(doc, frame.get(), "Crop ClipPath", false);
}

}  // namespace zn

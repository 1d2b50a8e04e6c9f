/*
 * Renders raw image data or an image object to a bitmap for editing, and wraps an edited bitmap
 * into a new image object. Rendering gathers compose settings, switches off the parts not wanted
 * and passes them to one shared compose step. The way back builds in layers: a clone of the old
 * object, then the new picture and mask, then, for a new pixel size, a new placement and clip
 * curve.
 */
#include "images/filters/image_edit_render.h"

#include "geometry/matrix_obj.h"
#include "images/image_loader.h"

namespace zn {

void ClearComposeSettings(TComposeSettings& settings) {
  settings = TComposeSettings{};
  settings.DuotoneLight = settings.DuotoneDark = 0;
  settings.KeyColour = 0;
  settings.Opacity = 0;
}

std::unique_ptr<TBitmap32> ComposeImageBitmap(TRawImageData* image, TRawImageData* mask,
                                              const TComposeSettings& settings) {
  if (!image || !image->NeedImage()) return nullptr;
  auto data = MakeRef<TBitmapComposeData>();
  data->Settings = settings;
  const bool maskUsable = mask && mask->NeedImage();
  if (!maskUsable) data->Settings.UseMask = false;
  data->SetImage(image->GetImageRef());
  if (maskUsable) data->SetMask(mask->GetImageRef());
  data->Compose();
  return data->TakeResult();
}

std::unique_ptr<TBitmap32> RenderImageShape(TznImageShape* shape, bool withAdjustments, bool withMask) {
  if (!shape) return nullptr;
  TComposeSettings settings = shape->FillComposeSettings(shape->GetPicData());
  settings.StraightAlpha = true;
  if (!withMask) {
    settings.KeyTolerance = 0;
    settings.UseMask = false;
    settings.Opacity = 0;
  }
  if (!withAdjustments) {
    settings.Brightness = settings.Contrast = settings.Gamma = settings.Saturation = 0;
    settings.DuotoneOn = false;
  }
  return ComposeImageBitmap(shape->GetImageData(), withMask ? shape->GetMaskData() : nullptr, settings);
}

TRef<TznImageShape> CloneAsNewImage(const TznImageShape& old) {
  auto shape = MakeRef<TznImageShape>();
  // Taken before Assign and put back after it, so the clone keeps the record it was created with
  // instead of the old object's.
  const TObjDataRec freshRecord = shape->StoredRecord;
  shape->Assign(old);
  shape->StoredRecord = freshRecord;
  return shape;
}

TRef<TznImageShape> MakeEditedImageShape(const TznImageShape& old, const TBitmap32& result, std::string& error) {
  TLoadedImage loaded;
  // Loading comes first, so a failure returns before any object is cloned.
  if (!TRawImageLoader::LoadFromBitmap32(result, loaded)) {
    error = loaded.Error;
    return nullptr;
  }
  TRef<TznImageShape> shape = CloneAsNewImage(old);
  shape->SetImageData(loaded.Image);
  shape->SetMaskData(loaded.Mask);
  TImageDataParam& params = shape->GetPicData().ImageParams;
  params.SetBool(kImgUseMask, loaded.Mask != nullptr);
  params.SetBool(kImgInvertMask, false);
  params.SetInt(kImgKeyTolerance, 0);
  params.SetInt(kImgOpacity, 255);
  shape->GetPicData().ClearChangeMasks();
  return shape;
}

TRef<TznImageShape> MakeResampledImageShape(const TznImageShape& old, const TBitmap32& result, std::string& error) {
  const TPoint2D oldSize = old.GetImageSize();
  const TTriPoints oldFrame = old.GetImageFrame();
  TRef<TznImageShape> shape = MakeEditedImageShape(old, result, error);
  if (!shape) return nullptr;
  const auto w = float(result.Width()), h = float(result.Height());
  TAffineMatrix placement;
  // Three point pairs fix an affine map completely, so the new pixel rectangle lands on the old
  // frame even when that is rotated or skewed.
  AffineMapTriPoints({TPoint2D{0, 0}, TPoint2D{w, 0}, TPoint2D{0, h}}, oldFrame, placement);
  shape->GetPicData().SetPlacement(placement);
  if (const TBaseCurve* clip = old.GetClipCurve()) {
    // The clip curve has to scale with the pixels: from width 200 to 100 the factor is 0.5, and a
    // clip point at x 80 moves to 40. The placement set on the curve below is the same one the
    // picture gets.
    const TRef<TMatrixObj> toResult = TMatrixObj::CreateScaleOffset(w / oldSize.X, h / oldSize.Y, 0, 0);
    auto curve = std::make_unique<TBaseCurve>();
    curve->BeginUpdate(1e-6f);
    curve->AppendCurve(*clip, toResult.get());
    curve->EndUpdate();
    curve->Closed = clip->Closed;
    curve->SetMatrix(placement);
    shape->SetClipCurve(std::move(curve));
  }
  shape->GetPicData().ClearChangeMasks();
  return shape;
}

}  // namespace zn

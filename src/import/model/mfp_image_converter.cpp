// The bitmap items of the intermediate model become image objects.
#include "images/image_loader.h"
#include "import/model/import_curve.h"
#include "import/model/mfp_converter.h"

namespace zn {
namespace {

TRect2D CornerRect(const TmfpIntRect& r) {
  return {static_cast<float>(r.X), static_cast<float>(r.Y), static_cast<float>(r.X) + static_cast<float>(r.Width),
          static_cast<float>(r.Y) + static_cast<float>(r.Height)};
}

}  // namespace

TRef<TznImageShape> TmfpLogoConverter::ConvertImage(const TmfpImage* item, const TAffineMatrix& placement) {
  if (!item || !item->GetBitmap()) return nullptr;
  // A rectangle of no area would squash the image to nothing.
  if (item->SrcRect.Width == 0 || item->SrcRect.Height == 0 || item->DstRect.Width == 0 || item->DstRect.Height == 0)
    return nullptr;
  TLoadedImage loaded;
  if (!TRawImageLoader::LoadFromBitmap32(*item->GetBitmap(), loaded) || !loaded.Image) return nullptr;

  TAffineMatrix stretch;
  AffineRectToRect(CornerRect(item->SrcRect), CornerRect(item->DstRect), stretch);
  const TAffineMatrix pixels = AffineConcat(stretch, placement);
  TRef<TznImageShape> obj = NewImageObject(loaded);
  obj->GetPicData().SetPlacement(pixels);
  obj->ResetClipCurve();
  if (const TVectorPath* clip = item->GetClipPath()) {
    // The clip curve lives in the image's own pixel frame.
    const TVectorPath framed = clip->Transformed(placement).Transformed(AffineInvert(pixels));
    if (std::unique_ptr<TBaseCurve> curve = MakeImportCurve(framed, true, true)) {
      curve->SetMatrix(pixels);
      obj->SetClipCurve(std::move(curve));
    }
  }
  obj->GetPicData().ClearChangeMasks();
  return obj;
}

}  // namespace zn

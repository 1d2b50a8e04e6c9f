// The image object's content (picture, mask, clip curve, composed bitmap),
// its place in the object tree and the ways to make one.
#include "images/zn_image_shape.h"

#include <cstdio>

#include "document/persist/link_factory.h"

namespace zn {
namespace {

// Colour slots of the image parameters carry this flag, the form of a
// colour fill reference.
constexpr uint32_t kStoredColourFlag = 0x10000000;

}  // namespace

const TLinkClass TznImageShape::LinkClass{"TznImageShape", &TznEditableShape::LinkClass, NewLinkOf<TznImageShape>};

// With no picture yet, the fill style takes its base size from the 10 x 10 placeholder of
// GetImageSize.
TznImageShape::TznImageShape() : PicData(MakeRef<TPicData>()) {
  StoredRecord.TypeCode = kTypeCodeImage;
  UpdateFillStyle(*PicData);
}

// The node editor is detached here in the body, while the clip curve and the state are still
// alive; members are destroyed only afterwards.
TznImageShape::~TznImageShape() {
  if (NodeEditor) NodeEditor->Detach();
}

// Setting the reference already held changes nothing, so the stored block and a key colour the
// user chose survive. The composed bitmap is not dropped here: BuildComposeData keeps returning
// the old one until ClearComposeCache runs.
void TznImageShape::SetImageData(TRef<TRawImageData> raw) {
  if (raw == ImageData) return;
  StoredRecord.Block(4) = 0;
  ImageData = std::move(raw);
  if (ImageData && ImageData->GetImage()) {
    const uint32_t corner = ImageData->GetImage()->GetPixel(0, 0);
    // The top byte of the pixel is replaced by the flag: 0xFF336699 is stored as 0x10336699.
    // Without a decoded image the previous key colour stays.
    PicData->ImageParams.SetInt(kImgKeyColour, static_cast<int32_t>((corner & 0xFFFFFF) | kStoredColourFlag));
  }
  // Must follow the assignment of ImageData, which GetImageSize reads; it also runs when the
  // picture was removed.
  UpdateFillStyle(*PicData);
}

// Accepts a mask of any format; BuildComposeData decides whether it can be used. The use-mask
// parameter is left as it is, so callers set it themselves.
void TznImageShape::SetMaskData(TRef<TRawImageData> raw) {
  if (raw == MaskData) return;
  StoredRecord.Block(5) = 0;
  MaskData = std::move(raw);
}

void TznImageShape::SetClipCurve(std::unique_ptr<TBaseCurve> curve) {
  // Two owners never hold the same curve, so this catches null replacing null and keeps block 3 as
  // stored.
  if (curve.get() == ClipCurve.get()) return;
  StoredRecord.Block(3) = 0;
  ClipCurve = std::move(curve);
  UpdateFillStyle(*PicData);
}

// Reads the picture size and the placement as they are now, so both have to be set before the
// call. The points stay in pixels, (0,0), (640,0), (640,480), (0,480) for a 640 x 480 picture; the
// placement goes in as the curve's matrix.
void TznImageShape::ResetClipCurve() {
  if (!ImageData) {
    SetClipCurve(nullptr);
    return;
  }
  const TPoint2D size = GetImageSize();
  const TAffineMatrix placement = PicData->GetPlacement();
  auto curve = std::make_unique<TBaseCurve>(&placement);
  curve->BeginUpdate(1e-6f);
  for (const TPoint2D& p : {TPoint2D{0, 0}, TPoint2D{size.X, 0}, size, TPoint2D{0, size.Y}}) curve->AddPoint(p);
  curve->EndContour(true);
  curve->EndUpdate();
  curve->Closed = true;
  SetClipCurve(std::move(curve));
}

// Falls back to the committed state when no preview state exists, so the result is always valid,
// and writable even through a const object.
TPicData& TznImageShape::GetPicData(bool usePreview) const {
  return usePreview && PreviewPicData ? *PreviewPicData : *PicData;
}

TPoint2D TznImageShape::GetImageSize() const {
  if (!ImageData) return {kNoPictureSize, kNoPictureSize};
  return {static_cast<float>(ImageData->GetWidth()), static_cast<float>(ImageData->GetHeight())};
}

// Three corners are enough, top-left, top-right and bottom-left, because an affine map keeps the
// parallelogram. At origin (10, 20) with 0.5 a pixel, 640 x 480 gives (10,20), (330,20), (10,260).
TTriPoints TznImageShape::GetImageFrame(const TPicData* state) const {
  const TAffineMatrix m = (state ? *state : *PicData).GetPlacement();
  const TPoint2D size = GetImageSize();
  return {AffineTransformPt(m, {0, 0}), AffineTransformPt(m, {size.X, 0}), AffineTransformPt(m, {0, size.Y})};
}

void TznImageShape::ClearComposeCache() {
  std::lock_guard<std::mutex> lock(ComposeLock);
  // Only this object's reference goes; a painter still holding the result of BuildComposeData
  // keeps its bitmap.
  ComposeData.Reset();
}

TComposeSettings TznImageShape::FillComposeSettings(const TPicData& state) const {
  const TImageDataParam& p = state.ImageParams;
  TComposeSettings s;
  s.Brightness = p.GetFloat(kImgBrightness);
  s.Contrast = p.GetFloat(kImgContrast);
  s.Gamma = p.GetFloat(kImgGamma);
  s.Saturation = p.GetFloat(kImgSaturation);
  // Setting the whole top byte covers the stored colour flag and makes the colour opaque:
  // 0x10336699 becomes 0xFF336699.
  s.DuotoneLight = static_cast<uint32_t>(p.GetInt(kImgDuotoneLight)) | 0xFF000000;
  s.DuotoneDark = static_cast<uint32_t>(p.GetInt(kImgDuotoneDark)) | 0xFF000000;
  s.DuotoneOn = p.GetBool(kImgDuotoneOn);
  s.KeyColour = static_cast<uint32_t>(p.GetInt(kImgKeyColour)) | 0xFF000000;
  s.KeyTolerance = p.GetInt(kImgKeyTolerance);
  s.UseMask = p.GetBool(kImgUseMask);
  s.InvertMask = p.GetBool(kImgInvertMask);
  s.Opacity = p.GetInt(kImgOpacity);
  return s;
}

TRef<TBitmapComposeData> TznImageShape::BuildComposeData() {
  // Painters of several threads may ask at once: one builds, the others
  // wait and share the result.
  std::lock_guard<std::mutex> lock(ComposeLock);
  // A picture that fails to load leaves the cache empty, so the next call tries again.
  if (ComposeData || !ImageData || !ImageData->NeedImage()) return ComposeData;
  auto data = MakeRef<TBitmapComposeData>();
  data->Settings = FillComposeSettings(*PicData);
  data->SetImage(ImageData->GetImageRef());
  // NeedImage has to succeed before the format is read through GetImage.
  const bool maskOk = MaskData && MaskData->NeedImage() &&
                      (MaskData->GetImage()->Format == kImageGrey8 || MaskData->GetImage()->Format == kImagePalette8);
  if (maskOk) {
    data->SetMask(MaskData->GetImageRef());
  } else {
    // Changes only this copy of the settings; the object's own mask parameters stay.
    data->Settings.UseMask = false;
    data->Settings.InvertMask = false;
  }
  data->Compose();
  data->BuildReducedCopies();
  // Stored only once complete, since painters read it without the lock afterwards.
  ComposeData = std::move(data);
  return ComposeData;
}

// ---- Tree
// ----------------------------------------------------------------------------

std::string TznImageShape::GetDisplayName() const {
  char text[64];
  std::snprintf(text, sizeof text, "Image (%d x %d)", ImageData ? ImageData->GetWidth() : 0,
                ImageData ? ImageData->GetHeight() : 0);
  return (MaskData ? "Masked " : "") + std::string(text);
}

std::string TznImageShape::GetHint(const TWorkSpace& /*units*/) const {
  if (!ImageData) return "Image|";
  int64_t bytes = ImageData->GetDataLength();
  // Without stored data the unpacked size is shown instead; 3145728 bytes read as 3.00 Mb.
  if (bytes == 0 && ImageData->GetImage()) bytes = ImageData->GetImage()->GetUnpackedSize();
  char text[160];
  std::snprintf(text, sizeof text, "Image|%d x %d pixels\r%.2f Mb  (%lld bytes)\r", ImageData->GetWidth(),
                ImageData->GetHeight(), static_cast<double>(bytes) / 1048576.0, static_cast<long long>(bytes));
  return (MaskData ? "Masked " : "") + std::string(text) + ImageData->GetSourceName();
}

uint8_t TznImageShape::GetStateIndex() const {
  const uint8_t index = TznEditableShape::GetStateIndex();
  // Only base state 1 turns into 3 for a locked or hidden image; other states pass through.
  return index == 1 && (IsLocked() || IsHidden()) ? 3 : index;
}

// The members are assigned directly because the setters would zero the stored blocks just copied
// with the record. A source of another class hands over only its base part.
void TznImageShape::Assign(const TZnLink& source) {
  TznEditableShape::Assign(source);
  auto* other = dynamic_cast<const TznImageShape*>(&source);
  if (!other) return;
  PicData = other->PicData->Clone();
  StoredRecord = other->StoredRecord;
  {
    // The source's painters may be building its bitmap at this moment, hence its lock.
    std::lock_guard<std::mutex> lock(other->ComposeLock);
    ComposeData = other->ComposeData;
  }
  ImageData = other->ImageData;
  MaskData = other->MaskData;
  ClipCurve = other->ClipCurve ? other->ClipCurve->Clone() : nullptr;
}

void TznImageShape::StatusNotify(TznStatusFlag flag) {
  TznEditableShape::StatusNotify(flag);
  if (flag == lsDeleting) {
    ClearComposeCache();
  } else if (flag == lsInvalidWarpGeo) {
    // The warped curves are freed before the fill style is updated; this touches the committed
    // state, not a preview.
    PicData->FillStyle->FreeCurves(kFreeWarpedCurve | kFreeOutlineCurve);
    UpdateFillStyle(*PicData);
  }
}

// ---- Creation
// ------------------------------------------------------------------------

TRef<TznImageShape> NewImageObject(const TLoadedImage& loaded, const TPoint2D& origin, float pixelSize) {
  auto obj = MakeRef<TznImageShape>();
  TAffineMatrix placement;
  AffineSet(placement, origin.X, origin.Y, pixelSize, 0, 0, pixelSize);
  // Placement and picture come before ResetClipCurve, which builds its rectangle from both and
  // would leave no curve without a picture.
  obj->GetPicData().SetPlacement(placement);
  obj->SetImageData(loaded.Image);
  obj->SetMaskData(loaded.Mask);
  obj->GetPicData().ImageParams.SetBool(kImgUseMask, loaded.Mask != nullptr);
  obj->ResetClipCurve();
  // Comes last so that it also covers the parameter changes made during this setup.
  obj->GetPicData().ClearChangeMasks();
  return obj;
}

TRef<TznImageShape> LoadImageFileAsObject(const std::string& fileName, std::string& error, const TPoint2D& origin,
                                          float pixelSize) {
  TLoadedImage loaded;
  if (!TRawImageLoader::LoadFromFile(fileName, loaded)) {
    // Error is written only on failure; after a success it keeps what the caller had in it.
    error = loaded.Error;
    return nullptr;
  }
  return NewImageObject(loaded, origin, pixelSize);
}

void RegisterImageLinkClass() { RegisterLinkClass<TznImageShape>(kTypeCodeImage); }

}  // namespace zn

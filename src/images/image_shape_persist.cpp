// The image object in the document file: its state, clip curve, picture
// and mask blocks and the loading protocol.
#include "foundation/assertion.h"
#include "foundation/read_error.h"
#include "images/zn_image_shape.h"

namespace zn {

TStreamKinds TznImageShape::GetStreamKinds() const {
  TStreamKinds kinds = StreamKinds({1});
  if (ClipCurve && ClipCurve->GetControlPtCount() > 0) kinds = static_cast<TStreamKinds>(kinds | StreamKindBit(3));
  if (ImageData) kinds = static_cast<TStreamKinds>(kinds | StreamKindBit(4));
  if (MaskData) kinds = static_cast<TStreamKinds>(kinds | StreamKindBit(5));
  return kinds;
}

bool TznImageShape::SaveStream(TDataStream& stream, int32_t kind) {
  try {
    switch (kind) {
      case 1: return PicData->SaveCounted(stream) > 0;
      case 3: return ClipCurve && ClipCurve->GetControlPtCount() > 0 && ClipCurve->SaveToStream(stream);
      // Raw image data goes straight onto the block's byte stream.
      case 4: return ImageData && ImageData->WriteToStream(*stream.Stream());
      case 5: return MaskData && MaskData->WriteToStream(*stream.Stream());
      default: return false;
    }
  } catch (const EWriteError&) {
    return false;
  } catch (const EAssertionFailed&) {
    return false;
  }
}

TRef<TZnLink> TznImageShape::LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server) {
  if (!rec || rec->TypeCode != kTypeCodeImage) return nullptr;
  auto obj = MakeRef<TznImageShape>();
  if (!LoadBlockPart(server, *rec, 1, [&](TDataStream& s) { return obj->PicData->LoadFromStream(s); })) return nullptr;
  // A picture or mask that cannot be read leaves that part empty: the
  // object and its placement survive.
  auto loadRaw = [&](int32_t kind, TRef<TRawImageData>& target) {
    LoadBlockPart(server, *rec, kind, [&](TDataStream& s) {
      target = TRawImageData::ReadFromStream(*s.Stream());
      return true;
    });
  };
  loadRaw(4, obj->ImageData);
  loadRaw(5, obj->MaskData);
  auto curve = std::make_unique<TBaseCurve>();
  bool hasCurve = false;
  if (!LoadBlockPart(server, *rec, 3, [&](TDataStream& s) { return hasCurve = curve->LoadFromStream(s); }))
    return nullptr;
  if (hasCurve) {
    curve->SetMatrix(obj->PicData->GetPlacement());
    obj->ClipCurve = std::move(curve);
  }
  obj->UpdateFillStyle(*obj->PicData);
  obj->PicData->ClearChangeMasks();
  obj->StoredRecord = *rec;
  return obj;
}

}  // namespace zn

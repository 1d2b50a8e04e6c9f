// The curve object in the document file (its state and curve streams, the
// loading protocol), its resources and its fill.
#include "document/curve_object/zn_curve_obj.h"
#include "document/shapes/styled_object.h"

namespace zn {

// ---- Streams
// ---------------------------------------------------------------------

bool TznCurveObj::SaveStream(TDataStream &stream, int32_t kind) {
  if (kind == 1) return FillData->SaveCounted(stream) > 0;
  if (kind != 3) return false;
  // A curve without nodes has no stored form (the reader takes 1 node or
  // more); no block is written and the object loads with an empty curve.
  if (!Curve || Curve->GetControlPtCount() == 0) return false;
  try {
    return Curve->SaveToStream(stream);
  } catch (const EWriteError &) {
    return false;
  } catch (const EAssertionFailed &) {
    return false;
  }
}

TRef<TZnLink> TznCurveObj::LoadLinkObj(const TObjDataRec *rec, IDataBlockServer *server) {
  if (!rec || rec->TypeCode != kTypeCodeCurve) return nullptr;
  // The new object has its default state and an empty curve; a record
  // without a curve stream keeps that curve.
  auto obj = MakeRef<TznCurveObj>();
  if (!LoadBlockPart(server, *rec, 1, [&](TDataStream &s) { return obj->FillData->LoadFromStream(s); })) return nullptr;
  if (!LoadBlockPart(server, *rec, 3, [&](TDataStream &s) { return obj->Curve->LoadFromStream(s); })) return nullptr;
  // The placement of the state replaces the matrix stored with the curve.
  obj->Curve->SetMatrix(obj->GetPlacement());
  obj->StoredRecord = *rec;
  return obj;
}

// ---- Resources
// -------------------------------------------------------------------

void TznCurveObj::CollectResources(TDocResourceList &list) { CollectStyleResources(*FillData->FillStyle, list); }

void TznCurveObj::TranslateResources(const TDocResourceList &list) {
  TranslateStyleResources(*FillData->FillStyle, list);
}

// ---- Fill
// ------------------------------------------------------------------------

TRef<ISharedObj> TznCurveObj::GetSharedStyle(bool preview) { return GetState(preview).FillStyle->MakeSharedCopy(); }

bool TznCurveObj::SetFillMatrix(const TAffineMatrix &m, bool preview) {
  GetState(preview).FillStyle->SetFillMatrix(m);
  return true;
}

bool TznCurveObj::SetFillRef(int32_t ref, bool preview) {
  GetState(preview).SetFillRef(ref);
  return true;
}

bool TznCurveObj::GetGroupAttrs(bool preview, TGroupAttrs &attrs) const {
  const TFillStyle &style = *GetState(preview).FillStyle;
  attrs = TGroupAttrs{};
  attrs.FillRef = style.GetFillRef();
  attrs.FillFlags = style.GetFillFlags();
  attrs.Transparency = style.GetTransparency();
  attrs.FillMatrix = style.GetFillMatrix();
  if (IsWarpChild()) {
    // Inside a warp the fill sits on the bent outline, on the page.
    attrs.Bounds = GetDrawBounds(nullptr, 0);
    attrs.ObjectMatrix = TAffineMatrix{};
  } else {
    attrs.Bounds = GetLocalBounds();
    attrs.ObjectMatrix = GetState(preview).GetPlacement();
  }
  attrs.TextureBounds = SquareRect(attrs.Bounds);
  return true;
}

}  // namespace zn

// The simple shape in the document file (its state stream and the loading
// protocol), its resources, its fill and its part of the output tree.
#include "document/shapes/styled_object.h"
#include "document/simple_shape/zn_simple_shape.h"

namespace zn {

// ---- Streams
// ---------------------------------------------------------------------

bool TznSimpleShape::SaveStream(TDataStream& stream, int32_t kind) {
  // Any other stream kind is refused, and a write that reports no bytes counts as a failure.
  return kind == 1 && State->SaveCounted(stream) > 0;
}

TRef<TZnLink> TznSimpleShape::LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server) {
  if (!rec || rec->TypeCode != kTypeCodeSimpleShape) return nullptr;
  auto obj = MakeRef<TznSimpleShape>();
  // The stream is read into the state of a freshly made default object. If that fails, the only
  // reference is dropped and the half-read object goes with it.
  if (!LoadBlockPart(server, *rec, 1, [&](TDataStream& s) { return obj->State->LoadFromStream(s); })) return nullptr;
  // The outline and the style's curves are derived from the loaded parameters here, so the object
  // is ready for painters, which only read the caches.
  obj->UpdateGeometry(obj->State.get());
  // The whole record is taken over, so its entry for the state stream matches the state just read;
  // a later change clears that entry through MarkStateStale.
  obj->StoredRecord = *rec;
  return obj;
}

// ---- Resources
// -------------------------------------------------------------------

void TznSimpleShape::CollectResources(TDocResourceList& list) { CollectStyleResources(*State->FillStyle, list); }

void TznSimpleShape::TranslateResources(const TDocResourceList& list) {
  TranslateStyleResources(*State->FillStyle, list);
}

// ---- Fill
// ------------------------------------------------------------------------

TRef<ISharedObj> TznSimpleShape::GetSharedStyle(bool preview) { return GetState(preview).FillStyle->MakeSharedCopy(); }

bool TznSimpleShape::SetFillMatrix(const TAffineMatrix& m, bool preview) {
  GetState(preview).FillStyle->SetFillMatrix(m);
  return true;
}

bool TznSimpleShape::SetFillRef(int32_t ref, bool preview) {
  GetState(preview).SetFillRef(ref);
  return true;
}

bool TznSimpleShape::GetGroupAttrs(bool preview, TGroupAttrs& attrs) const {
  const TSimpleShapeData& state = GetState(preview);
  const TFillStyle& style = *state.FillStyle;
  // The structure is reset first, so fields not set below hold their defaults. Bounds, texture
  // square and placement are read from one and the same state; mixing the committed and the
  // preview state would misplace the texture during an edit.
  attrs = TGroupAttrs{};
  attrs.FillRef = style.GetFillRef();
  attrs.FillFlags = style.GetFillFlags();
  attrs.Transparency = style.GetTransparency();
  attrs.FillMatrix = style.GetFillMatrix();
  attrs.Bounds = state.GetShape().GetCurveBounds();
  attrs.TextureBounds = SquareRect(attrs.Bounds);
  attrs.ObjectMatrix = state.GetShape().GetPlacement();
  return true;
}

// ---- Output
// ------------------------------------------------------------------------

void TznSimpleShape::BuildOutputNode(TcmfGeneric& parent, float /*precision: the outline stays exact*/) {
  if (IsHidden()) return;
  TGroupAttrs attrs;
  if (!GetGroupAttrs(false, attrs)) return;
  // UpdateGeometry gives the style a new source curve, so the curve pointer may only be fetched
  // after it. The node receives a clone and does not depend on the caches later.
  UpdateGeometry(State.get());
  const TGeoCurve* curve = FillCurve(*State);
  if (!curve) return;
  AddStyledOutputNode(parent, *State->FillStyle, attrs, GetDrawBounds(nullptr, 0), curve->Clone());
}

}  // namespace zn

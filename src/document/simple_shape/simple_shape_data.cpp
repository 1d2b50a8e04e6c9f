/*
 * Holds a simple shape's state as four blocks (parametric shape, fill style, generic flags, name)
 * and runs loading, saving, cloning, undo and property access over them. Edits leave change masks
 * in the blocks; GetChangeKinds reads them to tell what an edit touches, CreateChanges compares
 * with a committed state, and ApplyChanges plays the result back. Property calls ask the shape
 * first, then the style, the generic flags and the name. A replaced shape has its geometry built
 * at once.
 */
#include "document/simple_shape/simple_shape_data.h"

#include <string>

#include "document/parametric/geo_box.h"
#include "document/parametric/geo_param_obj.h"
#include "document/parametric/shape_classes.h"
#include "foundation/assertion.h"
#include "foundation/data/data.h"
#include "foundation/data/data_list.h"
#include "foundation/data/param_changes_since.h"
#include "foundation/data/published_item.h"
#include "foundation/stream/guarded_stream_io.h"

namespace zn {
namespace {

constexpr char kBeginTag[] = "<TSimpleShapeData>";
constexpr char kEndTag[] = "</TSimpleShapeData>";

}  // namespace

// Both pointers are filled here and the setters turn null away, which is why the methods
// dereference them unchecked.
TSimpleShapeData::TSimpleShapeData() : FillStyle(std::make_unique<TFillStyle>()), Shape(MakeRef<TGeoBox>()) {}

bool TSimpleShapeData::LoadFromStream(TDataStream& stream) {
  // Read into fresh blocks so that a damaged state changes nothing.
  TFillStyle fill;
  TGeoParamGeneric generic;
  TGenericStringData name;
  TRef<TGeoShape> shape;
  const bool read = GuardedRead([&] {
    std::string tag;
    int32_t kind = 0;
    if (!stream.ReadAnsiString(tag) || !stream.ReadInteger(kind)) return false;
    // The stored kind picks the class of shape before its block is read, since the parameters that
    // read the block belong to that shape.
    shape = CreateShapeOfType(kind);
    if (!shape || !shape->GetParams()->LoadFromStream(stream, true) || !fill.LoadFromStream(stream, true) ||
        !generic.LoadFromStream(stream, true) || !name.LoadFromStream(stream, true))
      return false;
    return true;
  });
  if (!read) return false;
  // A block can read without error and still hold a placement that is not finite, so it is refused
  // here, before anything is replaced.
  if (const auto* placed = dynamic_cast<const TPlacedParamObj*>(shape->GetParams()); placed && !placed->PlacementIsFinite())
    return false;
  shape->SetChangeMask(0);
  // No return of false follows this point, so the state is replaced as a whole or not at all.
  SetShape(std::move(shape));
  FillStyle->Assign(fill);
  // The cached curves were made for the previous shape and style and must not outlive them.
  FillStyle->FreeCurves(kFreeSourceCurve | kFreeWarpedCurve | kFreeOutlineCurve);
  Generic.Assign(generic);
  Name.Assign(name);
  ClearChangeMasks();
  return true;
}

int64_t TSimpleShapeData::SaveCounted(TDataStream& stream) const {
  const TGeoParamObj* params = Shape->GetParams();
  return CountedWrite(stream, [&] {
    // The order must match LoadFromStream. The chain stops at the first write that fails, so
    // nothing is written after a gap.
    if (!params || !stream.WriteAnsiString(kBeginTag) || !stream.WriteInteger(params->TypeID) ||
        !params->SaveToStream(stream, true) || !FillStyle->SaveToStream(stream, true) ||
        !Generic.SaveToStream(stream, true) || !Name.SaveToStream(stream, true) || !stream.WriteAnsiString(kEndTag))
      return false;
    return true;
  });
}

TRef<TSimpleShapeData> TSimpleShapeData::Clone() const {
  auto copy = MakeRef<TSimpleShapeData>();
  copy->Shape = CloneShape(*Shape);
  // The mask is carried over by hand so that GetChangeKinds answers the same for the clone; CopyTo
  // clears it again.
  copy->Shape->SetChangeMask(Shape->GetChangeMask());
  copy->FillStyle->Assign(*FillStyle);
  copy->FillStyle->ShareCurvesOf(FillStyle.get());
  copy->Generic.Assign(Generic);
  copy->Generic.CopyExtras(Generic);
  copy->Name.Assign(Name);
  return copy;
}

void TSimpleShapeData::CopyTo(TRef<TSimpleShapeData>& target) const {
  // The clone is complete before Target lets go of its old state, so Target may even refer to this
  // one.
  TRef<TSimpleShapeData> copy = Clone();
  copy->ClearChangeMasks();
  target = std::move(copy);
}

void TSimpleShapeData::ClearChangeMasks() {
  FillStyle->ChangeMask = 0;
  Shape->AssignClean(nullptr);
  Generic.ChangeMask = 0;
  Name.ChangeMask = 0;
}

std::unique_ptr<TParamListChanges> TSimpleShapeData::CreateChanges(const TSimpleShapeData& committed) const {
  auto list = std::make_unique<TParamListChanges>();
  list->Add(ChangesSince(*FillStyle, *committed.FillStyle));
  // The shape is asked from the committed side with the present shape as argument, while
  // ChangesSince takes the present block first. Both describe the step from committed to present.
  list->Add(committed.Shape->CreateChanges(Shape.get()));
  list->Add(ChangesSince(Generic, committed.Generic));
  list->Add(ChangesSince(Name, committed.Name));
  if (list->GetCount() == 0) return nullptr;
  return list;
}

// Bits 1 and 2 of the shape's edit flags each give all three kinds, 1 | 2 | 4 = 7, and bit 4 gives
// drawing and position, 5. A style or generic change alone gives 1, and a changed name alone gives
// 0, so it causes no redraw.
int32_t TSimpleShapeData::GetChangeKinds() const {
  const uint8_t shape = Shape->GetEditFlags(static_cast<int32_t>(Shape->GetChangeMask()));
  int32_t kinds = 0;
  if (shape & 1)
    kinds = kShapeChangeDrawing | kShapeChangeGeometry | kShapeChangePosition;
  else if (FillStyle->ChangeMask != 0 || Generic.ChangeMask != 0)
    kinds = kShapeChangeDrawing;
  if (shape & 2) kinds |= kShapeChangeDrawing | kShapeChangeGeometry | kShapeChangePosition;
  if (shape & 4) kinds |= kShapeChangeDrawing | kShapeChangePosition;
  return kinds;
}

void TSimpleShapeData::ApplyChanges(const TParamListChanges* changes, bool redo) {
  if (!changes) return;
  for (int32_t i = 0; i < changes->GetCount(); ++i) {
    const TParamChanges* change = changes->GetItem(i);
    // Fetched in each pass because the type ID to match is that of the shape's present parameter
    // block. A change that matches no block is skipped.
    const TGeoParamObj* params = Shape->GetParams();
    if (change->TypeID == FillStyle->TypeID)
      FillStyle->ApplyChanges(change, redo);
    else if (params && change->TypeID == params->TypeID)
      Shape->ApplyChanges(change, redo);
    else if (change->TypeID == Generic.TypeID)
      Generic.ApplyChanges(change, redo);
    else if (change->TypeID == Name.TypeID)
      Name.ApplyChanges(change, redo);
  }
}

void TSimpleShapeData::PublishProps(TDataList& list, bool onlyExisting) const {
  Shape->PublishProps(list, onlyExisting);
  FillStyle->PublishData(list, onlyExisting);
  Generic.PublishProps(list, onlyExisting);
  Name.AddToDataList(list, onlyExisting ? 1 : 0);
}

std::unique_ptr<TData> TSimpleShapeData::GetPropData(int32_t id) const {
  if (auto item = Shape->GetPropData(id)) return item;
  if (auto item = FillStyle->GetDataItem(id)) return item;
  // Turns unknown IDs away before PublishedItem has every block publish its properties just to
  // pick one.
  if (!HandlesProp(id)) return nullptr;
  // The placement, the shape's parameters, the generic flags and the name
  // are answered as they are published.
  return PublishedItem(id, [this](TDataList& list) { PublishProps(list, false); });
}

bool TSimpleShapeData::ApplyProp(const TData& data) {
  if (Shape->ApplyProp(data)) {
    // The geometry still reflects the old parameters, so it is dropped first; EnsureGeometry then
    // builds it from the new ones.
    Shape->FreeGeometry();
    Shape->EnsureGeometry();
    return true;
  }
  // The chain stops at the first block that takes the item, so an item changes one block at most.
  return FillStyle->ApplyDataItem(&data) || Generic.ApplyProp(data) || Name.AssignFromData(&data);
}

bool TSimpleShapeData::HandlesProp(int32_t id) const {
  return Shape->HandlesProp(id) || TFillStyle::HandlesDataID(id) || TGeoParamGeneric::HandlesProp(id) ||
         id == kPropName;
}

void TSimpleShapeData::SetShape(TRef<TGeoShape> shape) {
  if (!shape) return;
  Shape = std::move(shape);
  // Built right away so that users of GetShape find geometry matching the new shape.
  Shape->EnsureGeometry();
}

void TSimpleShapeData::SetFillStyle(std::unique_ptr<TFillStyle> style) {
  if (style && style.get() != FillStyle.get()) FillStyle = std::move(style);
}

}  // namespace zn

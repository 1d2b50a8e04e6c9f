#pragma once
// TStateGroup: what the containers with a state of their own share (the
// group and the warp group): the state and its preview copy, the stored
// state block (stream kind 1), the group fill their children may inherit
// with its resource and fill-reference bookkeeping, and the preview cycle
// that carries the children along. TState is the container's state class:
// Clone, ClearChangeMasks, MakeChanges, CommitInto, SaveCounted,
// LoadFromStream and a TGroupFillStyle named Fill.
#include <cstdint>
#include <memory>

#include "document/doc_resource_list.h"
#include "document/fill_ref_use.h"
#include "document/fill_source.h"
#include "document/group/child_preview.h"
#include "document/persist/persistant_link.h"
#include "document/resource_user.h"
#include "document/shapes/geo_source.h"
#include "drawing/shapes/editable_shape.h"
#include "foundation/data/data_values.h"
#include "geometry/fill/fill_style.h"

namespace zn {

// Calls F with every child of Link that supports I, in child order.
template <class I, class F>
void ForEachChildWith(const TZnLink& link, F&& f) {
  for (int32_t i = 0; i < link.GetChildCount(); ++i)
    if (const TRef<I> child = Supports<I>(link.GetChildObj(i))) f(*child);
}

template <class TState>
class TStateGroup : public TznEditableShape,
                    public IPersistantLink,
                    public IResourceUser,
                    public IFilledObj,
                    public IGeoSource {
 public:
  // The preview state while one exists and Preview asks for it, else the state.
  TState& GetState(bool preview) const { return preview && PreviewState ? *PreviewState : *State; }

  // Takes a container's state (cloned) and stored record.
  void Assign(const TZnLink& source) override {
    TznEditableShape::Assign(source);
    const auto* group = dynamic_cast<const TStateGroup*>(&source);
    if (!group) return;
    State = group->State->Clone();
    DataRec = group->DataRec;
  }

  // ---- Preview: the container's state and its children together ----
  void BeginPreview() override {
    TznEditableShape::BeginPreview();
    PreviewState = State->Clone();
    PreviewState->ClearChangeMasks();
    ForEachChildWith<IPreviewState>(*this, [](IPreviewState& child) { child.BeginPreview(); });
  }
  void EndPreview() override {
    TznEditableShape::EndPreview();
    PreviewState.Reset();
    ForEachChildWith<IPreviewState>(*this, [](IPreviewState& child) { child.EndPreview(); });
  }
  TRef<TPreviewData> CreatePreviewData() override {
    std::unique_ptr<TParamListChanges> own = PreviewState ? PreviewState->MakeChanges(*State) : nullptr;
    if (own) MarkStreamStale();
    return CollectChildPreviewData(*this, std::move(own));
  }
  void CommitPreview() override {
    TznEditableShape::CommitPreview();
    if (PreviewState) PreviewState->CommitInto(State);
    ForEachChildWith<IPreviewState>(*this, [](IPreviewState& child) { child.CommitPreview(); });
  }

  // ---- IPersistantLink ----
  TObjDataRec* GetDataRec() override { return &DataRec; }
  TStreamKinds GetStreamKinds() const override { return StreamKinds({1}); }
  bool SaveStream(TDataStream& stream, int32_t kind) override {
    return kind == 1 && State->SaveCounted(stream) > 0;
  }
  bool LoadStream(TDataStream& stream, int32_t kind) { return kind == 1 && State->LoadFromStream(stream); }

  // ---- IResourceUser ----
  void CollectResources(TDocResourceList& list) override { list.AddFillRef(State->Fill.GetFillRef()); }
  void PrepareResources() override {}
  void TranslateResources(const TDocResourceList& list) override {
    State->Fill.SetParam(kFillRefSlot, list.TranslateFillRef(State->Fill.GetFillRef()));
  }

  // ---- IFilledObj (the flag chooses the preview state) ----
  int32_t GetFillRef(bool preview) override { return GetState(preview).Fill.GetFillRef(); }
  TRef<ISharedObj> GetSharedStyle(bool preview) override { return GetState(preview).Fill.MakeSharedCopy(); }
  bool SetFillMatrix(const TAffineMatrix& m, bool preview) override {
    GetState(preview).Fill.SetFillMatrix(m);
    return true;
  }
  bool SetFillRef(int32_t ref, bool preview) override {
    GetState(preview).Fill.SetParam(kFillRefSlot, ref);
    return true;
  }

  TRef<TState> State;
  TRef<TState> PreviewState;
  TObjDataRec DataRec;

 protected:
  explicit TStateGroup(int32_t typeCode) : State(MakeRef<TState>()) { DataRec.TypeCode = typeCode; }
  ~TStateGroup() override = default;

  // The stored state block no longer matches the state.
  void MarkStreamStale() { DataRec.Block(1) = 0; }

  // The document counts the uses of the group's fill while the group is in it.
  void TrackFillRefUse(TznStatusFlag flag) {
    if (flag == lsDeleting)
      UpdateFillRefUse(this, State->Fill.GetFillRef(), -1);
    else if (flag == lsAdded)
      UpdateFillRefUse(this, -1, State->Fill.GetFillRef());
  }

  // A fill choice in Data becomes the group's fill (its texture placement
  // follows when the new fill needs another one), and the children then
  // inherit it. False when Data chooses no fill.
  bool ApplyFillChoice(const TData& data, TState& current) {
    const int32_t oldRef = current.Fill.GetFillRef();
    int32_t ref = oldRef;
    if (!TFillStyle::ApplyFillData(&data, ref)) return false;
    current.Fill.SetParam(kFillRefSlot, ref);
    TAffineMatrix m;
    if (ref != oldRef && !FillRefsCompatible(this, oldRef, ref) && GetFillRefTransform(this, m, ref))
      current.Fill.SetFillMatrix(m);
    const TDataInt inherit(kPropFillKind, kInheritParentFill);
    ForEachChildWith<IPropAccess>(*this, [&](IPropAccess& child) { child.SetPropData(&inherit); });
    return true;
  }

 private:
  // The fill kind that takes the parent's fill.
  static constexpr int32_t kPropFillKind = 10209;
  static constexpr int32_t kInheritParentFill = 7;
};

}  // namespace zn

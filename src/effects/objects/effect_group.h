#pragma once
// TznEffectGroup: the group whose children are the objects that carry
// effects (its sources) and the effect objects that decorate them (object
// kind 200, stored as type code 201 with the group's state block). It
// gathers the outline of its sources (cleaned when the group cleans them)
// and hands it to every vector effect; the raster effects (shadows, glows,
// fire, reflections) get that outline together with the curves of the
// vector effects, so that a shadow falls from an outline ring too. Two checksums skip rebuilds that
// would change nothing: one of the sources' geometry for the vector
// effects, one of that and of every vector effect's build for the rasters.
//
// Child order is paint order: the effects that lie behind the sources
// first, then the sources, then the effects in front. A move or uniform
// scale of the whole group keeps the built effects (their placements follow
// the transform); any other change of the sources rebuilds them in place.
#include <cstdint>
#include <functional>

#include "document/group/zn_group_obj.h"
#include "document/shapes/special_objects.h"
#include "document/undo/link_change_undo.h"
#include "foundation/interface_list.h"

namespace zn {

class TznEffectObj;
class IEditable;

inline constexpr int32_t kEffectGroupObjKind = 200;
// The switch that cleans the sources before the effects are built on them
// (bit 8 of the group's fill flags).
inline constexpr int32_t kPropCleanUpSources = 100525;

class TznEffectGroup : public TZnGroupObj, public IEffectGroup {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  TznEffectGroup();

  int32_t GetObjKind() const override { return kEffectGroupObjKind; }
  void Assign(const TZnLink& source) override;
  void DoStatusSet(TznStatusFlags flags) override;
  void DoChildStatusSet(TznStatusFlags flags) override;
  void StatusNotify(TznStatusFlag flag) override;
  void BeginPreview() override;
  void EndPreview() override;
  void CommitPreview() override;
  void ApplyTransform(const IMatrix* matrix, int32_t flags) override;
  // Every effect's properties, the first source's, the group's own, and the
  // kinds the group holds.
  void GetPropList(TDataList& list, uint8_t flags) override;
  std::unique_ptr<TData> GetPropData(int32_t id) override;
  bool ExecutePropAction(int32_t id) override;
  bool SetPropData(const TData* data) override;
  // The sources are cleaned (effect_source_prep.h) before the effects are
  // built on them.
  bool CleansSources() const;
  bool SupportsEditMode(int32_t mode) override { return mode == 42 || TZnGroupObj::SupportsEditMode(mode); }
  static TRef<TZnLink> LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server);

  // ---- Children ----
  // The children that are not effect objects.
  int32_t GetSourceCount() const { return sourceCount_; }
  // Bit 0: a source exists; bit K: an effect of kind K.
  int32_t GetKindMask() const { return kindMask_; }
  // The number of leading effect objects that lie behind the sources.
  int32_t FirstFrontIndex() const;
  // Child index of the first effect object of Kind; -1 when none.
  int32_t IndexOfEffectKind(int32_t kind) const override;
  // The child under P: sources by their hit value (at least 2), effects by
  // their engine's hit priority, each against the best of its own sort so
  // far; a later child wins ties. -1 when nothing is hit. Effects take part
  // only while they are shown and not locked.
  int32_t HitTestChildren(const TPoint2D& p, float scale) const;
  // HitTestChildren among the children that support edit mode Mode.
  int32_t MemberAt(int32_t mode, const TPoint2D& p, float scale) override;
  int32_t EffectKindAt(int32_t index) const override;
  bool HasEffectKind(int32_t kind) const { return IndexOfEffectKind(kind) >= 0; }

  // Counts the children and rebuilds the effects whose sources changed:
  // the vector effects first, then the raster effects on their result.
  void UpdateEffects();

  // ---- Commands (IEffectGroup) ----
  // "Insert: " + the effect's name: Effect (the caller's reference passes
  // to the step) goes to the back when it lies behind the sources, else to
  // the front; effects of its kind give way (outlines only directly in the
  // group, kinds 2 to 8 anywhere below it; fire and reflection never).
  TRef<TZnUndo> MakeInsertEffectUndo(TZnLink* effect) override;
  // "Add Effect(s)": a new effect group with copies of this group's state
  // and effects takes the selected objects that share the first one's
  // parent, in their place; effects of the same kinds inside them give way.
  // This group stays a template, untouched.
  TRef<TZnUndo> AddEffects(const TInterfaceList& selection) override;

 protected:
  ~TznEffectGroup() override = default;

 private:
  int32_t ChildAt(const TPoint2D& p, float scale, const std::function<bool(IEditable&)>& takes) const;
  void RecountChildren();
  uint32_t ComputeSourceCRC() const;
  // Over the source checksum and the build stamps of the vector effects;
  // 0 when there is neither.
  uint32_t ComputeEffectCRC() const;
  // The sources' curves in one quadratic compound; null without any.
  TRef<TCompoundGeo> BuildSource() const;
  // What the vector effects are built on: BuildSource, cleaned when the
  // group cleans its sources.
  TRef<TCompoundGeo> BuildVectorSource() const;
  // What the raster effects are built on: the same with the curves of the
  // vector effects; null when there is nothing.
  TRef<TCompoundGeo> BuildEffectSource() const;
  // Hands every vector effect the sources' outline when it changed.
  void UpdateVectorEffects();
  // Hands every raster effect the sources' and vector effects' outline
  // when either changed; reflections come last.
  void UpdateRasterEffects();
  // Effect takes Source; a new engine or a loaded one keeps its distances
  // relative to it.
  static void HandSource(TznEffectObj& effect, const TRef<TCompoundGeo>& source);

  int32_t kindMask_ = 0;
  uint32_t sourceCRC_ = 0;
  uint32_t effectCRC_ = 0;
  int32_t sourceCount_ = 0;
  bool keepEffects_ = false;
};

// The kind-mask properties of Mask: the mask itself and one Boolean per
// set bit (a source, effect kinds 1 to 10).
void PublishKindMask(TDataList& list, int32_t mask);

// The effect object at Link, or null.
TznEffectObj* AsEffectObj(TZnLink* link);

}  // namespace zn

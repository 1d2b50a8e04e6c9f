#pragma once
// What the editing commands ask of the clone, effect and image objects,
// which live above the document model: a clone hands out the real objects it
// shows, an effect object says which effect it draws, an effect group takes
// effects, an image object shows its picture through a clip curve.
#include <cstdint>
#include <memory>
#include <vector>

#include "curves/base_curve.h"
#include "drawing/zn_link.h"
#include "foundation/interface_list.h"
#include "foundation/undo/undo_record.h"

namespace zn {

class IFlattenClone : public virtual IInterface {
 public:
  // New copies of the objects the clone shows, placed as it shows them,
  // for the caller; empty without a source.
  virtual std::vector<TRef<TZnLink>> Flatten() = 0;
};

class IEffectKind : public virtual IInterface {
 public:
  // 1 to 10, -1 without an effect engine.
  virtual int32_t GetEffectKind() = 0;
};

class IEffectGroup : public virtual IInterface {
 public:
  // The step "Insert: " + the effect's name that inserts Effect (the
  // caller's reference passes to it) into the group; null when the group
  // takes no such effect.
  virtual TRef<TZnUndo> MakeInsertEffectUndo(TZnLink* effect) = 0;
  // The step "Add Effect(s)" that applies the group's effects to the
  // selected objects; null when nothing takes them.
  virtual TRef<TZnUndo> AddEffects(const TInterfaceList& selection) = 0;
  // Picking inside the group: the child index of the topmost member that
  // edit mode Mode may edit and whose hit test at P answers above 0, of the
  // first effect of Kind, and the effect kind of the child at Index (-1 for
  // none, and for a child that is no effect).
  virtual int32_t MemberAt(int32_t mode, const TPoint2D& p, float scale) = 0;
  virtual int32_t IndexOfEffectKind(int32_t kind) const = 0;
  virtual int32_t EffectKindAt(int32_t index) const = 0;
};

// The clip curve lies in the image's own frame; its matrix is the placement.
class IClipImage : public virtual IInterface {
 public:
  // Null while the image shows whole.
  virtual TBaseCurve* GetClipCurve() = 0;
  // The clip curve becomes the image rectangle through the placement (none
  // without image data).
  virtual void ResetClipCurve() = 0;
  virtual void SetClipCurve(std::unique_ptr<TBaseCurve> curve) = 0;
};

}  // namespace zn

#pragma once
// TznPreviewState: the shape base that adds the live-preview protocol (see
// IPreviewState): an edit mode shows changes on a preview copy of the
// object's state and then commits or discards them. The base only keeps the
// InPreview flag; objects keep the copy. Pages derive from the next base,
// drawing objects from the last.
//
// It also answers the object tree's drag and drop: shapes can be dragged,
// and a drop beside (not onto) a shape is allowed unless it would move a
// page, a guide away from its page, or an ancestor below itself.
#include <cstdint>

#include "drawing/shapes/zn_persistant.h"

namespace zn {

class TznPreviewState : public TZnPersistant, public IPreviewState {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  bool CanDrag() const override;
  // Mode: 1 above this object, 2 onto it, 3 below it.
  bool CanDrop(const TInterfaceList& items, uint8_t mode, bool isMove) const override;

  bool IsInPreview() const final { return InPreview; }
  // Sets InPreview (objects copy their state into a preview copy).
  void BeginPreview() override;
  // Clears InPreview (objects drop the copy).
  void EndPreview() override;
  void PreviewUpdated(bool invalidate) override;
  void ApplyPreviewData(TPreviewData* data, bool redo) override;
  TRef<TPreviewData> CreatePreviewData() override;
  void CommitPreview() override;

  bool InPreview = false;

 protected:
  ~TznPreviewState() override = default;
};

}  // namespace zn

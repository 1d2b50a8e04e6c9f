#pragma once
// Undo records of changes to the link tree: links inserted, deleted, moved
// or replaced. Each TznLinkChange moves one link from (OldParent, OldIndex)
// to (NewParent, NewIndex); a missing OldParent makes it an insertion, a
// missing NewParent a removal. Removed links stay alive in their entries, so
// that undoing inserts the very same objects again.
//
// Redo removes the links from their old places, from the highest index down
// so that lower indexes stay valid, then inserts them at their new places
// from the lowest index up; Undo does the mirror image. Both run inside the
// undo hub's action steps, only while the hub's document is open, and mark
// the links with the status flags that tell the document's update passes
// what happened.
#include <cstdint>
#include <string>

#include "drawing/zn_link.h"
#include "foundation/ref_obj_list.h"
#include "foundation/undo/undo_record.h"

namespace zn {

class TznLinkChange : public TRefObj {
 public:
  // Holds one reference to each link given.
  TznLinkChange(TZnLink* link, TZnLink* oldParent, int32_t oldIndex, TZnLink* newParent, int32_t newIndex);

  int32_t OldIndex = -1;
  int32_t NewIndex = -1;
  TRef<TZnLink> Link;
  TRef<TZnLink> OldParent;
  TRef<TZnLink> NewParent;

 protected:
  ~TznLinkChange() override = default;
};

class TznUndo_LinkChange : public TZnUndo {
 public:
  TznUndo_LinkChange(std::string caption, int32_t editMode);

  // Appends Change, taking over the caller's reference.
  void AddChange(TznLinkChange* change) { changes_.Add(change); }
  const TReleaseList<TznLinkChange>& Changes() const { return changes_; }

  // The caption, or "Relink Items.." when it is empty.
  std::string GetCaption() const override;
  void Redo() override;
  void Undo() override;
  // Releases every entry; the record stays usable but changes nothing.
  void Discard(bool fromRedoList) override;

 protected:
  ~TznUndo_LinkChange() override = default;

 private:
  void Run(bool forward);

  TReleaseList<TznLinkChange> changes_;
};

// The status marks of a link leaving From for To (To may be From, another
// parent or none); nothing when From is none.
void MarkLeavingLink(TZnLink* link, const TZnLink* from, const TZnLink* to);
// The status marks of a link arriving in To from From (From may be To,
// another parent or none); nothing when To is none.
void MarkArrivingLink(TZnLink* link, const TZnLink* from, const TZnLink* to);

}  // namespace zn

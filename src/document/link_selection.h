#pragma once
// TznLinkSelection: the document's selection, the ordered list of the links
// the user has selected. It mirrors membership into the links' status flags
// (sfSelected on every selected link, sfOnlySelected on a lone one), keeps
// the selected links under one parent, and batches changes in nested
// updates: OnChange fires once at the end of the outermost update, and only
// when the checksum over the selected links then differs from the one taken
// when that update opened. Every changing operation runs inside an update of
// its own.
//
// An EndUpdate without a matching BeginUpdate is ignored (and asserts in
// debug builds), so the depth never drops below 0.
#include <cstdint>

#include "drawing/link_interfaces.h"
#include "foundation/delegate.h"
#include "foundation/interface_list.h"
#include "foundation/release_obj.h"

namespace zn {

// The GUID under which the selection interface is known.
inline constexpr char kIznLinkSelManGUID[] = "{0D403B77-35D6-4C4E-A3AB-C7E50F91F83E}";

// The selection's change event: a notify event with the selection as sender.
struct TLinkSelChangeEvent : TDelegate<void(IznLinkSelMan* sender)> {
  TLinkSelChangeEvent() = default;
  TLinkSelChangeEvent(const TDelegate<void(IznLinkSelMan* sender)>& handler) : TDelegate(handler) {}
};

class TznLinkSelection final : public TReleaseObj, public IznLinkSelMan {
 public:
  // Empty, with the same-parent rule on.
  TznLinkSelection();

  int32_t GetCount() const override;
  // Null for a bad index or an item that is no link.
  TRef<IznLinkObj> GetItem(int32_t index) const override;
  // The only item when exactly one is selected, else null.
  TRef<IznLinkObj> GetSingle() const override;
  // Running CRC-32 (start 0, no final complement) over the four bytes, low
  // byte first, of each item's identity in list order; 0 when empty.
  uint32_t GetChecksum() const override;
  const TInterfaceList& GetList() const override { return items_; }
  void GetOnChange(TLinkSelChangeEvent& event) const override { event = onChange_; }
  void SetOnChange(const TLinkSelChangeEvent& event) override { onChange_ = event; }
  void BeginUpdate() override;
  void EndUpdate() override;
  // Replaces the selection by the links of List in its order (duplicates
  // kept), then drops those whose parent differs from the first one's.
  void SetList(const TInterfaceList& list) override;
  void Clear() override;
  // Nothing for null, for a link already selected, or for one whose parent
  // differs from the first selected link's.
  void Add(IznLinkObj* link) override;
  void Remove(IznLinkObj* link) override;
  // Remove for a selected link, else Add.
  void Toggle(IznLinkObj* link) override;

  int32_t UpdateDepth() const { return updateDepth_; }
  bool SameParentRule() const { return sameParentRule_; }

  // True when Link is null, List is empty or Link's parent is the parent of
  // List's first item.
  static bool CanAdd(const TInterfaceList& list, IznLinkObj* link);
  // Deletes, from the last down, every item whose parent differs from item
  // 0's; true when any went. False for fewer than two items.
  static bool KeepSameParent(TInterfaceList& list);

 protected:
  // Clears OnChange and empties the selection, so no link keeps sfSelected.
  ~TznLinkSelection() override;

 private:
  // True sets sfSelected on every item (and sfOnlySelected on a lone one);
  // false clears both flags on every item.
  void UpdateFlags(bool set);
  // Runs Change inside an update.
  template <class F>
  void InUpdate(F&& change);

  TInterfaceList items_;
  TLinkSelChangeEvent onChange_;
  int32_t updateDepth_ = 0;
  uint32_t checksum_ = 0;
  bool sameParentRule_ = true;
};

}  // namespace zn

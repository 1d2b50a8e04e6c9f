#pragma once
// The interfaces of the document's link tree: IznTreeLink for the object tree
// panel, IznLinkObj for the node services of every document object, and
// IznLinkSelMan for the document's selection of links. Also the class
// reference of link classes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/status_flags.h"
#include "foundation/interface_list.h"
#include "foundation/release_obj.h"
#include "geometry/vector2d.h"

namespace zn {

class TWorkSpace;
class TZnLink;

// Class reference of a link class: its name, its base class and its virtual
// constructor. Each link class owns one constant TLinkClass and returns it
// from GetLinkClass; Clone creates copies through Create, and class tests
// compare these references (exact class) or walk BaseClass (instance-of).
// Names are what the tree dump and the object tree panel show, and the
// document, page-list and page classes are recognised by them.
//
// A descendant declares
//   static const TLinkClass LinkClass;
//   const TLinkClass* GetLinkClass() const override { return &LinkClass; }
// and defines
//   const TLinkClass TMyLink::LinkClass{"TMyLink", &TZnLink::LinkClass, NewLinkOf<TMyLink>};
struct TLinkClass {
  std::string_view ClassName;
  const TLinkClass* BaseClass;  // none for TZnLink
  TZnLink* (*Create)();         // a new link with count 0, owned by the caller

  // This class is Ancestor or one of its descendants.
  bool InheritsFrom(const TLinkClass* ancestor) const {
    for (const TLinkClass* c = this; c; c = c->BaseClass)
      if (c == ancestor) return true;
    return false;
  }
};

template <class T>
TZnLink* NewLinkOf() {
  return new T();
}

// Document-space rectangles to repaint.
using TRedrawAreas = std::vector<TRect2D>;

// What the object tree panel asks of a node.
class IznTreeLink : public virtual IInterface {
 public:
  virtual bool GetExpanded() const = 0;
  virtual bool GetSelected() const = 0;
  virtual void SetExpanded(bool value) = 0;
  virtual bool CanDrag() const = 0;
  // Mode: the drop position relative to this link (1 above, 2 onto, 3 below);
  // IsMove: a move rather than a copy.
  virtual bool CanDrop(const TInterfaceList& items, uint8_t mode, bool isMove) const = 0;
  virtual bool GetTreeEnabled() const = 0;
  virtual std::string GetDisplayName() const = 0;
  virtual int32_t GetIconIndex() const = 0;
  // The tree's tool tip, any lengths in Units.
  virtual std::string GetHint(const TWorkSpace& units) const = 0;
  virtual uint8_t GetStateIndex() const = 0;
  virtual int32_t GetObjKind() const = 0;
  virtual int32_t GetTreeChildCount() const = 0;
  virtual bool GetTreeChild(int32_t index, TRef<IznTreeLink>& child) const = 0;
  virtual bool GetTreeParent(TRef<IznTreeLink>& parent) const = 0;
  virtual bool IsSelected() const = 0;
};

// The main interface of document objects.
class IznLinkObj : public virtual IInterface {
 public:
  virtual const TLinkClass* GetLinkClass() const = 0;
  // The object itself with one count added when AClass is none or the object
  // is an instance of AClass or of a descendant; else none.
  virtual TRef<TRefObj> GetObjOfClass(const TLinkClass* aClass) = 0;
  virtual TznStatusFlags GetStatus() const = 0;
  virtual TznStatusFlags GetChildStatus() const = 0;
  virtual void SetStatus(TznStatusFlags value) = 0;
  virtual void SetChildStatus(TznStatusFlags value) = 0;
  virtual TznStatusFlags ChangeStatus(TznStatusFlags flags, bool value, bool propagate) = 0;
  virtual TznStatusFlags ChangeChildStatus(TznStatusFlags flags, bool value) = 0;
  virtual void ClearStatusDeep(TznStatusFlags flags, bool notifyParent) = 0;
  virtual void RefreshChildStatus(bool notifyParent) = 0;
  virtual bool HasStatus(TznStatusFlag flag, bool includeChildren) const = 0;
  virtual bool HasAnyStatus(TznStatusFlags flags, bool includeChildren) const = 0;
  virtual TRef<IznLinkObj> FindByStatus(TznStatusFlags flags) = 0;
  virtual int32_t GetTag() const = 0;
  virtual void SetTag(int32_t value) = 0;
  virtual void SetIndex(int32_t value) = 0;
  virtual int32_t GetIndex() const = 0;
  virtual void ReindexChildren(bool recursive) = 0;
  virtual int32_t GetLinkNumber() const = 0;
  virtual int32_t GetSrcLinkNumber() const = 0;
  virtual void SetLinkNumber(int32_t value) = 0;
  virtual void SetSrcLinkNumber(int32_t value) = 0;
  virtual TZnLink* FindByLinkNumber(int32_t number, bool recursive) = 0;
  virtual void DoStatusSet(TznStatusFlags flags) = 0;
  virtual void DoStatusCleared(TznStatusFlags flags) = 0;
  virtual void DoChildStatusSet(TznStatusFlags flags) = 0;
  virtual void StatusNotify(TznStatusFlag flag) = 0;
  virtual bool IsSelected() const = 0;
  virtual const TRedrawAreas& GetRedrawAreas() const = 0;
  virtual void Invalidate() = 0;
  virtual void AddRedrawArea(const TRect2D& r) = 0;
  virtual bool GetParent(TRef<IznLinkObj>& parent) const = 0;
  virtual int32_t GetCount() const = 0;
  virtual bool GetChild(int32_t index, TRef<IznLinkObj>& child) const = 0;
};

// The change event of a selection (a notify event with the selection as
// sender). The selection's implementation defines it, together with its
// delegate; this layer only passes it through.
struct TLinkSelChangeEvent;

// The document's selection of links; the document model implements it and
// defines the behaviour of each operation.
class IznLinkSelMan : public virtual IInterface {
 public:
  virtual int32_t GetCount() const = 0;
  virtual TRef<IznLinkObj> GetItem(int32_t index) const = 0;
  virtual TRef<IznLinkObj> GetSingle() const = 0;
  virtual uint32_t GetChecksum() const = 0;
  // The selection's own list, not a copy.
  virtual const TInterfaceList& GetList() const = 0;
  virtual void GetOnChange(TLinkSelChangeEvent& event) const = 0;
  virtual void SetOnChange(const TLinkSelChangeEvent& event) = 0;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  virtual void SetList(const TInterfaceList& list) = 0;
  virtual void Clear() = 0;
  virtual void Add(IznLinkObj* link) = 0;
  virtual void Remove(IznLinkObj* link) = 0;
  virtual void Toggle(IznLinkObj* link) = 0;
};

}  // namespace zn

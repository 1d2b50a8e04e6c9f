#include "app/selection_props.h"

#include "drawing/shapes/shape_interfaces.h"

namespace zn {
namespace {

// Later objects only mark what the list has; the rest is swept away.
void IntersectPropsOf(IInterface* obj, TDataList& list) {
  auto host = Supports<IPropHost>(obj);
  if (!host) return list.DeleteAll();
  TDataList own;
  host->GetPropList(own, 0);
  for (int32_t i = 0; i < own.GetCount(); ++i) list.SetData(own.GetItem(i)->Clone(), 1);
  list.Sweep();
}

}  // namespace

void AddPropsOf(IInterface* obj, TDataList& list) {
  if (auto host = Supports<IPropHost>(obj)) host->GetPropList(list, 0);
}

void MergeSelectionProps(const TInterfaceList& objects, TDataList& list) {
  if (objects.empty()) return;
  AddPropsOf(objects.back().get(), list);
  for (auto it = objects.rbegin() + 1; it != objects.rend(); ++it) IntersectPropsOf(it->get(), list);
}

}  // namespace zn

/*
 * Prepares published values for display as a tree of rows. FilterShownProps comes first: it drops
 * hidden values and adds the parents that group the rest, which BuildPropRows relies on when it
 * hangs rows under their parents and sorts them. SamePropSet tells whether two filtered lists name
 * the same properties, so that existing rows can be kept.
 */
#include "controls/inspector/published_prop.h"

#include <QString>
#include <algorithm>

#include "foundation/assertion.h"
#include "framework/properties/prop_constants.h"
#include "framework/properties/prop_registry.h"

namespace zn {
namespace {

bool ByPosition(const std::unique_ptr<TPublishedProp>& a, const std::unique_ptr<TPublishedProp>& b) {
  // Equal positions fall back to the id: of two rows at position 3 with ids 20 and 15, 15 comes
  // first.
  if (a->Prop->PosNo != b->Prop->PosNo) return a->Prop->PosNo < b->Prop->PosNo;
  return a->Prop->ID < b->Prop->ID;
}

bool ByID(const std::unique_ptr<TPublishedProp>& a, const std::unique_ptr<TPublishedProp>& b) {
  return a->Prop->ID < b->Prop->ID;
}

bool ByCaption(const std::unique_ptr<TPublishedProp>& a, const std::unique_ptr<TPublishedProp>& b) {
  return QString::localeAwareCompare(QString::fromStdString(a->Prop->Caption),
                                     QString::fromStdString(b->Prop->Caption)) < 0;
}

}  // namespace

void TPublishedProp::Sort(TPropRowOrder order, bool top) {
  // Caption order applies to the top level alone; the recursion passes false, so nested rows are
  // then sorted by id.
  if (order == roPosition)
    std::stable_sort(children_.begin(), children_.end(), ByPosition);
  else if (order == roCaption && top)
    std::stable_sort(children_.begin(), children_.end(), ByCaption);
  else
    std::stable_sort(children_.begin(), children_.end(), ByID);
  for (auto& child : children_) child->Sort(order, false);
}

TPropRows BuildPropRows(const TDataList& values, const TPropRegistry& registry, TPropRowOrder order) {
  TPropRows rows;
  std::vector<std::unique_ptr<TPublishedProp>> made;
  // Rows are made and indexed before they are linked, because a child may precede its parent in
  // the list.
  for (int32_t i = 0; i < values.GetCount(); ++i) {
    TData* item = values.GetItem(i);
    TProperty* prop = registry.FindProp(item->ID);
    ZN_ASSERT(prop != nullptr);
    made.push_back(std::make_unique<TPublishedProp>(item, prop));
    rows.Index[item->ID] = made.back().get();
  }
  for (auto& row : made) {
    TPublishedProp* parent = rows.Root.get();
    if (const int32_t parentID = row->Prop->ParentID; parentID > 0 && registry.FindProp(parentID)) {
      const auto it = rows.Index.find(parentID);
      ZN_ASSERT_MSG(it != rows.Index.end(), "Parent missing: " + std::to_string(parentID));
      parent = it->second;
    }
    // Top-level rows are owned by the root but have a null Parent, so a walk upwards ends before
    // the root. The move hands over ownership without moving the row, so the pointers in Index
    // stay valid.
    row->Parent = parent == rows.Root.get() ? nullptr : parent;
    parent->AddChild(std::move(row));
  }
  rows.Root->Sort(order);
  return rows;
}

std::unique_ptr<TDataList> FilterShownProps(const TDataList* list, const TPropRegistry& registry, bool advanced) {
  if (!list) return nullptr;
  const int32_t mask = gpaHidden | (advanced ? 0 : gpaAdvanced);
  std::unique_ptr<TDataList> shown = registry.FilterProps(*list, mask);
  registry.AddParentProps(shown.get());
  // A parent id that names no registered property cannot make a group row:
  // its children are then shown at the top level.
  for (int32_t i = shown->GetCount() - 1; i >= 0; --i)
    if (!registry.FindProp(shown->GetItem(i)->ID)) shown->Delete(i);
  return shown;
}

bool SamePropSet(const TDataList* current, const TDataList* fresh) {
  // With equal counts and no repeated ids, finding each fresh id is enough: {1, 2} against {1, 3}
  // fails at 3.
  if (!current || !fresh || current->GetCount() != fresh->GetCount()) return false;
  for (int32_t i = 0; i < fresh->GetCount(); ++i)
    if (!current->Find(fresh->GetItem(i)->ID)) return false;
  return true;
}

}  // namespace zn

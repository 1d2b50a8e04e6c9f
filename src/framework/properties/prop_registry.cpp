/*
 * Keeps property descriptions by id and finds the formatter, editor and painters that belong to
 * each. Properties are owned outright and must have unique ids, while a formatter, editor or
 * painter registered later replaces the earlier one under its id. Lookups go through the
 * property's own FormatID or EditorID and give null when the property is unknown. AddParentProps
 * and FilterProps use the same descriptions to complete or thin out lists of values.
 */
#include "framework/properties/prop_registry.h"

#include <algorithm>

#include "foundation/assertion.h"
#include "foundation/data/data_values.h"
#include "framework/properties/prop_constants.h"
#include "framework/properties/std_formatters.h"

namespace zn {

TPropRegistry::~TPropRegistry() {
  // The list holds plain pointers that RegisterProp took over from their unique_ptr, so they are
  // deleted by hand.
  for (int32_t i = 0; i < props_.GetCount(); ++i) delete props_.GetValue(i);
  props_.Clear();
}

void TPropRegistry::RegisterProp(std::unique_ptr<TProperty> prop) {
  if (!prop) return;
  const bool added = props_.Add(prop->ID, prop.get()) >= 0;
  ZN_ASSERT_MSG(added, "Prop duplicate: " + std::to_string(prop->ID) + "  " + prop->Caption);
  // Ownership is given up only after the insertion was checked; until then prop still holds the
  // object, which the message also reads.
  prop.release();
}

TProperty* TPropRegistry::GetPropByIndex(int32_t index) const {
  // Index is a position in the list, not a property id; callers count up to GetPropCount.
  return index >= 0 && index < props_.GetCount() ? props_.GetValue(index) : nullptr;
}

namespace {

// Puts Intf under Id, replacing an earlier entry; nothing for an id of 0
// or below or a null interface.
template <class I>
void PutInterface(TLookupInterfaceList<I>& list, int32_t id, const TRef<I>& intf) {
  // A null interface does not unregister anything: the earlier entry stays.
  if (id <= 0 || !intf) return;
  list.Remove(id);
  list.Add(id, intf.get());
}

}  // namespace

void TPropRegistry::RegisterFormatter(int32_t id, TRef<IPropFormatter> formatter) {
  PutInterface(formatters_, id, formatter);
}

void TPropRegistry::RegisterEditor(int32_t code, TRef<IPropEditor> editor) { PutInterface(editors_, code, editor); }

void TPropRegistry::RegisterPainter(int32_t id, TRef<IDynamicPainter> painter) {
  PutInterface(painters_, id, painter);
}

void TPropRegistry::SetPropertyPainters(int32_t propID, int32_t painterID, int32_t editPainterID,
                                        int32_t editActionID) {
  // All three ids are replaced together, so a caller changing one must pass the other two again.
  // Neither the property nor the painters need to be registered yet.
  const TPropPainters painters{painterID, editPainterID, editActionID};
  for (auto& [id, held] : painterLinks_) {
    if (id == propID) {
      held = painters;
      return;
    }
  }
  painterLinks_.emplace_back(propID, painters);
}

TPropPainters TPropRegistry::GetPropertyPainters(int32_t propID) const {
  for (const auto& [id, painters] : painterLinks_)
    if (id == propID) return painters;
  return {};
}

TRef<IPropFormatter> TPropRegistry::GetPropFormatter(int32_t propID) const {
  const TProperty* prop = FindProp(propID);
  return prop ? GetFormatter(prop->FormatID) : nullptr;
}

TRef<IPropEditor> TPropRegistry::GetPropEditor(int32_t propID) const {
  const TProperty* prop = FindProp(propID);
  // The attribute overrides EditorID: Attributes of 5 (gpaAdvanced and gpaNoEditor) gives null
  // even if that editor is registered.
  if (!prop || (prop->Attributes & gpaNoEditor) != 0) return nullptr;
  return GetEditor(prop->EditorID);
}

void TPropRegistry::RegisterStdFormatters(const IIconResources* icons, const TWorkSpace* units) {
  RegisterStdPropFormatters(
      [](TPropRegistry& registry, int32_t id, TRef<IPropFormatter> formatter) {
        // Going through RegisterFormatter means a standard formatter replaces one registered
        // earlier under the same id.
        registry.RegisterFormatter(id, std::move(formatter));
      },
      *this, icons, units);
}

int32_t TPropRegistry::AddParentProps(TDataList* values) const {
  if (!values) return 0;
  // New items are collected apart so that the loop below visits only the original entries; their
  // ancestors are covered by the inner walk.
  std::vector<std::unique_ptr<TData>> added;
  const auto findItem = [&](int32_t id) -> bool {
    if (values->Find(id)) return true;
    return std::any_of(added.begin(), added.end(), [id](const auto& item) { return item->ID == id; });
  };
  // A chain is at most as long as there are properties; a longer walk has
  // met a property that is its own ancestor.
  const int32_t maxSteps = GetPropCount();
  for (int32_t i = 0; i < values->GetCount(); ++i) {
    int32_t id = values->GetItem(i)->ID;
    for (int32_t step = 0; step < maxSteps; ++step) {
      const TProperty* prop = FindProp(id);
      if (!prop || prop->ParentID <= 0) break;
      id = prop->ParentID;
      // The walk goes on past a parent that is already present, because one further up may still
      // be missing. If 3 has parent 2 and 2 has parent 1, a list of 3 and 2 gains only 1, with the
      // value -1, and the result is 1.
      if (!findItem(id)) added.push_back(std::make_unique<TDataInt>(id, -1));
    }
  }
  const int32_t count = static_cast<int32_t>(added.size());
  for (auto& item : added) values->Add(std::move(item));
  return count;
}

std::unique_ptr<TDataList> TPropRegistry::FilterProps(const TDataList& values, int32_t mask) const {
  auto kept = std::make_unique<TDataList>();
  for (int32_t i = 0; i < values.GetCount(); ++i) {
    const TData* item = values.GetItem(i);
    const TProperty* prop = FindProp(item->ID);
    // One shared bit is enough to drop an item: with a mask of 24 (gpaNoSave and gpaHidden),
    // Attributes of 17 gives 16 and the item goes. A mask of 0 drops only items without a
    // registered property.
    if (!prop || (prop->Attributes & mask) != 0) continue;
    // The result holds copies, so the caller's list keeps its items; an item that yields no copy
    // is left out.
    if (auto copy = item->Clone()) kept->Add(std::move(copy));
  }
  return kept;
}

}  // namespace zn

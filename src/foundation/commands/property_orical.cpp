/*
 * Routes a property read by provider ID: a non-zero ID goes to the registered provider, while 0
 * searches the published list that the property ID's range selects. GetPropValue clones what
 * FindPropValue finds, so its callers own a copy. The free functions share one oracle, which must
 * be set before PropertyOrical() is called.
 */
#include "foundation/commands/property_orical.h"

#include <utility>

#include "foundation/assertion.h"

namespace zn {
namespace {

std::unique_ptr<TPropertyOrical> gOracle;

}  // namespace

void TPropertyOrical::RegisterProvider(int32_t id, IPropQuery* provider) {
  if (id <= 0 || !provider) return;
  providers_.Remove(id);
  providers_.Add(id, provider);
}

void TPropertyOrical::UnregisterProvider(int32_t id) { providers_.Remove(id); }

TRef<IPropQuery> TPropertyOrical::GetProvider(int32_t id) const { return providers_.Find(id); }

void TPropertyOrical::ApplyDataList(IPropQuery* target, const TDataList* list) {
  if (!target || !list) return;
  for (int32_t i = 0; i < list->GetCount(); ++i) target->SetData(list->GetItem(i));
}

std::unique_ptr<TData> TPropertyOrical::GetPropValue(int32_t providerID, int32_t propID) const {
  if (!GetPublishedList()) return nullptr;
  if (providerID != 0) {
    // The counted reference keeps the provider alive while GetData runs.
    const TRef<IPropQuery> provider = GetProvider(providerID);
    return provider ? provider->GetData(propID) : nullptr;
  }
  const TData* item = FindPropValue(providerID, propID);
  return item ? item->Clone() : nullptr;
}

TData* TPropertyOrical::FindPropValue(int32_t providerID, int32_t propID) const {
  if (providerID != 0) return nullptr;
  // For example, 499,999 is looked up among the properties and 500,000 among the actions.
  const TDataList* list = IsActionID(propID) ? ActionDispatcher.Current() : PropDispatcher.Current();
  return list ? list->Find(propID) : nullptr;
}

TPropertyOrical& PropertyOrical() {
  ZN_ASSERT_MSG(gOracle != nullptr, "No property oracle");
  return *gOracle;
}

TPropertyOrical* FindPropertyOrical() { return gOracle.get(); }

std::unique_ptr<TPropertyOrical> SetPropertyOrical(std::unique_ptr<TPropertyOrical> oracle) {
  return std::exchange(gOracle, std::move(oracle));
}

}  // namespace zn

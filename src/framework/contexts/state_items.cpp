/*
 * Works out whether the star parameter is available in the current edit mode and hands the item
 * holding that answer to a registry.
 */
#include "framework/contexts/state_items.h"

#include "foundation/commands/property_orical.h"

namespace zn {

void TContext_20::Update() {
  // Cleared first, so leaving these modes turns an earlier true back to false.
  Value = false;
  const int32_t mode = appState_.GetActiveEditModeID();
  if (mode != kObjectMode && mode != kNodeEditMode && mode != kCreateMode) return;
  int32_t ignored = 0;
  const TData* published = oracle_.FindPropValue(0, kStarParamPropID);
  Value = published && published->GetInt(ignored);
}

void RegisterAppStateContext(IStateItemRegistry* registry, IActiveEditModeSource& appState,
                             const TPropertyOrical& oracle) {
  if (!registry) return;
  const TRef<TContext_20> item = MakeRef<TContext_20>(appState, oracle);
  // The local reference ends here; the registry needs its own to keep the item.
  registry->RegisterStateItem(item.get());
}

}  // namespace zn

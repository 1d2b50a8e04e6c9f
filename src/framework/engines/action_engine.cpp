/*
 * Holds the registered engines and passes each request on to them in registration order.
 * Registering adds no reference: the list takes over the caller's, and the destructor releases it,
 * so a caller that goes on using the engine independently needs another.
 */
#include "framework/engines/action_engine.h"

namespace zn {

TActionEngineList::~TActionEngineList() {
  for (auto it = engines_.rbegin(); it != engines_.rend(); ++it) (*it)->Release();
}

int32_t TActionEngineList::RegisterActionEngine(TActionEngine* engine) {
  ++count_;
  engine->SetID(count_);
  engines_.push_back(engine);
  return count_;
}

void TActionEngineList::PublishEngineActions(TDataList& list, int32_t flags) const {
  for (TActionEngine* engine : engines_) engine->PublishActions(list, flags);
}

std::vector<int32_t> TActionEngineList::EngineActionIDs() const {
  std::vector<int32_t> ids;
  for (const TActionEngine* engine : engines_) {
    const std::vector<int32_t> own = engine->ActionIDs();
    ids.insert(ids.end(), own.begin(), own.end());
  }
  return ids;
}

void TActionEngineList::PublishEngineSettings(TDataList& list, int32_t flags) const {
  for (TActionEngine* engine : engines_) engine->PublishSettings(list, flags);
}

bool TActionEngineList::EngineHandleChange(const TData& value) const {
  // The first engine that takes the value ends the search; later ones are not asked.
  for (TActionEngine* engine : engines_)
    if (engine->HandleChange(value)) return true;
  return false;
}

}  // namespace zn

#pragma once
// Action engines: modules that own a family of commands and the settings
// that go with them. An engine publishes its commands as data actions and
// its settings as property values, and takes back the changes the user makes
// to those settings. The engine list (owned by the shell context) asks every
// registered engine at once, in registration order.
#include <cstdint>
#include <vector>

#include "foundation/data/data_list.h"
#include "foundation/release_obj.h"

namespace zn {

class TActionEngine : public TRefObj {
 public:
  // Adds the engine's commands to List as data action items.
  virtual void PublishActions(TDataList& list, int32_t flags) = 0;
  // Every action id PublishActions may add, whatever the state: what the
  // GUI definition must offer somewhere.
  virtual std::vector<int32_t> ActionIDs() const = 0;
  // Adds the engine's settings to List as property values under their ids,
  // handing Flags on to the list's add operations.
  virtual void PublishSettings(TDataList& list, int32_t flags) {
    (void)list;
    (void)flags;
  }
  // True when the engine owns the property of Value (its data id) and took
  // the value.
  virtual bool HandleChange(const TData& value) {
    (void)value;
    return false;
  }

 protected:
  ~TActionEngine() override = default;
};

// The flags the application manager hands on when it publishes actions.
inline constexpr int32_t kPublishEngineActionFlags = 1;

class TActionEngineList {
 public:
  TActionEngineList() = default;
  // Releases every engine, the last registered first.
  ~TActionEngineList();
  TActionEngineList(const TActionEngineList&) = delete;
  TActionEngineList& operator=(const TActionEngineList&) = delete;

  // Takes over the caller's reference to Engine and gives it the next
  // registration number (1 for the first), which is returned.
  int32_t RegisterActionEngine(TActionEngine* engine);
  int32_t Count() const { return count_; }

  void PublishEngineActions(TDataList& list, int32_t flags) const;
  // Every action id the engines may publish.
  std::vector<int32_t> EngineActionIDs() const;
  void PublishEngineSettings(TDataList& list, int32_t flags) const;
  // Offers Value to the engines in registration order; true when one took it.
  bool EngineHandleChange(const TData& value) const;

 private:
  std::vector<TActionEngine*> engines_;
  int32_t count_ = 0;
};

}  // namespace zn

#pragma once
// State items of the tool manager: small Boolean facts about the
// application that explicit availability items read by kind through the
// tool manager (TExplicitContext::StateID is the kind). The tool manager
// lists each item under its kind and updates it before it updates its tools.
#include <cstdint>

#include "foundation/release_obj.h"

namespace zn {

class TPropertyOrical;

class IContextItem : public virtual IInterface {
 public:
  virtual int32_t GetKind() = 0;
  virtual bool GetValue() = 0;
  virtual void Update() = 0;
};

// Base state item: kind 0, true after its first update.
class TznContextItem : public TInterfacedObj, public IContextItem {
 public:
  int32_t GetKind() override { return 0; }
  bool GetValue() override { return Value; }
  void Update() override { Value = true; }

  bool Value = false;
};

// What the state items need of the application state.
class IActiveEditModeSource {
 public:
  // The ID of the current edit mode (1 object, 3 node edit, 4 create, ...),
  // -1 when there is none.
  virtual int32_t GetActiveEditModeID() = 0;

 protected:
  ~IActiveEditModeSource() = default;
};

// Kind 20: in the object, node edit and create modes, whether the star
// parameter (property 10163) is published as an integer.
class TContext_20 : public TznContextItem {
 public:
  static constexpr int32_t kKind = 20;
  static constexpr int32_t kStarParamPropID = 10163;
  // The edit modes in which stars can be edited: object, node edit, create.
  static constexpr int32_t kObjectMode = 1;
  static constexpr int32_t kNodeEditMode = 3;
  static constexpr int32_t kCreateMode = 4;

  // Both borrowed; they outlive the item.
  TContext_20(IActiveEditModeSource& appState, const TPropertyOrical& oracle)
      : appState_(appState), oracle_(oracle) {}

  int32_t GetKind() override { return kKind; }
  void Update() override;

 private:
  IActiveEditModeSource& appState_;
  const TPropertyOrical& oracle_;
};

// Where state items are registered (the tool manager lists them by kind).
class IStateItemRegistry {
 public:
  virtual void RegisterStateItem(IContextItem* item) = 0;

 protected:
  ~IStateItemRegistry() = default;
};

// Registers the application-state items with Registry; nothing without one.
void RegisterAppStateContext(IStateItemRegistry* registry, IActiveEditModeSource& appState,
                             const TPropertyOrical& oracle);

}  // namespace zn

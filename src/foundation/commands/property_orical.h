#pragma once
// The property oracle: the place where the GUI, the context engine and
// commands read and write property values by ID. It keeps the registered
// property providers by provider ID and two data dispatchers into which the
// application manager publishes the properties of the selection and the
// available actions (handing the lists over); panels, tools and the context
// engine observe the dispatchers' hooks.
//
// One oracle per process, created by start-up (tests create their own) and
// reached through PropertyOrical(). GUI thread only.
#include <cstdint>
#include <memory>

#include "foundation/data/data.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_publisher.h"
#include "foundation/lookup_list.h"
#include "foundation/commands/prop_query.h"
#include "foundation/text/translator_interface.h"

namespace zn {

class TPropertyOrical {
 public:
  // Ignored unless ID > 0 and Provider is given; replaces the provider
  // registered under ID before.
  void RegisterProvider(int32_t id, IPropQuery* provider);
  void UnregisterProvider(int32_t id);
  // Null when none is registered under ID.
  TRef<IPropQuery> GetProvider(int32_t id) const;

  // Marks the published properties and actions as out of date; the
  // application republishes them when idle and clears Invalid.
  void Invalidate() { Invalid = true; }

  // SetData of Target for every item of List, in order; providers implement
  // SetDataList with it. A null target or list applies nothing.
  static void ApplyDataList(IPropQuery* target, const TDataList* list);

  // The published property list, or null.
  TDataList* GetPublishedList() const { return PropDispatcher.Current(); }

  // A new item owned by the caller, or null. Nothing is answered while no
  // property list is published. Provider 0 answers from the published lists:
  // action IDs from the action list, others from the property list; any
  // other provider ID asks the provider registered under it.
  std::unique_ptr<TData> GetPropValue(int32_t providerID, int32_t propID) const;
  // The published item itself (borrowed), from the action list for action
  // IDs and the property list for others; null when ProviderID is not 0 or
  // the item is absent.
  TData* FindPropValue(int32_t providerID, int32_t propID) const;

  // Actions are numbered 500,000 to 999,999.
  static bool IsActionID(int32_t id) { return IsActionTextID(id); }

  bool Invalid = false;
  // Current list: the published properties (a TPublishedDatalist).
  TDataDispatcher PropDispatcher;
  // Current list: the published actions (a TActionDatalist of TDataAction).
  TDataDispatcher ActionDispatcher;

 private:
  TLookupInterfaceList<IPropQuery> providers_;
};

// The process-wide oracle; an assertion failure when none is set.
TPropertyOrical& PropertyOrical();
// The process-wide oracle, or null when none is set (for windows that
// register with it only where there is one).
TPropertyOrical* FindPropertyOrical();
// Makes Oracle the process-wide one (null removes it) and returns the one it
// replaces.
std::unique_ptr<TPropertyOrical> SetPropertyOrical(std::unique_ptr<TPropertyOrical> oracle);

}  // namespace zn

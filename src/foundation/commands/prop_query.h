#pragma once
// The property query interface: what any object that holds properties
// offers (a frame, a dialog, the application manager): read one property as
// a typed value, apply one, apply a whole list. TPropQueryLink forwards to an
// exchangeable target, so that a provider can be registered once and what
// answers behind it replaced later.
#include <cstdint>
#include <memory>

#include "foundation/data/data.h"
#include "foundation/data/data_list.h"
#include "foundation/release_obj.h"

namespace zn {

class IPropQuery : public virtual IInterface {
 public:
  // A new item owned by the caller, or null when the property is unknown.
  virtual std::unique_ptr<TData> GetData(int32_t id) = 0;
  // Applies one value by its data ID; the caller keeps the item. True when
  // the value was handled.
  virtual bool SetData(const TData* data) = 0;
  // Applies every item of List.
  virtual void SetDataList(const TDataList* list) = 0;
};

class IPropQueryLink : public virtual IInterface {
 public:
  virtual void SetLink(IPropQuery* query) = 0;
  virtual void ClearLink() = 0;
};

// Holds a counted reference to its target. Without a target GetData gives
// null, SetData false and SetDataList does nothing.
class TPropQueryLink : public TInterfacedObj, public IPropQueryLink, public IPropQuery {
 public:
  explicit TPropQueryLink(IPropQuery* query) { SetLink(query); }

  void SetLink(IPropQuery* query) override { target_ = TRef<IPropQuery>(query); }
  void ClearLink() override { target_.Reset(); }

  std::unique_ptr<TData> GetData(int32_t id) override;
  bool SetData(const TData* data) override;
  void SetDataList(const TDataList* list) override;

 private:
  TRef<IPropQuery> target_;
};

}  // namespace zn

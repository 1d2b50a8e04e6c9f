#pragma once
// TZnPersistant: the first shape base above the link node. It adds the
// property protocol: objects publish their editable properties as typed
// values keyed by property ID and accept changed values back. The base has
// no properties; the document and the page list derive from it directly.
#include <cstdint>
#include <memory>

#include "drawing/shapes/shape_interfaces.h"
#include "drawing/zn_link.h"

namespace zn {

class TZnPersistant : public TZnLink, public IPropHost {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  // None: the base has no such property.
  std::unique_ptr<TData> GetPropData(int32_t id) override;
  bool ExecutePropAction(int32_t id) override;
  bool SetPropData(const TData* data) override;
  // SetPropData for every item, in list order.
  void SetPropList(const TDataList& list) override;
  void GetPropList(TDataList& list, uint8_t flags) override;
  void GetEditPropList(TDataList& list, uint8_t flags) override;

 protected:
  ~TZnPersistant() override = default;
};

}  // namespace zn

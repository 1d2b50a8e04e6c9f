#pragma once
// TUniColorOrical: publishes the index of the current palette of the global
// colour server as property 10 of provider 200, so that tools, contexts and
// commands read and choose the palette by number.
#include <cstdint>

#include "foundation/commands/prop_query.h"
#include "foundation/release_obj.h"

namespace zn {

class IColorPalContext;

inline constexpr int32_t kColorOricalProviderID = 200;
inline constexpr int32_t kCurrentPaletteProp = 10;

class TUniColorOrical final : public TInterfacedObj, public IPropQuery {
 public:
  // Context (borrowed) outlives the oracle.
  explicit TUniColorOrical(IColorPalContext& context) : context_(context) {}

  // Property 10: the current palette index; null without colour server or
  // palette. A read marks the property oracle out of date, so that a
  // palette chosen elsewhere shows at the next publication.
  std::unique_ptr<TData> GetData(int32_t id) override;
  // Property 10: selects the palette (an index beyond the library changes
  // nothing, -1 selects none); true when the index changed.
  bool SetData(const TData* data) override;
  void SetDataList(const TDataList* list) override;

 private:
  IColorPalContext& context_;
};

}  // namespace zn

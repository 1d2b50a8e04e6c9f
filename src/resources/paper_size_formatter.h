#pragma once
// How the property inspector shows a page's paper size: the name of the
// document's size at that active index, or that the page has a size of its
// own.
#include <cstdint>
#include <string>

#include "foundation/resources/dynamic_server.h"
#include "resources/prop_formatter.h"

namespace zn {

inline constexpr int32_t kPaperSizeFormatterID = 130;
inline constexpr char kCustomSizeText[] = "Custom Size..";
inline constexpr char kUnknownSizePrefix[] = "Unknown: ";

class TPageSize_PropFormatter : public TInterfacedObj, public IPropFormatter {
 public:
  explicit TPageSize_PropFormatter(TRef<IDynamicServer> server) : server_(std::move(server)) {}

  // A small white sheet and the size's name; "Unknown: " and the value when
  // no active size has that index; nothing without a value.
  void DrawValue(QPainter& canvas, const TRect& rect, const TData* item, int32_t state,
                 const TProperty* prop = nullptr) override;
  // The size's name; "Custom Size.." for a negative or unknown index; empty
  // without a value.
  std::string GetValueText(const TData* item, const TProperty* prop = nullptr) override;
  bool IsValueMixed(const TData* item, const TProperty* /*prop*/ = nullptr) override { return item && (item->Flags & kPropValueMixedFlag) != 0; }

 private:
  // The active size's name; false when Value names none.
  bool ActiveName(int32_t value, std::string& name) const;

  TRef<IDynamicServer> server_;
};

}  // namespace zn

#pragma once
// TUniColor_PropFormatter: how property panels show a colour property (a
// fill reference): a small swatch and the colour's name, or the text of the
// reference for what has no single colour.
#include <cstdint>
#include <string>

#include "foundation/resources/dynamic_server.h"
#include "resources/prop_formatter.h"

namespace zn {

inline constexpr int32_t kColorFormatterID = 100;

// The text of a fill reference without a document: "Custom Color 5",
// "(1,2,3)" or the built-in colour's name, "Clear", "Graident 3", ...
std::string FillRefText(int32_t ref);

class TUniColor_PropFormatter final : public TInterfacedObj, public IPropFormatter {
 public:
  // Server is the global colour server.
  explicit TUniColor_PropFormatter(TRef<IDynamicServer> server) : server_(std::move(server)) {}

  void DrawValue(QPainter& canvas, const TRect& rect, const TData* item, int32_t state,
                 const TProperty* prop = nullptr) override;
  // The name of the active colour the value indexes; empty otherwise.
  std::string GetValueText(const TData* item, const TProperty* prop = nullptr) override;
  bool IsValueMixed(const TData* item, const TProperty* = nullptr) override {
    return item && (item->Flags & kPropValueMixedFlag) != 0;
  }

 private:
  // Name and colour of active colour Value; false when there is none.
  bool ActiveColor(int32_t value, std::string& name, uint32_t& color) const;

  TRef<IDynamicServer> server_;
};

}  // namespace zn

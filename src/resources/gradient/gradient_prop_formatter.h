#pragma once
// TGradient_PropFormatter: shows the gradient property (an active index of
// the current document's gradients) in the property inspector as a swatch
// and the text "Gradient " and the index.
#include "foundation/resources/dynamic_server.h"
#include "resources/prop_formatter.h"

namespace zn {

class TGradient_PropFormatter : public TInterfacedObj, public IPropFormatter {
 public:
  explicit TGradient_PropFormatter(TRef<IDynamicServer> server);

  // A swatch (cell width - 4 wide, 32 in cells narrower than 36, 12 high)
  // of the active gradient the value indexes at (Left + 2, Top + 2), then
  // the value text w + 8 pixels right.
  void DrawValue(QPainter& canvas, const TRect& r, const TData* data, int32_t state,
                 const TProperty* prop = nullptr) override;
  // "Gradient " and the value; empty without an integer value.
  std::string GetValueText(const TData* data, const TProperty* prop = nullptr) override;
  bool IsValueMixed(const TData* data, const TProperty* /*prop*/ = nullptr) override { return data && (data->Flags & kPropValueMixedFlag) != 0; }

 private:
  TRef<IDynamicServer> server_;
};

}  // namespace zn

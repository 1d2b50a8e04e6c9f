#pragma once
// How the property inspector shows a font value: the name of the document's
// font at that entry, else of the catalogue font with that ID, else the
// value as "$" and eight hexadecimal digits; nothing while no document's
// fonts are current.
#include <cstdint>
#include <string>

#include "foundation/resources/dynamic_server.h"
#include "resources/prop_formatter.h"

namespace zn {

inline constexpr int32_t kFontFormatterID = 120;
// Bit of the drawing state: the cell is shown disabled.
inline constexpr int32_t kPropStateDisabled = 8;

class TFont_PropFormatter : public TGenericFormatter {
 public:
  explicit TFont_PropFormatter(TRef<IDynamicServer> server) : server_(std::move(server)) {}

  // The name (or "$" and hex digits) at (Left + 20, Top + 2), clipped to Rect.
  void Draw(QPainter& canvas, const TRect& rect, const TData* item, int32_t state, const TProperty* prop) override;
  // "FNO: " and the value; empty without an integer value.
  std::string FormatText(const TData* item, const TProperty* prop) const override;
  // What Draw writes for Value.
  std::string ValueName(int32_t value);

 private:
  TRef<IDynamicServer> server_;
  int32_t cachedID_ = -1;
  std::string cachedName_;
};

}  // namespace zn

/*
 * Turns the integer of a colour property into what a panel shows. ActiveColor tries the value as
 * an index into the server's active colours. Where that fails, DrawValue reads it as a fill
 * reference: a plain RGB one still gets a swatch, the rest only the text of FillRefText.
 * GetValueText stops after the first step and returns empty text instead.
 */
#include "controls/palette/uni_color_formatter.h"

#include <QPainter>
#include <cstdio>

#include "document/fill_ref_names.h"
#include "drawing/qt_bridge.h"
#include "resources/colour/uni_color_server.h"

namespace zn {
namespace {

constexpr int32_t kRgbMask = 0xFFFFFF;
constexpr int32_t kLow28 = 0x0FFFFFFF;

std::string Hex8(int32_t value) {
  // Eight digits and the terminating zero.
  char text[9];
  std::snprintf(text, sizeof text, "%08X", static_cast<uint32_t>(value));
  return text;
}

}  // namespace

std::string FillRefText(int32_t ref) {
  // Shifted as unsigned, so that references with the sign bit set give 8 to 15 and not a negative
  // number: 0x80000000 gives 8. The 28 bits below the kind hold a number or a colour code.
  const uint32_t top = static_cast<uint32_t>(ref) >> 28;
  switch (top) {
    case 0x0:
      return "Custom Color " + std::to_string(ref);
    case 0x1: {
      // A colour found in the built-in table goes by its name; others are written as their
      // components.
      const int32_t index = BuiltInColorIndex(ref);
      if (index >= 0) return std::string(kBuiltInColors[static_cast<size_t>(index)].Name);
      return "(" + ColorToRgbText(static_cast<uint32_t>(ref & kRgbMask)) + ")";
    }
    case 0x2:
      return SystemColorName(ref & kRgbMask);
    case 0x4:
      return "Graident " + std::to_string(ref & kLow28);
    case 0x6:
      return "Texture  " + std::to_string(ref & kLow28);
    case 0x7:
      return "Logo " + std::to_string(ref & kLow28);
    case 0x8:
      return "Clear";
    case 0xC:
      return "Mask";
    case 0xD:
      return "Default";
    default:
      return "<?: $" + Hex8(ref) + ">";
  }
}

bool TUniColor_PropFormatter::ActiveColor(int32_t value, std::string& name, uint32_t& color) const {
  // Fill references such as clear are negative as int32_t and fail here, before the server is
  // asked for an item.
  if (!server_ || value < 0 || value >= server_->GetActiveCount()) return false;
  const TStorageItem* item = server_->GetActiveItem(value);
  if (!item) return false;
  name = item->GetName();
  // White stands for an item that is no colour object, or for a server without the colour
  // interface; the item then keeps its own name.
  color = 0xFFFFFF;
  auto* colors = dynamic_cast<IUniColorServer*>(server_.get());
  if (const auto* colour = dynamic_cast<const TuniColorObj*>(item); colour && colors) {
    name = colors->GetColorText(colour);
    color = colors->GetColor32(colour->Color) & 0xFFFFFF;
  }
  return true;
}

std::string TUniColor_PropFormatter::GetValueText(const TData* item, const TProperty*) {
  int32_t value = 0;
  std::string name;
  uint32_t color = 0;
  if (!item || !item->GetInt(value) || !ActiveColor(value, name, color)) return {};
  return name;
}

void TUniColor_PropFormatter::DrawValue(QPainter& canvas, const TRect& rect, const TData* item, int32_t,
                                        const TProperty*) {
  int32_t value = 0;
  if (!item || !item->GetInt(value)) return;
  std::string text;
  uint32_t color = 0;
  bool swatch = ActiveColor(value, text, color);
  // RGB references have nothing but zeros between the kind and the 24-bit code, so 0x10FF0000 is
  // red, while 0x11000000 is left to the text branch.
  if (!swatch && value >= 0x10000000 && value <= 0x10FFFFFF) {
    swatch = true;
    color = static_cast<uint32_t>(value & kRgbMask);
    text = FillRefText(value);
  } else if (!swatch) {
    text = FillRefText(value);
  }
  canvas.save();
  canvas.setClipRect(ToQRect(rect));
  canvas.setPen(IsValueMixed(item) ? Qt::gray : Qt::black);
  if (swatch) {
    // A QRect made from two points includes both, so the swatch is 14 pixels wide (Left + 2 to
    // Left + 15), and the text at Left + 20 leaves a gap of 4.
    canvas.fillRect(QRect(QPoint(rect.Left + 2, rect.Top + 1), QPoint(rect.Left + 15, rect.Bottom - 3)),
                    QColor::fromRgb(color));
    DrawTextAt(canvas, rect.Left + 20, rect.Top + 2, text);
  } else {
    DrawTextAt(canvas, rect.Left, rect.Top + 2, text);
  }
  canvas.restore();
}

}  // namespace zn

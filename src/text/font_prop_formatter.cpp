/*
 * Turns a stored font number into the text the property inspector shows. Draw reads the integer
 * and paints what ValueName finds; ValueName asks the server for a document entry first and a
 * catalogue ID second, and remembers the last name it found. FormatText uses neither the server
 * nor that memory.
 */
#include "text/font_prop_formatter.h"

#include <QPainter>

#include "drawing/qt_bridge.h"
#include "foundation/general_utils.h"
#include "foundation/resources/item_reference.h"

namespace zn {
namespace {

constexpr int32_t kTextIndent = 20;
constexpr int32_t kTextTop = 2;

}  // namespace

std::string TFont_PropFormatter::FormatText(const TData* item, const TProperty*) const {
  int32_t value;
  return item && item->GetInt(value) ? "FNO: " + std::to_string(value) : std::string();
}

std::string TFont_PropFormatter::ValueName(int32_t value) {
  // -1 marks the memory as empty. Asking for another value clears it, and both searches run only
  // while it is empty.
  if (value != cachedID_) cachedID_ = -1;
  // Entries win over IDs: with five document fonts, 2 means entry 2 even if a catalogue font has
  // ID 2.
  if (cachedID_ == -1 && value >= 0 && value < server_->GetActiveCount()) {
    if (const TStorageItem* item = server_->GetActiveItem(value)) {
      cachedID_ = value;
      cachedName_ = item->GetName();
    }
  }
  if (cachedID_ == -1) {
    const int32_t index = server_->IndexOfChoiceID(value);
    const TStorageItem* item = index >= 0 && index < kNoItemRef ? server_->GetChoiceItem(index) : nullptr;
    if (item) {
      cachedID_ = value;
      cachedName_ = item->GetName();
    }
  }
  if (cachedID_ != -1) return cachedName_;
  // Without a document there are no font entries: the number would mean
  // nothing to the user.
  if (server_->GetActiveCount() == 0) return {};
  // For example, 300 shows as "$0000012C".
  return DollarHex8(static_cast<uint32_t>(value));
}

void TFont_PropFormatter::Draw(QPainter& canvas, const TRect& rect, const TData* item, int32_t state,
                               const TProperty*) {
  int32_t value;
  if (!item || !item->GetInt(value)) return;
  const std::string text = ValueName(value);
  canvas.save();
  canvas.setClipRect(ToQRect(rect));
  if (state & kPropStateDisabled) canvas.setPen(QColor(Qt::gray));
  DrawTextAt(canvas, rect.Left + kTextIndent, rect.Top + kTextTop, text);
  canvas.restore();
}

}  // namespace zn

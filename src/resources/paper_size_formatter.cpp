/*
 * Shows a paper size index as the name of the active size it points to. Both the text and the
 * drawn form look the name up through ActiveName, but they word a failed lookup differently: for
 * -1 GetValueText answers "Custom Size.." and DrawValue shows "Unknown: -1".
 */
#include "resources/paper_size_formatter.h"

#include "drawing/qt_bridge.h"

namespace zn {

bool TPageSize_PropFormatter::ActiveName(int32_t value, std::string& name) const {
  // Negative values never reach the server; for an index it does not know, a null item counts as
  // no name.
  const TStorageItem* size = value >= 0 && server_ ? server_->GetActiveItem(value) : nullptr;
  if (!size) return false;
  name = size->GetName();
  return true;
}

std::string TPageSize_PropFormatter::GetValueText(const TData* item, const TProperty*) {
  int32_t value;
  if (!item || !item->GetInt(value)) return {};
  std::string name;
  return ActiveName(value, name) ? name : std::string(kCustomSizeText);
}

void TPageSize_PropFormatter::DrawValue(QPainter& canvas, const TRect& rect, const TData* item, int32_t,
                                        const TProperty*) {
  int32_t value;
  if (!item || !item->GetInt(value)) return;
  canvas.save();
  canvas.setFont(UiFont("Trebuchet MS", 8));
  canvas.setPen(Qt::black);
  std::string name;
  if (ActiveName(value, name)) {
    canvas.setBrush(Qt::white);
    canvas.drawRect(rect.Left + 2, rect.Top + 2, 9, 11);  // 10 x 12 pixels with its frame
    // The sheet covers the pixels from 2 to 11, which leaves 8 free before the name.
    DrawTextAt(canvas, rect.Left + 20, rect.Top + 2, name);
  } else {
    DrawTextAt(canvas, rect.Left, rect.Top + 2, kUnknownSizePrefix + std::to_string(value));
  }
  canvas.restore();
}

}  // namespace zn

/*
 * Holds a clone of the last shown value and hands it to the owner's callback for painting.
 */
#include "controls/core/static_preview_box.h"

#include <QPainter>

namespace zn {

TStaticPreviewBox::TStaticPreviewBox(QWidget* parent) : QWidget(parent) {}

void TStaticPreviewBox::SetCtrlInfo(const TCtrlInfo& info) {
  OwnerID = info.OwnerID;
  PropertyID = info.PropertyID;
  ToolID = info.ToolID;
  CtrlID = info.CtrlID;
}

std::unique_ptr<TData> TStaticPreviewBox::GetPayload() { return value_ ? value_->Clone() : nullptr; }

void TStaticPreviewBox::DisplayData(const TData* data) {
  // Compared before value_ is replaced, since the old value is needed. Null counts as a change,
  // even after null.
  const bool changed = !(value_ && data && data->Compare(value_.get()) == 0);
  value_ = data ? data->Clone() : nullptr;
  if (!changed) return;
  // The new value is already held here, so the handler can read it through Value(); it must
  // request any repaint itself.
  if (OnUpdateData) {
    OnUpdateData(this);
  } else {
    update();
  }
}

void TStaticPreviewBox::paintEvent(QPaintEvent*) {
  if (!OnPaintPreview) return;
  QPainter canvas(this);
  OnPaintPreview(canvas, rect(), value_.get());
}

}  // namespace zn

#pragma once
// TStaticPreviewBox: a paint box that takes part in the tool-control
// contract by keeping a copy of the last value shown to it; its owner paints
// a preview of that value (an anchor picker, a swatch).
#include <QWidget>
#include <functional>
#include <memory>

#include "controls/core/tool_button_contract.h"

namespace zn {

class TStaticPreviewBox : public QWidget, public TFormOwnedInterface, public IToolCtrl {
 public:
  using TUpdateDataEvent = std::function<void(TStaticPreviewBox* sender)>;
  using TPaintPreviewProc = std::function<void(QPainter& canvas, const QRect& rect, const TData* value)>;

  explicit TStaticPreviewBox(QWidget* parent = nullptr);

  int32_t ToolID = -1;
  int32_t CtrlID = -1;
  int32_t OwnerID = -1;
  int32_t PropertyID = -1;
  // Called instead of repainting when a shown value differs from the held one.
  TUpdateDataEvent OnUpdateData;
  TPaintPreviewProc OnPaintPreview;

  // The held value (borrowed), null before any value was shown.
  const TData* Value() const { return value_.get(); }

  TCtrlInfo GetCtrlInfo() override { return TCtrlInfo{OwnerID, PropertyID, ToolID, CtrlID}; }
  void SetCtrlInfo(const TCtrlInfo& info) override;
  // A copy of the held value, or null.
  std::unique_ptr<TData> GetPayload() override;
  // Keeps a copy of Data (null for null); a value unequal to the held one
  // raises OnUpdateData, or repaints when that is unassigned.
  void DisplayData(const TData* data) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<TData> value_;
};

}  // namespace zn

#pragma once
// TBWSplitter: a bar the user drags to resize the control beside it. The
// control is found among the bar's siblings on the side Align names (the
// siblings say how they are aligned through SetSplitAlign); a drag is
// clamped between MinSize and what the parent leaves, collapses the control
// at MinSize with AutoSnap, and is shown as a line (rsLine, rsPattern), as
// the live control (rsUpdate) or not at all (rsNone). Escape ends a drag:
// the control keeps the size of the last live update, or the size it had
// before the drag.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "framework/panels/splitter_layout.h"

class QRubberBand;

namespace zn {

enum TResizeStyle : uint8_t { rsNone, rsLine, rsUpdate, rsPattern };

// How a widget sits in its parent for the splitters among its siblings;
// a widget without a mark (or marked client) takes what is left.
void SetSplitAlign(QWidget* widget, TSplitAlign align);
void ClearSplitAlign(QWidget* widget);

class TBWSplitter final : public QWidget {
 public:
  explicit TBWSplitter(QWidget* parent = nullptr, TSplitAlign align = saLeft);
  ~TBWSplitter() override;

  TSplitAlign Align() const { return align_; }
  void SetAlign(TSplitAlign align);
  bool AutoSnap = true;
  bool Beveled = false;
  // At least 1.
  int32_t MinSize = 30;
  TResizeStyle ResizeStyle = rsPattern;
  // May change the size or refuse it; unset: every size is taken.
  std::function<bool(int32_t& newSize)> OnCanResize;
  std::function<void()> OnMoved;
  // Paints the bar instead of the plain fill; unset: the fill.
  std::function<void(QPainter&, const QRect&)> OnPaint;

  // The visible, enabled sibling on the Align side, or null.
  QWidget* FindControl() const;
  // OnCanResize, then AutoSnap.
  bool DoCanResize(int32_t& newSize);
  // Gives the control NewSize along the axis, then OnMoved.
  void UpdateControlSize(int32_t newSize);
  // Ends a drag without applying it.
  void StopSizing();
  bool Sizing() const { return control_ != nullptr; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool Vertical() const { return align_ == saTop || align_ == saBottom; }
  int32_t Extent(const QWidget* widget) const { return Vertical() ? widget->height() : widget->width(); }
  int32_t LargestSize() const;
  void CalcSplit(const QPoint& at);
  void ShowLine(bool show);
  bool DrawsLine() const { return ResizeStyle == rsLine || ResizeStyle == rsPattern; }

  TSplitAlign align_;
  QPointer<QWidget> control_;
  QPoint down_;
  int32_t maxSize_ = 0;
  int32_t newSize_ = 0;
  int32_t split_ = 0;
  QRubberBand* line_ = nullptr;
};

}  // namespace zn

#pragma once
// TStaticToolBar: the double-buffered panel that hosts tool buttons, with a
// redraw lock so that a rebuild of its content shows at once when done; and
// TStaticGroupBox, a group box painted by the button drawer.
#include <QGroupBox>
#include <QWidget>

#include "controls/core/control_services.h"

namespace zn {

class TStaticToolBar : public QWidget {
 public:
  explicit TStaticToolBar(QWidget* parent = nullptr);

  int32_t UpdateCount() const { return updateCount_; }
  // Drawing stops at the first call and starts again, with a full redraw,
  // when every call was matched by EndUpdate. Extra EndUpdate calls do
  // nothing.
  void BeginUpdate();
  void EndUpdate();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  int32_t updateCount_ = 0;
};

class TStaticGroupBox : public QGroupBox {
 public:
  explicit TStaticGroupBox(const TControlServices& services, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TControlServices services_;
};

}  // namespace zn

#pragma once
// The selection bar of a page host: names the current page with its icon,
// looks hot under the pointer while interaction is allowed, pressed while
// the page menu is open, and opens that menu on a left click.
#include <QWidget>

namespace zn {

class TPageHost;

class TPageSelBar final : public QWidget {
 public:
  explicit TPageSelBar(TPageHost& host, QWidget* parent);

  // The drawer's state flags: 1 menu open, 2 hot, 8 disabled.
  int32_t PaintFlags() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  TPageHost& host_;
  bool over_ = false;
};

}  // namespace zn

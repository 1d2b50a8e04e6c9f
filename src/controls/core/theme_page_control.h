#pragma once
// TThemePageControl: the tabbed page control of the program's dialogs and
// panels. Its pages (TThemeTabSheet) paint their background through the
// current button drawer, so that a themed drawer shows the theme's tab body
// behind the controls; without a drawer a page paints as any widget. A page
// caption follows a docked form's title up to its first line break.
#include <QTabWidget>

namespace zn {

class IBtnDrawer;
class TBtnDrawerSlot;

class TThemeTabSheet : public QWidget {
 public:
  explicit TThemeTabSheet(QWidget* parent = nullptr) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TThemePageControl : public QTabWidget {
 public:
  // Drawers: the program's current button drawer, asked at each page
  // paint; null paints the pages as plain widgets. It outlives the control.
  explicit TThemePageControl(const TBtnDrawerSlot* drawers, QWidget* parent = nullptr);

  // A new page with Caption (wide text).
  TThemeTabSheet* AddPage(const QString& caption);
  // Docks Form into a new page captioned with the form's title; the page
  // becomes current when the form is visible.
  TThemeTabSheet* DockForm(QWidget* form);

  IBtnDrawer* Drawer() const;

 private:
  const TBtnDrawerSlot* drawers_;
};

// The caption of a page for a docked form's title: its first line.
QString PageCaptionOf(const QString& title);

}  // namespace zn

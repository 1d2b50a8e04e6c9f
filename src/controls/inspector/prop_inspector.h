#pragma once
// TPropertyInspector: the docked property inspector: the property grid and,
// below it, a details panel for the current property: its name in bold,
// its long hint, and its property, formatter and editor ids. The panel is
// hidden until the user asks for it from the grid's header menu ("Property
// Details"); its "More" button hides it again, "Options" shows the check
// boxes: "Focused" (set while the open editor has the keyboard) and
// "Advanced" (advanced properties from the next publication on); a button
// switches the grid's border.
#include <QFrame>

#include "controls/inspector/prop_grid.h"

class QCheckBox;
class QLabel;
class QToolButton;

namespace zn {

class TPropertyInspector final : public QFrame, public TToolControl {
 public:
  explicit TPropertyInspector(const TPropRegistry& registry, QWidget* parent = nullptr);

  TPropertyGrid& Grid() const { return *grid_; }
  QWidget* Details() const { return details_; }
  void ShowDetails(bool value);
  // The texts the panel shows now: name, hint and the ids line.
  QString DetailName() const;
  QString DetailHint() const;
  QString DetailIDs() const;
  QCheckBox* FocusedBox() const { return focused_; }
  QCheckBox* AdvancedBox() const { return advanced_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowCurrent(TPublishedProp* row);
  void ShowOptions(bool value);

  TPropertyGrid* grid_;
  QWidget* details_;
  QLabel* name_;
  QLabel* hint_;
  QLabel* ids_;
  QWidget* options_;
  QCheckBox* focused_;
  QCheckBox* advanced_;
};

}  // namespace zn

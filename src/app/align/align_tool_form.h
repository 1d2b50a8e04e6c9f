#pragma once
// The "Align/Distribute Tools" window: a modeless tool window that stays on
// top, with a bar of quick buttons that act at once and, below it (shown by
// "Advanced"), the pages "Align", "Distribute" and "Space Apart" whose
// settings Apply uses. Every control is bound to the TAlignToolModel; while
// the window exists the model answers the property oracle under the
// window's owner id.
#include <QDialog>

#include "app/align/align_tool.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace zn {

class TPropertyOrical;

class TAlignToolForm final : public QDialog {
 public:
  // Oracle may be null.
  TAlignToolForm(IAlignToolHost& host, TPropertyOrical* oracle, QWidget* parent = nullptr);
  ~TAlignToolForm() override;

  TAlignToolModel& Model() { return *model_; }
  // Shows the window on page 0 ("Align") or 1 ("Distribute") with its
  // lower part, raised and active.
  void ShowPage(int page);
  // The controls take the model's values; Apply follows CanApply.
  void Refresh();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QWidget* MakeQuickBar();
  QWidget* MakeAlignPage();
  QWidget* MakeDistributePage();
  QWidget* MakeSpacePage();
  // Runs Action of the model, then refreshes the window.
  template <class F>
  void Act(F&& action);
  void SetAdvanced(bool shown);
  // The mode buttons set property 12, the edit its distance property.
  void BindModeAndDistance(QButtonGroup* modes, QDoubleSpinBox* distance, int32_t distanceProp);

  TRef<TAlignToolModel> model_;
  TPropertyOrical* oracle_;
  bool refreshing_ = false;
  QWidget* lower_ = nullptr;
  QToolButton* asGroup_ = nullptr;
  QToolButton* advanced_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QButtonGroup* alignTo_ = nullptr;
  QAbstractButton* hChoices_[3] = {};
  QAbstractButton* vChoices_[3] = {};
  QButtonGroup* distModes_ = nullptr;
  QButtonGroup* spaceModes_ = nullptr;
  QCheckBox* asColumns_ = nullptr;
  QRadioButton* distHorizontal_ = nullptr;
  QRadioButton* spaceHorizontal_ = nullptr;
  QDoubleSpinBox* distDistance_ = nullptr;
  QDoubleSpinBox* spaceDistance_ = nullptr;
  QPushButton* apply_ = nullptr;
};

}  // namespace zn

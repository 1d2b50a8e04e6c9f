#pragma once
// The "Page Setup" dialog on Qt: the page's size, orientation and options,
// its master page settings and its background fill, with a preview of the
// page, its background, master page, objects and dimension lines. The state
// lives in TPageSetupModel; the form binds its controls to the model's
// property ids and refreshes them after every change.
#include <QDialog>

#include <utility>
#include <vector>

#include "output/print_dialogs/page_setup_model.h"
#include "shell/dialogs/bound_controls.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace zn {

class TPreviewBox;

// Tabs of the dialog.
enum : int32_t {
  kPageSetupTabSize = 0,
  kPageSetupTabBackground = 1,
  kPageSetupTabMasters = 2,
};

class TPageSetupForm final : public QDialog {
 public:
  TPageSetupForm(TRef<TznPageObj> page, int32_t tab, QWidget* parent = nullptr);

  TPageSetupModel& Model() { return model_; }
  QComboBox* FillStyleCombo() const { return fillStyle_; }

  void SubmitValue(int32_t id, double value);
  void ChooseFillKind(int32_t kind);
  // "Accept" and "Cancel".
  void AcceptPage();
  void CancelPage();
  void RefreshControls();
  void RefreshPreview();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* BuildSizeTab();
  QWidget* BuildBackgroundTab();
  QWidget* BuildMastersTab();
  QComboBox* BoundList(int32_t id);
  void FillLists();
  void ChooseFillColor();

  TPageSetupModel model_;
  TBoundControls controls_;
  std::vector<std::pair<QComboBox*, int32_t>> lists_;
  QTabWidget* tabs_ = nullptr;
  QComboBox* medias_ = nullptr;
  QComboBox* sizes_ = nullptr;
  QComboBox* orientation_ = nullptr;
  QLineEdit* name_ = nullptr;
  QComboBox* fillStyle_ = nullptr;
  QGroupBox* groups_[5] = {};
  QPushButton* fillColor_ = nullptr;
  TPreviewBox* preview_ = nullptr;
};

}  // namespace zn

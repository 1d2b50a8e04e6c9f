#pragma once
// The "Duplicate Selected" form on Qt: the method (step and repeat, tile
// array, circle array), the offsets with their extra space and counts, or
// the radius and quantity of a circle, shown modally; "Accept" answers with
// the record of the chosen method, "Close" cancels. Lengths are measurement
// edits with up-down buttons, in millimetres or, for the non-metric units,
// inches.
#include <QDialog>

#include "app/placement/duplicate_form_model.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace zn {

class IHelpDesk;
class THackEdit;
class TmmNumEdit;

inline constexpr char kDuplicateHelpLink[] = "AlignForm";

class TDuplicateForm final : public QDialog, public IDuplicateDialog {
 public:
  // Help (may be null): where the help button goes.
  explicit TDuplicateForm(IHelpDesk* help, QWidget* parent = nullptr);

  // IDuplicateDialog: prepared from Request, run modally.
  std::optional<TDuplicateResult> Execute(const TDuplicateRequest& request) override;

  TDuplicateFormModel& Model() { return model_; }
  // The controls take the model's values and the method's visibility.
  void Load();

 private:
  THackEdit* LengthEdit(const char* name, double minimum);
  void SetLength(TmmNumEdit* edit, float mm);
  float LengthOf(const TmmNumEdit* edit) const;
  // The model takes the controls' values.
  void Store();
  void UpdateVisibility();

  TDuplicateFormModel model_;
  bool loading_ = false;
  QRadioButton* methods_[3] = {};
  QGroupBox* stepGroup_ = nullptr;
  QGroupBox* circleGroup_ = nullptr;
  THackEdit* dx_ = nullptr;
  THackEdit* dy_ = nullptr;
  THackEdit* extraX_ = nullptr;
  THackEdit* extraY_ = nullptr;
  QSpinBox* countX_ = nullptr;
  QSpinBox* countY_ = nullptr;
  QLabel* timesY_ = nullptr;
  THackEdit* radius_ = nullptr;
  QSpinBox* quantity_ = nullptr;
  QCheckBox* autoFit_ = nullptr;
};

}  // namespace zn

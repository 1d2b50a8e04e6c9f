#pragma once
// TBulletNumberForm: the modal "Create Numbered Bullets" dialog. The user
// picks a number style, a start number (typed, or stepped with the spin
// buttons) and whether numbers get a period and brackets, watching four
// preview labels. Accept stores the choices in the settings it was given
// and answers the start number; Cancel and Escape change nothing.
//
// Use once: create, LoadSettings, exec, read StartNumber on Accepted.
#include <QDialog>

#include <array>
#include <string>

#include "text/numbering/bullet_number_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace zn {

class IHelpDesk;

inline constexpr char kBulletNumberHelpTopic[] = "BulletNumberDlg";

class TBulletNumberForm : public QDialog {
 public:
  // Settings outlive the form; Help may be null (no help to open).
  explicit TBulletNumberForm(TBulletNumberSettings& settings, IHelpDesk* help = nullptr,
                             QWidget* parent = nullptr);

  // Shows the settings' choices and previews from the start number.
  void LoadSettings();
  // 0 unless accepted.
  int32_t StartNumber() const { return model_.StartNumber; }

 private:
  void BuildControls();
  // The controls into the model, a model step, the model back on screen.
  template <class F>
  void Run(F&& step);
  void ShowModel();

  TBulletNumberSettings& settings_;
  IHelpDesk* help_;
  TBulletNumberModel model_;
  bool showing_ = false;
  QComboBox* styleList_ = nullptr;
  QLineEdit* startEdit_ = nullptr;
  QCheckBox* period_ = nullptr;
  QCheckBox* brackets_ = nullptr;
  std::array<QLabel*, 4> previews_{};
};

}  // namespace zn

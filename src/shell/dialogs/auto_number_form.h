#pragma once
// The "Auto Numbering and Serialization" dialog: a list of text lines
// (serial numbers made from start, end, increment and digits, or a list
// loaded, typed or pasted), prefix and suffix, and the column layout of the
// copies (columns, column and row spacing). "Apply" puts prefix and suffix
// around the lines and answers with the list and layout; the document
// editor makes the copies.
#include <QDialog>

#include "app/text_commands/serial_numbers.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace zn {

class IAppDialogs;
class IHelpDesk;
class TmmNumEdit;

inline constexpr char kAutoNumberHelpLink[] = "AutoTextNumDlg";
inline constexpr char kNumberingOptionsHelpPage[] = "autonum_num_options.html";
inline constexpr char kSpacingHelpPage[] = "autonum_spacing.html";

class TAutoNumFrm final : public QDialog, public IAutoNumberDialog {
 public:
  // Help (may be null): where the help buttons go; Dialogs (may be null:
  // lists are neither loaded nor saved): the file dialogs and messages of
  // the list's file.
  TAutoNumFrm(IHelpDesk* help, IAppDialogs* dialogs, QWidget* parent = nullptr);

  // IAutoNumberDialog: shown modally; the list is kept between uses.
  std::optional<TSerialNumbers> Execute(bool metric) override;
  // The spacing edits in millimetres (Metric) or inches.
  void SetMetric(bool metric);

  // "Apply" of the numbering options: the list becomes the serial numbers.
  void MakeNumbers();
  // The tool strip.
  void LoadList();
  void SaveList();
  void CutList();
  void CopyList();
  void PasteList();
  // "Apply": prefix and suffix go around the lines, result OK.
  void AcceptList();
  // What Execute answers after OK.
  TSerialNumbers Result() const;

  QPlainTextEdit* Memo() const { return memo_; }
  QPushButton* AcceptButton() const { return accept_; }
  QSpinBox* First() const { return first_; }
  QSpinBox* Last() const { return last_; }
  QSpinBox* Step() const { return step_; }
  QSpinBox* Digits() const { return digits_; }
  QSpinBox* Columns() const { return columns_; }
  QCheckBox* PrefixCheck() const { return prefixCheck_; }
  QCheckBox* SuffixCheck() const { return suffixCheck_; }
  QLineEdit* PrefixEdit() const { return prefix_; }
  QLineEdit* SuffixEdit() const { return suffix_; }
  TmmNumEdit* GapX() const { return gapX_; }
  TmmNumEdit* GapY() const { return gapY_; }

 private:
  QWidget* MakeToolStrip();
  QWidget* MakeSettings(IHelpDesk* help);
  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);

  QPlainTextEdit* memo_ = nullptr;
  QPushButton* accept_ = nullptr;
  QSpinBox* first_ = nullptr;
  QSpinBox* last_ = nullptr;
  QSpinBox* step_ = nullptr;
  QSpinBox* digits_ = nullptr;
  QSpinBox* columns_ = nullptr;
  QCheckBox* prefixCheck_ = nullptr;
  QCheckBox* suffixCheck_ = nullptr;
  QLineEdit* prefix_ = nullptr;
  QLineEdit* suffix_ = nullptr;
  TmmNumEdit* gapX_ = nullptr;
  TmmNumEdit* gapY_ = nullptr;
  IAppDialogs* dialogs_;
  std::string fileName_;
};

}  // namespace zn

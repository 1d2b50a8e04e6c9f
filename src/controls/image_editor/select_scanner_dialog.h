#pragma once
// "Select Scanner": the scanner that later scans use, picked from a list.
// The caller fills the list and reads the choice after OK; the dialog holds
// no logic of its own.
#include <QDialog>

#include <string>
#include <vector>

class QComboBox;

namespace zn {

class TSelectTwainFrm final : public QDialog {
 public:
  // Names in their order; Preselected chosen (the first one when the list
  // has no such entry).
  TSelectTwainFrm(QWidget* parent, const std::vector<std::string>& names, int32_t preselected);

  // The chosen entry, -1 when none.
  int32_t ChosenIndex() const;
  QComboBox* List() const { return list_; }

 private:
  QComboBox* list_ = nullptr;
};

}  // namespace zn

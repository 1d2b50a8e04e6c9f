#pragma once
// The value editors for what is chosen rather than typed as a number: a
// check box for Boolean values, a drop-down list for values that index a
// list of item texts, and a text field for strings. Each submits the new
// value as soon as the user changes it and shows what DisplayData gives.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <vector>

#include "controls/themed/value_editor_link.h"

namespace zn {

class TCheckEdit final : public QCheckBox, public TLinkedEditor {
 public:
  explicit TCheckEdit(QWidget* parent = nullptr);
  // Null while a mixed value is shown.
  std::unique_ptr<TData> GetPayload() override;
  // Null disables; a mixed value shows the third state.
  void DisplayData(const TData* data) override;
};

class TListEdit final : public QComboBox, public TLinkedEditor {
 public:
  explicit TListEdit(const std::vector<std::string>& items, QWidget* parent = nullptr);
  // The chosen index; null while nothing is chosen.
  std::unique_ptr<TData> GetPayload() override;
  // An index outside the items (or a mixed value) chooses nothing.
  void DisplayData(const TData* data) override;
};

class TTextEdit final : public QLineEdit, public TLinkedEditor {
 public:
  explicit TTextEdit(QWidget* parent = nullptr);
  std::unique_ptr<TData> GetPayload() override;
  void DisplayData(const TData* data) override;

 private:
  QString shown_;
};

}  // namespace zn

#pragma once
// TmmNumEdit: the edit box for a length that dialogs use (offsets, gaps,
// radii). It shows the value in its unit with a hint in millimetres,
// inches, feet and yards, and takes a typed entry when Enter is pressed or
// the box is left (rules in mm_num_model.h; clipboard rules in
// mm_num_clipboard.h). A rejected entry brings back
// the last good text; without an OnInvalidEntry handler the edit beeps,
// says why at the box and keeps the focus. Escape drops the typing.
// THackEdit adds up-down buttons that step by 5 mm or half an inch.
#include <QAbstractSpinBox>
#include <functional>

#include "controls/themed/edits/mm_num_model.h"

namespace zn {

class TmmNumEdit : public QAbstractSpinBox {
 public:
  explicit TmmNumEdit(QWidget* parent = nullptr);

  double Value() const { return model_.Value(); }
  void SetValue(double mm);
  TNumberFormat NumberFormat() const { return model_.NumberFormat(); }
  void SetNumberFormat(TNumberFormat unit);
  double MinValue() const { return model_.MinValue(); }
  double MaxValue() const { return model_.MaxValue(); }
  void SetMinValue(double mm) { model_.SetMinValue(mm); }
  void SetMaxValue(double mm) { model_.SetMaxValue(mm); }
  // Fixed decimals of the typed fraction, -1 for none (see
  // mm_num_clipboard.h); setting it reads the text again.
  int32_t Decimals() const { return decimals_; }
  void SetDecimals(int32_t decimals);
  // The message of the last rejected entry; empty after a good one.
  const std::string& LastError() const { return lastError_; }

  // Takes the typed text as if the box were left (Enter: as if Enter was
  // pressed); false when it was rejected.
  bool Commit(bool enter);

  // A good entry with Enter or a change of 0.1 mm or more, and steps of a
  // THackEdit made with NotifyOnStep.
  std::function<void()> OnValidEntry;
  // A rejected entry, after the text was restored.
  std::function<void()> OnInvalidEntry;
  std::function<void()> OnEnterPress;

  void stepBy(int steps) override;

 protected:
  StepEnabled stepEnabled() const override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

  bool notifyOnStep_ = false;

 private:
  void ShowValue();
  bool TextChanged() const;
  // The clipboard keys: the bare number is copied, and a cut or paste
  // removes the selection by the measurement rules first.
  void CopySelection();
  void DeleteSelection();
  void PasteText();

  TmmNumModel model_;
  int32_t decimals_ = -1;
  std::string lastError_;
};

class THackEdit final : public TmmNumEdit {
 public:
  explicit THackEdit(bool notifyOnStep, QWidget* parent = nullptr);
};

}  // namespace zn

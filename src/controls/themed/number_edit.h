#pragma once
// TNumberEdit: the numeric field of value tools: a line where the user types
// a number, a length with its unit ("12.5 mm", "1ft 6in", "3/4\""), an angle
// or a text size, with optional spin buttons that step by the property's
// increment. A typed entry counts when the user presses Enter or leaves the
// field: a valid one in range is shown in the field's own form and
// submitted; anything else is rejected with a message that says why, and
// the field shows the last good value again. Escape drops the typing.
#include <QAbstractSpinBox>
#include <QString>
#include <functional>
#include <memory>

#include "controls/themed/value_editor_link.h"
#include "foundation/text/work_space.h"

namespace zn {

// What the number means; lengths, angles and text sizes take units and are
// shown in the user's unit.
enum TNumberKind : uint8_t { nkInteger, nkFloat, nkLength, nkAngle, nkTextSize };

struct TNumberRange {
  // The range applies when Max > Min.
  double Min = 0;
  double Max = 0;
  double Increment = 1;
  // Decimals shown for plain floats; 0: as many as needed.
  int32_t Precision = 0;
  bool Limited() const { return Max > Min; }
};

class TNumberEdit final : public QAbstractSpinBox, public TLinkedEditor {
 public:
  // WorkSpace (borrowed) converts lengths, angles and text sizes; null:
  // the program's workspace while there is one, else millimetres.
  TNumberEdit(TNumberKind kind, const TNumberRange& range, bool spinButtons, TWorkSpace* workSpace,
              QWidget* parent = nullptr);
  ~TNumberEdit() override;

  // Told the message of a rejected entry; unset: a tool tip at the field.
  std::function<void(const QString& message)> OnError;

  TNumberKind Kind() const { return kind_; }
  bool HasValue() const { return hasValue_; }
  double Value() const { return value_; }
  // The message of the last rejected entry; empty after a good one.
  const QString& LastError() const { return lastError_; }
  // True with Value set for a valid entry in range; false with a message.
  [[nodiscard]] bool Parse(const QString& text, double& value, QString& message) const;
  QString FormatValue(double value) const;
  // Takes the typed text; true when it was accepted (or unchanged).
  bool Commit();

  // The shown value (integer or single); null while none is shown.
  std::unique_ptr<TData> GetPayload() override;
  // Null disables the field; a mixed value shows an empty field.
  void DisplayData(const TData* data) override;
  // Shows the command's value as if typed.
  void SimulateCmd(IUserCmd* cmd) override;

  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;

 protected:
  StepEnabled stepEnabled() const override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Show(double value);
  void Reject(const QString& message);
  void Accept(double value);
  double Clamped(double value) const;
  TWorkSpace& Space() const;

  TNumberKind kind_;
  TNumberRange range_;
  TWorkSpace* workSpace_;
  mutable std::unique_ptr<TWorkSpace> ownWorkSpace_;
  double value_ = 0;
  bool hasValue_ = false;
  QString shown_;
  QString lastError_;
};

}  // namespace zn

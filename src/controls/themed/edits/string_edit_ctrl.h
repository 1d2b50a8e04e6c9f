#pragma once
// The text value editors. TStringEditCtrl shows a text value and submits a
// ctStrEdit command with the new text when the user confirms a change:
// Enter (which also sends an unchanged text that stood for differing
// values, so that all edited objects take it) or leaving the field.
// Escape brings back the committed text; typing alone submits nothing.
//
// TStringEditBtnCtrl adds a small button inside the field's right end that
// submits the property's action (ActionID, value -1) as a ctDynBtn
// command, whatever the field holds.
#include <QLineEdit>
#include <cstdint>

#include "controls/core/tool_button_contract.h"
#include "controls/core/tool_control_contract.h"

class QToolButton;

namespace zn {

class TStringEditCtrl : public QLineEdit, public TFormOwnedInterface, public IToolCtrl, public ISimulateCtrl {
 public:
  explicit TStringEditCtrl(QWidget* parent = nullptr) : TStringEditCtrl(false, parent) {}

  TCmdProc OnSubmitData;
  const QString& Committed() const { return committed_; }
  bool DataDifferent() const { return dataDifferent_; }
  void SubmitText(const QString& text);

  TCtrlInfo GetCtrlInfo() override { return info_; }
  void SetCtrlInfo(const TCtrlInfo& info) override { info_ = info; }
  std::unique_ptr<TData> GetPayload() override;
  // A text value; null and other values are ignored.
  void DisplayData(const TData* data) override;
  // Types the command's text into the field.
  void SimulateCmd(IUserCmd* cmd) override;

 protected:
  TStringEditCtrl(bool withButton, QWidget* parent);
  QToolButton* Button() const { return button_; }

  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* button_ = nullptr;
  TCtrlInfo info_{-1, -1, -1, -1};
  QString committed_;
  bool dataDifferent_ = false;
};

class TStringEditBtnCtrl final : public TStringEditCtrl {
 public:
  explicit TStringEditBtnCtrl(QWidget* parent = nullptr);

  // The property id of the button's action.
  int32_t ActionID = 0;
  // The button's click: the action, when enabled.
  void SubmitButton();
  // A ctDynBtn command clicks the button; others type their text.
  void SimulateCmd(IUserCmd* cmd) override;
  QToolButton* InnerButton() const { return Button(); }
};

}  // namespace zn

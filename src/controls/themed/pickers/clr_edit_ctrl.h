#pragma once
// TClrEditCtrl: the value editor of colour properties: a flat colour button
// that shows the current colour and drops down a grid of colours with a
// "Custom" entry for the RGB colour dialog. A chosen colour goes out as a
// plain RGB fill reference ($10000000 + RGB, never a document colour
// index) in a ctNumEdit command of the property. Showing a value (a
// document colour shows its display colour) submits nothing.
#include <QWidget>
#include <cstdint>
#include <functional>

#include "controls/core/tool_button_contract.h"
#include "controls/core/tool_control_contract.h"

namespace zn {

class TColourPickerButton;

// What the colour editor needs of the program: the display colour ($RRGGBB)
// of a fill reference in the active document (false when it does not
// resolve), and the RGB colour dialog started from a colour (false when
// cancelled). Unset members: the low 24 bits are the colour; no dialog.
struct TColourEditServices {
  std::function<bool(int32_t fillRef, uint32_t& rgb)> FillRefColour;
  std::function<bool(uint32_t& rgb)> EditColour;
};

// The fill-reference kind of a true RGB colour.
inline constexpr int32_t kRgbFillRef = 0x10000000;

class TClrEditCtrl final : public QWidget, public TFormOwnedInterface, public IToolCtrl, public ISimulateCtrl {
 public:
  explicit TClrEditCtrl(TColourEditServices services, QWidget* parent = nullptr);

  TCmdProc OnSubmitData;

  int32_t Value() const { return value_; }
  bool Mixed() const { return mixed_; }
  // Shows V without submitting.
  void SetValue(int32_t v);
  TColourPickerButton* Picker() const { return picker_; }
  // The "Custom" entry: the RGB colour dialog on the shown colour.
  void EditCustom();

  TCtrlInfo GetCtrlInfo() override { return info_; }
  void SetCtrlInfo(const TCtrlInfo& info) override { info_ = info; }
  std::unique_ptr<TData> GetPayload() override;
  // Integer items only; others change nothing.
  void DisplayData(const TData* data) override;
  void SimulateCmd(IUserCmd*) override {}

 private:
  void Chosen(uint32_t rgb);

  TColourEditServices services_;
  TColourPickerButton* picker_;
  TCtrlInfo info_{-1, -1, -1, -1};
  int32_t value_ = 0;
  bool mixed_ = false;
  int32_t updating_ = 0;
};

}  // namespace zn

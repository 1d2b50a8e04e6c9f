/*
 * Makes a spin edit bound to a property id and later loads its range, value and hint together.
 */
#include "controls/themed/edits/static_spin.h"

#include "controls/themed/edits/spin_edit_ctrl.h"

namespace zn {

TSpinEditCtrl* CreateStaticSpin(int32_t propertyID, int32_t precision, const QString& hint, const TCmdProc& onSetData,
                                const IIconResources* icons) {
  auto* spin = new TSpinEditCtrl(icons);
  spin->SetUpDownEnabled(true);
  spin->SetTrackBarEnabled(true);
  spin->SetPrecision(precision);
  spin->IntegerData = precision == 0;
  spin->SetCtrlInfo({0, propertyID, 0, 0});
  spin->OnSetData = onSetData;
  spin->setToolTip(hint);
  return spin;
}

void SetStaticSpin(TSpinEditCtrl* ctrl, const QString& hint, double value, double minValue, double maxValue) {
  if (!ctrl) return;
  // The bounds go first because the field shows values clamped to its range: 200 set while it is
  // still 0..100 would show as 100.
  ctrl->SetMinValue(minValue);
  ctrl->SetMaxValue(maxValue);
  ctrl->SetValue(value);
  ctrl->setToolTip(hint);
}

}  // namespace zn

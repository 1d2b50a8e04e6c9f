#pragma once
// The spin edits of dialogs that are not built from property descriptions
// (the colour dialogs and the gradient editor): made with arrows and a
// slider, bound to a property id, and set up with hint, range and value in
// one call.
#include <QString>
#include <cstdint>

#include "controls/core/tool_control_contract.h"

namespace zn {

class IIconResources;
class TSpinEditCtrl;

// A new spin edit (no parent) for PropertyID with arrows, slider and
// Precision decimals; precision 0 submits whole numbers. Its commands go
// to OnSetData.
TSpinEditCtrl* CreateStaticSpin(int32_t propertyID, int32_t precision, const QString& hint, const TCmdProc& onSetData,
                                const IIconResources* icons = nullptr);
// Sets the range, then the value and the hint; nothing for a null Ctrl.
void SetStaticSpin(TSpinEditCtrl* ctrl, const QString& hint, double value, double minValue, double maxValue);

}  // namespace zn

/*
 * Gives each new slot its own TStockBtnDrawer as first painter.
 */
#include "controls/core/btn_drawer.h"

#include "controls/core/stock_btn_drawer.h"

namespace zn {

TBtnDrawerSlot::TBtnDrawerSlot() : drawer_(MakeRef<TStockBtnDrawer>()) {}

}  // namespace zn

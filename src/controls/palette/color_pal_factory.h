#pragma once
// TColorPalFrameFactory makes the palette bar for its tool (control kind
// kColorPalFrameControlKind of the GUI host, the tool "ColorPal"); the tool
// system places it.
#include <cstdint>
#include <functional>

#include "foundation/commands/tool_interface.h"

namespace zn {

class IColorPalContext;

inline constexpr int32_t kColorPalToolID = 10051;

class TColorPalFrameFactory final : public TInterfacedObj, public IControlFactory {
 public:
  // Context (borrowed) outlives every bar made; PickLibraryColour (may be
  // empty) lets the bar's library button choose a palette.
  explicit TColorPalFrameFactory(IColorPalContext& context, std::function<bool(int32_t& index)> pickLibraryColour = {})
      : context_(context), pickLibraryColour_(std::move(pickLibraryColour)) {}

  TToolControl* CreateControl(ITool* tool) override;
  void FreeControl(ITool* tool) override;
  // Shows or hides the bar with its tool and refreshes it.
  void UpdateControl(ITool* tool) override;
  bool GetCtrlRect(int32_t, int32_t, TRect&) override { return true; }

 private:
  IColorPalContext& context_;
  std::function<bool(int32_t& index)> pickLibraryColour_;
};

}  // namespace zn

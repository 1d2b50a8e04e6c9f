#pragma once
// TEditBand: the band at the bottom of the edit window while an edit with
// pending changes runs: a shaded strip with a caption on the left and two
// buttons on the right ("Apply" and "Cancel" unless the owner renames
// them). The owner sets captions, visibility, enabled flags and Active, then
// calls Show(true) to (re)draw the band and Show(false) to remove it. Clicks
// reach the owner as the screen zones 1 (Apply) and 2 (Cancel).
#include <cstdint>
#include <string>

#include "drawing/mouse_clients/mouse_client.h"
#include "drawing/view/view_layer.h"
#include "foundation/bitmap/bitmap32.h"
#include "platform/point_rect.h"

namespace zn {

// Overlay layers and screen zones of the band.
enum : int32_t {
  kBandBackgroundLayer = 510,
  kBandCaptionLayer = 511,
  kBandApplyLayer = 512,
  kBandCancelLayer = 513,
  kBandApplyZone = 1,
  kBandCancelZone = 2,
};

// Button style bits: the pointer is over it, pressed (with hover), disabled.
enum : int32_t { kButtonHover = 2, kButtonPressed = 4, kButtonOff = 8 };

// Where the parts of the band go, in view pixels.
struct TEditBandGeometry {
  TRect Band;
  TRect Apply;
  TRect Cancel;
  TRect Caption;
};

class TEditBand {
 public:
  TEditBand(IViewLayer* viewLayer, IMouseEditWindow* mouseWindow);

  void Show(bool visible);
  // Redraws an enabled button in the hover style, pressed when Down; false
  // and nothing done for a disabled button.
  bool SetApplyDown(bool down);
  bool SetCancelDown(bool down);
  // The zone callback: redraws the button the pointer entered or left.
  void ZoneChanged(int32_t oldZone, int32_t newZone);

  TEditBandGeometry GetGeometry() const;
  // The shaded strip of W x H pixels with its border; empty for no size.
  static TBitmap32 MakeBackground(int32_t width, int32_t height);

  TRef<IViewLayer> ViewLayer;
  TRef<IMouseEditWindow> MouseWindow;
  bool CancelVisible = true;
  bool ApplyEnabled = true;
  bool ApplyVisible = true;
  bool CancelEnabled = true;
  std::string ApplyCaption = "Apply";
  std::string CancelCaption = "Cancel";
  std::string Caption;
  bool Active = false;

 private:
  void SetButton(bool apply, int32_t style);
};

}  // namespace zn

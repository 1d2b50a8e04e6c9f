#pragma once
// What the fly-out system asks of a button that can open a fly-out: its
// fly-out fields, where a pop-up of a given size goes beside (or below) it,
// its close notification and its "open" look, and whether a point lies on
// its fly-out mark or drop-down part.
#include <cstdint>

#include "foundation/proxy_notify.h"
#include "foundation/release_obj.h"
#include "platform/point_rect.h"

class QWidget;

namespace zn {

class TFlyoutBaseForm;
// Called when a fly-out form starts to close or is closed at once.
using IFlyoutCloseNotify = IProxyNotify<TFlyoutBaseForm>;
using TFlyoutCloseNotify = TProxyNotify<TFlyoutBaseForm>;

class IFlyoutBtn : public virtual IInterface {
 public:
  virtual QWidget* Widget() = 0;
  virtual int32_t GetToolID() = 0;
  // The tool id of the fly-out panel (0 or less: none).
  virtual int32_t GetChildID() = 0;
  // The fly-out level 1 to 3 the button opens (0: none).
  virtual int32_t GetLevelNo() = 0;
  // A click runs the current tool of the child panel; holding opens it.
  virtual bool GetDefClick() = 0;
  // Pops its panel up below itself and has a drop-down part.
  virtual bool GetIsExternal() = 0;
  virtual bool GetShowFlyoutMark() = 0;
  // Screen rectangle of a Width x Height pop-up of this button.
  virtual TRect GetPopupRect(int32_t width, int32_t height) = 0;
  // Made on the first request; clears the open look.
  virtual TRef<IFlyoutCloseNotify> GetCloseNotify() = 0;
  virtual void SetOpen(bool value) = 0;
  // Client point (X, Y) on the drop-down part (external buttons) or on the
  // fly-out mark (the others).
  virtual bool HitTestFlyoutPart(int32_t x, int32_t y) = 0;
  // Ends a press: no mouse capture, no pressed look.
  virtual void ReleasePress() = 0;
};

}  // namespace zn

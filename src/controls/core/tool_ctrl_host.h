#pragma once
// What the hosts of tool controls (docked frames, MDI child forms, tool
// dialogs) offer command playback and what they ask of their controls and
// of the program around them.
#include <cstdint>
#include <functional>

#include "drawing/dynamic_painter.h"
#include "foundation/commands/tool_ctrl.h"
#include "foundation/release_obj.h"

class QWidget;

namespace zn {

// Playback asks a host for the control it should point at.
class IToolCtrlHost : public virtual IInterface {
 public:
  // CtrlID > 0: the widget of the tool control with that id, or null;
  // CtrlID <= 0: the host itself.
  virtual QWidget* GetCtrl(int32_t ctrlID) = 0;
};

// A list control that shows a resource server's items through the painter
// registered under its content id.
class IPainterClient : public virtual IInterface {
 public:
  virtual int32_t GetContentID() = 0;
  virtual TRef<IDynamicPainter> GetPainter() = 0;
  virtual void SetPainter(TRef<IDynamicPainter> painter) = 0;
};

// Bit of the command processor's flags while live commands run; hosts show
// property values in their controls only while it is set.
inline constexpr uint8_t kGuiFlagShowValues = 0x02;

// Builds the hosted editor of a static edit row: its identity, the editor
// type to use instead of the property's own (0: the property's) and the
// painter to give a drop-down value box (0: keep). A new widget that the row
// takes over, or null.
using TCustomEditorHook =
    std::function<QWidget*(const TCtrlInfo& info, int32_t customEditorID, int32_t customContentID)>;

// What a host needs of the tool framework, which installs it when it builds
// the GUI. Every member may be unset: no flags shows no values, no painter
// lookup gives list controls no painter, no hook leaves rows without editor.
struct TToolHostServices {
  std::function<uint8_t()> GuiFlags;
  std::function<TRef<IDynamicPainter>(int32_t contentID)> Painter;
  TCustomEditorHook CustomEditor;

  bool ShowsValues() const { return GuiFlags && (GuiFlags() & kGuiFlagShowValues) != 0; }
};

}  // namespace zn

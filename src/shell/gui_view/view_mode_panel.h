#pragma once
// The view-mode panel that the main form docks at the right end of its
// status bar: four buttons that switch the document views between the solid
// view and three wireframe views (outlines in their colours, all in black,
// or only what is cut). The buttons change the application state's
// wireframe switch (property 11006) and wireframe kind (property 100524);
// the main form's idle pass shows the state on them.
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

#include "controls/core/control_services.h"
#include "foundation/commands/tool_interface.h"

namespace zn {

class IIconResources;
class IUserCmd;
class TAppState;
class TStaticHotBtn;

inline constexpr int32_t kPropWireframeOn = 11006;
inline constexpr int32_t kPropWireframeKind = 100524;
inline constexpr int32_t kViewModeGroupIndex = 11;
// The buttons, left to right: solid view, then the wireframe kinds 0 to 2.
enum TViewModeButton : int32_t { vmSolid = 0, vmColourWireframe = 1, vmBlackWireframe = 2, vmCutWireframe = 3 };
inline constexpr char kViewModePanelName[] = "PanelViewMode";

class TViewModePanel final : public QWidget {
 public:
  // State gives the running application state, or null (the buttons then
  // do nothing). Icons (may be null) hold the buttons' pictures.
  TViewModePanel(const TControlServices& controls, const IIconResources* icons, std::function<TAppState*()> state,
                 QWidget* parent = nullptr);

  // Solid view down while wireframe is off; else the button of the kind.
  void SyncButtons();
  TStaticHotBtn* Button(TViewModeButton which) const { return buttons_[which]; }

 private:
  void SolidSubmitted(IUserCmd*, TCmdContext);
  void ColourSubmitted(IUserCmd*, TCmdContext) { PickKind(0); }
  void BlackSubmitted(IUserCmd*, TCmdContext) { PickKind(1); }
  void CutSubmitted(IUserCmd*, TCmdContext) { PickKind(2); }
  // The kind, then wireframe on when it was off.
  void PickKind(int32_t kind);

  std::function<TAppState*()> state_;
  std::array<TStaticHotBtn*, 4> buttons_{};
};

}  // namespace zn

#pragma once
// The application's view options that objects read while they draw: the
// wireframe view and its style, the mask display, the fill frame and the
// effect display and lock switches. The application state sets them when
// the user switches a view option; painters on any thread read a copy.
#include <cstdint>

namespace zn {

struct TAppDrawOptions {
  bool Wireframe = false;
  // 0 plain outlines, 1 outlines in black, 2 outlines greyed where an
  // object asks for it.
  int32_t WireframeStyle = 0;
  bool ShowMasks = false;
  bool FillFrame = false;
  // Effects (of effect groups, and 3-D logos) are drawn; with LockEffects
  // they cannot be hit.
  bool ShowEffects = true;
  bool LockEffects = false;
};

TAppDrawOptions GetAppDrawOptions();
// Effects are shown and not locked: a pointer may pick them.
inline bool EffectsPickable(const TAppDrawOptions& options) { return options.ShowEffects && !options.LockEffects; }
void SetAppDrawOptions(const TAppDrawOptions& options);

}  // namespace zn

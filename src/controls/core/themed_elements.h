#pragma once
// The themed elements the drawers and the theme server paint (push button,
// tool-bar button, split button, group box frame, tab body, band, drop-down
// arrow), drawn by one Qt style so that the look is the same on every host.
// Only the choice of element and state is ours; the look is the style's.
#include <cstdint>
#include <memory>

#include "platform/point_rect.h"

class QPainter;
class QStyle;

namespace zn {

enum class TElementState : uint8_t { Normal, Hot, Pressed, Disabled, Defaulted, Checked, HotChecked };

// The state of a server frame from a state word: disabled (8), else pressed
// (4), else for a down button (1) hot-checked when hot (2) or checked, for
// an up button hot when hot or normal.
TElementState ElementStateFromFlags(int32_t flags);

// The style that draws themed elements (Fusion), owned by the caller.
std::unique_ptr<QStyle> MakeThemeStyle();

// The push-button element over R; the content rectangle inside it.
TRect DrawThemedPushButton(QStyle& style, QPainter& p, const TRect& r, TElementState state);
// The tool-bar button element over R (nothing visible in the normal state).
void DrawThemedToolButton(QStyle& style, QPainter& p, const TRect& r, TElementState state);
// A tool-bar split button: the main part and the drop-down part (the
// rightmost SplitWidth pixels) in the same state.
void DrawThemedSplitButton(QStyle& style, QPainter& p, const TRect& r, TElementState state, int32_t splitWidth);
// The frame of a group box over R.
void DrawThemedGroupFrame(QStyle& style, QPainter& p, const TRect& r, bool enabled);
// The body of a tab page over R.
void DrawThemedTabBody(QStyle& style, QPainter& p, const TRect& r);
// The band behind dialog and panel paint boxes.
void DrawThemedRebar(QStyle& style, QPainter& p, const TRect& r);
// A small drop-down arrow in R.
void DrawThemedDropArrow(QStyle& style, QPainter& p, const TRect& r, bool disabled);

}  // namespace zn

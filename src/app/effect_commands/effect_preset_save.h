#pragma once
// "Save FX Preset": the effects of the selected effect group saved as one of
// the user's own presets, which the effects library then lists and applies.
#include <QColor>

#include <cstdint>
#include <string>

#include "geometry/vector2d.h"

namespace zn {

class TAppState;
class TznEffectGroup;

inline constexpr int32_t kActionSaveEffectPreset = 500368;
inline constexpr char kSaveEffectPresetCaption[] = "Save FX Preset";

// The document area the preview shows: Group's drawing with a margin,
// widened to the preview's 3:2 proportion about its centre.
TRect2D PresetPreviewArea(TznEffectGroup& group);
// Asks for the preset's name and saves the effects of the selection's
// effect group under it into the user's preset folder; false when there is
// no such group, the user cancels or the preset cannot be written (then
// the reason is shown). The preview shows the effects on Background.
bool SaveUserEffectPreset(TAppState& state, QColor background = Qt::white);

}  // namespace zn

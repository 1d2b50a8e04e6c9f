#pragma once
// Writing an effect group as an effect preset file: a 450 x 300 JPEG
// preview (which any JPEG reader shows, the file beginning with it), a
// 150 x 100 thumbnail for the preset lists and the group's text form,
// located by the 32-byte trailer the preset reader expects.
#include <QColor>
#include <QImage>

#include <string>

#include "effects/objects/effect_group.h"

namespace zn {

inline constexpr int32_t kPresetPreviewWidth = 450;
inline constexpr int32_t kPresetPreviewHeight = 300;
inline constexpr int32_t kPresetThumbWidth = 150;
inline constexpr int32_t kPresetThumbHeight = 100;

// Link drawn on Background so that Area fills a Width x Height picture.
QImage RenderPreview(TZnLink& link, const TRect2D& area, int32_t width, int32_t height,
                     QColor background = Qt::white);
// The whole preset file of Group showing Area on Background; empty when a
// picture cannot be encoded.
std::string SaveEffectPreset(TznEffectGroup& group, const TRect2D& area, QColor background = Qt::white);

}  // namespace zn

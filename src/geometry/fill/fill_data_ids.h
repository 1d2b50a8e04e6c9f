#pragma once
// Data IDs under which fill styles publish their values to the property
// panels and take them back.
#include <cstdint>

namespace zn {

inline constexpr int32_t kOpacityDataID = 1391;           // 255 - Transparency
inline constexpr int32_t kFillKindDataID = 10209;         // GetFillKind of the fill reference
inline constexpr int32_t kFillRefDataID = 10210;
inline constexpr int32_t kLineStyleDataID = 10212;        // published as a catalogue reference
inline constexpr int32_t kLineColorDataID = 10213;
inline constexpr int32_t kLineWidthDataID = 10214;        // millimetres
inline constexpr int32_t kLineJoinDataID = 10215;
inline constexpr int32_t kStartCapDataID = 10216;         // published as a catalogue reference
inline constexpr int32_t kEndCapDataID = 10217;           // published as a catalogue reference
inline constexpr int32_t kTextureCommandDataID = 100110;
inline constexpr int32_t kTextureIndexDataID = 100111;
inline constexpr int32_t kGradientCommandDataID = 100128;
inline constexpr int32_t kGradientIndexDataID = 100129;
inline constexpr int32_t kTextureScaleXDataID = 100273;
inline constexpr int32_t kTextureScaleYDataID = 100274;
inline constexpr int32_t kFillFlag0DataID = 100275;       // texture option, fill flag bit 0
inline constexpr int32_t kTextureAngleDataID = 100276;    // radians
inline constexpr int32_t kLineModeDataID = 100335;        // fill flag bit 4
inline constexpr int32_t kPenFlag0DataID = 100336;
inline constexpr int32_t kPenFlag1DataID = 100337;
inline constexpr int32_t kFillFlag1DataID = 100338;       // texture option, fill flag bit 1
inline constexpr int32_t kFillFlag2DataID = 100339;       // texture option, fill flag bit 2
inline constexpr int32_t kLineWidthPresetDataID = 100456;
inline constexpr int32_t kFillFlag5DataID = 100466;
inline constexpr int32_t kGroupModeDataID = 100519;       // fill flag bits 6..7 of a group
inline constexpr int32_t kGroupOption8DataID = 100525;    // fill flag bit 8 of an effect group

// Catalogue references (line style, caps) are published with this bit set.
inline constexpr int32_t kCatalogueRefBit = 0x1000000;

}  // namespace zn

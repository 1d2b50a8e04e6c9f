#include "geometry/fill/fill_kinds.h"

#include <array>
#include <cstddef>

namespace zn {
namespace {

// Kind by the top four bits; $0 .. $F.
constexpr std::array<int32_t, 16> kKindOfTopBits = {
    fkDocumentColor, fkBuiltInColor, fkSystemColor, fkClear, fkGradient, fkClear, fkTexture, fkLogo,
    fkClear,         fkClear,        fkClear,       fkClear, fkMask,     fkDefault, fkClear, fkClear};

// The first reference of each kind that a shape can be given, kinds 0..7.
constexpr std::array<int32_t, 8> kShapeRefOfKind = {kClearFillRef, 0x100080FF,      0,           kGradientFillRef,
                                                    kTextureFillRef, kLogoFillRef, kMaskFillRef, kDefaultFillRef};

}  // namespace

int32_t GetFillKind(int32_t ref) { return kKindOfTopBits[static_cast<uint32_t>(ref) >> 28]; }

bool IsMappedFill(int32_t ref) {
  const int32_t kind = GetFillKind(ref);
  return kind == fkGradient || kind == fkTexture;
}

bool ShapeFillRefOfKind(int32_t kind, int32_t& ref) {
  if (kind < 0 || kind >= static_cast<int32_t>(kShapeRefOfKind.size())) return false;
  ref = kShapeRefOfKind[static_cast<size_t>(kind)];
  return true;
}

bool GroupFillRefOfKind(int32_t kind, int32_t& ref) {
  switch (kind) {
    case fkDocumentColor:
      ref = 1;
      return true;
    case fkSystemColor:
      ref = kSystemColorFillRef | kContourCutColor;
      return true;
    default:
      return ShapeFillRefOfKind(kind, ref);
  }
}

}  // namespace zn

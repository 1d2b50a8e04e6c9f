#pragma once
// Fill references: 32-bit values whose top four bits give the kind of fill
// (a colour of the document, a built-in colour, a gradient, a texture ...)
// and whose low bits select the item.
#include <cstdint>

namespace zn {

// Fill kinds, as GetFillKind answers and property panels choose them.
enum : int32_t {
  fkClear = 0,          // no fill
  fkBuiltInColor = 1,   // low 24 bits: an RGB value
  fkDocumentColor = 2,  // an id of the document's colour table
  fkGradient = 3,       // low 28 bits: the gradient index
  fkTexture = 4,        // low 28 bits: the texture index
  fkLogo = 5,
  fkMask = 6,
  fkDefault = 7,        // inherited from the nearest ancestor with a fill of its own
  fkSystemColor = 8,    // see the system colours below
};

inline constexpr int32_t kClearFillRef = INT32_MIN;  // $80000000, the canonical clear fill
inline constexpr int32_t kBuiltInColorFillRef = 0x10000000;
inline constexpr int32_t kSystemColorFillRef = 0x20000000;
inline constexpr int32_t kGradientFillRef = 0x40000000;
inline constexpr int32_t kTextureFillRef = 0x60000000;
inline constexpr int32_t kLogoFillRef = 0x70000000;
inline constexpr int32_t kMaskFillRef = static_cast<int32_t>(0xC0000000);
inline constexpr int32_t kDefaultFillRef = static_cast<int32_t>(0xD0000000);
// The item part of a gradient or texture reference.
inline constexpr int32_t kFillIndexMask = 0x0FFFFFFF;

// The low bits of a system-colour reference.
enum : int32_t {
  kContourCutColor = 1,
  kRegistrationColor = 2,
  kUnderBaseColor = 3,
};

int32_t GetFillKind(int32_t ref);
// Gradients and textures: fills placed by a fill matrix.
bool IsMappedFill(int32_t ref);

// The reference that a shape's fill style takes when Kind is chosen: the
// first item of that kind (colour id 0 of the document). False for a kind
// shapes are not given that way (the system colours among them).
bool ShapeFillRefOfKind(int32_t kind, int32_t& ref);
// The same for groups and pages, which also take the contour-cut system
// colour and start document colours at id 1.
bool GroupFillRefOfKind(int32_t kind, int32_t& ref);

}  // namespace zn

/*
 * Implements the attribute block of output nodes, the ownership of their children and the bounds
 * of placed images. ToBytes and FromBytes share one ordered list of the block's singles, so the
 * two directions cannot drift apart, and IsFinite checks the same list. Nodes hold their children
 * by reference and take a subtree apart with a work list. Paths and bitmaps have a single owner,
 * and their setters allow for being handed the object already held.
 */
#include "document/output_tree/cmf_node.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "foundation/stream/byte_order.h"

namespace zn {
namespace {

constexpr size_t kFloatStart = 16;
constexpr size_t kFloatCount = 24;
// 16 bytes of integers and 24 singles of 4 bytes put the reserved bytes at 112; with their 36
// bytes the block ends at 148.
constexpr size_t kReservedStart = kFloatStart + 4 * kFloatCount;
static_assert(kReservedStart + 36 == TcmfNodeAttrs::kStoredSize);

// The singles of the block in stored order: fill matrix, gradient rectangle,
// texture rectangle, placement, bounds.
template <class Attrs>
auto FloatFields(Attrs& a) {
  // The order here is the stored layout, so moving an entry changes how existing blocks are read.
  // The template yields const pointers for writing and checking, and mutable ones for reading. The
  // number of entries must stay equal to kFloatCount, which bounds the loops.
  return std::array{&a.FillMatrix.DX,   &a.FillMatrix.DY,    &a.FillMatrix.M11,    &a.FillMatrix.M12,
                    &a.FillMatrix.M21,  &a.FillMatrix.M22,   &a.GradientRect.Left, &a.GradientRect.Top,
                    &a.GradientRect.Right, &a.GradientRect.Bottom, &a.TextureRect.Left, &a.TextureRect.Top,
                    &a.TextureRect.Right, &a.TextureRect.Bottom, &a.Placement.DX,     &a.Placement.DY,
                    &a.Placement.M11,   &a.Placement.M12,    &a.Placement.M21,     &a.Placement.M22,
                    &a.Bounds.Left,     &a.Bounds.Top,       &a.Bounds.Right,      &a.Bounds.Bottom};
}

}  // namespace

void TcmfNodeAttrs::Set(int32_t fillRef, int32_t outlineRef, int32_t fillFlags, int32_t transparency,
                        const TAffineMatrix& fillMatrix, const TRect2D& gradientRect, const TRect2D& textureRect,
                        const TAffineMatrix& placement, const TRect2D& bounds) {
  FillRef = fillRef;
  OutlineRef = outlineRef;
  FillFlags = fillFlags;
  Transparency = transparency;
  FillMatrix = fillMatrix;
  GradientRect = gradientRect;
  TextureRect = textureRect;
  Placement = placement;
  Bounds = bounds;
}

// Placement is copied along with the fill, while outline, transparency, bounds and reserved bytes
// remain the node's own.
void TcmfNodeAttrs::InheritFill(const TcmfNodeAttrs& parent) {
  FillRef = parent.FillRef;
  FillFlags = parent.FillFlags;
  FillMatrix = parent.FillMatrix;
  GradientRect = parent.GradientRect;
  TextureRect = parent.TextureRect;
  Placement = parent.Placement;
}

TcmfNodeAttrs::TStoredBytes TcmfNodeAttrs::ToBytes() const {
  TStoredBytes b{};
  const int32_t ints[4] = {FillRef, OutlineRef, FillFlags, Transparency};
  StoreLE32Array(b.data(), ints, 4);
  const auto floats = FloatFields(*this);
  // The bit pattern is stored unchanged, so even a NaN survives the round trip. The first single
  // takes bytes 16 to 19, the last one bytes 108 to 111.
  for (size_t i = 0; i < kFloatCount; ++i) StoreLE32(&b[kFloatStart + 4 * i], std::bit_cast<uint32_t>(*floats[i]));
  std::memcpy(&b[kReservedStart], Reserved.data(), Reserved.size());
  return b;
}

// FromBytes accepts all bit patterns, so a block that was read can be tested here before its
// numbers are used.
bool TcmfNodeAttrs::IsFinite() const {
  const auto floats = FloatFields(*this);
  return std::all_of(floats.begin(), floats.end(), [](const float* f) { return std::isfinite(*f); });
}

TcmfNodeAttrs TcmfNodeAttrs::FromBytes(const TStoredBytes& b) {
  TcmfNodeAttrs a;
  int32_t ints[4];
  LoadLE32Array(b.data(), ints, 4);
  a.FillRef = ints[0];
  a.OutlineRef = ints[1];
  a.FillFlags = ints[2];
  a.Transparency = ints[3];
  const auto floats = FloatFields(a);
  for (size_t i = 0; i < kFloatCount; ++i) *floats[i] = std::bit_cast<float>(LoadLE32(&b[kFloatStart + 4 * i]));
  std::memcpy(a.Reserved.data(), &b[kReservedStart], a.Reserved.size());
  return a;
}

void TcmfGeneric::AddChild(TRef<TcmfGeneric> child) {
  hasChildList_ = true;
  if (child) children_.push_back(std::move(child));
}

TcmfGeneric::~TcmfGeneric() {
  // In a chain root, A, B, node A is taken from the list, B is moved into it, and A is then
  // destroyed with no children left, so destructors nest one level deep however long the chain is.
  // A node that is also held elsewhere keeps its children.
  std::vector<TRef<TcmfGeneric>> pending = std::move(children_);
  while (!pending.empty()) {
    TRef<TcmfGeneric> node = std::move(pending.back());
    pending.pop_back();
    // A child held only here goes now; its own children are taken over first.
    if (node->Count() == 0) {
      for (TRef<TcmfGeneric>& child : node->children_) pending.push_back(std::move(child));
      node->children_.clear();
    }
  }
}

TcmfGeneric* TcmfGeneric::GetChild(int32_t index) const {
  if (index < 0 || index >= GetChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

void AdoptPath(TGeoCurvePtr& slot, TGeoCurvePtr path) {
  // Here two owners hold one path. Releasing the incoming one stops it from freeing, on return,
  // the path the slot still points to.
  if (path.get() == slot.get()) {
    (void)path.release();
    return;
  }
  slot = std::move(path);
}

void TcmfImage::SetBitmap(std::unique_ptr<TBitmap32> bitmap) {
  // The same rule as in AdoptPath: the bitmap already held must not be freed by its second owner.
  if (bitmap.get() == Bitmap.get()) {
    (void)bitmap.release();
    return;
  }
  Bitmap = std::move(bitmap);
}

TRect2D PlacementBounds(const TTriPoints& p) {
  // The fourth corner has to be worked out, since a rotated or skewed image can reach its extreme
  // there. P0 (0, 0), P1 (4, 3) and P2 (-3, 4) give (1, 7), and the box is -3, 0, 4, 7, whose
  // bottom comes from this corner alone.
  const TPoint2D far{p.P1.X + p.P2.X - p.P0.X, p.P1.Y + p.P2.Y - p.P0.Y};
  const TPoint2D corners[4] = {p.P0, p.P1, p.P2, far};
  TRect2D r{corners[0].X, corners[0].Y, corners[0].X, corners[0].Y};
  for (const TPoint2D& c : corners) {
    r.Left = std::min(r.Left, c.X);
    r.Top = std::min(r.Top, c.Y);
    r.Right = std::max(r.Right, c.X);
    r.Bottom = std::max(r.Bottom, c.Y);
  }
  return r;
}

TRect2D TcmfImage::GetBounds() const {
  const TRect2D& b = Attrs.Bounds;
  // Both sides must be 0 for the fallback, so a box that merely starts at the page's left edge,
  // such as 0 to 20, is still returned as it is.
  if (b.Left == 0 && b.Right == 0) return PlacementBounds(Placement);
  return b;
}

}  // namespace zn

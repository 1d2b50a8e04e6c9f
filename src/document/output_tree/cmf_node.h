#pragma once
// The nodes of an output tree: a generic root, groups, geometry (a fill
// path and an outline path) and placed images, each with the attribute
// block that tells the renderer how to fill it. Document objects build these
// nodes for cutting, printing and RIP output; a parent holds one reference
// to each child.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"
#include "geometry/curve/geo_curve.h"
#include "geometry/vector2d.h"

namespace zn {

// Fill reference meaning "take the parent's fill".
inline constexpr int32_t kCmfInheritFill = static_cast<int32_t>(0xD0000000u);

struct TcmfNodeAttrs {
  static constexpr size_t kStoredSize = 148;
  using TStoredBytes = std::array<uint8_t, kStoredSize>;

  int32_t FillRef = -1;  // no fill
  int32_t OutlineRef = -1;
  int32_t FillFlags = 0;
  int32_t Transparency = 0;
  // A new block is all zeros but the two references (not even identity
  // matrices): builders fill in what the object has.
  TAffineMatrix FillMatrix{0, 0, 0, 0, 0, 0};
  TRect2D GradientRect;
  TRect2D TextureRect;
  TAffineMatrix Placement{0, 0, 0, 0, 0, 0};
  TRect2D Bounds;
  std::array<uint8_t, 36> Reserved{};

  // The first 112 bytes of the block (all but the reserved ones).
  void Set(int32_t fillRef, int32_t outlineRef, int32_t fillFlags, int32_t transparency, const TAffineMatrix& fillMatrix,
           const TRect2D& gradientRect, const TRect2D& textureRect, const TAffineMatrix& placement,
           const TRect2D& bounds);
  // Takes the parent's fill: everything that lays the fill on the node.
  void InheritFill(const TcmfNodeAttrs& parent);

  TStoredBytes ToBytes() const;
  static TcmfNodeAttrs FromBytes(const TStoredBytes& bytes);
  // No matrix, rectangle or bound holds a NaN or an infinity.
  bool IsFinite() const;
  friend bool operator==(const TcmfNodeAttrs&, const TcmfNodeAttrs&) = default;
};
static_assert(TcmfNodeAttrs::kStoredSize == 4 * 4 + 24 + 16 + 16 + 24 + 16 + 36);

// Slot takes Path; the path Slot already holds stays, its duplicate owner
// is let go without freeing it.
void AdoptPath(TGeoCurvePtr& slot, TGeoCurvePtr path);

enum TcmfNodeKind : int32_t { cnkGeneric = 0, cnkGroup = 1, cnkGeo = 2, cnkImage = 3 };

class TcmfGeneric : public TRefObj {
 public:
  TcmfGeneric() = default;
  virtual TcmfNodeKind GetKind() const { return cnkGeneric; }
  // The attributes' bounds.
  virtual TRect2D GetBounds() const { return Attrs.Bounds; }

  // Appends Child (held); a null child only makes the child list.
  void AddChild(TRef<TcmfGeneric> child);
  // Null out of range.
  TcmfGeneric* GetChild(int32_t index) const;
  int32_t GetChildCount() const { return static_cast<int32_t>(children_.size()); }
  bool HasChildList() const { return hasChildList_; }
  // The block, filled in place by builders.
  TcmfNodeAttrs* GetAttrs() { return &Attrs; }
  void SetAttrs(int32_t fillRef, int32_t outlineRef, int32_t fillFlags, int32_t transparency,
                const TAffineMatrix& fillMatrix, const TRect2D& gradientRect, const TRect2D& textureRect,
                const TAffineMatrix& placement, const TRect2D& bounds) {
    Attrs.Set(fillRef, outlineRef, fillFlags, transparency, fillMatrix, gradientRect, textureRect, placement, bounds);
  }

  TcmfNodeAttrs Attrs;
  // Position in the flattened node list and that of the parent (-1 root).
  int32_t NodeID = 0;
  int32_t ParentIndex = -1;

 protected:
  // Takes the subtree apart without recursion, so that a deep tree read
  // from a file cannot exhaust the stack when it goes.
  ~TcmfGeneric() override;

 private:
  std::vector<TRef<TcmfGeneric>> children_;
  bool hasChildList_ = false;
};

class TcmfGroup : public TcmfGeneric {
 public:
  TcmfNodeKind GetKind() const override { return cnkGroup; }
  // The group's clip mode 0..3 (bits 6..7 of its fill flags).
  int32_t GroupFillMode = 0;
};

class TcmfGeo : public TcmfGeneric {
 public:
  TcmfNodeKind GetKind() const override { return cnkGeo; }
  // Each setter takes ownership and frees the previous path; handing in the
  // path the node already holds keeps it (the second owner is dropped).
  void SetFillPath(TGeoCurvePtr path) { AdoptPath(FillPath, std::move(path)); }
  void SetOutlinePath(TGeoCurvePtr path) { AdoptPath(OutlinePath, std::move(path)); }
  TGeoCurvePtr FillPath;
  TGeoCurvePtr OutlinePath;
};

class TcmfImage : public TcmfGeneric {
 public:
  TcmfNodeKind GetKind() const override { return cnkImage; }
  // The attributes' bounds; a node built without them (left and right both
  // 0) reports the box of its corners.
  TRect2D GetBounds() const override;
  // Take ownership as the geometry node's setters do.
  void SetBitmap(std::unique_ptr<TBitmap32> bitmap);
  void SetClipPath(TGeoCurvePtr path) { AdoptPath(ClipPath, std::move(path)); }

  std::unique_ptr<TBitmap32> Bitmap;
  // The corners of pixel (0, 0), (w, 0) and (0, h) on the page: the bitmap
  // covers the parallelogram P0, P1, P2, P1 + P2 - P0.
  TTriPoints Placement;
  TGeoCurvePtr ClipPath;
};

// The bounding rectangle of the parallelogram P0, P1, P2, P1 + P2 - P0.
TRect2D PlacementBounds(const TTriPoints& placement);

}  // namespace zn

#pragma once
// Where an object's gradient or texture sits: the fill of an object with its
// placement (TFillPosInfo), the interface of objects that have a fill
// (IFilledObj), and the routines that move a fill matrix between objects so
// that the fill keeps its place on the page.
#include <cstdint>

#include "foundation/data/shared_obj.h"
#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"

namespace zn {

// An object's fill and its placement.
struct TFillPosInfo {
  int32_t FillRef = 0;
  int32_t FillFlags = 0;
  int32_t Transparency = 0;
  TAffineMatrix FillMatrix;
  // The object's local bounds: the rectangle gradients are placed in.
  TRect2D Bounds;
  // The square textures are placed in (SquareRect of the bounds).
  TRect2D TextureBounds;
  // The object's placement on the page.
  TAffineMatrix ObjectMatrix;
};
static_assert(sizeof(TFillPosInfo) == 23 * 4);

// Objects that have a fill: pages, groups, curves, clones, warp groups,
// simple shapes, text boxes. With Alt each operation addresses the object's
// alternate fill when it has one, else its main fill.
class IFilledObj : public virtual IInterface {
 public:
  virtual int32_t GetFillRef(bool alt) = 0;
  // A shared copy of the style (MakeSharedCopy).
  virtual TRef<ISharedObj> GetSharedStyle(bool alt) = 0;
  // Info is zero-filled first.
  virtual void GetFillPosInfo(bool alt, TFillPosInfo& info) = 0;
  virtual bool SetFillMatrix(const TAffineMatrix& m, bool alt) = 0;
  virtual bool SetFillRef(int32_t ref, bool alt) = 0;
};

// 32-bit FNV-1a over the 24 bytes of M: a change key for cached fill brushes.
uint32_t CalcMatrixHash(const TAffineMatrix& m);
// The square (Left, Top, Left + S, Top + S), S the shorter side of R but at
// least a twentieth of the longer one: textures keep their aspect on
// objects of any shape without growing huge on slivers.
TRect2D SquareRect(const TRect2D& r);
// Points relative to R ((0, 0) its top-left, (1, 1) its bottom-right corner)
// to absolute ones, and back; going back, a width or height that is zero
// counts as 1.
TTriPoints MapPointsToRect(const TRect2D& r, const TTriPoints& t);
TTriPoints MapPointsFromRect(const TRect2D& r, const TTriPoints& t);
// Fill, relative to FromRect of an object placed by FromMatrix, expressed
// relative to ToRect of an object placed by ToMatrix so that it stays where
// it is on the page. A non-zero Angle turns the fill points about the
// rectangle's centre before and turns them back after.
TAffineMatrix MapFillMatrix(const TRect2D& fromRect, const TRect2D& toRect, const TAffineMatrix& fill,
                            const TAffineMatrix& fromMatrix, const TAffineMatrix& toMatrix, float angle);
// Gives Target's main fill the page placement of Source's gradient or
// texture. Nothing for other fills or a null object.
void MatchFillPlacement(IFilledObj* source, IFilledObj* target);

}  // namespace zn
